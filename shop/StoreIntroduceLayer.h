#pragma once
// The description bubble of a store pack, over the running scene. A tap anywhere
// closes it; it does not depend on the store.
#include <string>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Ref;
}  // namespace eng

class StoreIntroduceLayer : public eng::Layer {
public:
    static constexpr int TAG_CLOSE = 1;
    static constexpr float kTextRaise = 15.f;
    static constexpr float kTextSize = 25.f;
    static constexpr float kTextWidthShare = 0.9f;

    static StoreIntroduceLayer* create();
    bool init() override;
    const char* kind() const override { return "StoreIntroduceLayer"; }

    // page "coin" or "energy"; n = item + 1 places the bubble over that item.
    void initSkin(const std::string& page, int n);
    void emptyCallback(eng::Ref* sender);

protected:
    StoreIntroduceLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
