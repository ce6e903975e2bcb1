#pragma once
// A screen-sized node: anchor (0.5, 0.5) as pivot only, lower-left corner at its
// position, content size the visible size unless set.
#include "engine/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* kind() const override { return "Layer"; }

protected:
    Layer() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);
};

}  // namespace eng
