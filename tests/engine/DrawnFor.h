#pragma once
// What one node draws: a new scene holding it is run for one frame.
#include <vector>

#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"

namespace draw_tests {

// The draw commands of node after one frame of a scene holding holder (node itself when
// null), in the order they were drawn.
inline std::vector<eng::DrawCommand> drawnFor(eng::Node* node, eng::Node* holder = nullptr) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(holder ? holder : node);
    eng::Stage::instance().runWithScene(scene);
    eng::Stage::instance().step(eng::kTicksPerFrame60);
    std::vector<eng::DrawCommand> out;
    for (const eng::DrawCommand& c : eng::Stage::instance().drawList().commands())
        if (c.node == node) out.push_back(c);
    return out;
}

}  // namespace draw_tests
