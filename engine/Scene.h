#pragma once
// The root of a running tree. Like a layer it spans the visible size.
#include "engine/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* kind() const override { return "Scene"; }

protected:
    Scene() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);
};

}  // namespace eng
