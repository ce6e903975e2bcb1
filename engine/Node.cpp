/*
 * Keeps a tree of nodes with its ownership, lifecycle, transforms and drawing order. A parent
 * holds one reference per child, taken in addChild and given up through detachChild or the
 * destructor. enterOnce, settleOnce and exitOnce check and advance life_ before they call a
 * virtual hook; the base hooks then run the same gates over a snapshot of the children, which is
 * how a change of state travels down the tree. insertChild keeps children_ sorted, and visit
 * depends on that order to draw negative z, then the node, then the rest.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/Misuse.h"
#include "engine/ReleasePool.h"

namespace eng {
namespace {
// One counter serves all trees. It is incremented before use, so 0 marks a node that was never
// inserted under a parent.
std::uint64_t g_arrival = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// The children of a node as they were when a hook pass over them began, each held
// until the pass ends. Hooks may add, remove or reorder children meanwhile; nested
// passes stack above in one shared buffer, so a pass allocates nothing once it has grown.
class ChildSnapshot {
public:
    // base_ is read before anything is pushed, so this pass owns the slots from base_ up to end_.
    // With an outer pass over 3 children in slots 0 to 2, a nested pass starts at base_ 3.
    explicit ChildSnapshot(const std::vector<Node*>& children) : base_(buffer().size()) {
        for (Node* child : children) {
            child->retain();
            buffer().push_back(child);
        }
        end_ = buffer().size();
    }
    // Cutting the buffer back to base_ is right only while snapshots die in reverse order of
    // creation, so keep them as scoped locals.
    ~ChildSnapshot() {
        for (std::size_t i = base_; i < end_; ++i) buffer()[i]->release();
        buffer().resize(base_);
    }
    // A copy would release the same references a second time.
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    std::size_t size() const { return end_ - base_; }
    // Goes through the buffer by index on each access, because a nested pass may grow the vector
    // and move its storage; a kept pointer or iterator would dangle.
    Node* operator[](std::size_t i) const { return buffer()[base_ + i]; }

private:
    static std::vector<Node*>& buffer() {
        static std::vector<Node*> nodes;
        return nodes;
    }
    std::size_t base_;
    std::size_t end_;
};
}  // namespace

Node* Node::create() { return makeNode<Node>(); }

Node::~Node() {
    // A node destroyed while still attached somewhere is a bug elsewhere; tidy up anyway.
    if (parent_) {
        // Within this destructor kind() resolves to Node's own version, so the lost node is
        // recorded as "Node" whatever its class was.
        Misuse::record(MisuseKind::DestroyedWhileAttached, std::string(kind()) + " in " + parent_->kind());
        auto& siblings = parent_->children_;
        // The pointer is dropped without a release(), since the object is already being destroyed.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    Scheduler::instance().unscheduleAll(this);
    ActionManager::instance().removeAllFor(this);
    EventDispatcher::instance().removeListenersFor(this);
    for (Node* child : children_) {
        // Clearing parent_ first matters: if the release destroys the child, its destructor must
        // not see a parent, or it would record misuse and erase from children_ during this loop. A
        // child held elsewhere lives on as a root.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : kNoTag); }
// A null child gets the default tag and is passed on, so that the virtual overload is the one
// place that refuses and records it.
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kNoTag); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this) {
        Misuse::record(MisuseKind::BadChild, std::string(child ? "itself" : "null") + " added to " + kind());
        return;
    }
    if (child->parent_) {  // a node has one parent
        Misuse::record(MisuseKind::ChildHasParent, std::string(child->kind()) + " added to " + kind());
        return;
    }
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    // Reference, tag and parent are in place by now, and the child gets its position here, all
    // before a hook runs; onEnter can therefore rely on getParent() and on sibling order.
    insertChild(child, z);
    // A parent still entering settles the newcomer in its own settled pass.
    if (life_ != Life::Out) enterOnce(child);
    // life_ is read again because the child's onEnter may have changed this node's state. If the
    // child removed itself there, it is Out and settleOnce ignores it.
    if (life_ == Life::Settled) settleOnce(child);
}

void Node::insertChild(Node* child, int z) {
    child->z_ = z;
    child->arrival_ = ++g_arrival;
    // upper_bound finds the place after the last child of equal z, so equal z keeps arrival order:
    // with z values 0, 0, 5 a new 0 goes to index 2. This needs children_ to be sorted already, so
    // z_ of an attached child must change only by way of a fresh insertion.
    auto pos =
        std::upper_bound(children_.begin(), children_.end(), z, [](int zz, const Node* n) { return zz < n->z_; });
    children_.insert(pos, child);
}

void Node::setLocalZOrder(int z) {
    // Without a parent the value is just stored; addChild(child) picks it up later.
    if (!parent_) {
        z_ = z;
        return;
    }
    auto& siblings = parent_->children_;
    // A set parent_ implies presence in the parent's list, so the search result is used unchecked.
    // The parent's reference carries over to the new place, hence no retain or release. Even an
    // unchanged z moves the node: with A and B both at 0, A.setLocalZOrder(0) gives B, A.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this, z);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Compares pointers only, so the child is not dereferenced until it is known to be in the
    // list.
    if (std::find(children_.begin(), children_.end(), child) == children_.end()) return;
    exitOnce(child);
    if (cleanup) child->cleanup();
    // The hooks may have changed this list or detached the child already: look again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A hook that detached the child has already passed the parent's reference to the pool; going
    // on would hand it over twice.
    if (it == children_.end() || child->parent_ != this) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // Destroyed at the frame's end unless adopted again: callbacks on it may still run.
    ReleasePool::instance().add(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

// Takes out just the first match among the direct children; others with the same tag stay.
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detachChild(child, cleanup);
}

// Works from the back and looks at children_ afresh each round, so children added by an exit hook
// are removed too.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->detachChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getRoot() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// ---------------------------------------------------------------- lifecycle

void Node::enterOnce(Node* node) {
    if (node->life_ != Life::Out) return;
    node->life_ = Life::Entered;
    node->onEnter();
}

void Node::settleOnce(Node* node) {
    // Only a node that has entered can settle: one that left in between is Out, and one already
    // Settled is not called again.
    if (node->life_ != Life::Entered) return;
    node->life_ = Life::Settled;
    node->onEnterSettled();
}

void Node::exitOnce(Node* node) {
    // Leaving is accepted from Entered as well as Settled, so a node removed during its own
    // onEnter still gets its onExit.
    if (node->life_ == Life::Out) return;
    node->life_ = Life::Out;
    node->onExit();
}

// The passes skip children that left meanwhile or already had the hook (one added by
// a hook got it at once), and stop when this node itself is taken out by a hook.
void Node::onEnter() {
    running_ = true;
    cleanedUp_ = false;
    if (life_ == Life::Out) life_ = Life::Entered;  // called directly, as for a scene
    const ChildSnapshot children(children_);
    for (std::size_t i = 0; i < children.size() && life_ != Life::Out; ++i)
        if (children[i]->parent_ == this) enterOnce(children[i]);
}

void Node::onEnterSettled() {
    // A direct call on a node that is Out has no effect, as the loop below runs only while life_
    // is Settled.
    if (life_ == Life::Entered) life_ = Life::Settled;
    const ChildSnapshot children(children_);
    for (std::size_t i = 0; i < children.size() && life_ == Life::Settled; ++i)
        if (children[i]->parent_ == this) settleOnce(children[i]);
}

void Node::onExit() {
    life_ = Life::Out;  // a child added by an exit hook does not enter
    const ChildSnapshot children(children_);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->parent_ == this) exitOnce(children[i]);
    // Cleared last, so isRunning() on this node is still true while its children's exit hooks run.
    running_ = false;
}

// Leaves life_ and running_ alone: cleaning up is not leaving. No gate guards it, so overrides
// must bear being called more than once.
void Node::cleanup() {
    cleanedUp_ = true;
    stopAllActions();
    unscheduleAllCallbacks();
    EventDispatcher::instance().removeListenersFor(this);
    const ChildSnapshot children(children_);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->parent_ == this) children[i]->cleanup();
}

// ---------------------------------------------------------------- geometry

Affine Node::nodeToParentTransform() const {
    const Vec2 pivot = getAnchorPointInPoints();
    float cosR = 1.f, sinR = 0.f;
    if (rotation_ != 0.f) {
        const float r = rotation_ * kDegToRad;
        cosR = std::cos(r);
        sinR = std::sin(r);
    }
    // T(origin) * R(clockwise) * S * T(-pivot), where origin is the point the pivot
    // maps to in the parent.
    const Vec2 origin = ignoreAnchor_ ? position_ + pivot : position_;
    Affine m;
    m.a = cosR * scaleX_;
    // The minus sign makes the turn clockwise with y pointing up: at 90 degrees and scale 1, a is
    // about 0 and b is -1, so the node's x axis points down in the parent.
    m.b = -sinR * scaleX_;
    m.c = sinR * scaleY_;
    m.d = cosR * scaleY_;
    // The translation is solved so that the pivot lands on origin. For size 100x50, anchor (0.5,
    // 0.5), position (10, 20), no rotation and scale 1, the pivot is (50, 25) and tx = 10 - 50 =
    // -40; with ignoreAnchor_ the origin is (60, 45) and tx = 10.
    m.tx = origin.x - (m.a * pivot.x + m.c * pivot.y);
    m.ty = origin.y - (m.b * pivot.x + m.d * pivot.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform applies first and the
    // root's last. Nothing is cached; the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const { return nodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height)); }

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

// ---------------------------------------------------------------- appearance

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    // The climb ends at the first ancestor that does not cascade, even if one above it does. An
    // opacity of 200 under a cascading 128 gives 200 * 128 / 255 = 100, rounded down.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) value = value * p->opacity_ / 255u;
    return static_cast<std::uint8_t>(value);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

bool Node::isTouchBlockedInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->blocksTouches_) return true;
    return false;
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    ActionManager::instance().add(action, this);
    return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllFor(this); }
void Node::stopAction(Action* action) { ActionManager::instance().remove(action); }
void Node::stopActionByTag(int tag) { ActionManager::instance().removeByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return ActionManager::instance().getByTag(tag, const_cast<Node*>(this)); }
std::size_t Node::getNumberOfRunningActions() const { return ActionManager::instance().runningCount(this); }

// ---------------------------------------------------------------- drawing

void Node::draw(DrawList&, const Affine&, std::uint8_t) {}

// The caller passes the displayed opacity because it depends on the ancestors; size and colour
// come from the node and may be overwritten through the returned reference.
DrawCommand& Node::addDrawCommand(DrawList& list, DrawKind kind, const Affine& world, std::uint8_t opacity) {
    DrawCommand& c = list.add();
    c.kind = kind;
    c.node = this;
    c.world = world;
    c.size = size_;
    c.color = color_;
    c.opacity = opacity;
    return c;
}

void Node::visitInsideClip(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades,
                           const Affine& shape, const Size& shapeSize) {
    const Affine world = parentWorld * nodeToParentTransform();
    const std::uint8_t shown =
        parentCascades ? static_cast<std::uint8_t>(unsigned(opacity_) * parentOpacity / 255u) : opacity_;
    // The shape is given in this node's space, so its transform goes to the right of the node's
    // world transform.
    DrawCommand& begin = addDrawCommand(list, DrawKind::ClipBegin, world * shape, shown);
    begin.size = shapeSize;
    // Gets the parent's values, not world and shown, because visit multiplies in this node's
    // transform and opacity itself; otherwise both would count twice.
    Node::visit(list, parentWorld, parentOpacity, parentCascades);  // not the clipping override
    addDrawCommand(list, DrawKind::ClipEnd, world, shown).size = Size();
}

void Node::visit(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades) {
    if (!visible_) return;
    const Affine world = parentWorld * nodeToParentTransform();
    const std::uint8_t shown =
        parentCascades ? static_cast<std::uint8_t>(unsigned(opacity_) * parentOpacity / 255u) : opacity_;
    // Children below z 0 are drawn before the node itself.
    std::size_t i = 0;
    // Sorting lets one index split the list: with z values -2, -1, 0, 3 this loop stops at i = 2
    // and the loop after draw() goes on from there. Both read children_ without a snapshot, so
    // draw and visit overrides must not change the child list.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(list, world, shown, cascadeOpacity_);
    draw(list, world, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(list, world, shown, cascadeOpacity_);
}

}  // namespace eng
