/*
 * Finds nodes by the frame they show or by their tag, and checks where they stand. The two child
 * searches share shows(), which looks at the node's real type, and go no deeper than direct
 * children; buttonWithTag() searches through the harness instead and leaves the failure for none
 * or several matches to Harness::only().
 */
#include "support/NodeQueries.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/MenuItemSprite.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "support/Harness.h"

namespace testing_support {
namespace {

bool shows(const eng::Node* node, const std::string& frame) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    return sprite && sprite->getSpriteFrameName() == frame;
}

}  // namespace

eng::Sprite* childWithFrame(const eng::Node* parent, const std::string& frame) {
    if (!parent) return nullptr;
    // The static cast relies on shows(), which is true only for a sprite.
    for (eng::Node* child : parent->getChildren())
        if (shows(child, frame)) return static_cast<eng::Sprite*>(child);
    return nullptr;
}

std::vector<eng::Sprite*> childrenWithFrame(const eng::Node* parent, const std::string& frame) {
    std::vector<eng::Sprite*> out;
    if (!parent) return out;
    for (eng::Node* child : parent->getChildren())
        if (shows(child, frame)) out.push_back(static_cast<eng::Sprite*>(child));
    return out;
}

// Neither pointer's node is read except the parent's, so the parent must still be alive.
bool isChildOf(const eng::Node* child, const eng::Node* parent) {
    if (!parent) return false;
    for (const eng::Node* c : parent->getChildren())
        if (c == child) return true;
    return false;
}

eng::MenuItemSprite* buttonWithTag(const Harness& h, eng::Node* root, int tag) {
    // The type test in the search is what allows the static cast below; a null from only() stays
    // null.
    const auto found = h.find(
        [tag](eng::Node* n) { return n->getTag() == tag && dynamic_cast<eng::MenuItemSprite*>(n) != nullptr; }, root);
    return static_cast<eng::MenuItemSprite*>(h.only(found, "button " + std::to_string(tag)));
}

void expectAt(const eng::Node* node, eng::Vec2 at, const std::string& what) {
    constexpr float kTol = 1e-3f;
    // Stops here on null, before the position is read.
    ASSERT_NE(node, nullptr) << what;
    EXPECT_NEAR(node->getPositionX(), at.x, kTol) << what;
    EXPECT_NEAR(node->getPositionY(), at.y, kTol) << what;
}

void expectAt(const eng::Node* node, float x, float y, const std::string& what) {
    expectAt(node, eng::Vec2(x, y), what);
}

std::string frameOf(const eng::Node* node) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    return sprite ? sprite->getSpriteFrameName() : std::string();
}

// The buffer holds 63 characters and the end mark; a longer name is cut off. The pattern must take
// exactly one int.
std::string fmt(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

}  // namespace testing_support
