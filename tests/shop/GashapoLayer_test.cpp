/*
 * Tests the capsule machine screen from outside: its layout, its payment rules, the three-second
 * run of a draw, and the reveal that follows. A test sets state on the shared GameData and
 * SoundData singletons, opens a GashapoLayer on the headless scene, queues the random number where
 * a draw needs one, taps a button and steps time. It then reads the result from the node tree, the
 * coins, the recorded sound calls and the recorded random draws. Order matters: the singletons are
 * set before the layer opens, and a random number is queued before the tap that uses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/HeadlessAudioBackend.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "foundation/SoundData.h"
#include "shop/GashapoLayer.h"
#include "shop/ShowGashapo.h"
#include "CapsuleScreenFixture.h"

using namespace capsule_test;
using Op = eng::HeadlessAudioBackend::Op;

namespace {

constexpr const char* kClick = "sound/buttondown.mp3";
constexpr const char* kWarning = "sound/stagelimitationwarning.mp3";
// Plays looping while a draw runs. SoundData keeps its id in effectIds[9], which is how the tests
// match the later stop call to this play.
constexpr const char* kLoop = "sound/sound_ndgd.mp3";

// Gives the tests one way to open the screen and to find its parts. The finders return null when
// there is no match, so a test can also use them to prove that something is absent.
class CapsuleMachine : public CapsuleScreen {
protected:
    // As the map opens it: at z 10 with tag 13 on the running scene.
    GashapoLayer* open(std::uint32_t coins) {
        // The balance is set before the layer is created, so the screen starts from this amount.
        GameData::getInstance()->coins = coins;
        GashapoLayer* layer = GashapoLayer::create();
        // EXPECT is used because a fatal ASSERT returns without a value and can't compile in a
        // function that returns a pointer. A failed create therefore hands null to the caller,
        // which has to check it.
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        h->scene()->addChild(layer, 10, 13);
        h->step(1);
        // Drops whatever was recorded up to here, including a loop stopped by removing an earlier
        // layer, so that a test counts only the sounds it causes itself.
        h->clearSounds();
        return layer;
    }
    // Takes the first child of the menu with this tag. The menu must have a child, since front()
    // on an empty list is undefined; a child that is not a MenuItem gives null.
    static eng::MenuItem* button(GashapoLayer* layer, int tag) {
        for (eng::Menu* menu : layer->menus)
            if (menu && menu->getTag() == tag) return dynamic_cast<eng::MenuItem*>(menu->getChildren().front());
        return nullptr;
    }
    static eng::Menu* menuOf(GashapoLayer* layer, int tag) {
        for (eng::Menu* menu : layer->menus)
            if (menu && menu->getTag() == tag) return menu;
        return nullptr;
    }
    // Looks at direct children only, so it finds a reveal only while it is attached to the layer
    // itself.
    static ShowGashapo* revealOf(GashapoLayer* layer) {
        for (eng::Node* child : layer->getChildren())
            if (auto* reveal = dynamic_cast<ShowGashapo*>(child)) return reveal;
        return nullptr;
    }
    // Filters the recorded calls by kind and keeps their order. The result holds pointers into the
    // recording, not copies, so read it before more sounds are recorded or the recording is
    // cleared.
    std::vector<const eng::HeadlessAudioBackend::Call*> callsOf(Op op) const {
        std::vector<const eng::HeadlessAudioBackend::Call*> out;
        for (const auto& call : h->soundCalls())
            if (call.op == op) out.push_back(&call);
        return out;
    }
    // Pays and starts machine 1 on a chosen pool entry.
    void drawFromMachine1(GashapoLayer* layer, int index) {
        h->queueUniform(uniformFor(index, GameData::getInstance()->ndPool1.size()));
        h->tap(button(layer, GashapoLayer::TAG_MACHINE_1));
    }
};

// ---------------------------------------------------------------- the screen

TEST_F(CapsuleMachine, PicturesStandWhereTheScreenPlacesThem) {
    GashapoLayer* layer = open(1234);
    ASSERT_NE(layer, nullptr);
    eng::Node* content = layer->contentLayer;
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getParent(), layer);
    EXPECT_EQ(content->getLocalZOrder(), 0);

    // The 0 that ends the nd_xyd names is the language number, so these frames hold only for
    // language 0.
    const struct {
        const char* frame;
        eng::Vec2 position;
        int z;
    } cases[] = {
        {"nd_bg.png", centred(320, 568), 0},
        {"nd_xyd0_0.png", centred(185, 252), 1},
        {"nd_xyd_0.png", centred(455, 252), 1},
        {"nd_add.png", rightAnchored(605, 1098), 2},
    };
    for (const auto& c : cases) {
        eng::Sprite* sprite = childWithFrame(content, c.frame);
        ASSERT_NE(sprite, nullptr) << c.frame;
        EXPECT_TRUE(near(sprite->getPosition(), c.position)) << c.frame << " at " << h->describe(sprite);
        EXPECT_EQ(sprite->getLocalZOrder(), c.z) << c.frame;
        EXPECT_FLOAT_EQ(sprite->getScale(), 1.f) << c.frame;
    }
    // Captions and coin signs come in pairs, one per machine, plus the balance's coin.
    const struct {
        const char* frame;
        std::vector<eng::Vec2> positions;
    } pairs[] = {
        {"nd_yn_0.png", {centred(185, 194), centred(455, 194)}},
        {"nd_coin.png", {rightAnchored(407, 1098), centred(135, 154), centred(405, 154)}},
    };
    for (const auto& p : pairs) {
        const auto sprites = childrenWithFrame(content, p.frame);
        // Stops the test on a wrong count, because the loop below indexes positions by sprite
        // number.
        ASSERT_EQ(sprites.size(), p.positions.size()) << p.frame;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // Sprites are matched by their order among the children. For nd_coin.png that means
            // the balance's coin first, then machine 1, then machine 2, so adding them in another
            // order fails here even if each stands in the right place.
            EXPECT_TRUE(near(sprites[i]->getPosition(), p.positions[i])) << p.frame << " " << i;
            EXPECT_EQ(sprites[i]->getLocalZOrder(), 2) << p.frame << " " << i;
        }
    }
    EXPECT_TRUE(h->findByKind("ColorLayer", layer).empty()) << "the background covers the screen by itself";
}

TEST_F(CapsuleMachine, TheFourMenusAreKeptInTheirOrderWithTheirPlaces) {
    GashapoLayer* layer = open(0);
    ASSERT_NE(layer, nullptr);
    const struct {
        int tag;
        const char* frame;
        eng::Vec2 position;
        bool enabled;
    } expected[] = {
        {GashapoLayer::TAG_COIN_BOX, "nd_coin_box.png", rightAnchored(503, 1095), false},
        {GashapoLayer::TAG_CLOSE, "nd_close.png", leftAnchored(64, 57), true},
        {GashapoLayer::TAG_MACHINE_1, "nd_btn_1.png", centred(185, 173), true},
        {GashapoLayer::TAG_MACHINE_2, "nd_btn_2.png", centred(455, 173), true},
    };
    // The order in the vector is part of what is tested, and the count is fatal because the loop
    // reads four entries.
    ASSERT_EQ(layer->menus.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        eng::Menu* menu = layer->menus[i];
        ASSERT_NE(menu, nullptr) << i;
        EXPECT_EQ(menu->getTag(), expected[i].tag) << i;
        EXPECT_EQ(menu->getParent(), layer->contentLayer) << i;
        EXPECT_EQ(menu->getLocalZOrder(), 1) << i;
        EXPECT_TRUE(near(menu->getPosition(), expected[i].position)) << i << " " << h->describe(menu);
        // The coin box is the one menu that starts disabled; it becomes enabled only when a draw
        // has finished.
        EXPECT_EQ(menu->isEnabled(), expected[i].enabled) << i;
        EXPECT_EQ(h->findByFrame(expected[i].frame, menu).size(), 2u) << "normal and pressed pictures of " << i;
    }
}

TEST_F(CapsuleMachine, TheBalanceAndThePricesAreBitmapNumbers) {
    // This balance is above 2147483647, the largest signed 32-bit value. If it passed through a
    // signed int on its way to the label, it would show as -294967296.
    GashapoLayer* layer = open(4000000000u);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->price1, 500);
    EXPECT_EQ(layer->price2, 1500);
    EXPECT_EQ(layer->armatureTag, 123);
    const struct {
        const char* text;
        const char* font;
        eng::Vec2 position;
        int z;
    } cases[] = {
        {"4000000000", "bmFont/nd_num1.fnt", rightAnchored(440, 1092), 3},
        {"500", "bmFont/nd_num2.fnt", centred(162, 150), 2},
        {"1500", "bmFont/nd_num2.fnt", centred(432, 150), 2},
    };
    for (const auto& c : cases) {
        auto* label = dynamic_cast<eng::Label*>(h->only(h->findByText(c.text, layer), c.text));
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->getFontKind(), eng::Label::FontKind::Bitmap) << c.text;
        EXPECT_EQ(label->getFontFile(), c.font) << c.text;
        EXPECT_EQ(label->getAlignment(), eng::TextAlignment::Left) << c.text;
        EXPECT_TRUE(near(label->getAnchorPoint(), eng::Vec2(0.f, 0.5f))) << c.text;
        EXPECT_TRUE(near(label->getPosition(), c.position)) << c.text;
        EXPECT_EQ(label->getLocalZOrder(), c.z) << c.text;
    }
    // coinLabel must be the very node that shows the balance, since other tests read the amount
    // after payment through it.
    EXPECT_EQ(layer->coinLabel, h->only(h->findByText("4000000000", layer), "balance"));
}

TEST_F(CapsuleMachine, PicturesWithTextFollowTheLanguage) {
    // One number with a single digit and one with two, so the frame name has to be formatted from
    // the whole number.
    for (int language : {1, 22}) {
        GameData::getInstance()->language = language;
        GashapoLayer* layer = open(0);
        ASSERT_NE(layer, nullptr);
        for (const std::string& frame : {fmt("nd_xyd0_%d.png", language), fmt("nd_xyd_%d.png", language)})
            EXPECT_EQ(h->findByFrame(frame, layer).size(), 1u) << frame;
        EXPECT_EQ(h->findByFrame(fmt("nd_yn_%d.png", language), layer).size(), 2u) << language;
        // Checks that no caption of language 0 stays on the screen beside the chosen one.
        EXPECT_TRUE(h->findByFrame("nd_yn_0.png", layer).empty()) << language;
        layer->removeFromParent();
    }
}

TEST_F(CapsuleMachine, TheMachineStandsStillUntilADraw) {
    GashapoLayer* layer = open(0);
    ASSERT_NE(layer, nullptr);
    eng::Armature* machine = layer->machine();
    ASSERT_NE(machine, nullptr);
    // The armature's name and the file name below differ: the name has an extra "de" in the
    // middle. Neither can be built from the other.
    EXPECT_EQ(machine->getArmatureName(), "Niudanjidedonghua");
    EXPECT_EQ(machine->getTag(), 123);
    EXPECT_EQ(machine->getLocalZOrder(), 1);
    EXPECT_TRUE(near(machine->getPosition(), centred(320, 634)));
    EXPECT_EQ(machine->getAnimation()->getState(), eng::ArmatureAnimation::State::Stopped);
    const auto* files = eng::ArmatureDataManager::instance().find("skeleton/Niudanjidonghua.xml");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->picture, "skeleton/Niudanjidonghua.png");
    EXPECT_EQ(files->frameList, "skeleton/Niudanjidonghua.plist");
}

TEST_F(CapsuleMachine, TheScreenTakesEveryTouch) {
    int pressedBelow = 0;
    // Puts a live button on the scene at z 1, under the layer at z 10 and at the point tapped
    // below. If the layer let the touch through, the counter would rise.
    Utils::getInstance()->addMenuFrame(
        "nd_close.png", "", "", [&](eng::Ref*) { ++pressedBelow; }, 7, eng::Vec2(360, 700), h->scene(), 1);
    GashapoLayer* layer = open(0);
    ASSERT_NE(layer, nullptr);
    const auto report = h->tapAt(eng::Vec2(360, 700));
    EXPECT_TRUE(report.accepted);
    EXPECT_EQ(report.node, layer) << report.describe();
    EXPECT_EQ(pressedBelow, 0);
    EXPECT_TRUE(h->effectsPlayed().empty());
}

TEST_F(CapsuleMachine, CloseClicksAndRemovesTheScreen) {
    GashapoLayer* layer = open(900);
    ASSERT_NE(layer, nullptr);
    h->tap(button(layer, GashapoLayer::TAG_CLOSE));
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(h->scene()->getChildByTag(13), nullptr);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{kClick});
    EXPECT_EQ(GameData::getInstance()->coins, 900u);
}

// ---------------------------------------------------------------- paying and drawing

TEST_F(CapsuleMachine, ADrawTakesThePriceAndStartsTheRun) {
    // Each machine is tried with exactly its price and with more. The exact price must be enough:
    // 500 - 500 leaves 0, and 1501 - 1500 leaves 1.
    const struct {
        int tag;
        std::uint32_t coins;
        std::uint32_t left;
        const char* label;
    } cases[] = {
        {GashapoLayer::TAG_MACHINE_1, 500, 0, "0"},
        {GashapoLayer::TAG_MACHINE_1, 2000, 1500, "1500"},
        {GashapoLayer::TAG_MACHINE_2, 1500, 0, "0"},
        {GashapoLayer::TAG_MACHINE_2, 1501, 1, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "machine " << c.tag << " with " << c.coins);
        GashapoLayer* layer = open(c.coins);
        ASSERT_NE(layer, nullptr);
        h->queueUniform(0.25);
        h->tap(button(layer, c.tag));
        EXPECT_EQ(GameData::getInstance()->coins, c.left);
        EXPECT_EQ(layer->coinLabel->getString(), c.label);
        // The pool is chosen by comparing with the literal 1, so this line relies on TAG_MACHINE_1
        // having that value.
        const auto& pool = c.tag == 1 ? GameData::getInstance()->ndPool1 : GameData::getInstance()->ndPool2;
        // A draw scales the random number by the pool size and drops the fraction. With ten
        // entries, 0.25 gives 2.5 and so index 2, the same as the integer division 10 / 4.
        EXPECT_EQ(layer->prize.id, pool[pool.size() / 4].id);

        const auto* animation = layer->machine()->getAnimation();
        EXPECT_TRUE(animation->isPlaying());
        EXPECT_EQ(animation->getCurrentIndex(), 0);
        EXPECT_EQ(animation->getLoop(), eng::ArmatureAnimation::kFromData);
        EXPECT_EQ(animation->getDurationTo(), eng::ArmatureAnimation::kFromData);
        // Every menu is disabled for the run, the close button included, so the screen can't be
        // closed by a press halfway through.
        for (eng::Menu* menu : layer->menus) EXPECT_FALSE(menu->isEnabled()) << menu->getTag();

        const auto plays = callsOf(Op::PlayEffect);
        // Exactly two plays, the click and then the loop. The count is fatal because both entries
        // are read below.
        ASSERT_EQ(plays.size(), 2u);
        EXPECT_EQ(plays[0]->file, kClick);
        EXPECT_FALSE(plays[0]->loop);
        EXPECT_EQ(plays[1]->file, kLoop);
        EXPECT_TRUE(plays[1]->loop);
        // The stored id has to be that of the looping play, not of the click, or the end of the
        // run would stop the wrong sound.
        EXPECT_EQ(SoundData::getInstance()->effectIds[9], plays[1]->id);
        EXPECT_NE(plays[1]->id, 0u);
        EXPECT_TRUE(callsOf(Op::StopEffect).empty());
        EXPECT_EQ(h->randomDraws().size(), 1u);
        layer->removeFromParent();
        h->step(1);
        // open() clears the sounds but not the recorded random draws. Without this the second case
        // would count two draws instead of one.
        eng::Random::instance().clearDraws();
    }
}

TEST_F(CapsuleMachine, TooFewCoinsAreRefusedWithTheWarning) {
    // Covers one coin too few for each machine, an empty purse, and 500 coins, which pay for
    // machine 1 but not for machine 2. The balance is unsigned, so taking the price without
    // comparing first would turn 499 - 500 into 4294967295.
    const struct {
        int tag;
        std::uint32_t coins;
    } cases[] = {
        {GashapoLayer::TAG_MACHINE_1, 499},
        {GashapoLayer::TAG_MACHINE_1, 0},
        {GashapoLayer::TAG_MACHINE_2, 1499},
        {GashapoLayer::TAG_MACHINE_2, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "machine " << c.tag << " with " << c.coins);
        GashapoLayer* layer = open(c.coins);
        ASSERT_NE(layer, nullptr);
        h->tap(button(layer, c.tag));
        EXPECT_EQ(GameData::getInstance()->coins, c.coins);
        EXPECT_EQ(layer->coinLabel->getString(), std::to_string(c.coins));
        // A refusal plays the warning alone; the button click is heard only when the press is
        // accepted.
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{kWarning});
        EXPECT_TRUE(h->randomDraws().empty()) << "nothing is drawn";
        EXPECT_FALSE(layer->isDrawRunning());
        EXPECT_EQ(layer->prize.id, 0);
        for (eng::Menu* menu : layer->menus)
            EXPECT_EQ(menu->isEnabled(), menu->getTag() != GashapoLayer::TAG_COIN_BOX) << menu->getTag();
        // Waits longer than the three seconds of a run, so a reveal scheduled by mistake would
        // have appeared by now.
        h->stepSeconds(4);
        EXPECT_EQ(revealOf(layer), nullptr);
        layer->removeFromParent();
    }
}

TEST_F(CapsuleMachine, AnEmptyPoolTakesNothing) {
    GameData::getInstance()->ndPool2.clear();
    // 5000 coins cover the price of 1500, so only the empty pool can be the reason for the
    // refusal.
    GashapoLayer* layer = open(5000);
    ASSERT_NE(layer, nullptr);
    h->tap(button(layer, GashapoLayer::TAG_MACHINE_2));
    EXPECT_EQ(GameData::getInstance()->coins, 5000u);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{kWarning});
    EXPECT_FALSE(layer->isDrawRunning());
}

TEST_F(CapsuleMachine, TheDrawnIndexIsAlwaysInsideThePool) {
    const std::size_t size1 = GameData::getInstance()->ndPool1.size();
    // The cases cover both ends and the middle of the pool. The 1.0 in (size1 - 1.0) / size1
    // forces a floating division, as whole numbers would give 0. The literal 0.9999999999999999 is
    // stored as the largest double below 1, the hardest value to keep under the pool size.
    const struct {
        double r;
        std::size_t index;
    } cases[] = {
        {0.0, 0},         {0.5, size1 / 2}, {(size1 - 1.0) / size1, size1 - 1}, {0.9999999999999999, size1 - 1},
        {1.0, size1 - 1},  // the random source keeps it below 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "r = " << c.r);
        GashapoLayer* layer = open(500);
        ASSERT_NE(layer, nullptr);
        h->queueUniform(c.r);
        h->tap(button(layer, GashapoLayer::TAG_MACHINE_1));
        ASSERT_TRUE(layer->isDrawRunning());
        EXPECT_EQ(layer->prize.id, GameData::getInstance()->ndPool1[c.index].id);
        EXPECT_EQ(layer->prize.picture, GameData::getInstance()->ndPool1[c.index].picture);
        layer->removeFromParent();
        h->step(1);
    }
}

// ---------------------------------------------------------------- the run

TEST_F(CapsuleMachine, PressesDuringTheRunReachNoButton) {
    GashapoLayer* layer = open(3000);
    ASSERT_NE(layer, nullptr);
    drawFromMachine1(layer, 0);
    h->clearSounds();
    // One second in is well inside the three-second run, so the menus are still disabled.
    h->stepSeconds(1);
    for (int tag : {GashapoLayer::TAG_CLOSE, GashapoLayer::TAG_MACHINE_1, GashapoLayer::TAG_MACHINE_2,
                    GashapoLayer::TAG_COIN_BOX}) {
        const auto report = h->tap(button(layer, tag));
        EXPECT_EQ(report.menuItem, nullptr) << tag;
    }
    EXPECT_EQ(layer->getParent(), h->scene());
    // 3000 - 500 leaves 2500, enough for another draw on either machine. The presses above
    // therefore fail because of the run, not for want of coins.
    EXPECT_EQ(GameData::getInstance()->coins, 2500u);
    EXPECT_TRUE(h->effectsPlayed().empty());
}

TEST_F(CapsuleMachine, APressThatStillArrivesDuringTheRunIsIgnoredSilently) {
    GashapoLayer* layer = open(3000);
    ASSERT_NE(layer, nullptr);
    drawFromMachine1(layer, 0);
    const int first = layer->prize.id;
    h->clearSounds();
    // Calls the handler directly and so gets past the disabled menus. This tests the handler's own
    // check, which must hold for the close button as well as for both machines.
    for (int tag : {GashapoLayer::TAG_MACHINE_1, GashapoLayer::TAG_MACHINE_2, GashapoLayer::TAG_CLOSE})
        layer->menuCallback(button(layer, tag));
    EXPECT_EQ(GameData::getInstance()->coins, 2500u);
    EXPECT_EQ(layer->prize.id, first);
    EXPECT_EQ(layer->getParent(), h->scene());
    // A press during a run is not treated as a refusal, so even the warning stays silent.
    EXPECT_TRUE(h->soundCalls().empty());
    EXPECT_EQ(h->randomDraws().size(), 1u);
}

TEST_F(CapsuleMachine, AfterThreeSecondsTheLoopStopsAndTheRevealOpens) {
    GashapoLayer* layer = open(500);
    ASSERT_NE(layer, nullptr);
    drawFromMachine1(layer, 3);
    // The id is copied now because the entry goes back to 0 when the loop stops.
    const std::uint32_t loopId = SoundData::getInstance()->effectIds[9];
    ASSERT_NE(loopId, 0u);

    // Three seconds are 180 steps here. After 179 nothing may have ended yet, and the single step
    // that follows must end the run, stop the loop and open the reveal together.
    h->step(179);
    EXPECT_TRUE(layer->isDrawRunning());
    EXPECT_EQ(revealOf(layer), nullptr);
    EXPECT_TRUE(callsOf(Op::StopEffect).empty());

    h->step(1);
    const auto* animation = layer->machine()->getAnimation();
    // The animation is left paused on frame 0 of movement 0 rather than stopped, so the machine is
    // back at its first picture for the next draw.
    EXPECT_TRUE(animation->isPaused());
    EXPECT_EQ(animation->getCurrentFrame(), 0);
    EXPECT_EQ(animation->getCurrentIndex(), 0);
    const auto stops = callsOf(Op::StopEffect);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]->id, loopId);
    EXPECT_EQ(SoundData::getInstance()->effectIds[9], 0u);
    // All four menus are enabled, including the coin box that was disabled when the screen opened.
    for (eng::Menu* menu : layer->menus) EXPECT_TRUE(menu->isEnabled()) << menu->getTag();

    ShowGashapo* reveal = revealOf(layer);
    ASSERT_NE(reveal, nullptr);
    // The content layer is at z 0, so the reveal is drawn above the whole machine.
    EXPECT_EQ(reveal->getLocalZOrder(), 2);
    EXPECT_EQ(h->findByFrame(GameData::getInstance()->ndPool1[3].picture, reveal).size(), 1u);
}

// The draw has its own name: a node on the stage stays running between draws, and a
// caller asking the node (eng::Node::isRunning) must not get the draw's answer.
TEST_F(CapsuleMachine, TheDrawStateIsNotTheNodeRunningState) {
    GashapoLayer* layer = open(500);
    ASSERT_NE(layer, nullptr);
    const eng::Node* node = layer;
    EXPECT_TRUE(node->isRunning());
    EXPECT_FALSE(layer->isDrawRunning());
    drawFromMachine1(layer, 0);
    EXPECT_TRUE(node->isRunning());
    EXPECT_TRUE(layer->isDrawRunning());
    h->stepSeconds(3);
    EXPECT_TRUE(node->isRunning());
    EXPECT_FALSE(layer->isDrawRunning());
}

TEST_F(CapsuleMachine, TheCoinBoxBecomesPressableButDoesNothing) {
    GashapoLayer* layer = open(500);
    ASSERT_NE(layer, nullptr);
    // Uses a full run to get the coin box enabled, since the screen opens with it disabled.
    drawFromMachine1(layer, 0);
    h->stepSeconds(3);
    ASSERT_NE(revealOf(layer), nullptr);
    h->stepSeconds(1);
    h->tap(revealOf(layer)->getChildByTag(ShowGashapo::TAG_CLOSE));
    h->step(1);
    ASSERT_EQ(revealOf(layer), nullptr);
    h->clearSounds();

    const auto report = h->tap(button(layer, GashapoLayer::TAG_COIN_BOX));
    // Proves that the press really reached the coin box. Without this, the checks below would also
    // pass if the tap had hit nothing.
    EXPECT_EQ(report.menuItem, button(layer, GashapoLayer::TAG_COIN_BOX)) << report.describe();
    EXPECT_TRUE(h->soundCalls().empty());
    EXPECT_EQ(GameData::getInstance()->coins, 0u);
    EXPECT_EQ(layer->getParent(), h->scene());
    EXPECT_FALSE(layer->isDrawRunning());
}

TEST_F(CapsuleMachine, AfterTheRevealTheMachineDrawsAgain) {
    // Pays for exactly two draws at 500 each, so the second one also shows that the reveal costs
    // nothing.
    GashapoLayer* layer = open(1000);
    ASSERT_NE(layer, nullptr);
    drawFromMachine1(layer, 0);
    h->stepSeconds(3.5);
    h->tap(revealOf(layer)->getChildByTag(ShowGashapo::TAG_CLOSE));
    h->step(1);
    // Drops the sounds of the first draw, so the list checked below belongs to the second alone.
    h->clearSounds();
    drawFromMachine1(layer, 1);
    EXPECT_EQ(GameData::getInstance()->coins, 0u);
    EXPECT_TRUE(layer->isDrawRunning());
    EXPECT_EQ(h->effectsPlayed(), (std::vector<std::string>{kClick, kLoop}));
}

TEST_F(CapsuleMachine, TakenAwayMidRunTheLoopStopsAndNoRevealComes) {
    GashapoLayer* layer = open(500);
    ASSERT_NE(layer, nullptr);
    drawFromMachine1(layer, 0);
    const std::uint32_t loopId = SoundData::getInstance()->effectIds[9];
    h->stepSeconds(1);
    // Keeps the layer alive after its parent lets go of it, because it is inspected again below.
    // The release at the end balances this.
    layer->retain();
    layer->removeFromParent();
    // The stop has to come from the removal itself, as no time has been stepped since. A looping
    // sound would otherwise go on after the screen is gone.
    const auto stops = callsOf(Op::StopEffect);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]->id, loopId);
    EXPECT_EQ(SoundData::getInstance()->effectIds[9], 0u);
    // One second had passed before the removal, so three more go beyond the moment when the reveal
    // would have opened.
    h->stepSeconds(3);
    EXPECT_EQ(revealOf(layer), nullptr);
    layer->release();
}

TEST_F(CapsuleMachine, WithEffectsOffTheRunIsSilentAndStopsNothing) {
    SoundData::getInstance()->effectOn = false;
    GashapoLayer* layer = open(500);
    ASSERT_NE(layer, nullptr);
    drawFromMachine1(layer, 0);
    // No loop was started, so the id stays 0 and the end of the run has nothing to stop.
    EXPECT_EQ(SoundData::getInstance()->effectIds[9], 0u);
    h->stepSeconds(3);
    // The reveal depends on the time that has passed, not on the sound, so it opens in silence
    // too.
    EXPECT_NE(revealOf(layer), nullptr);
    EXPECT_TRUE(h->soundCalls().empty());
}

}  // namespace

namespace {

// A kill right after the draw must not leave the prize owned and the coins unpaid.
TEST_F(CapsuleMachine, ADrawSavesThePrizeTogetherWithTheCoinsPaidForIt) {
    GameData* data = GameData::getInstance();
    data->dataLoaded = true;
    GashapoLayer* layer = open(1200);
    drawFromMachine1(layer, 0);
    const int prize = layer->prize.id;
    // The reset comes straight after the draw, without stepping to the end of the run. Both values
    // must therefore be saved when the draw is paid for, not when the reveal opens.
    ConfigXml::reset();  // the save as a new process reads it
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kPrizeDrawn.of(prize)), 1);
    // 1200 - 500 leaves 700, so the saved balance must already have the price taken off.
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 700u);
}

}  // namespace
