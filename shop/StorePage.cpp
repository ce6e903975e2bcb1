/*
 * Lays out a grid of packs from the page's Setup and turns presses into purchases. init calls
 * initSkin, which has addItem build each pack and put its number into the button tags. buyCallback
 * turns the tag back into a table entry, lets the subclass's pay decide, and refreshes the top bar
 * on success. canPay links buyCallback with canPayCallback, which lifts the guard after a delay.
 */
#include "shop/StorePage.h"

#include <cstdio>
#include <string>

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TouchListener.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/TextFormat.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "shop/StoreIntroduceLayer.h"
#include "shop/StoreTables.h"
#include "ui/TopInformation.h"

namespace {

constexpr int kColumns = 3;
// Steps are fractions of the visible height, the horizontal one included.
constexpr float kColumnStep = 0.1699f;
constexpr float kRowStep = 0.2236f;
constexpr eng::Color3B kNameColour{142, 77, 15};
constexpr float kNameSize = 18.f;
constexpr float kRibbonSize = 16.f;
constexpr float kNameWidth = 0.1f;
constexpr eng::Color3B kBlack{0, 0, 0};

eng::Sprite* tinted(const char* frame) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->setColor(pressedTint);
    return sprite;
}

}  // namespace

bool StorePage::init() {
    if (!eng::Layer::init()) return false;
    // Accepts without swallowing: the store's own bar under the page stays pressable.
    eng::TouchListener* listener = eng::TouchListener::create();
    if (!listener) return false;
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    if (!eng::EventDispatcher::instance().addWithSceneGraphPriority(listener, this)) return false;
    initSkin();
    return true;
}

void StorePage::initSkin() {
    // Has to precede addItem, which looks up the page's pictures by frame name.
    ImageControl::initImageResourse(setup_.atlas);
    buyButtons.clear();
    itemBoxes.clear();
    priceLabels.clear();
    for (int k = 1; k <= setup_.packCount; ++k) addItem(k);
}

// k must lie in 1 to packCount, as the table is indexed without a check; the loop in initSkin
// keeps to that.
void StorePage::addItem(int k) {
    const StorePack& p = setup_.packs[k - 1];
    Utils* u = Utils::getInstance();
    const char* font = fontForLanguage(GameData::getInstance()->language, fontSecond);
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    // Counting from k = 1 leaves the top left cell free: k = 1 is row 0, column 1, and k = 3 is
    // row 1, column 0.
    const int row = k / kColumns;
    const int column = k % kColumns;
    const float dx = static_cast<float>(column) * kColumnStep * top;
    const float dy = static_cast<float>(row) * kRowStep * top;
    const int tag = setup_.tagBase + k;
    // Takes the place for row 0, column 0, and shifts it to the item's cell. For k = 4 (row 1,
    // column 1), x -0.1699 becomes 0 and y 0.544 becomes 0.544 - 0.2236 = 0.3204.
    auto at = [&](float x, float y) { return eng::Vec2(cx + x * top + dx, y * top - dy); };

    // The box is a buy button too, with the same tag and callback as the button below it.
    if (eng::Menu* box = u->addMenuFrame("store_commodity_box.png", "", "", this, &StorePage::buyCallback, tag,
                                         at(-0.1699f, 0.5546f), this, 1))
        itemBoxes.push_back(dynamic_cast<eng::MenuItemSprite*>(box->getChildren().front()));
    u->addSpriteFrame(p.picture, at(-0.1699f, 0.544f), this, 2);

    const std::string name =
        TextFormat::format(ResourceLoader::getInstance()->getStringByKey(setup_.nameKey), {p.amount});
    if (eng::Label* label = LabelTool::mLabel(name, font, kNameSize, at(-0.1772f, 0.6429f), kNameColour)) {
        if (setup_.wrapName) {
            label->setDimensions(eng::Size(kNameWidth * top, 0.f));
            label->setAlignment(eng::TextAlignment::Center);
        }
        addChild(label, 2);
    }

    u->addSpriteFrame("upgrade_cash.png", at(-0.2127f, 0.4745f), this, 3);
    char text[24];
    std::snprintf(text, sizeof text, "%d", p.price);
    if (eng::Label* price = eng::Label::createWithBMFont("bmFont/pirce_num.fnt", text)) {
        price->setPosition(at(-0.1567f, 0.4692f));
        addChild(price, 3);
        priceLabels.push_back(price);
    }
    // This tag is k + 1, not tagBase + k, because it goes straight to the bubble's initSkin, which
    // expects item + 1.
    u->addMenuFrame("btn_introduce.png", "", "", this, &StorePage::introduceCallback, k + 1, at(-0.1056f, 0.6417f),
                    this, 2);

    // The pressed picture is the normal frame tinted, so it needs no frame of its own.
    eng::MenuItemSprite* buy = eng::MenuItemSprite::create(
        eng::Sprite::createWithSpriteFrameName("store_buy_1.png"), tinted("store_buy_1.png"),
        eng::Sprite::createWithSpriteFrameName("store_buy_3.png"), this, &StorePage::buyCallback);
    if (buy) {
        buy->setTag(tag);
        if (eng::Menu* menu = eng::Menu::createWithItem(buy)) {
            menu->setTag(tag);
            menu->setPosition(at(-0.1699f, 0.4719f));
            addChild(menu, 2);
        }
        buyButtons.push_back(buy);
    }

    // Packs without a ribbon end here, so anything meant for every pack belongs above this line.
    if (!p.ribbonText) return;
    u->addSpriteFrame("store_label_box.png", at(-0.2487f, 0.6074f), this, 2);
    const std::string key = NumberedName::of("store_label_%d", setup_.ribbonKey);
    // The ribbon's two texts have fixed heights that match row 1, where the ribbon box sits at
    // 0.6074 - 0.2236 = 0.3838. The x of the saving comes from the table and takes no column
    // shift, so moving a pack to another column means changing its ribbonTextX.
    if (eng::Label* ribbon = LabelTool::mLabel(
            ResourceLoader::getInstance()->getStringByKey(key.c_str()), font, kRibbonSize,
            eng::Vec2(cx - 0.0823f * top + static_cast<float>(column - 1) * kColumnStep * top, 0.3627f * top),
            kBlack)) {
        ribbon->setRotation(10.f);
        addChild(ribbon, 3);
    }
    if (eng::Label* saving = eng::Label::createWithBMFont("bmFont/percent_num.fnt", p.ribbonText)) {
        saving->setColor(kBlack);
        saving->setRotation(5.f);
        saving->setPosition(cx + p.ribbonTextX * top, 0.375f * top);
        addChild(saving, 3);
    }
}

const StorePack* StorePage::pack(int k) const {
    return k >= 1 && k <= setup_.packCount ? &setup_.packs[k - 1] : nullptr;
}

// Serves both the box and the buy button, so they share one guard.
void StorePage::buyCallback(eng::Ref* sender) {
    if (!canPay) return;
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    // Closed before anything is paid, so a refused purchase also waits out the 0.5 s.
    canPay = false;
    runAction(eng::Sequence::create(eng::DelayTime::create(kGuardSeconds),
                                    eng::CallFunc::create(this, &StorePage::canPayCallback)));
    // The price comes from the table, never back from what a label shows.
    const StorePack* p = pack(item->getTag() - setup_.tagBase);
    SoundData* sound = SoundData::getInstance();
    // The null check comes first because pay takes a reference. A false from pay has changed
    // nothing, so the warning sound is all that is left to do.
    if (!p || !pay(*p)) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    sound->playSound(kSoundClick, false);
    TopInformation::updataData();
}

void StorePage::canPayCallback(eng::Ref*) { canPay = true; }

void StorePage::introduceCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!scene) return;
    StoreIntroduceLayer* bubble = StoreIntroduceLayer::create();
    if (!bubble) return;
    // The button of item 2 passes 3 here.
    bubble->initSkin(setup_.introPage, item->getTag());
    scene->addChild(bubble, kIntroduceZ);
}
