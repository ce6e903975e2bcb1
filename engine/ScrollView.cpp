/*
 * Turns touches and per-frame updates into positions of one container node. The touch handlers
 * tell a tap from a drag, a released drag leaves an ease or a glide behind, and update() advances
 * that motion by one step a frame. Both drags and motion move the container through applyOffset(),
 * which calls the subclass hook and then the delegate. Those calls may set the offset again, so
 * the code settles its own state before it calls applyOffset(). A successful init() comes first:
 * later methods use container_ and listener_ unchecked.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/ScrollViewDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace eng {
namespace {

float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// Quick start, soft landing.
float easeOut(float t) { return 1.f - (1.f - t) * (1.f - t); }

}  // namespace

ScrollView* ScrollView::create(Size viewSize) { return create(viewSize, nullptr); }

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    if (container && container->getParent()) return nullptr;
    return makeNode<ScrollView>(viewSize, container);
}

// The callbacks capture this, so the listener has to leave the dispatcher before the view is gone.
// listener_ is still null when init() gave up early.
ScrollView::~ScrollView() {
    if (listener_) {
        EventDispatcher::instance().removeListener(listener_);
        listener_->release();
    }
}

bool ScrollView::init() {
    // The layer's placement, but not its screen-sized content: the size here is the view's.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorForPosition(true);
    // Qualified on purpose: this class's own setContentSize() would resize the container, which
    // may still be null here.
    Node::setContentSize(initialViewSize_);
    if (!container_) {
        container_ = Node::create();
        if (!container_) return false;
        container_->setContentSize(initialViewSize_);
        // Lets a cascading view's opacity reach the content.
        container_->setCascadeOpacityEnabled(true);
    }
    // Below z 0 the container comes after the view in touch order, so the view sees a
    // touch before any button in its content.
    Node::addChild(container_, -1, container_->getTag());  // the view's own child, not content
    listener_ = TouchListener::create();
    if (!listener_) return false;
    // The view's own reference keeps the listener alive while it is unregistered, so onEnter() can
    // register the same one again.
    listener_->retain();
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return began(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { moved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { ended(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { cancelled(t, e); };
    return true;
}

void ScrollView::setContentSize(const Size& size) { container_->setContentSize(size); }

// ---------------------------------------------------------------- lifecycle

void ScrollView::onEnter() {
    Layer::onEnter();
    // Cleanup drops the registration and the update; a view added again gets both anew.
    if (!listener_->isRegistered()) EventDispatcher::instance().addWithSceneGraphPriority(listener_, this);
    scheduleUpdate();
}

void ScrollView::onExit() {
    // The touch will not come back to a view that left; settle what it left behind.
    if (tracking_) {
        // Cleared first: a moved() still on the stack reads this flag to learn that its touch is
        // over.
        tracking_ = false;
        if (dragging_) {
            dragging_ = false;
            relax();
        }
    }
    Layer::onExit();
}

// ---------------------------------------------------------------- offset

Vec2 ScrollView::minContainerOffset() const {
    const Size& view = getViewSize();
    const Size& content = getContentSize();
    // For a 300 x 200 view, content of 500 x 800 gives (-200, -600). Content of 100 x 50 gives (0,
    // 150); the maximum is then (0, 150) too, so short content has just one resting place.
    return Vec2(std::min(0.f, view.width - content.width), view.height - content.height);
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size& view = getViewSize();
    const Size& content = getContentSize();
    return Vec2(0.f, std::max(0.f, view.height - content.height));
}

Vec2 ScrollView::alongDirection(Vec2 v) const {
    if (direction_ == Direction::Horizontal) v.y = 0.f;
    if (direction_ == Direction::Vertical) v.x = 0.f;
    return v;
}

// An axis the view does not scroll along keeps its value, so an offset the program set there
// survives drags and relax().
Vec2 ScrollView::clampToRange(Vec2 o) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    if (direction_ != Direction::Vertical) o.x = clampf(o.x, lo.x, hi.x);
    if (direction_ != Direction::Horizontal) o.y = clampf(o.y, lo.y, hi.y);
    return o;
}

// With a view 200 high and content 800 high, the y range [-600, 0] widens to [-800, 200].
Vec2 ScrollView::clampToBounce(Vec2 o) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    const Size& view = getViewSize();
    if (direction_ != Direction::Vertical) o.x = clampf(o.x, lo.x - view.width, hi.x + view.width);
    if (direction_ != Direction::Horizontal) o.y = clampf(o.y, lo.y - view.height, hi.y + view.height);
    return o;
}

// The position is stored before the two calls, so both read the new offset. Either may set it
// again and re-enter this method, so a caller cannot count on the container still being at
// `offset` afterwards.
void ScrollView::applyOffset(Vec2 offset) {
    if (offset == container_->getPosition()) return;
    container_->setPosition(offset);
    offsetChanged();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// The offset is taken as given, without clamping. Motion stops first even for a set to the current
// offset, where easeTo() and applyOffset() both return early; otherwise an old glide would run on.
void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    stopMotion();
    if (animated)
        easeTo(offset);
    else
        applyOffset(offset);
}

// ---------------------------------------------------------------- motion

void ScrollView::stopMotion() {
    // The serial goes up even when nothing was moving, so glideStep() notices a set made during
    // its last step, when motion_ is already None.
    motion_ = Motion::None;
    ++motionSerial_;
}

// Replaces a glide or an earlier ease and counts its frames from the current offset. When already
// at the target it leaves motion_ as it was.
void ScrollView::easeTo(Vec2 target) {
    if (target == getContentOffset()) return;
    motion_ = Motion::Ease;
    easeFrom_ = getContentOffset();
    easeTarget_ = target;
    easeFrame_ = 0;
}

bool ScrollView::relax() {
    const Vec2 target = clampToRange(getContentOffset());
    if (target == getContentOffset()) return false;
    easeTo(target);
    return true;
}

// Motion counts frames and ignores the time argument. During a drag the movement collected since
// the last update shifts into lastMove_; after two updates without a move both values are zero, so
// a finger that rested before lifting starts no glide.
void ScrollView::update(float) {
    if (dragging_) {
        lastMove_ = pendingMove_;
        pendingMove_ = Vec2();
    }
    if (motion_ == Motion::Glide)
        glideStep();
    else if (motion_ == Motion::Ease)
        easeStep();
}

// Moves by the current velocity, then decays it. A start of 10 points a frame moves 10, 9, 8.1 and
// so on, and ends with the 29th step, about 95 points on, when both axes are below kStopSpeed.
// motion_ is settled before applyOffset(), so an animated set from the handler is not overwritten.
void ScrollView::glideStep() {
    Vec2 next = getContentOffset() + velocity_;
    velocity_ = velocity_ * kDecay;
    if (std::fabs(velocity_.x) < kStopSpeed && std::fabs(velocity_.y) < kStopSpeed) motion_ = Motion::None;
    if (!bounceable_) {
        const Vec2 inside = clampToRange(next);
        if (inside != next) motion_ = Motion::None;  // ran into an end
        next = inside;
    } else {
        next = clampToBounce(next);
    }
    const std::uint64_t serial = motionSerial_;
    applyOffset(next);
    // A set from the did-scroll handler has the last word.
    if (serial != motionSerial_) return;
    // The first step that lands outside the range swaps the glide for an ease back; inside, this
    // does nothing and the glide goes on.
    if (bounceable_) relax();
}

void ScrollView::easeStep() {
    ++easeFrame_;
    Vec2 next = easeTarget_;
    if (easeFrame_ >= kRelaxFrames) {
        // The last frame uses easeTarget_ itself, so no rounding is left over. Over 100 points,
        // frame 1 is at 19, frame 5 at 75 and frame 10 at 100.
        motion_ = Motion::None;
    } else {
        const float t = easeOut(static_cast<float>(easeFrame_) / static_cast<float>(kRelaxFrames));
        next = easeFrom_ + (easeTarget_ - easeFrom_) * t;
    }
    applyOffset(next);
}

// ---------------------------------------------------------------- touches

bool ScrollView::isInView(const Vec2& world) const {
    const Size& view = getViewSize();
    return Rect(0, 0, view.width, view.height).contains(convertToNodeSpace(world));
}

bool ScrollView::began(Touch* touch, Event*) {
    if (!isInView(touch->getLocation())) {
        // What the clip hides takes no touch.
        if (clipping_) EventDispatcher::instance().passOverSubtree(this);
        return false;
    }
    if (tracking_ || !isVisibleInTree()) return false;
    tracking_ = true;
    dragging_ = false;
    pendingMove_ = lastMove_ = Vec2();
    // Only a glide stops here. An ease runs on until the touch becomes a drag, so a tap does not
    // strand content outside its range.
    if (motion_ == Motion::Glide) stopMotion();
    return true;
}

void ScrollView::moved(Touch* touch, Event*) {
    if (!tracking_) return;
    Vec2 from = touch->getPreviousLocation();
    if (!dragging_) {
        const Vec2 away = touch->getLocation() - touch->getStartLocation();
        if (std::hypot(away.x, away.y) <= kDragDistance) return;
        dragging_ = true;
        stopMotion();
        // The distance held back so far is made up at once: a touch down at y 100 that moves to
        // 109 does nothing, and at 115 the content moves by 15, not 6.
        from = touch->getStartLocation();
        EventDispatcher::instance().cancelTouchForOthers(touch->getId(), listener_);
        // A cancelled press may have taken this view out of the tree.
        if (!tracking_) return;
    }
    // In the view's own space, where the container's position lives.
    const Vec2 step = alongDirection(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(from));
    const Vec2 current = getContentOffset();
    const Vec2 target = bounceable_ ? clampToBounce(current + step) : clampToRange(current + step);
    // Records the clamped movement, not the finger's, so pushing against a range end builds up no
    // speed for the release.
    pendingMove_ = pendingMove_ + (target - current);
    applyOffset(target);
}

void ScrollView::ended(Touch* touch, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    if (!dragging_) {
        if (isInView(touch->getLocation())) tapped(touch->getLocation());
        return;
    }
    dragging_ = false;
    // Coming back into range wins over gliding; the drag's speed is then dropped.
    if (relax()) return;
    // Movement since the last update counts first. If there is none, the previous step's is used,
    // so a release just after an update still glides.
    const Vec2 speed = pendingMove_ != Vec2() ? pendingMove_ : lastMove_;
    if (speed == Vec2()) return;
    motion_ = Motion::Glide;
    velocity_ = speed;
}

void ScrollView::cancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    if (dragging_) {
        dragging_ = false;
        relax();
    }
}

// ---------------------------------------------------------------- drawing

void ScrollView::visit(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(list, parentWorld, parentOpacity, parentCascades);
        return;
    }
    visitInsideClip(list, parentWorld, parentOpacity, parentCascades, Affine::identity(), getViewSize());
}

}  // namespace eng
