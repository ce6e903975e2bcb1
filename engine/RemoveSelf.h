#pragma once
// An instant step that removes the acting node from its parent with cleanup. The node
// stays alive until the frame ends (its parent's reference goes to the release pool), so
// steps after this one in the same sequence still run on it.
#include <string>

#include "engine/InstantAction.h"

namespace eng {

class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    std::string describe() const override { return "RemoveSelf"; }

protected:
    RemoveSelf() = default;
    void fire() override;
};

}  // namespace eng
