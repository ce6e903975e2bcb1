/*
 * Checks the screen that shows a drawn prize, from its first frame to the tap that closes it. Most
 * tests build the screen through reveal(), step the harness by exact frame counts and read the
 * node tree, the sounds and the save. Ownership is judged by the series record that findNd
 * returns, while the prize passed in is just a copy, and several tests set the two against each
 * other. Timings count from the moment the screen joins the scene, and reveal() has already used
 * up one frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "shop/GashapoLayer.h"
#include "shop/ShowGashapo.h"
#include "CapsuleScreenFixture.h"

using namespace capsule_test;

namespace {

constexpr const char* kFanfare = "sound/tong_guan_xing_xing.mp3";
constexpr int kOpenFrames = 30;  // 0.2 s wait and 0.3 s move at 60 frames a second

class PrizeReveal : public CapsuleScreen {
protected:
    void SetUp() override {
        CapsuleScreen::SetUp();
        ConfigXml::ConfigInit();
    }
    // Builds the reveal the way the machine does and puts it on the scene.
    ShowGashapo* reveal(const NdModel& prize) {
        // initSkin runs before the layer joins the scene. The single step at the end is part of
        // the timing: a test that then steps 28 frames stands at frame 29, one short of
        // kOpenFrames. Returns null, with a failure noted, if create() fails.
        ShowGashapo* layer = ShowGashapo::create();
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        layer->initSkin(prize);
        h->scene()->addChild(layer, 2);
        h->step(1);
        return layer;
    }
    // Hands out a copy, so a test can change it without touching the series record. An unknown id
    // fails the test and gives a default NdModel, which is why the unknown prize further down is
    // built by hand.
    static NdModel copyOf(int id) {
        const NdModel* record = GameData::getInstance()->findNd(id);
        EXPECT_NE(record, nullptr) << id;
        return record ? *record : NdModel{};
    }
    // The badge is found as the first armature directly under contentLayer; null means the prize
    // was not greeted as new.
    static eng::Armature* newBadge(ShowGashapo* layer) {
        for (eng::Node* child : layer->contentLayer->getChildren())
            if (auto* armature = dynamic_cast<eng::Armature*>(child)) return armature;
        return nullptr;
    }
    // Reads the raw bytes, so two calls can be compared to show that nothing was written. A
    // missing file gives an empty string, so a test should first check that the text is not empty
    // if it relies on a save being there.
    std::string saveText() const {
        std::ifstream in(h->writablePath() + ConfigXml::saveFileName(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// ---------------------------------------------------------------- the pictures

TEST_F(PrizeReveal, PicturesStandWhereTheRevealPlacesThem) {
    const NdModel prize = copyOf(1022);
    ShowGashapo* layer = reveal(prize);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->contentLayer, nullptr);
    EXPECT_EQ(layer->contentLayer->getLocalZOrder(), 1);
    // Draw order matters as much as place here: the capsule halves at 4 cover the prize at 3,
    // which stands before the halo at 2.
    const struct {
        std::string frame;
        eng::Vec2 position;
        int z;
    } cases[] = {
        {"nd_bg.png", centred(320, 568), 0},      {"nd_bt_box.png", centred(320, 997), 1},
        {"nd_gqz.png", centred(320, 533), 2},     {"nd_lv4.png", centred(320, 849), 1},
        {"nd_ui_1022.png", centred(320, 510), 3}, {"nd_y_x.png", centred(300, 670), 4},
        {"nd_y_d.png", centred(340, 352), 4},
    };
    for (const auto& c : cases) {
        eng::Sprite* sprite = childWithFrame(layer->contentLayer, c.frame);
        ASSERT_NE(sprite, nullptr) << c.frame;
        EXPECT_TRUE(near(sprite->getPosition(), c.position)) << c.frame << " " << h->describe(sprite);
        EXPECT_EQ(sprite->getLocalZOrder(), c.z) << c.frame;
    }
    EXPECT_EQ(layer->halo, childWithFrame(layer->contentLayer, "nd_gqz.png"));
    EXPECT_EQ(childWithFrame(layer->contentLayer, "nd_gq.png"), nullptr) << "the glow waits for the capsule";
}

TEST_F(PrizeReveal, TheNameSitsOnItsBoxInTheSystemFont) {
    // The font has to stay the system one whatever the language, so the same prize is shown anew
    // under each setting.
    for (int language : {0, 1, 22}) {
        GameData::getInstance()->language = language;
        NdModel prize = copyOf(1003);
        // Guards the test's own data: if the record were renamed, the test stops here instead of
        // blaming the label.
        ASSERT_EQ(prize.name, "Tofu Cube");
        ShowGashapo* layer = reveal(prize);
        ASSERT_NE(layer, nullptr);
        eng::Sprite* box = childWithFrame(layer->contentLayer, "nd_bt_box.png");
        eng::Label* name = childLabel(box);
        ASSERT_NE(name, nullptr) << language;
        EXPECT_EQ(name->getString(), "Tofu Cube");
        EXPECT_EQ(name->getFontKind(), eng::Label::FontKind::System) << language;
        EXPECT_FLOAT_EQ(name->getFontSize(), 35.f);
        EXPECT_EQ(name->getColor(), eng::Color3B(104, 34, 0));
        EXPECT_EQ(name->getLocalZOrder(), 0);
        EXPECT_TRUE(near(name->getPosition(), eng::Vec2(kNameBoxFrame.width / 2, kNameBoxFrame.height / 2)));
        layer->removeFromParent();
    }
}

TEST_F(PrizeReveal, TheBadgeFollowsTheGrade) {
    for (int id : {1005, 1011, 3001, 1021, 2001, 2011, 1031}) {
        const NdModel prize = copyOf(id);
        ShowGashapo* layer = reveal(prize);
        ASSERT_NE(layer, nullptr);
        EXPECT_NE(childWithFrame(layer->contentLayer, fmt("nd_lv%d.png", prize.grade)), nullptr) << id;
        // The prefix search covers the whole layer and allows exactly one match, so a second grade
        // picture left beside the right one would fail.
        EXPECT_EQ(h->find([](eng::Node* n) { return frameOf(n).rfind("nd_lv", 0) == 0; }, layer).size(), 1u);
        layer->removeFromParent();
    }
}

TEST_F(PrizeReveal, TheHaloTurnsOneAndAHalfDegreesAFrame) {
    ShowGashapo* layer = reveal(copyOf(1001));
    ASSERT_NE(layer, nullptr);
    // Only the difference is checked, because the halo may already have turned during the frame
    // that reveal() steps. Ten frames give 10 x 1.5 = 15 degrees, and 60 frames give 90.
    const float start = layer->halo->getRotation();
    h->step(10);
    EXPECT_NEAR(layer->halo->getRotation() - start, 15.f, kTol);
    h->step(50);
    EXPECT_NEAR(layer->halo->getRotation() - start, 90.f, kTol);
}

TEST_F(PrizeReveal, TheCapsuleOpensAfterAFifthOfASecondAndThenTheGlowShows) {
    ShowGashapo* layer = reveal(copyOf(1001));
    ASSERT_NE(layer, nullptr);
    eng::Sprite* top = childWithFrame(layer->contentLayer, "nd_y_x.png");
    eng::Sprite* bottom = childWithFrame(layer->contentLayer, "nd_y_d.png");
    ASSERT_TRUE(top && bottom);
    // With the frame from reveal() this is frame 12, and 12 / 60 is the 0.2 s wait, so both halves
    // must still be in place.
    h->step(11);  // 0.2 s after the reveal appeared
    EXPECT_TRUE(near(top->getPosition(), centred(300, 670))) << h->describe(top);
    EXPECT_TRUE(near(bottom->getPosition(), centred(340, 352))) << h->describe(bottom);
    // Frame 21, nine frames into an 18-frame move. The top half must lie strictly between its two
    // ends, which holds whatever the easing.
    h->step(9);
    EXPECT_LT(top->getPositionX(), centred(300, 670).x);
    EXPECT_GT(top->getPositionX(), centred(100, 670).x);
    EXPECT_EQ(childWithFrame(layer->contentLayer, "nd_gq.png"), nullptr);
    // Ten more frames reach frame 31, one past the end of the move, so both halves rest at their
    // targets and the glow has been added.
    h->step(kOpenFrames - 20);
    EXPECT_TRUE(near(top->getPosition(), centred(100, 670))) << h->describe(top);
    EXPECT_TRUE(near(bottom->getPosition(), centred(600, 352))) << h->describe(bottom);
    eng::Sprite* glow = childWithFrame(layer->contentLayer, "nd_gq.png");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(near(glow->getPosition(), centred(320, 510)));
    EXPECT_EQ(glow->getLocalZOrder(), 1);
    // A further second shows that the opening runs once: no second glow appears and the halves
    // stay put.
    h->step(60);
    EXPECT_EQ(childrenWithFrame(layer->contentLayer, "nd_gq.png").size(), 1u);
    EXPECT_TRUE(near(top->getPosition(), centred(100, 670)));
}

TEST_F(PrizeReveal, OnlyAMoveToTheRightAddsTheGlow) {
    ShowGashapo* layer = reveal(copyOf(1001));
    ASSERT_NE(layer, nullptr);
    // Lets the opening finish first, so that its own glow is the one counted below. The bottom
    // half goes right, from 340 to 600, and the top half goes left, which makes one glow in all.
    h->step(kOpenFrames + 1);
    eng::Sprite* extra = eng::Sprite::createWithSpriteFrameName("nd_y_x.png");
    layer->contentLayer->addChild(extra);
    layer->moveAct(extra, -50.f);
    h->step(kOpenFrames + 1);
    EXPECT_EQ(childrenWithFrame(layer->contentLayer, "nd_gq.png").size(), 1u);
    EXPECT_NEAR(extra->getPositionX(), -50.f, kTol);
    // From -50 to 10 is a move to the right, so the count goes from 1 to 2.
    layer->moveAct(extra, 10.f);
    h->step(kOpenFrames + 1);
    EXPECT_EQ(childrenWithFrame(layer->contentLayer, "nd_gq.png").size(), 2u);
}

// ---------------------------------------------------------------- first time

TEST_F(PrizeReveal, AFirstPrizeIsOwnedAtOnceAndGreeted) {
    for (int id : {1001, 1016, 3006}) {
        SCOPED_TRACE(id);
        // The greeting depends on the prize not being owned yet, so this must hold before reveal()
        // runs; afterwards both the record and the save say it is owned.
        ASSERT_FALSE(GameData::getInstance()->isNdOwned(id));
        ShowGashapo* layer = reveal(copyOf(id));
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(GameData::getInstance()->isNdOwned(id));
        EXPECT_EQ(saved(SaveKeys::kPrizeDrawn.of(id)), 1);
        eng::Armature* badge = newBadge(layer);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getArmatureName(), "new!");
        EXPECT_EQ(badge->getLocalZOrder(), 110);
        EXPECT_TRUE(near(badge->getPosition(), centred(520, 820)));
        EXPECT_TRUE(badge->getAnimation()->isPlaying());
        EXPECT_EQ(badge->getAnimation()->getCurrentIndex(), 0);
        // A loop value above 0 is expected, so the badge keeps playing.
        EXPECT_GT(badge->getAnimation()->getLoop(), 0);
        layer->removeFromParent();
    }
    EXPECT_NE(eng::ArmatureDataManager::instance().find("skeleton/New donghua_1007.xml"), nullptr);
    // Other prizes are untouched.
    EXPECT_FALSE(GameData::getInstance()->isNdOwned(1002));
    EXPECT_EQ(saved(SaveKeys::kPrizeDrawn.of(1002)), 0);
}

TEST_F(PrizeReveal, AnOwnedPrizeIsShownWithoutBadgeAndWritesNothing) {
    // Ownership is set in memory only. The save therefore has no reason to differ later, and any
    // change in its text would come from the reveal.
    GameData::getInstance()->findNd(1012)->owned = 1;
    const std::string before = saveText();
    ASSERT_FALSE(before.empty());
    ShowGashapo* layer = reveal(copyOf(1012));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(newBadge(layer), nullptr);
    EXPECT_EQ(saveText(), before);
    EXPECT_NE(childWithFrame(layer->contentLayer, "nd_ui_1012.png"), nullptr);
}

TEST_F(PrizeReveal, TheSeriesRecordDecidesNotThePoolCopy) {
    // A pool copy made before an earlier draw still says "not owned".
    NdModel stale = copyOf(1004);
    stale.owned = 0;
    // Record and copy now disagree. The record wins, so there is no badge, and the saved value
    // stays 0 because the record was changed in memory only and the reveal wrote nothing.
    GameData::getInstance()->findNd(1004)->owned = 1;
    ShowGashapo* layer = reveal(stale);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(newBadge(layer), nullptr);
    EXPECT_EQ(saved(SaveKeys::kPrizeDrawn.of(1004)), 0);

    // And a copy that claims ownership does not hide a prize that is really new.
    NdModel claims = copyOf(1005);
    // The opposite case: the copy says owned and the record does not, so the prize is greeted and
    // saved.
    claims.owned = 1;
    layer = reveal(claims);
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(newBadge(layer), nullptr);
    EXPECT_EQ(saved(SaveKeys::kPrizeDrawn.of(1005)), 1);
}

TEST_F(PrizeReveal, AnUnknownPrizeChangesNothing) {
    // Built by hand because copyOf would fail the test for an id without a record. The screen must
    // still appear, without a badge or a write.
    NdModel unknown;
    unknown.id = 1099;
    unknown.grade = 1;
    unknown.picture = "nd_ui_1099.png";
    const std::string before = saveText();
    ShowGashapo* layer = reveal(unknown);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(newBadge(layer), nullptr);
    EXPECT_EQ(saveText(), before);
}

TEST_F(PrizeReveal, TheSamePrizeDrawnTwiceFromThePoolIsNewOnlyOnce) {
    GameData* data = GameData::getInstance();
    const int id = data->ndPool1[0].id;
    // The pool can hold one prize at several places, each a separate copy. The test needs two of
    // those places to draw the same id twice through different copies.
    std::vector<int> copies;
    for (std::size_t i = 0; i < data->ndPool1.size(); ++i)
        if (data->ndPool1[i].id == id) copies.push_back(static_cast<int>(i));
    ASSERT_GE(copies.size(), 2u);

    data->coins = 1000;
    GashapoLayer* machine = GashapoLayer::create();
    h->scene()->addChild(machine, 10, 13);
    h->step(1);
    bool badges[2] = {};
    for (int run = 0; run < 2; ++run) {
        // Steers the draw: uniformFor turns the wanted index and the pool size into the random
        // value queued for the machine. It must be queued before the tap that uses it.
        h->queueUniform(uniformFor(copies[static_cast<std::size_t>(run)], data->ndPool1.size()));
        h->tap(machine->menus[2]->getChildren().front());
        h->stepSeconds(3);
        // The machine adds the reveal as its own child, so it is looked for there and not on the
        // scene.
        ShowGashapo* shown = nullptr;
        for (eng::Node* child : machine->getChildren())
            if (auto* r = dynamic_cast<ShowGashapo*>(child)) shown = r;
        ASSERT_NE(shown, nullptr) << run;
        EXPECT_EQ(machine->prize.id, id);
        badges[run] = newBadge(shown) != nullptr;
        h->stepSeconds(0.5);
        // Closing the first reveal matters for the second run, which would otherwise still find it
        // among the machine's children.
        h->tap(shown->getChildByTag(ShowGashapo::TAG_CLOSE)->getChildren().front());
        h->step(1);
    }
    EXPECT_TRUE(badges[0]);
    EXPECT_FALSE(badges[1]);
    // The second copy still says "not owned" although the badge was withheld, so the decision
    // cannot have come from the copy.
    EXPECT_EQ(data->ndPool1[static_cast<std::size_t>(copies[1])].owned, 0) << "the pool copies are not updated";
    EXPECT_TRUE(data->isNdOwned(id));
}

// ---------------------------------------------------------------- closing

TEST_F(PrizeReveal, OnceOpenAFullScreenButtonAndTheFanfareCome) {
    ShowGashapo* layer = reveal(copyOf(1001));
    ASSERT_NE(layer, nullptr);
    // Drops whatever was played so far, so the lists below hold only sounds from the opening on.
    h->clearSounds();
    // Frame 1 + 28 = 29: neither the button nor the sound may be there yet. The next single step
    // reaches frame 30, where both must appear together.
    h->step(kOpenFrames - 2);
    EXPECT_EQ(layer->getChildByTag(ShowGashapo::TAG_CLOSE), nullptr);
    EXPECT_TRUE(h->effectsPlayed().empty());
    h->step(1);
    auto* menu = dynamic_cast<eng::Menu*>(layer->getChildByTag(ShowGashapo::TAG_CLOSE));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 0);
    EXPECT_TRUE(near(menu->getPosition(), centred(320, 568)));
    auto* item = dynamic_cast<eng::MenuItemSprite*>(menu->getChildren().front());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), ShowGashapo::TAG_CLOSE);
    EXPECT_EQ(item->getContentSize(), eng::Size(kScreenWidth, 1136));
    // Both states of the button are plain layers without children, so it covers the screen without
    // adding a picture.
    EXPECT_STREQ(item->getNormalImage()->kind(), "Layer");
    EXPECT_STREQ(item->getSelectedImage()->kind(), "Layer");
    EXPECT_TRUE(item->getNormalImage()->getChildren().empty());
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{kFanfare});
    h->stepSeconds(2);
    EXPECT_EQ(h->effectsPlayed().size(), 1u) << "the fanfare plays once";
}

TEST_F(PrizeReveal, ATapAnywhereRemovesItSilently) {
    // Points near two corners, the centre and the left edge stand for the whole area. Each gets a
    // new reveal, as a tap removes the one before.
    const eng::Vec2 points[] = {{5, 5}, {715, 1130}, {360, 568}, {20, 900}};
    for (const eng::Vec2& point : points) {
        ShowGashapo* layer = reveal(copyOf(1001));
        ASSERT_NE(layer, nullptr);
        // Reaches frame 31, just after the button came. Clearing the sounds then takes the fanfare
        // out, so any sound found later belongs to the tap.
        h->step(kOpenFrames);
        h->clearSounds();
        const auto report = h->tapAt(point);
        EXPECT_TRUE(report.accepted);
        EXPECT_EQ(layer->getParent(), nullptr) << point.x << "," << point.y;
        EXPECT_TRUE(h->soundCalls().empty());
    }
}

TEST_F(PrizeReveal, BeforeItOpensTapsAreSwallowedAndChangeNothing) {
    // A button is put under the reveal, at z 1 against 2 and right where the taps land, to count
    // any tap that gets through.
    int pressedBelow = 0;
    Utils::getInstance()->addMenuFrame(
        "nd_close.png", "", "", [&](eng::Ref*) { ++pressedBelow; }, 7, eng::Vec2(360, 568), h->scene(), 1);
    ShowGashapo* layer = reveal(copyOf(1001));
    ASSERT_NE(layer, nullptr);
    const auto report = h->tapAt(eng::Vec2(360, 568));
    EXPECT_TRUE(report.accepted);
    // The tap is taken by the reveal layer itself, since its close button does not exist yet.
    EXPECT_EQ(report.node, layer);
    EXPECT_EQ(layer->getParent(), h->scene());
    EXPECT_EQ(pressedBelow, 0);
    h->step(kOpenFrames);
    h->tapAt(eng::Vec2(360, 568));
    EXPECT_EQ(layer->getParent(), nullptr);
    // The tap that closes the reveal must not press the button below it as well.
    EXPECT_EQ(pressedBelow, 0);
}

}  // namespace
