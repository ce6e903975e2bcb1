#pragma once
// A window of a fixed view size onto a content that is moved by dragging.
//
// Rules:
// - Like a layer: anchor (0.5, 0.5) as pivot only, lower-left corner at its position,
//   unless setIgnoreAnchorForPosition(false) makes the anchor count. Its node size is the
//   view size; the view rectangle is (0, 0, view size) in its own space.
// - Its one child is the container, which holds the content: addChild on the view puts
//   the node into the container. The content offset is the container's
//   position; the content size is the container's size (getContentSize and setContentSize
//   of this class; a plain Node pointer sees the view size).
// - Natural offset range per axis: [view - content, 0]. Content shorter than the view
//   stays at the top (y = view - content) and at the left (x = 0).
// - Every change of the offset calls the delegate's did-scroll at once (ScrollViewDelegate);
//   a set to the current offset calls nothing. A content-size change calls nothing and
//   moves nothing.
// - Touches: the view takes a touch that goes down inside its view rectangle (while it and
//   its ancestors are visible, one touch at a time), without swallowing it and before the
//   nodes of its content, so a tap still presses the buttons in it. While clipping, a touch
//   that goes down outside the rectangle reaches nothing in the content.
// - A touch that gets more than kDragDistance points away from where it went down becomes
//   a drag: every other listener that took it is cancelled (a press in the content does
//   not fire) and the content moves with the finger along the view's direction, the first
//   move counting from where the touch went down. With bouncing a drag may pull the
//   content up to one view size past the range; without, it stops at the range ends.
// - Release of a drag: outside the range the content eases back to it over kRelaxFrames
//   frames. Inside, it glides on with the drag's speed (its movement in the latest frame
//   step that had movement, if that was the current or the previous one), which decays by
//   kDecay per frame until it falls below kStopSpeed; a glide past a range end bounces back
//   (without bouncing it stops at the end). A touch going down stops a glide.
// - A program set stops any glide or easing and is not relaxed; an animated one eases to
//   the offset over kRelaxFrames frames. Motion runs in the view's per-frame update.
// - Drawing, while clipping (the default): a ClipBegin command (node = this view, world =
//   its world transform, size = the view size: a rectangle clip), the content, a ClipEnd.
#include <cstdint>

#include "engine/Layer.h"

namespace eng {

class Event;
class ScrollViewDelegate;
class Touch;
class TouchListener;

class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr float kDragDistance = 10.f;
    static constexpr int kRelaxFrames = 10;
    static constexpr float kDecay = 0.9f;
    static constexpr float kStopSpeed = 0.5f;  // points per frame

    // Makes its own container (a plain node of the view size at (0, 0)).
    static ScrollView* create(Size viewSize);
    // Uses container (null: makes its own); null when the container already has a parent.
    static ScrollView* create(Size viewSize, Node* container);
    ~ScrollView() override;
    bool init() override;
    const char* kind() const override { return "ScrollView"; }

    // --- content ---
    Node* getContainer() const { return container_; }
    using Node::addChild;
    void addChild(Node* child, int z, int tag) override { container_->addChild(child, z, tag); }
    const Size& getContentSize() const { return container_->getContentSize(); }
    void setContentSize(const Size& size) override;
    const Size& getViewSize() const { return Node::getContentSize(); }
    void setViewSize(const Size& size) { Node::setContentSize(size); }

    // --- offset ---
    Vec2 getContentOffset() const { return container_->getPosition(); }
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // --- behaviour ---
    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }
    // Not retained: normally the layer that holds the view.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    bool isDragging() const { return dragging_; }
    // Gliding or easing.
    bool isMoving() const { return motion_ != Motion::None; }
    // The view rectangle holds this world point.
    bool isInView(const Vec2& world) const;
    TouchListener* getTouchListener() const { return listener_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades) override;

protected:
    ScrollView(Size viewSize, Node* container) : initialViewSize_(viewSize), container_(container) {}
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

    // After the offset changed, before the delegate hears of it.
    virtual void offsetChanged() {}
    // A touch that went down and up inside the view without becoming a drag.
    virtual void tapped(const Vec2&) {}

private:
    enum class Motion { None, Glide, Ease };

    bool began(Touch* touch, Event* event);
    void moved(Touch* touch, Event* event);
    void ended(Touch* touch, Event* event);
    void cancelled(Touch* touch, Event* event);

    // Every offset change goes through here.
    void applyOffset(Vec2 offset);
    void stopMotion();
    void easeTo(Vec2 target);
    // Back into the natural range along the scrolling axes, eased; false when inside.
    bool relax();
    Vec2 clampToRange(Vec2 offset) const;
    Vec2 clampToBounce(Vec2 offset) const;
    Vec2 alongDirection(Vec2 v) const;
    void glideStep();
    void easeStep();

    Size initialViewSize_;
    Node* container_ = nullptr;  // a child of the view
    ScrollViewDelegate* delegate_ = nullptr;
    TouchListener* listener_ = nullptr;  // retained
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;

    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 pendingMove_;  // drag movement since the last frame step
    Vec2 lastMove_;     // drag movement in the previous frame step

    Motion motion_ = Motion::None;
    std::uint64_t motionSerial_ = 0;  // bumped when motion is stopped from outside
    Vec2 velocity_;
    Vec2 easeFrom_;
    Vec2 easeTarget_;
    int easeFrame_ = 0;
};

}  // namespace eng
