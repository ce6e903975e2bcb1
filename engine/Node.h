#pragma once
// The scene-graph node.
//
// Tree: children are kept in (z order, order of addition) order, which is both draw
// order and reverse touch order. Reordering a child counts as a new addition among
// its z. getChildByTag finds the first direct child with the tag, in child order.
// Removal detaches at once, stops the subtree's timers, actions and listeners (with
// cleanup) and hands the parent's reference to the release pool, so a node removed in
// its own callback stays alive until the frame ends. The leaving node's exit and cleanup
// hooks run while it is still attached (getParent works in them) and may change the
// tree freely: add or remove siblings, remove the parent itself.
// Adding a node that already has a parent (or null, or the node itself) is refused and
// recorded as misuse (Misuse.h).
//
// Lifecycle: onEnter() when the node joins a running tree (parents before children),
// then onEnterSettled() (also parents first), onExit() when it leaves (children first).
// Each hook runs once per entry and onExit once per exit, whatever the hooks do to the
// tree meanwhile:
// - a node added under a settled parent gets onEnter and onEnterSettled at once; one
//   added while its parent is entering gets onEnter at once and onEnterSettled in the
//   parent's settled pass (so a settled hook may add children before or after calling
//   the base);
// - a pass goes over the children present when it began, skipping those removed
//   meanwhile and those that already had the hook; it stops when a hook takes the
//   node itself out of the tree;
// - a node added under a parent that is leaving does not enter.
// Timers, actions and listeners of a node that is not running wait until it runs.
//
// Geometry: the position is stored exactly as given. Anchor and content size are in
// the node's own space; anchor * content size is the pivot of scale and rotation
// (rotation in degrees, clockwise). Normally the anchor point sits at the position;
// with ignoreAnchorForPosition the node's lower-left corner sits there instead (the
// default of layers, menus and scenes).
//
// Appearance: opacity 0-255 is plain state (it never affects touch). The displayed
// opacity multiplies in the parent's displayed opacity only when the parent has
// cascading opacity switched on. Colour is a multiply tint without cascade.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace eng {

class Action;
class DrawList;
struct DrawCommand;
enum class DrawKind : std::uint8_t;

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int z);
    // The one that does the work; a container node may redirect children elsewhere.
    virtual void addChild(Node* child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return z_; }
    void setLocalZOrder(int z);
    std::uint64_t getOrderOfArrival() const { return arrival_; }
    // The kind of node for readers of the tree ("Node", "Sprite", ...).
    virtual const char* kind() const { return "Node"; }
    // A name for tests and tools; no meaning to the engine.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // --- lifecycle ---
    virtual void onEnter();
    virtual void onEnterSettled();
    virtual void onExit();
    // Stops timers and actions of the whole subtree and removes the listeners bound to
    // or owned by its nodes.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Cleaned up and not entered since: timers asked for now would never run.
    bool isCleanedUp() const { return cleanedUp_; }

    // --- geometry ---
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { position_ = Vec2(x, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    bool isIgnoreAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    const Size& getContentSize() const { return size_; }
    virtual void setContentSize(const Size& s) { size_ = s; }
    float getScale() const { return scaleX_; }  // meaningful when x and y agree
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // Content rectangle in world space.
    Rect getWorldBoundingBox() const;

    // --- appearance ---
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getDisplayedOpacity() const;
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    // A node that blocks touches takes none itself and neither does its subtree, while
    // it keeps running (a switcher's hidden pages).
    void setBlocksTouches(bool block) { blocksTouches_ = block; }
    bool blocksTouches() const { return blocksTouches_; }
    bool isTouchBlockedInTree() const;

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers (member functions of this node's class) ---
    template <class T>
    bool schedule(void (T::*fn)(float), float interval) {
        return Scheduler::instance().repeat(this, toTimer(fn), interval);
    }
    template <class T>
    bool scheduleOnce(void (T::*fn)(float), float delay) {
        return Scheduler::instance().once(this, toTimer(fn), delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        Scheduler::instance().unschedule(this, toTimer(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return Scheduler::instance().isScheduled(this, toTimer(fn));
    }
    bool scheduleUpdate() { return Scheduler::instance().everyFrame(this); }
    void unscheduleUpdate() { Scheduler::instance().unscheduleEveryFrame(this); }
    void unscheduleAllCallbacks() { Scheduler::instance().unscheduleAll(this); }
    virtual void update(float) {}

    // --- drawing ---
    // Appends this node's own draw commands (not its children's). world is its
    // node-to-world transform, opacity its displayed opacity.
    virtual void draw(DrawList& list, const Affine& world, std::uint8_t opacity);
    // Visits the subtree in draw order: hidden nodes and their children are skipped.
    virtual void visit(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades);

    // Walks up to the root of the tree this node is in.
    Node* getRoot();

protected:
    Node() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

    // Helpers for subclasses and factories.
    template <class T>
    static TimerFunc toTimer(void (T::*fn)(float)) {
        static_assert(std::is_base_of<Node, T>::value, "timers are member functions of nodes");
        return static_cast<TimerFunc>(fn);
    }
    // A command of the given kind for this node, filled with its transform, content
    // size, colour and displayed opacity.
    DrawCommand& addDrawCommand(DrawList& list, DrawKind kind, const Affine& world, std::uint8_t opacity);
    // The usual visit between a ClipBegin of a shape (given in this node's space by its
    // transform and size) and a ClipEnd.
    void visitInsideClip(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades,
                         const Affine& shape, const Size& shapeSize);
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

private:
    // How far a node has got through its hooks of the current entry; set just before a
    // hook is called, so a hook that re-enters the tree cannot start it a second time.
    enum class Life : std::uint8_t { Out, Entered, Settled };
    static void enterOnce(Node* node);
    static void settleOnce(Node* node);
    static void exitOnce(Node* node);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = kNoTag;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    bool running_ = false;
    Life life_ = Life::Out;
    bool cleanedUp_ = false;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false;
    bool blocksTouches_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    std::string name_;
};

// The usual factory: allocate without throwing, init(), hand to the release pool.
// Returns null when allocation or init() fails.
template <class T, class... Args>
T* makeNode(Args&&... args);

}  // namespace eng

#include "engine/NodeFactory.h"
