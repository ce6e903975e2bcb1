#pragma once
// A picture node: a sprite frame drawn over its content size.
//
// - Anchor (0.5, 0.5). The content size is the frame's original size, set again by
//   every frame change; tint (Node::setColor), opacity, flip and blending stay.
// - A frame name that is not registered shows the placeholder (see SpriteFrameCache)
//   and the name is still reported by getSpriteFrameName().
// - A sprite from a plain image file has that file name as its frame name.
// - An empty sprite (create()) has no frame, content size (0, 0) and draws nothing.
// - draw() adds one Picture command: content size, tint, displayed opacity, additive
//   blending (source alpha, one) and the horizontal flip.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    const char* kind() const override { return "Sprite"; }

    // True when the frame is registered; false when the placeholder stands in.
    bool setSpriteFrame(const std::string& frameName);
    const std::string& getSpriteFrameName() const { return frameName_; }
    // Null for an empty sprite.
    const SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool showsPlaceholder() const { return frame_ && frame_->placeholder; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setAdditiveBlending(bool additive) { additive_ = additive; }
    bool isAdditiveBlending() const { return additive_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;

protected:
    Sprite() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    void show(std::shared_ptr<const SpriteFrame> frame, const std::string& name);

    std::shared_ptr<const SpriteFrame> frame_;
    std::string frameName_;
    bool flippedX_ = false;
    bool additive_ = false;
};

}  // namespace eng
