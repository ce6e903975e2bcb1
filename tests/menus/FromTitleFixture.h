#pragma once
// The title with the map's pictures registered too, for a test that goes on from it by
// touch: Play, the map, a level button, the panel's Play and the level.
#include <string>

#include "menus/TitleFixture.h"
#include "play/InGameScene.h"
#include "support/MapFixture.h"

namespace title_test {

class FromTitleTest : public TitleTest {
protected:
    void beforeBoot() override { map_test::registerMapFrames(h); }

    LevelScene* map() const {
        return h.scene() ? dynamic_cast<LevelScene*>(h.scene()->getChildByTag(TAG_MAP)) : nullptr;
    }
    InGameScene* level() const {
        return h.scene() ? dynamic_cast<InGameScene*>(h.scene()->getChildByTag(TAG_LEVEL_LAYER)) : nullptr;
    }
    CheckedLayer* panel() const {
        const auto found = h.findByKind("CheckedLayer");
        return found.empty() ? nullptr : dynamic_cast<CheckedLayer*>(found.front().node);
    }
    static eng::Node* firstItem(eng::Node* menu) {
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }
    // The menu among the node's children: a level button's.
    static eng::Node* menuOf(eng::Node* node) {
        for (eng::Node* child : node->getChildren())
            if (std::string(child->kind()) == "Menu") return child;
        return nullptr;
    }
};

}  // namespace title_test
