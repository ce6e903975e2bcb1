/*
 * Finds the live buttons of a scene and tries each that is in view with a touch through the shared
 * event dispatcher. check collects them, drops those scrolled out of their list, and sorts the
 * rest into usable, covered or a problem with its reason. Position, clip, scroll and tap are all
 * judged at the same point, the centre of the button's world box. The nodes are used through plain
 * pointers, so the scene must outlive the object and the report's usable list.
 */
#include "ScreenUse.h"

#include "engine/ClippingNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/ScrollView.h"
#include "ScreenLayout.h"

namespace {

// A touch id of its own, apart from the finger of the runner and the harness.
constexpr int kProbeTouch = 9;

// The walk starts at the node itself, so a node counts as its own ancestor and the top node
// belongs to its own screen.
bool isAncestor(const eng::Node* maybe, const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (n == maybe) return true;
    return false;
}

eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Rect box = node->getWorldBoundingBox();
    return eng::Vec2(box.midX(), box.midY());
}

std::string nameOf(const eng::Node* node) {
    const std::string looks = eng::NodeQuery::looks(node);
    return eng::NodeQuery::pathOf(node) + (looks.empty() ? "" : " " + looks);
}

}  // namespace

std::string ScreenUse::Report::describe() const {
    std::string s = std::to_string(usable.size()) + " buttons usable, " + std::to_string(covered) +
                    " under an overlay, " + std::to_string(problems.size()) + " problems";
    for (const std::string& p : problems) s += "\n  " + p;
    return s;
}

ScreenUse::ScreenUse(eng::Node* root, eng::Rect visible, const eng::Node* top)
    : root_(root), visible_(visible), top_(top) {}

// The nearest enclosing list decides alone; lists further out are not asked.
bool ScreenUse::scrolledAway(const eng::MenuItem* item) const {
    for (const eng::Node* n = item->getParent(); n; n = n->getParent())
        if (const auto* list = dynamic_cast<const eng::ScrollView*>(n))
            return !list->getWorldBoundingBox().contains(centreOf(item));
    return false;
}

// Returns the path of the innermost clip whose shape misses the centre, or an empty string when
// none does. Inverted clips and clips without a stencil are passed over.
std::string ScreenUse::hiddenByClip(const eng::MenuItem* item) const {
    for (const eng::Node* n = item->getParent(); n; n = n->getParent()) {
        const auto* clip = dynamic_cast<const eng::ClippingNode*>(n);
        if (!clip || clip->isInverted() || !clip->getStencil()) continue;
        if (!ScreenLayout::shapeOf(clip).contains(centreOf(item))) return eng::NodeQuery::pathOf(clip);
    }
    return "";
}

// The selected states and the last taker are read between the touch and its cancelling, because
// cancelling ends the state they describe. taker is filled in even when the item was reached.
bool ScreenUse::tapCentre(eng::MenuItem* item, std::string& taker) const {
    eng::EventDispatcher& dispatcher = eng::EventDispatcher::instance();
    const eng::Vec2 at = centreOf(item);
    dispatcher.touchBegan(kProbeTouch, at);
    const bool reached = item->isSelected();
    const auto others = eng::NodeQuery::find(root_, [item](eng::Node* n) {
        auto* other = dynamic_cast<eng::MenuItem*>(n);
        return other && other != item && other->isSelected();
    });
    // Another selected button is the most telling answer, then the node that accepted the touch,
    // then a listener without a node.
    if (!others.empty())
        taker = nameOf(others.front().node);
    else if (const eng::Node* n = dispatcher.lastAcceptedNode())
        taker = nameOf(n);
    else
        taker = dispatcher.lastAcceptedListener() ? "a listener of fixed priority" : "nobody";
    dispatcher.touchCancelled(kProbeTouch, at);
    return reached;
}

ScreenUse::Report ScreenUse::check() const {
    Report report;
    const auto found = eng::NodeQuery::find(root_, [](eng::Node* n) {
        auto* item = dynamic_cast<eng::MenuItem*>(n);
        auto* menu = item ? dynamic_cast<eng::Menu*>(item->getParent()) : nullptr;
        // An item counts only directly under a menu, and both must be enabled.
        return item && menu && item->isEnabled() && menu->isEnabled() && item->isRunning() && item->isVisibleInTree();
    });
    for (const eng::NodeQuery::Found& f : found) {
        auto* item = static_cast<eng::MenuItem*>(f.node);
        if (scrolledAway(item)) continue;
        const bool onScreen = !top_ || isAncestor(top_, item);
        std::string problem;
        std::string taker;
        const eng::Rect box = item->getWorldBoundingBox();
        if (box.size.width <= 0.f || box.size.height <= 0.f) {
            // A button without size has no area to tap; under a popup it is of no interest, so it
            // is neither covered nor a problem.
            if (!onScreen) continue;
            problem = "has no size";
        } else if (!onScreen) {
            // Here top_ is set, since without it every button is on the screen. Failing to reach
            // the button is the good outcome in this branch.
            if (!tapCentre(item, taker)) {
                ++report.covered;
                continue;
            }
            problem = "is reached through " + eng::NodeQuery::pathOf(top_);
        } else {
            const bool reached = tapCentre(item, taker);
            const std::string clip = hiddenByClip(item);
            // Only the first reason that applies is reported, the place before the tap: a button
            // off the screen or clipped away is named as such even if a tap would also miss it.
            if (!ScreenLayout::within(box, visible_))
                problem = "lies outside the visible rectangle";
            else if (!clip.empty())
                problem = "is hidden by its clip " + clip;
            else if (!reached)
                problem = "is not reached by a tap at its centre, taken by " + taker;
        }
        if (problem.empty()) {
            report.usable.push_back(item);
            continue;
        }
        const eng::Vec2 c = centreOf(item);
        report.problems.push_back(nameOf(item) + " at (" + std::to_string(static_cast<int>(c.x)) + ", " +
                                  std::to_string(static_cast<int>(c.y)) + ") " + problem);
    }
    return report;
}
