#pragma once
// A booted game on the title screen, its pictures at known sizes. Nothing has been
// read from the save when SetUp ends; loadData() runs the title's data load.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "menus/WelcomeScene.h"
#include "support/Harness.h"
#include "support/ProcessRun.h"

namespace title_test {

constexpr eng::Size kPlaySize{300, 120};
constexpr eng::Size kCaptionSize{160, 50};
constexpr eng::Size kMoreSize{120, 100};

using testing_support::fileText;

class TitleTest : public ::testing::Test {
protected:
    explicit TitleTest(eng::Size screen = eng::Size(640, 1136)) : h(testing_support::Harness::Options(screen)) {}

    void SetUp() override {
        registerPictures();
        beforeBoot();
        h.boot();
    }
    // A save or a setting that an earlier run left; the default has none.
    virtual void beforeBoot() {}

    void registerPictures() {
        h.registerFrame("welcome_bg.png", eng::Size(640, 1136));
        h.registerFrame("welcome_batai.png", eng::Size(640, 300));
        h.registerFrame("welcome_zhujue.png", eng::Size(300, 500));
        h.registerFrame("welcome_lamian.png", eng::Size(200, 100));
        h.registerFrame("welcome_tiaoliao.png", eng::Size(90, 120));
        h.registerFrame("welcomeBtn.png", kPlaySize);
        h.registerFrame("more_game_btn.png", kMoreSize);
        h.registerFrame("more_game_img_1.png", eng::Size(100, 40));
        for (const char* code : {"00", "01", "22"}) {
            h.registerFrame(std::string("welcome_play_") + code + ".png", kCaptionSize);
            h.registerFrame(std::string("zorvanta_") + code + ".png", eng::Size(420, 260));
        }
    }

    // Bounded: the load is due 0.1 s after the set-up.
    void loadData() {
        h.runUntil([] { return GameData::getInstance()->dataLoaded; }, 12, "the title's data load");
    }

    WelcomeScene* title() const {
        return dynamic_cast<WelcomeScene*>(h.only(h.findByKind("WelcomeScene"), "the title layer"));
    }
    eng::Menu* playMenu() const {
        WelcomeScene* layer = title();
        return layer ? dynamic_cast<eng::Menu*>(layer->getChildByTag(WelcomeScene::TAG_PLAY)) : nullptr;
    }
    eng::MenuItemSprite* playButton() const {
        eng::Menu* menu = playMenu();
        if (!menu || menu->getChildren().empty()) return nullptr;
        return dynamic_cast<eng::MenuItemSprite*>(menu->getChildren().front());
    }
    // The more-games menu: the title's menu other than Play.
    eng::Menu* moreMenu() const {
        eng::Menu* found = nullptr;
        for (const auto& f : h.findByKind("Menu", title()))
            if (f.node->getTag() != WelcomeScene::TAG_PLAY) found = dynamic_cast<eng::Menu*>(f.node);
        return found;
    }
    GameData* data() const { return GameData::getInstance(); }
    bool onTitle() const { return !h.findByKind("WelcomeScene").empty(); }
    bool onLoading() const { return !h.findByKind("LoadingScene").empty(); }

    // The design-point conversions, worked out from the visible width.
    static float width() { return eng::Stage::instance().getVisibleSize().width; }

    testing_support::Harness h;
};

}  // namespace title_test
