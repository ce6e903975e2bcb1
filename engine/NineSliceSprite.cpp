/*
 * Builds a node around a named sprite frame and adds one picture command when drawn; the insets
 * are only stored and reported here, not applied.
 */
#include "engine/NineSliceSprite.h"

#include "engine/DrawList.h"
#include "engine/SpriteFrameCache.h"

namespace eng {

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrameName(frameName, Rect());
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    NineSliceSprite* s = makeNode<NineSliceSprite>();
    if (!s) return nullptr;
    s->frame_ = SpriteFrameCache::instance().resolve(frameName);
    s->frameName_ = frameName;
    s->capInsets_ = capInsets;
    s->setContentSize(s->frame_->originalSize);
    return s;
}

bool NineSliceSprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Rect NineSliceSprite::getCapInsets() const {
    // One positive side is enough to count as set, so insets 0 wide and 10 high are returned as
    // they are.
    if (capInsets_.size.width > 0.f || capInsets_.size.height > 0.f) return capInsets_;
    const Size s = getOriginalSize();
    // A 90 by 60 frame gives a 30 by 20 centre at (30, 20).
    return Rect(s.width / 3.f, s.height / 3.f, s.width / 3.f, s.height / 3.f);
}

void NineSliceSprite::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    if (!frame_) return;
    addDrawCommand(list, DrawKind::Picture, world, opacity);
}

}  // namespace eng
