/*
 * Shows a frame from the sprite frame cache and adds one draw command for it. Named factories and
 * setSpriteFrame() all go through show(), which changes frame, name and content size together so
 * that they stay in step.
 */
#include "engine/Sprite.h"

#include "engine/DrawList.h"
#include "engine/SpriteFrameCache.h"

namespace eng {

Sprite* Sprite::create() { return makeNode<Sprite>(); }

Sprite* Sprite::create(const std::string& imageFile) {
    Sprite* s = makeNode<Sprite>();
    if (s) s->show(SpriteFrameCache::instance().resolveImage(imageFile), imageFile);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* s = makeNode<Sprite>();
    if (s) s->setSpriteFrame(frameName);
    return s;
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    show(SpriteFrameCache::instance().resolve(frameName), frameName);
    // Relies on resolve() giving a frame even for an unknown name: show() and this line use it
    // without a null check.
    return !frame_->placeholder;
}

void Sprite::show(std::shared_ptr<const SpriteFrame> frame, const std::string& name) {
    frame_ = std::move(frame);
    // Assignment reuses the string's buffer, so frame animations do not allocate.
    frameName_ = name;
    setContentSize(frame_->originalSize);
}

void Sprite::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    if (!frame_) return;
    DrawCommand& c = addDrawCommand(list, DrawKind::Picture, world, opacity);
    c.additive = additive_;
    c.flipX = flippedX_;
}

}  // namespace eng
