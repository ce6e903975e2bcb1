/*
 * Builds the root node and copies the stage's visible size into it once, during init.
 */
#include "engine/Scene.h"

#include "engine/Stage.h"

namespace eng {

Scene* Scene::create() { return makeNode<Scene>(); }

bool Scene::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorForPosition(true);
    setContentSize(Stage::instance().getVisibleSize());
    return true;
}

}  // namespace eng
