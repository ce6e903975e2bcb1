// The tree queries and the finger that the harness and the scripted runner share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Node.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDriver.h"
#include "engine/TouchListener.h"
#include "support/EngineReset.h"

using namespace eng;

namespace {

// Builds small trees in the fixture's scene and gives the tests a second source for the touch
// order, the dispatcher itself, to hold the query's answer against.
class NodeQueryUse : public testing_support::SceneTest {
protected:
    Node* named(Node* parent, const std::string& name, int z) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }
    // A listener on every node that declines, so that the dispatcher asks all of them.
    std::vector<std::string> dispatcherOrder(const std::vector<Node*>& nodes) {
        std::vector<std::string> asked;
        // The listeners are added in the caller's order, which differs from the order expected, so
        // a dispatcher that merely asked in order of registration would not pass.
        for (Node* n : nodes) {
            TouchListener* l = TouchListener::create();
            l->onTouchBegan = [&asked, n](Touch*, Event*) {
                asked.push_back(n->getName());
                return false;
            };
            EventDispatcher::instance().addWithSceneGraphPriority(l, n);
        }
        // The callbacks never look at the touch, so the point has no bearing on the answer.
        EventDispatcher::instance().touchBegan(0, Vec2(1, 1));
        return asked;
    }
    // Wraps the item in a menu of its own and places the menu, not the item, so a test that moves
    // or hides the button goes through getParent(). The callback keeps the presses pointer, so the
    // counter must outlive any touch sent to the button.
    MenuItemSprite* button(const std::string& frame, Vec2 at, int* presses, Node* parent = nullptr, int z = 0) {
        SpriteFrameCache::instance().addSpriteFrame(frame, Size(100, 50));
        auto* item =
            MenuItemSprite::create(Sprite::createWithSpriteFrameName(frame), nullptr, [presses](Ref*) { ++*presses; });
        Menu* menu = Menu::createWithItem(item);
        menu->setPosition(at);
        (parent ? parent : scene)->addChild(menu, z);
        return item;
    }
};

TEST_F(NodeQueryUse, TouchOrderIsTheOrderTheDispatcherAsksIn) {
    Node* a = named(scene, "a", 0);
    Node* b = named(scene, "b", 2);
    Node* c = named(scene, "c", -1);
    Node* a1 = named(a, "a1", -3);
    Node* a2 = named(a, "a2", 0);
    Node* a3 = named(a, "a3", 0);
    Node* b1 = named(b, "b1", 5);
    b->setLocalZOrder(-2);  // a later reorder counts, not the z it was added with
    // Runs after the reorder and before either order is read, so both see the same settled tree.
    frames(1);
    std::vector<std::string> queried;
    // The scene has no listener in this test, so the dispatcher can't name it and it is left out
    // here too.
    for (Node* n : NodeQuery::inTouchOrder(scene))
        if (n != scene) queried.push_back(n->getName());
    EXPECT_EQ(queried, dispatcherOrder({a, b, c, a1, a2, a3, b1}));
    // Front to back: children at zero or above come before their parent, negative ones after it,
    // and of equals the later added comes first. So a3 precedes a2, then a, then a1 at -3. At the
    // top a is 0, c is -1 and b is now -2. b1 at 5 still comes after c, because z only ranks nodes
    // within one parent.
    EXPECT_EQ(queried, (std::vector<std::string>{"a3", "a2", "a", "a1", "c", "b1", "b"}));
}

TEST_F(NodeQueryUse, FindsByTagFrameTextAndKindInTreeOrder) {
    int presses = 0;
    MenuItemSprite* item = button("btn.png", Vec2(100, 100), &presses);
    item->setTag(5);
    Label* label = Label::createWithTTF("Hello", "fonts/BRLNSDB.TTF", 20);
    scene->addChild(label);
    const auto byTag = NodeQuery::find(scene, NodeQuery::withTag(5));
    ASSERT_EQ(byTag.size(), 1u);
    EXPECT_EQ(byTag.front().path, "Scene/Menu/MenuItemSprite#5");
    const auto byFrame = NodeQuery::find(scene, NodeQuery::withFrame("btn.png"));
    ASSERT_EQ(byFrame.size(), 1u);
    // The match is the picture inside the button, not the button that shows it.
    EXPECT_EQ(byFrame.front().node, item->getNormalImage());
    EXPECT_EQ(NodeQuery::find(scene, NodeQuery::withText("Hello")).front().node, label);
    // Text must match whole; a prefix finds nothing.
    EXPECT_TRUE(NodeQuery::find(scene, NodeQuery::withText("Hell")).empty());
    // The kind must match whole as well: the MenuItemSprite inside the menu is not counted.
    EXPECT_EQ(NodeQuery::find(scene, NodeQuery::ofKind("Menu")).size(), 1u);
    EXPECT_EQ(NodeQuery::looks(item), "btn.png");
    EXPECT_EQ(NodeQuery::looks(label), "\"Hello\"");
    // A button whose picture shows nothing is named by its caption.
    Node* plain = Node::create();
    // The plain node has a size but no frame, so there is no picture name to give and the label
    // inside it is used instead.
    plain->setContentSize(Size(40, 20));
    plain->addChild(Label::createWithTTF("Go", "fonts/BRLNSDB.TTF", 20));
    auto* captioned = MenuItemSprite::create(plain, nullptr);
    EXPECT_EQ(NodeQuery::looks(captioned), "\"Go\"");
    // The scene holds both a button and a label, yet gets no name from them: captions are not
    // borrowed from just any descendant.
    EXPECT_EQ(NodeQuery::looks(scene), "");
}

TEST_F(NodeQueryUse, ANodeCanBeTappedOnlyRunningVisibleAndWithSize) {
    int presses = 0;
    MenuItemSprite* item = button("btn.png", Vec2(100, 100), &presses);
    EXPECT_EQ(NodeQuery::whyNotTappable(item), "");
    // The menu is hidden, not the item, so the check has to look at the ancestors' visibility too.
    item->getParent()->setVisible(false);
    EXPECT_EQ(NodeQuery::whyNotTappable(item), "hidden");
    item->getParent()->setVisible(true);
    Node* empty = named(scene, "empty", 0);
    EXPECT_EQ(NodeQuery::whyNotTappable(empty), "without size");
    // The sprite has its frame's size and is visible, but was never added to the scene, so being
    // outside a running tree is the reason given.
    Node* loose = Sprite::createWithSpriteFrameName("btn.png");
    EXPECT_EQ(NodeQuery::whyNotTappable(loose), "not running");
    EXPECT_EQ(NodeQuery::whyNotTappable(nullptr), "missing");
}

TEST_F(NodeQueryUse, TheFingerTapsANodeAndSaysWhoTookIt) {
    int presses = 0;
    MenuItemSprite* item = button("btn.png", Vec2(300, 400), &presses);
    TouchDriver finger;
    // A tap is a press and a release together, so the button has fired and the finger is up again
    // when it returns.
    const TouchDriver::Report r = finger.tap(item);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.menuItem, item);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(finger.isDown());
    // Refused taps send nothing.
    item->setVisible(false);
    const TouchDriver::Report hidden = finger.tap(item);
    EXPECT_EQ(hidden.refused, "hidden");
    EXPECT_EQ(hidden.describe(), "not sent: the node is hidden");
    EXPECT_EQ(presses, 1);
    // The point is on the screen but far from the button, which is hidden by now anyway, so no
    // listener takes it.
    EXPECT_FALSE(finger.tapAt(Vec2(5, 5)).accepted);
}

TEST_F(NodeQueryUse, TheFingerMovesAndReleasesOnlyWhileDown) {
    int presses = 0;
    MenuItemSprite* item = button("btn.png", Vec2(300, 400), &presses);
    TouchDriver finger;
    // Nothing is down yet, so both calls report false instead of sending a touch.
    EXPECT_FALSE(finger.move(Vec2(1, 1)));
    EXPECT_FALSE(finger.release());
    EXPECT_TRUE(finger.press(NodeQuery::tapPoint(item)).accepted);
    // The move is 10 across and 5 up, still within the 100 by 50 button, so the release activates
    // it.
    EXPECT_TRUE(finger.move(Vec2(310, 405)));
    EXPECT_TRUE(finger.release());
    EXPECT_EQ(presses, 1);
    // A second press while down releases the first where it last was.
    finger.press(Vec2(300, 400));
    // The implied release happens at 300,400, over the button, and not at the new point, which is
    // why the count goes from 1 to 2.
    finger.press(Vec2(5, 5));
    EXPECT_EQ(presses, 2);
    finger.release();
}

}  // namespace

namespace {

// A finger's press meant for one node: who takes it decides whether it reached it.
class FingerOnANode : public NodeQueryUse {
protected:
    // A full-screen node that takes every touch, drawn at z over the scene's others.
    Node* popup(int z, int* touches) {
        Node* p = named(scene, "popup", z);
        p->setContentSize(Size(640, 1136));
        TouchListener* l = TouchListener::create();
        // Swallowing stops the touch here, so a button lower in the order never hears of it.
        l->setSwallowTouches(true);
        l->onTouchBegan = [touches](Touch*, Event*) {
            ++*touches;
            return true;
        };
        EventDispatcher::instance().addWithSceneGraphPriority(l, p);
        return p;
    }
    // A fixed listener that takes every touch.
    TouchListener* takeAllFixed(int priority, Node* owner, bool swallow) {
        TouchListener* l = TouchListener::create();
        // Without swallowing, the listener takes the touch and the ones after it are still asked,
        // so one press can have several takers.
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        // A negative priority is asked before the scene's listeners, a positive one after them.
        // The owner is what a report names, as a fixed listener has no place in the tree.
        EventDispatcher::instance().addWithFixedPriority(l, priority, owner);
        return l;
    }
    // A picture at the buttons' point.
    Sprite* picture(const std::string& frame, Size size, Node* parent, int z) {
        SpriteFrameCache::instance().addSpriteFrame(frame, size);
        Sprite* s = Sprite::createWithSpriteFrameName(frame);
        s->setPosition(Vec2(300, 400));
        parent->addChild(s, z);
        return s;
    }
    // The helpers keep pointers to these counters. They start at zero in each test because gtest
    // builds a new fixture object for every one.
    int presses = 0;
    int touches = 0;
};

TEST_F(FingerOnANode, APopupOverTheButtonCoversItAndTheCancelActivatesNothing) {
    MenuItemSprite* item = button("btn.png", Vec2(300, 400), &presses);
    Node* over = popup(10, &touches);
    frames(1);
    TouchDriver finger;
    // The popup at z 10 is asked before the menu at z 0 and swallows the press, so the taker is
    // neither the button nor anything around it.
    const TouchDriver::Report r = finger.pressOn(item);
    EXPECT_TRUE(r.covered);
    EXPECT_EQ(r.node, over);
    EXPECT_EQ(r.describe(), "taken by Scene/Node(popup), over the node meant");
    // Cancelling ends the touch without activating anything, which is how to back out of a press
    // that went to the wrong node.
    EXPECT_TRUE(finger.cancel());
    EXPECT_FALSE(finger.isDown());
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(presses, 0);
}

TEST_F(FingerOnANode, WhatLiesUnderOrAroundTheNodeDoesNotCoverIt) {
    MenuItemSprite* item = button("btn.png", Vec2(300, 400), &presses);
    popup(-10, &touches);  // under everything: the button takes the press
    // A caption over the button that does not listen: the press goes through it.
    Label* caption = Label::createWithTTF("Go", "fonts/BRLNSDB.TTF", 20);
    caption->setPosition(Vec2(300, 400));
    scene->addChild(caption, 20);
    frames(1);
    TouchDriver finger;
    // Three targets with one taker: the item itself, the picture inside it, and a caption that
    // lies over it without being part of it.
    for (Node* meant : {static_cast<Node*>(item), item->getNormalImage(), static_cast<Node*>(caption)}) {
        const TouchDriver::Report r = finger.pressOn(meant);
        EXPECT_FALSE(r.covered) << NodeQuery::pathOf(meant) << ": " << r.describe();
        EXPECT_EQ(r.menuItem, item);
        finger.release();
    }
    // Each pass ends in a release over the button, so three presses. The popup at z -10 comes
    // after the button and is never asked.
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(touches, 0);
}

TEST_F(FingerOnANode, AListenerAroundTheNodeMayRemoveItAsItTakesThePress) {
    // The tutorial's way: the screen's layer takes the touch and closes the guide text.
    Node* screen = named(scene, "screen", 0);
    screen->setContentSize(Size(640, 1136));
    Node* guide = named(screen, "guide", 5);
    Label* text = Label::createWithTTF("Tap to go on", "fonts/BRLNSDB.TTF", 20);
    text->setPosition(Vec2(300, 400));
    guide->addChild(text);
    TouchListener* l = TouchListener::create();
    // The listener sits on the text's grandparent and removes the guide during the press. Whether
    // the taker surrounds the text therefore can't be judged from the text's parents afterwards,
    // since that chain is already cut.
    l->onTouchBegan = [guide](Touch*, Event*) {
        guide->removeFromParent();
        return true;
    };
    EventDispatcher::instance().addWithSceneGraphPriority(l, screen);
    frames(1);
    TouchDriver finger;
    const TouchDriver::Report r = finger.pressOn(text);
    EXPECT_FALSE(r.covered) << r.describe();
    EXPECT_EQ(r.node, screen);
    finger.release();
}

TEST_F(FingerOnANode, AFixedListenerIsNamedByItsOwnerAndCoversOnlyBelowZero) {
    MenuItemSprite* item = button("btn.png", Vec2(300, 400), &presses);
    Node* owner = named(scene, "phone", 0);
    // At -1 it is asked before the scene and swallows the press, so the button gets nothing.
    TouchListener* l = takeAllFixed(-1, owner, true);
    frames(1);
    TouchDriver finger;
    const TouchDriver::Report first = finger.pressOn(item);
    EXPECT_TRUE(first.covered);
    // No scene node took the press, so node stays null and the owner alone says whose listener it
    // was.
    EXPECT_EQ(first.node, nullptr);
    EXPECT_EQ(first.owner, owner);
    EXPECT_EQ(first.describe(), "taken by a fixed listener of Scene/Node(phone), over the node meant");
    finger.cancel();
    EXPECT_EQ(presses, 0);
    // Asked after the scene: the button takes the press first.
    EventDispatcher::instance().removeListener(l);
    takeAllFixed(1, owner, false);
    EXPECT_FALSE(finger.pressOn(item).covered);
    finger.release();
    EXPECT_EQ(presses, 1);
}

TEST_F(FingerOnANode, AButtonOverTheNodeCoversItInsideTheSamePopupToo) {
    // The phone popup's way: a fixed listener of the popup sees every touch first and
    // lets it on to the popup's buttons.
    Node* phone = named(scene, "phone", 5);
    Sprite* box = picture("box.png", Size(300, 300), named(phone, "panel", 0), 0);
    MenuItemSprite* close = button("close.png", Vec2(300, 400), &presses, phone, 1);
    takeAllFixed(-2, phone, false);
    frames(1);
    TouchDriver finger;
    const TouchDriver::Report r = finger.pressOn(box);
    // Two takers are reported. The phone's listener alone would not cover the box, since the phone
    // is the box's ancestor; the close button, in a menu beside the panel and above it, does.
    EXPECT_TRUE(r.covered) << r.describe();
    EXPECT_EQ(r.owner, phone);
    EXPECT_EQ(r.menuItem, close);
    finger.cancel();
    EXPECT_EQ(presses, 0);
    // The popup's own button is reached through the same listener.
    EXPECT_FALSE(finger.pressOn(close).covered);
    finger.release();
    EXPECT_EQ(presses, 1);
}

TEST_F(FingerOnANode, APictureBesideAMenuBelongsToItsButtonButAButtonIsNoOthers) {
    // A level button's way: a halo under the button's menu, in one parent.
    Node* widget = named(scene, "widget", 0);
    Sprite* halo = picture("halo.png", Size(120, 120), widget, 0);
    MenuItemSprite* item = button("btn.png", Vec2(300, 400), &presses, widget, 1);
    // A second button of the same menu, over the first one's centre.
    SpriteFrameCache::instance().addSpriteFrame("other.png", Size(100, 50));
    int others = 0;
    auto* other =
        MenuItemSprite::create(Sprite::createWithSpriteFrameName("other.png"), nullptr, [&others](Ref*) { ++others; });
    other->setPosition(item->getPosition());
    // Same menu, same position, but z 5 against 0, so this button is the one that gets every press
    // at that point.
    item->getParent()->addChild(other, 5);
    frames(1);
    TouchDriver finger;
    const TouchDriver::Report onHalo = finger.pressOn(halo);
    EXPECT_FALSE(onHalo.covered) << onHalo.describe();
    // The halo and the menu share the widget as parent, so a press on the halo counts as reaching
    // it whichever of the menu's buttons takes it.
    EXPECT_EQ(onHalo.menuItem, other);
    finger.release();
    const TouchDriver::Report onItem = finger.pressOn(item);
    // Sharing a menu is not enough for a button: the press was meant for this item and another one
    // took it.
    EXPECT_TRUE(onItem.covered) << onItem.describe();
    finger.cancel();
    // Its picture is the item's, not the menu's: the other button covers it too.
    EXPECT_TRUE(finger.pressOn(item->getNormalImage()).covered);
    finger.cancel();
    // Only the press on the halo was released; the two later ones were cancelled and add nothing.
    EXPECT_EQ(others, 1);
    EXPECT_EQ(presses, 0);
}

TEST_F(FingerOnANode, APointOffTheScreenIsNotSent) {
    MenuItemSprite* item = button("btn.png", Vec2(300, 400), &presses);
    frames(1);
    TouchDriver finger;
    EXPECT_TRUE(TouchDriver::onScreen(Vec2(0, 0)));
    // The edges count as on the screen, so both corners, 0,0 and 640,1136, are accepted.
    EXPECT_TRUE(TouchDriver::onScreen(Vec2(640, 1136)));
    EXPECT_FALSE(TouchDriver::onScreen(Vec2(320, 1380)));
    EXPECT_FALSE(TouchDriver::onScreen(Vec2(-1, 500)));
    // The second argument is an offset from the node's own point: 400 plus 1000 is 1400, above the
    // top at 1136. Read as a plain position, 0,1000 would have been on the screen.
    const TouchDriver::Report r = finger.pressOn(item, Vec2(0, 1000));
    EXPECT_EQ(r.refused, TouchDriver::kOffScreen);
    EXPECT_FALSE(finger.isDown());
    // Moving the menu carries the button with it to 1300. No frame runs in between, so the press
    // must work from the position as it stands now.
    item->getParent()->setPosition(Vec2(300, 1300));
    EXPECT_EQ(finger.pressOn(item).refused, TouchDriver::kOffScreen);
    // Neither refused press put the finger down, so there is nothing to cancel.
    EXPECT_FALSE(finger.cancel());
    EXPECT_EQ(presses, 0);
}

}  // namespace
