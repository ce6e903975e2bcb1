/*
 * Sells random prizes from two machines for coins. A button press goes through menuCallback to
 * startRun, which picks the prize, takes the price and saves both before the machine starts to
 * move; the animation only delays the news. After kRunSeconds armatureCallback stops the machine
 * and shows the prize, using prize and prizeIsNew as startRun left them. During a run the menus
 * are off, and the playing animation itself marks the run as going on.
 */
#include "shop/GashapoLayer.h"

#include <cstdio>
#include <string>

#include "engine/Armature.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/SaveGroup.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "shop/ShowGashapo.h"

namespace {

constexpr const char* kMachineLoop = "sound/sound_ndgd.mp3";
constexpr const char* kMachineFile = "skeleton/Niudanjidonghua";
constexpr const char* kMachineArmature = "Niudanjidedonghua";

std::string withNumber(const char* pattern, long long n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

std::string coinText(std::uint32_t coins) {
    // A 32-bit count has at most ten digits, as in 4294967295, so 16 bytes hold it with its end
    // mark.
    char text[16];
    std::snprintf(text, sizeof text, "%u", coins);
    return text;
}

}  // namespace

GashapoLayer* GashapoLayer::create() {
    GashapoLayer* layer = eng::makeNode<GashapoLayer>();
    // The skin is built here, after init has registered the armature file, because initSkin
    // creates the machine from that file by name.
    if (layer) layer->initSkin();
    return layer;
}

bool GashapoLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!Utils::takeEveryTouch(this)) return false;
    ImageControl::addArmatureFileInfoControl(kMachineFile, "");
    return true;
}

void GashapoLayer::initSkin() {
    Utils* u = Utils::getInstance();
    const int language = GameData::getInstance()->language;

    contentLayer = eng::Layer::create();
    addChild(contentLayer, 0);
    menus.clear();

    u->addSpriteFrame("nd_bg.png", VisibleRect::center(), contentLayer, 0);

    eng::Armature* armature = eng::Armature::create(kMachineArmature);
    armature->setPosition(u->setAbsolutePos(320, 634));
    // The tag is how machine() finds the armature again; no pointer to it is kept.
    contentLayer->addChild(armature, 1, armatureTag);

    eng::Menu* coinBox = u->addMenuFrame("nd_coin_box.png", "", "", this, &GashapoLayer::menuCallback, TAG_COIN_BOX,
                                         u->setAbsoluteRightPos(503, 1095), contentLayer, 1);
    // Pressable only once a first run has ended (and even then it does nothing).
    if (coinBox) coinBox->setEnabled(false);
    u->addSpriteFrame("nd_coin.png", u->setAbsoluteRightPos(407, 1098), contentLayer, 2);
    u->addSpriteFrame("nd_add.png", u->setAbsoluteRightPos(605, 1098), contentLayer, 2);
    coinLabel = u->addBMFont("bmFont/nd_num1.fnt", coinText(GameData::getInstance()->coins),
                             u->setAbsoluteRightPos(440, 1092), contentLayer, 3, eng::TextAlignment::Left);
    // Anchored at its left edge, the number keeps its start beside the coin picture when a
    // purchase changes how many digits it has.
    if (coinLabel) coinLabel->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    // menus collects the menus that a run switches off and on together. An entry may be null,
    // which setMenusEnabled skips.
    menus.push_back(coinBox);

    menus.push_back(u->addMenuFrame("nd_close.png", "", "", this, &GashapoLayer::menuCallback, TAG_CLOSE,
                                    u->setAbsoluteLeftPos(64, 57), contentLayer, 1));

    struct MachineSkin {
        const char* sign;
        float x;
        int tag;
        const char* button;
        float coinX;
        float priceX;
        int price;
    };
    // The machines stand 135 either side of the middle at 320. In each, the coin sits 50 left of
    // the machine's x and the price starts 23 left of it: 185 gives 135 and 162, 455 gives 405 and
    // 432. Moving a machine means changing all three.
    const MachineSkin machines[] = {
        {"nd_xyd0_%d.png", 185, TAG_MACHINE_1, "nd_btn_1.png", 135, 162, price1},
        {"nd_xyd_%d.png", 455, TAG_MACHINE_2, "nd_btn_2.png", 405, 432, price2},
    };
    for (const MachineSkin& m : machines) {
        u->addSpriteFrame(withNumber(m.sign, language), u->setAbsolutePos(m.x, 252), contentLayer, 1);
        menus.push_back(u->addMenuFrame(m.button, "", "", this, &GashapoLayer::menuCallback, m.tag,
                                        u->setAbsolutePos(m.x, 173), contentLayer, 1));
        u->addSpriteFrame(withNumber("nd_yn_%d.png", language), u->setAbsolutePos(m.x, 194), contentLayer, 2);
        u->addSpriteFrame("nd_coin.png", u->setAbsolutePos(m.coinX, 154), contentLayer, 2);
        eng::Label* price = u->addBMFont("bmFont/nd_num2.fnt", withNumber("%lld", m.price),
                                         u->setAbsolutePos(m.priceX, 150), contentLayer, 2, eng::TextAlignment::Left);
        if (price) price->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    }
}

eng::Armature* GashapoLayer::machine() const {
    return contentLayer ? dynamic_cast<eng::Armature*>(contentLayer->getChildByTag(armatureTag)) : nullptr;
}

bool GashapoLayer::isDrawRunning() const {
    const eng::Armature* armature = machine();
    // No separate flag exists for a run, so starting or stopping the animation anywhere changes
    // the answer that startRun, the close button and onExit get.
    return armature && armature->getAnimation()->isPlaying();
}

void GashapoLayer::menuCallback(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    GameData* data = GameData::getInstance();
    switch (item->getTag()) {
        case TAG_CLOSE:
            // The buttons are disabled during a run; a press that still arrives is ignored.
            if (isDrawRunning()) return;
            SoundData::getInstance()->playSound(kSoundClick, false);
            removeFromParent();
            break;
        case TAG_MACHINE_1: startRun(price1, data->ndPool1); break;
        case TAG_MACHINE_2: startRun(price2, data->ndPool2); break;
        default: break;
    }
}

void GashapoLayer::startRun(int price, const std::vector<NdModel>& pool) {
    // Checked before anything is taken, so a press that arrives during a run cannot charge a
    // second time or replace the prize waiting to be shown.
    if (isDrawRunning()) return;
    GameData* data = GameData::getInstance();
    SoundData* sound = SoundData::getInstance();
    // An empty pool (draw pools not built) has nothing to give, so it takes nothing.
    if (price < 0 || data->coins < static_cast<std::uint32_t>(price) || pool.empty()) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    const double r = eng::Random::instance().uniform();
    // Each slot of the pool is equally likely, so a prize listed twice comes up twice as often.
    // With 8 slots and r = 0.4 the product 3.2 is cut to index 3.
    std::size_t index = static_cast<std::size_t>(r * static_cast<double>(pool.size()));
    // Covers an r of exactly 1, where 8 slots would give index 8, one past the end; it becomes 7.
    if (index >= pool.size()) index = pool.size() - 1;
    prize = pool[index];

    // Cannot wrap below zero, since the check above has made sure that coins cover the price; a
    // balance equal to the price ends at 0.
    data->coins -= static_cast<std::uint32_t>(price);
    // Recorded with the payment, in one write: leaving during the run must not lose
    // what was paid for, and a kill never keeps the prize without its price.
    SaveGroup draw;
    // Whether the prize is new is kept from this moment for the reveal, because after recording it
    // already counts as owned.
    prizeIsNew = ShowGashapo::recordOwned(prize.id, draw);
    data->savePowerData(draw);
    if (coinLabel) coinLabel->setString(coinText(data->coins));

    if (eng::Armature* armature = machine()) {
        armature->getAnimation()->playWithIndex(0);
        // The reveal is timed by this delay and not by the end of the animation, so a changed
        // animation length needs kRunSeconds checked too.
        armature->runAction(eng::Sequence::create(eng::DelayTime::create(kRunSeconds),
                                                  eng::CallFunc::create(this, &GashapoLayer::armatureCallback)));
    }
    setMenusEnabled(false);

    sound->playSound(kSoundClick, false);
    // The id of the looping sound goes into a shared slot, from which stopLoopSound can end it
    // after a normal run or when the layer leaves early.
    sound->effectIds[kLoopSoundSlot] = sound->playSound(kMachineLoop, true);
}

void GashapoLayer::armatureCallback(eng::Ref*) {
    // The machine goes back to its first frame before the buttons return, so the next press does
    // not find a run still going.
    if (eng::Armature* armature = machine()) armature->getAnimation()->gotoAndPause(0);
    stopLoopSound();
    setMenusEnabled(true);

    ShowGashapo* reveal = ShowGashapo::create();
    // The prize is already saved at this point, so a reveal that cannot be made costs the player
    // only the showing.
    if (!reveal) return;
    reveal->initSkin(prize, prizeIsNew);
    addChild(reveal, 2);
}

void GashapoLayer::onExit() {
    // Taken away mid-run (the map scene replaced): the loop would otherwise play on.
    if (isDrawRunning()) {
        stopLoopSound();
        // machine() is not null here, as isDrawRunning is true only when the armature was found.
        machine()->getAnimation()->stop();
    }
    eng::Layer::onExit();
}

void GashapoLayer::setMenusEnabled(bool enabled) {
    // This includes the coin box, which starts disabled and so becomes pressable after the first
    // run.
    for (eng::Menu* menu : menus)
        if (menu) menu->setEnabled(enabled);
}

void GashapoLayer::stopLoopSound() {
    SoundData* sound = SoundData::getInstance();
    sound->stopSound(sound->effectIds[kLoopSoundSlot]);
    // A stale id must not stop some later effect that happens to get the same number.
    sound->effectIds[kLoopSoundSlot] = 0;
}
