/*
 * Shows a text bubble over the store until the next tap. page picks the text and n only the
 * bubble's place. The owner must call initSkin after create: it builds the bubble and also the
 * full-screen button that closes the layer, while init alone already holds back all touches.
 */
#include "shop/StoreIntroduceLayer.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/LabelTool.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"

namespace {

constexpr eng::Color3B kTextColour{142, 77, 15};

// The bubble's point for n = 2..6, as (x from the centre, y), in visible heights.
constexpr float kPoints[5][2] = {
    {0.f, 0.735f}, {0.1188f, 0.735f}, {-0.1188f, 0.515f}, {0.f, 0.515f}, {0.1188f, 0.515f},
};

}  // namespace

StoreIntroduceLayer* StoreIntroduceLayer::create() { return eng::makeNode<StoreIntroduceLayer>(); }

bool StoreIntroduceLayer::init() {
    if (!eng::Layer::init()) return false;
    return Utils::takeEveryTouch(this);
}

void StoreIntroduceLayer::initSkin(const std::string& page, int n) {
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    const eng::Size visible = VisibleRect::getVisibleRect().size;
    // The clamp keeps the index within the five rows: n = 1 is treated as 2 and n = 9 as 6. For n
    // = 4 and a top of 1000, the bubble sits 118.8 left of the centre at y 515.
    const auto* point = kPoints[std::clamp(n, 2, 6) - 2];
    const eng::Vec2 at(cx + point[0] * top, point[1] * top);

    eng::Layer* container = eng::Layer::create();
    if (!container) return;
    container->setContentSize(visible);
    container->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    addChild(container, 0);
    eng::Sprite* box = Utils::getInstance()->addSpriteFrame("introduceBox.png", at, container, 0);

    const std::string key = "store_introduce_" + page + "_2";
    const char* font = fontForLanguage(GameData::getInstance()->language);
    if (eng::Label* text = LabelTool::mLabel(ResourceLoader::getInstance()->getStringByKey(key.c_str()), font,
                                             kTextSize, eng::Vec2(at.x, at.y + kTextRaise), kTextColour)) {
        // A height of 0 leaves the label free to grow downwards as its text wraps at the given
        // width. Without the box there is no width to wrap to.
        if (box) text->setDimensions(eng::Size(kTextWidthShare * box->getContentSize().width, 0.f));
        text->setAlignment(eng::TextAlignment::Center);
        container->addChild(text, 1);
    }

    // Empty layers as large as the view make an unseen button. At z 1 it lies over the bubble, so
    // a tap on the text closes too.
    eng::Layer* normal = eng::Layer::create();
    eng::Layer* pressed = eng::Layer::create();
    if (normal) normal->setContentSize(visible);
    if (pressed) pressed->setContentSize(visible);
    Utils::getInstance()->addSpriteMenu(normal, pressed, this, &StoreIntroduceLayer::emptyCallback, TAG_CLOSE,
                                        VisibleRect::center(), this, 1);
}

// Despite its name this is what closes the layer, and bubble, text and button go with it.
void StoreIntroduceLayer::emptyCallback(eng::Ref*) { removeFromParent(); }
