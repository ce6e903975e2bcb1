/*
 * Converts design points to visible coordinates and builds sprites and labels ready for a scene.
 * The four converters all scale y by the visible top edge and differ only in how x follows the
 * width. The factories return null when the engine object can't be made, and leave it unattached
 * when parent is null.
 */
#include "foundation/Utils.h"

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "foundation/LabelTool.h"
#include "foundation/SharedConstants.h"
#include "foundation/VisibleRect.h"

Utils* Utils::instance = nullptr;

Utils* Utils::getInstance() {
    if (!instance) instance = new Utils();
    return instance;
}

eng::Vec2 Utils::setRelativePos(float x, float y) {
    return eng::Vec2(VisibleRect::right().x * x / kDesignWidth, VisibleRect::top().y * y / kDesignHeight);
}

// Both axes use the height's scale, so spacing keeps its proportions: on a view of 800 x 1136 with
// its origin at zero, x 0 lands at 400 - 320 = 80, where setRelativePos gives 0.
eng::Vec2 Utils::setAbsolutePos(float x, float y) {
    const float top = VisibleRect::top().y;
    return eng::Vec2(VisibleRect::center().x + top * (x - kDesignWidth / 2.f) / kDesignHeight, top * y / kDesignHeight);
}

// On that same view x 600, 40 short of the design's right edge, lands at 760.
eng::Vec2 Utils::setAbsoluteRightPos(float x, float y) {
    return eng::Vec2(VisibleRect::right().x - (kDesignWidth - x), VisibleRect::top().y * y / kDesignHeight);
}

eng::Vec2 Utils::setAbsoluteLeftPos(float x, float y) { return eng::Vec2(x, VisibleRect::top().y * y / kDesignHeight); }

eng::Sprite* Utils::addSpriteFrame(const std::string& frame, const eng::Vec2& pos, eng::Node* parent, int z,
                                   float scale) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setScale(scale);
    sprite->setPosition(pos);
    if (parent) parent->addChild(sprite, z);
    return sprite;
}

eng::Label* Utils::addLabel(const std::string& text, const std::string& font, float size, eng::Node* parent,
                            const eng::Vec2& pos, int z, const eng::Color3B& colour) {
    eng::Label* label = LabelTool::mLabel(text, font, size, pos, colour);
    if (label && parent) parent->addChild(label, z);
    return label;
}

eng::Label* Utils::addBMFont(const std::string& fontFile, const std::string& text, const eng::Vec2& pos,
                             eng::Node* parent, int z, eng::TextAlignment alignment) {
    eng::Label* label = eng::Label::createWithBMFont(fontFile, text, alignment);
    if (!label) return nullptr;
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(pos);
    if (parent) parent->addChild(label, z);
    return label;
}

// Accepting the touch in began and swallowing it work together to keep it from listeners further
// down; a null popup gives false, as the listener's priority is tied to that node.
bool Utils::takeEveryTouch(eng::Node* popup) {
    eng::TouchListener* listener = eng::TouchListener::create();
    if (!listener || !popup) return false;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    return eng::EventDispatcher::instance().addWithSceneGraphPriority(listener, popup);
}
