// The generated placeholder pack is complete: the real screens, played from the title
// with the pack as the asset root, never ask for a frame or picture it lacks. A miss is
// reported with the atlases loaded at that moment, which says where the name belongs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/EstimateLayer.h"
#include "bridge/SelfeAd.h"
#include "engine/FileService.h"
#include "engine/MenuItemToggle.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/TutorialStep.h"
#include "menus/CheckedLayer.h"
#include "menus/LevelScene.h"
#include "menus/LockPopupLayer.h"
#include "menus/RewardHintLayer.h"
#include "menus/SettingSoundLayer.h"
#include "menus/WelcomeScene.h"
#include "play/Bowl.h"
#include "play/ClosingLayer.h"
#include "play/GamePauseLayer.h"
#include "play/InGameScene.h"
#include "play/PhoneLayer.h"
#include "shop/CollectionLayer.h"
#include "shop/GashapoCollectLayer.h"
#include "shop/GashapoLayer.h"
#include "shop/ShowGashapo.h"
#include "shop/StoreLayer.h"
#include "shop/TopUpHintsLayer.h"
#include "shop/UpgradeFoodLayer.h"
#include "shop/UpgradeLayer.h"
#include "support/Harness.h"
#include "support/SaveFileBuilder.h"
#include "ui/FreeLayer.h"
#include "ui/GuideLayer.h"
#include "ui/NoodleIntroduceLayer.h"

namespace {

// Turns seconds into the frame counts that play() takes.
constexpr int kFps = 60;
constexpr int kLevelsPerBlock = 15;
constexpr int kKitchenItems = 7;
constexpr int kKitchenTop = 3;
constexpr int kCookSeconds = 10;  // a bound on the top pot's cooking bar

// One atlas list is taken as the sign that the pack has been built.
bool packBuilt() { return eng::FileService::instance().exists(std::string(NUVELTA_PACK_DIR) + "/pvr/welcome.plist"); }

testing_support::Harness::Options packOptions() {
    testing_support::Harness::Options o;
    o.assetRoot = NUVELTA_PACK_DIR;
    return o;
}

// Plays screens one after another and gathers the picture names the frame cache could not find. A
// helper first puts the screen's name in where, then runs frames through play(), which calls
// note() after each one; the tests look at misses at their end. The parameter is the language
// written to the save.
class PackScreens : public ::testing::TestWithParam<int> {
protected:
    PackScreens() : h(packOptions()) {}

    void SetUp() override {
        ASSERT_TRUE(packBuilt()) << "the pack is built by the artpack target into " << NUVELTA_PACK_DIR;
        testing_support::SaveFileBuilder save;
        save.set(SaveKeys::kLanguage, GetParam())
            .set(SaveKeys::kReachedLevel, kLevelCount)
            .set(SaveKeys::kCoins, 999999u)
            .set(SaveKeys::kCash, 9999u)
            .set(SaveKeys::kEnergy, 99)
            .set(SaveKeys::kEffectsOn, 1)
            .set(SaveKeys::kDrinkTutorialDone, 1);
        for (int item = 1; item <= kKitchenItems; ++item) save.set(SaveKeys::kKitchenLevel.of(item), kKitchenTop);
        // The save has to be on disk before boot, so that the game starts from it.
        save.write();
        h.boot();
        // Picks up what was missed during the boot itself, under the starting label.
        note();
    }

    // Steps frame by frame so that each miss is seen with the atlases loaded just then.
    void play(int frames) {
        // One step of many frames would not do here: an atlas could be loaded or dropped between
        // the miss and the note.
        for (int i = 0; i < frames; ++i) {
            h.step(1);
            note();
        }
    }
    // Handles only the names added to the cache's list since the last call. With seen at 1 and
    // three names listed, it takes indices 1 and 2 and leaves seen at 3. This relies on the list
    // growing at its end and not being cleared during a test.
    void note() {
        const auto& missing = eng::SpriteFrameCache::instance().missingNames();
        for (; seen < missing.size(); ++seen) {
            std::string atlases;
            for (int n = 0; n < ImageControl::kAtlasCount; ++n)
                if (ImageControl::bImageLoadFlag[n] && ImageControl::atlasName(n))
                    atlases += std::string(atlases.empty() ? "" : " ") + ImageControl::atlasName(n);
            // Keyed by name, so a name listed a second time keeps its latest context.
            misses[missing[seen]] = where + " [" + atlases + "]";
        }
    }
    std::string report() const {
        std::ostringstream out;
        for (const auto& [name, context] : misses) out << "\n  " << name << " on " << context;
        return out.str();
    }

    eng::Scene* scene() const { return h.scene(); }
    template <class T>
    T* open(T* layer, const std::string& name, int seconds = 2) {
        where = name;
        // A null layer is not added, though the frames still run. Null is then returned, which is
        // why callers that go on to read tabToggles test the result first.
        if (layer && scene()) scene()->addChild(layer, 500);
        play(seconds * kFps);
        return layer;
    }
    void close(eng::Node* layer) {
        if (layer && layer->getParent()) layer->removeFromParent();
        // The two frames after the removal are still noted under the closed layer's name.
        play(2);
    }
    template <class T>
    void tapEach(const std::vector<T*>& toggles, const std::string& name) {
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            where = name + " tab " + std::to_string(i);
            // A null or hidden toggle is not tapped, but its second of frames runs all the same.
            if (toggles[i] && toggles[i]->isVisible()) h.tap(toggles[i]);
            play(kFps);
        }
    }

    void toTheMap() {
        where = "title";
        // The play button is pressed only once the data is loaded; the wait is bounded by the 30
        // given here.
        h.runUntil([] { return GameData::getInstance()->dataLoaded; }, 30, "the title's data load");
        play(kFps);
        auto* title = dynamic_cast<WelcomeScene*>(h.only(h.findByKind("WelcomeScene"), "the title"));
        ASSERT_NE(title, nullptr);
        auto* menu = title->getChildByTag(WelcomeScene::TAG_PLAY);
        ASSERT_TRUE(menu && !menu->getChildren().empty());
        // The button to tap is the first child of the menu, which the check above has shown to
        // exist.
        h.tap(menu->getChildren().front());
        where = "loading";
        // Stops at the first frame on which the scene has its map, and gives up after 400 frames,
        // about 6.7 seconds at 60 a second.
        for (int i = 0; i < 400 && !(scene() && scene()->getChildByTag(TAG_MAP)); ++i) play(1);
        ASSERT_TRUE(scene() && scene()->getChildByTag(TAG_MAP));
        where = "map";
        play(2 * kFps);
    }

    // Layers are closed before the next one opens, so a miss is put down to a single popup.
    void mapScreens() {
        close(open(CheckedLayer::create(), "pre-level panel"));
        close(open(LockPopupLayer::create(), "lock popup"));
        close(open(SettingSoundLayer::create(), "settings"));
        close(open(FreeLayer::create(), "free reward"));
        close(open(RewardHintLayer::create(), "reward hint"));
        close(open(EstimateLayer::create(), "rating popup"));
        close(open(SelfeAd::create(), "house ad"));
        tutorialSteps("map");
        if (StoreLayer* store = open(StoreLayer::create(), "store")) {
            // The toggles belong to the open layer, so they have to be tapped before it is closed.
            tapEach(store->tabToggles, "store");
            close(store);
        }
        close(open(TopUpHintsLayer::create(), "not-enough hint"));
        close(open(UpgradeLayer::create(), "kitchen upgrade"));
        close(open(UpgradeFoodLayer::create(), "food upgrade"));
        close(open(NoodleIntroduceLayer::create(), "recipe list"));
        if (CollectionLayer* album = open(CollectionLayer::create(), "album")) {
            tapEach(album->tabToggles, "album");
            close(album);
        }
        close(open(GashapoLayer::create(), "capsule machine", 4));
        close(open(ShowGashapo::create(), "capsule prize", 4));
        if (GashapoCollectLayer* book = open(GashapoCollectLayer::create(), "capsule book")) {
            tapEach(book->tabToggles, "capsule book");
            close(book);
        }
    }

    // Every step of the overlay over the running screen, each as its screen sets it.
    void tutorialSteps(const std::string& screen) {
        // Kept and put back at the end, because the loop overwrites the step that the running game
        // holds.
        const int saved = GameData::getInstance()->guideStep;
        for (int step = 1; step <= kTutorialStepCount; ++step) {
            where = screen + " tutorial step " + std::to_string(step);
            GameData::getInstance()->guideStep = step;
            GuideLayer* overlay = GuideLayer::create();
            if (!overlay || !scene()) continue;
            // This does not go through open(), because createGuideWithType has to be called
            // between adding the overlay and the first frame. Order 600 puts it above the layers
            // open() adds at 500.
            scene()->addChild(overlay, 600);
            overlay->createGuideWithType(step);
            play(kFps);
            close(overlay);
        }
        GameData::getInstance()->guideStep = saved;
    }

    void playLevel(int level, int seconds) {
        where = "level " + std::to_string(level);
        // A tutorial step left over from level 1 would hold the counter.
        if (level > 1) GameData::getInstance()->guideStep = 0;
        // The level is handed to GameData before the scene is created, so the new scene finds it
        // there.
        GameData::getInstance()->gameScore(level);
        eng::Stage::instance().replaceScene(InGameScene::createScene());
        play(seconds * kFps);
    }

    // The soup alone closes the bowl: it matches no recipe and cooks into the failed dish,
    // whose picture is the chapter's own.
    void cookTheFailedDish(int level) {
        where = "level " + std::to_string(level) + " failed dish";
        // Two nested nodes carry the soup tag. Asking for the tag on the parent as well picks the
        // inner one, which is the one tapped.
        const auto soups = h.find([](eng::Node* n) {
            return n->getTag() == TAG_SOUP_YELLOW && n->getParent() && n->getParent()->getTag() == TAG_SOUP_YELLOW;
        });
        ASSERT_FALSE(soups.empty()) << where;
        h.tap(soups.front().node);
        const std::string dish =
            "rslm" + std::to_string(Bowl::chapter()) + "_" + std::to_string(InGameScene::kNoodleFailed) + ".png";
        // Ends as soon as the dish's picture is on screen, and after 10 * 60 = 600 frames at the
        // latest.
        for (int i = 0; i < kCookSeconds * kFps && h.findByFrame(dish).empty(); ++i) play(1);
        EXPECT_FALSE(h.findByFrame(dish).empty()) << where << ": no " << dish;
    }

    testing_support::Harness h;
    // From a missing name to the screen and loaded atlases it was noted with.
    std::map<std::string, std::string> misses;
    // How many entries of the cache's missing list note() has already handled.
    std::size_t seen = 0;
    // Label given to new misses; it has to be set before the frames it covers are played.
    std::string where = "boot";
};

TEST_P(PackScreens, TheTitleMapAndEveryPopupFindEveryPicture) {
    toTheMap();
    mapScreens();
    EXPECT_TRUE(misses.empty()) << "not in the pack:" << report();
}

TEST_P(PackScreens, ALevelOfEveryBlockWithItsPopupsAndResultsFindsEveryPicture) {
    toTheMap();
    // Visits the first level of each block: 1, 16, 31 and so on.
    for (int level = 1; level <= kLevelCount; level += kLevelsPerBlock) {
        playLevel(level, level == 1 ? 40 : 12);
        // Level 1 holds its counter for the tutorial; its chapter is cooked on level 16.
        if (level > 1) cookTheFailedDish(level);
    }
    // The loop above stops at block starts, so the last level is played separately.
    playLevel(kLevelCount, 12);
    // Brings level 1 back on screen, because its tutorial steps and the popups after them are
    // drawn over the running scene.
    playLevel(1, 2);
    tutorialSteps("level 1");
    close(open(PhoneLayer::create(), "phone popup"));
    close(open(GamePauseLayer::create(), "pause menu"));
    // Results of a lost level, then of a won one.
    for (int money : {0, 1000000}) {
        // Set before ClosingLayer is created, so the layer has the amount from the start.
        GameData::getInstance()->levelMoney = money;
        close(open(ClosingLayer::create(), "results with money " + std::to_string(money), 6));
    }
    // Checked once at the end, so a failure lists all the gaps with their places instead of
    // stopping at the first.
    EXPECT_TRUE(misses.empty()) << "not in the pack:" << report();
}

INSTANTIATE_TEST_SUITE_P(Languages, PackScreens,
                         ::testing::Values(kLanguageEnglish, kLanguageSimplifiedChinese, kLanguageTraditionalChinese),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // These names replace gtest's default 0, 1 and 2, so a failing test
                             // shows its language.
                             return info.param == kLanguageEnglish             ? std::string("English")
                                    : info.param == kLanguageSimplifiedChinese ? std::string("SimplifiedChinese")
                                                                               : std::string("TraditionalChinese");
                         });

}  // namespace
