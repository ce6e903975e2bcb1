/*
 * Tests layout rules against the nodes now on the screen and words each breach as a line of text.
 * broken() gathers the left side's nodes and, for kinds that have a right side, its boxes, then
 * compares them in world space. A name that matches nothing shown counts as a breach, so a
 * misspelt rule cannot pass. The scene is searched anew on each call, but the root is a plain
 * pointer that must stay alive and the visible rectangle is the one given at construction.
 */
#include "ScreenLayout.h"

#include <cmath>

#include "engine/ClippingNode.h"
#include "engine/Node.h"
#include "engine/NodeQuery.h"

namespace {

// Layouts are in design points; a point either way is still on the line.
constexpr float kSlack = 1.f;

// Edges must pass each other by more than the slack on both axes. With a ending at x 100, a b
// starting at 99 only touches it, while one starting at 98 overlaps.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() < b.maxX() - kSlack && b.minX() < a.maxX() - kSlack && a.minY() < b.maxY() - kSlack &&
           b.minY() < a.maxY() - kSlack;
}

// Lower corner, then size, as in "(10,20 300x80)". Rounding is for reading only; the comparisons
// use the exact values.
std::string text(const eng::Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.minX()) + "," + n(r.minY()) + " " + n(r.size.width) + "x" + n(r.size.height) + ")";
}

std::string named(const eng::Node* node) {
    return eng::NodeQuery::pathOf(node) + " " + text(node->getWorldBoundingBox());
}

const char* kindName(ScreenLayout::Kind kind) {
    switch (kind) {
        case ScreenLayout::Kind::Inside: return "inside";
        case ScreenLayout::Kind::Apart: return "apart from";
        case ScreenLayout::Kind::Smaller: return "smaller than";
        case ScreenLayout::Kind::CentredOn: return "centred on";
        case ScreenLayout::Kind::CoversScreen: return "covers the screen";
        case ScreenLayout::Kind::InsideItsClip: return "inside its clip";
    }
    // Not reached for the kinds listed. Having no default lets the compiler warn when a new kind
    // has no words here.
    return "";
}

}  // namespace

std::string ScreenLayout::Rule::describe() const {
    std::string s = std::string(a) + " " + kindName(kind);
    // Kinds without a right side leave b as the empty string, which ends the sentence early. b
    // must not be null.
    if (*b) s += std::string(" ") + b;
    return s;
}

ScreenLayout::ScreenLayout(eng::Node* root, eng::Rect visible) : root_(root), visible_(visible) {}

// The slack widens outer on each side: in an outer from 0 to 320, an inner from -1 to 321 still
// fits and one reaching 322 does not.
bool ScreenLayout::within(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.minX() >= outer.minX() - kSlack && inner.minY() >= outer.minY() - kSlack &&
           inner.maxX() <= outer.maxX() + kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// The stencil's box is in the clip's space, so the clip's transform takes it to the world. The
// clip must have a stencil; broken() checks that first.
eng::Rect ScreenLayout::shapeOf(const eng::ClippingNode* clip) {
    return clip->nodeToWorldTransform().applyToRect(clip->getStencil()->getBoundingBox());
}

std::vector<eng::Node*> ScreenLayout::nodes(const std::string& side) const {
    // The length test also keeps size() - 4 from wrapping round on a short name. The match is
    // case-sensitive.
    const bool frame = side.size() > 4 && side.compare(side.size() - 4, 4, ".png") == 0;
    const eng::NodeQuery::Predicate match = frame ? eng::NodeQuery::withFrame(side) : eng::NodeQuery::ofKind(side);
    std::vector<eng::Node*> out;
    for (const eng::NodeQuery::Found& f : eng::NodeQuery::find(root_, match))
        if (f.node->isRunning() && f.node->isVisibleInTree()) out.push_back(f.node);
    return out;
}

std::vector<eng::Rect> ScreenLayout::boxes(const std::string& side) const {
    // "screen" has this meaning only on the right side; on the left it would be looked up as a
    // class.
    if (side == "screen") return {visible_};
    std::vector<eng::Rect> out;
    for (eng::Node* n : nodes(side)) out.push_back(n->getWorldBoundingBox());
    return out;
}

std::vector<std::string> ScreenLayout::broken(const Rule& rule) const {
    std::vector<std::string> out;
    const std::vector<eng::Node*> as = nodes(rule.a);
    if (as.empty()) return {std::string("no ") + rule.a + " on the screen"};
    // These two kinds do not use b. The emptiness check below excuses the same two, so a new kind
    // without a right side has to be added in both places.
    const std::vector<eng::Rect> bs =
        rule.kind == Kind::CoversScreen || rule.kind == Kind::InsideItsClip ? std::vector<eng::Rect>{} : boxes(rule.b);
    if (bs.empty() && rule.kind != Kind::CoversScreen && rule.kind != Kind::InsideItsClip)
        return {std::string("no ") + rule.b + " on the screen"};
    switch (rule.kind) {
        case Kind::Inside:
            for (eng::Node* a : as) {
                bool in = false;
                // One box that holds the node is enough, whichever of them it is.
                for (const eng::Rect& b : bs) in = in || within(a->getWorldBoundingBox(), b);
                if (!in) out.push_back(named(a) + " is not inside " + rule.b);
            }
            break;
        // Every pair is compared, so one node can give several lines. A node is not spared its own
        // box, so the two sides should name different nodes.
        case Kind::Apart:
            for (eng::Node* a : as)
                for (const eng::Rect& b : bs)
                    if (overlap(a->getWorldBoundingBox(), b))
                        out.push_back(named(a) + " overlaps " + rule.b + " " + text(b));
            break;
        case Kind::Smaller:
            for (eng::Node* a : as)
                for (const eng::Rect& b : bs) {
                    const eng::Rect box = a->getWorldBoundingBox();
                    // No slack here: 300x80 against 300x100 breaks the rule, because the widths
                    // are equal.
                    if (box.size.width >= b.size.width || box.size.height >= b.size.height)
                        out.push_back(named(a) + " is not smaller than " + rule.b + " " + text(b));
                }
            break;
        case Kind::CentredOn: {
            // The nodes are needed, not just their boxes, to compare classes; b therefore has to
            // name nodes and cannot be "screen".
            const std::vector<eng::Node*> cells = nodes(rule.b);
            for (eng::Node* a : as) {
                const eng::Rect box = a->getWorldBoundingBox();
                bool on = false;
                for (eng::Node* b : cells) {
                    // A node cannot be its own cell, nor can another of its class: two sprites
                    // sharing a centre do not satisfy the rule.
                    if (b == a || std::string(b->kind()) == a->kind()) continue;
                    const eng::Rect cell = b->getWorldBoundingBox();
                    on = on || (std::fabs(cell.midX() - box.midX()) <= kSlack &&
                                std::fabs(cell.midY() - box.midY()) <= kSlack);
                }
                if (!on) out.push_back(named(a) + " is not centred on any " + rule.b);
            }
            break;
        }
        case Kind::CoversScreen: {
            bool covered = false;
            // The screen is the inner rectangle here. One covering node settles the rule; if there
            // is none, each candidate is reported.
            for (eng::Node* a : as) covered = covered || within(visible_, a->getWorldBoundingBox());
            if (!covered)
                for (eng::Node* a : as) out.push_back(named(a) + " does not cover the screen " + text(visible_));
            break;
        }
        case Kind::InsideItsClip:
            for (eng::Node* a : as)
                for (const eng::Node* n = a->getParent(); n; n = n->getParent()) {
                    const auto* clip = dynamic_cast<const eng::ClippingNode*>(n);
                    // An inverted clip shows what lies outside its stencil, so being within it
                    // would mean nothing. Skipping it goes on to the clips further up.
                    if (!clip || clip->isInverted() || !clip->getStencil()) continue;
                    const eng::Rect shape = shapeOf(clip);
                    if (!within(a->getWorldBoundingBox(), shape))
                        out.push_back(named(a) + " reaches past its clip " + text(shape));
                }
            break;
    }
    return out;
}
