#pragma once
// A stretchable picture: a sprite frame cut into nine parts by cap insets, whose
// corners keep their size while the edges and centre stretch to the preferred size.
// - Anchor (0.5, 0.5); the content size starts as the frame's original size and is
//   the preferred size afterwards.
// - Cap insets are in the frame's points; the default (a zero rectangle) means the
//   centre third of the frame stretches.
// - A frame name that is not registered shows the placeholder, as a Sprite does.
// - draw() adds one Picture command over the preferred size.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace eng {

class NineSliceSprite : public Node {
public:
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    bool init() override;
    const char* kind() const override { return "NineSliceSprite"; }

    const std::string& getSpriteFrameName() const { return frameName_; }
    const SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool showsPlaceholder() const { return frame_ && frame_->placeholder; }
    Size getOriginalSize() const { return frame_ ? frame_->originalSize : Size(); }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The centre part in the frame's points (see the default above).
    Rect getCapInsets() const;
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;

protected:
    NineSliceSprite() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    std::shared_ptr<const SpriteFrame> frame_;
    std::string frameName_;
    Rect capInsets_;
};

}  // namespace eng
