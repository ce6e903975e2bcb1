#pragma once
// The cloud-covered lock of the next locked block on the map: drifting clouds over the
// blocked levels, the lock button that opens the conditions popup, and a banner with
// the block's range of levels. It spans the visible size; the map places it just
// under the lock level's button.
#include <cstdint>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class MenuItem;
class Ref;
}  // namespace eng

class LockLayer : public eng::Layer {
public:
    static constexpr int TAG_RANGE_LABEL = 1;
    static constexpr int kAtlas = 29;
    static constexpr int kMenuZ = 10;
    static constexpr int kBannerZ = 11;
    static constexpr int kPictureZ = 12;
    static constexpr int kLabelZ = 13;
    static constexpr int kPopupZ = 20;
    static constexpr int kBlockSize = 15;

    static LockLayer* create();
    ~LockLayer() override = default;
    bool init() override;
    const char* kind() const override { return "LockLayer"; }

    void initSkin();
    void initLock(int level);
    void nextLockLevel();
    void updataLock();
    void menuCllbakc(eng::Ref* sender);
    void createPopup(int level);

    std::int32_t firstLockedLevel = 0;
    eng::MenuItem* lockItem = nullptr;

protected:
    LockLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
