/*
 * Sizes a new layer to the stage's visible size as it stands during init().
 */
#include "engine/Layer.h"

#include "engine/Stage.h"

namespace eng {

Layer* Layer::create() { return makeNode<Layer>(); }

bool Layer::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorForPosition(true);
    setContentSize(Stage::instance().getVisibleSize());
    return true;
}

}  // namespace eng
