/*
 * Drives menus through simulated touches and checks which item, if any, fires. A press goes to the
 * dispatcher, which offers it to the menu; the menu selects the item under the finger, follows the
 * moves and activates the selected item on release, and a touch it declines falls through to a
 * catcher that logs "below". Nearly every result is read from one shared log, so a test's expected
 * list also proves that nothing else fired. Later groups cover hit geometry, row layout, picture
 * states, callbacks that tear down their own menu, and toggles that step through sub-items.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/LayerMultiplex.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/Node.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TouchListener.h"
#include "support/CaseNames.h"
#include "support/EngineReset.h"
#include "support/MisuseCheck.h"
#include "TouchFixture.h"

using namespace eng;
using testing_support::EngineTest;
using touch_tests::TouchFixture;

namespace {

using Log = std::vector<std::string>;

// A screen whose buttons call a member callback, the way game screens do.
class Screen : public Layer {
public:
    // The log is borrowed, not owned, so it has to outlive the screen.
    static Screen* make(Log* log) {
        Screen* s = makeNode<Screen>();
        s->log_ = log;
        return s;
    }
    // The cast is unchecked: this callback may be bound only to menu items, because the sender is
    // the item itself.
    void menuCallback(Ref* sender) {
        auto* item = static_cast<MenuItem*>(sender);
        log_->push_back("menu " + std::to_string(item->getTag()));
    }
    // Reads the index at call time. The toggle has already advanced by then, so the log shows the
    // new state and not the one that was pressed.
    void toggleCallback(Ref* sender) {
        auto* toggle = static_cast<MenuItemToggle*>(sender);
        log_->push_back("toggle " + std::to_string(toggle->getTag()) + " -> " +
                        std::to_string(toggle->getSelectedIndex()));
    }
    Log* log_ = nullptr;
};

// Whatever no menu takes lands "below".
class MenuTest : public TouchFixture {
protected:
    // A node with a size and a name but nothing to draw; tests tell pictures apart by the name.
    static Node* picture(float w, float h, const std::string& name) {
        Node* n = Node::create();
        n->setContentSize(Size(w, h));
        n->setName(name);
        return n;
    }
    // A button w x h with its own pressed picture; a press logs "pressed <tag>".
    MenuItemSprite* button(float w, float h, int tag) {
        // The callback captures the fixture, so the item must not fire once the test object is
        // gone. It reads the tag when pressed, which is why setting the tag afterwards works.
        MenuItemSprite* item = MenuItemSprite::create(
            picture(w, h, "normal"), picture(w, h, "pressed"),
            [this](Ref* sender) { log.push_back("pressed " + std::to_string(static_cast<Node*>(sender)->getTag())); });
        item->setTag(tag);
        return item;
    }
    // The position is in the parent's coordinates. Without a parent the menu goes straight into
    // the scene.
    Menu* menuAt(Vec2 p, std::initializer_list<MenuItem*> items, Node* parent = nullptr) {
        Menu* m = Menu::create(items);
        m->setPosition(p);
        (parent ? parent : scene)->addChild(m);
        return m;
    }
    // Press and release fall on the same point, so the item found on the way down is still under
    // the finger on the way up.
    static void tap(Vec2 p) {
        down(p);
        up(p);
    }
};

// ------------------------------------------------------------------ defaults

TEST_F(MenuTest, AMenuIsPlacedLikeALayerWithItemsAtItsOrigin) {
    MenuItemSprite* item = button(40, 20, 1);
    Menu* m = menuAt(Vec2(100, 200), {item});
    EXPECT_EQ(m->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The anchor is ignored for placing, so the menu's origin, not its centre, lands on its
    // position.
    EXPECT_TRUE(m->isIgnoreAnchorForPosition());
    EXPECT_EQ(m->getContentSize(), Stage::instance().getVisibleSize());
    EXPECT_TRUE(m->isEnabled());
    EXPECT_EQ(item->getPosition(), Vec2(0, 0));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    // The item's centre sits at the menu's position.
    EXPECT_EQ(item->getWorldBoundingBox(), Rect(80, 190, 40, 20));
}

// ------------------------------------------------------------------ pressing

TEST_F(MenuTest, APressFiresOnReleaseAndIsSwallowed) {
    MenuItemSprite* item = button(40, 20, 7);
    Menu* m = menuAt(Vec2(100, 100), {item});
    EXPECT_TRUE(down(Vec2(100, 100)));
    // The menu is the node that takes the touch; the item is only selected by it.
    EXPECT_EQ(EventDispatcher::instance().lastAcceptedNode(), m);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(m->getSelectedItem(), item);
    EXPECT_EQ(item->getShownImage(), item->getSelectedImage());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(log.empty());  // nothing fires on the way down
    up(Vec2(100, 100));
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(m->getSelectedItem(), nullptr);
    EXPECT_EQ(item->getShownImage(), item->getNormalImage());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    EXPECT_EQ(log, (Log{"pressed 7"}));
}

// The button covers x 80 to 120 and y 90 to 110, edges included. So (80, 90) and (120, 110) hit,
// while half a unit outside, as at (79.5, 100), misses.
struct HitCase {
    Vec2 point;
    bool hits;
};

class MenuHits : public MenuTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(MenuHits, TheItemRectangleDecides) {
    const HitCase c = GetParam();
    menuAt(Vec2(100, 100), {button(40, 20, 1)});
    tap(c.point);
    EXPECT_EQ(log, c.hits ? Log{"pressed 1"} : Log{"below"});
}

INSTANTIATE_TEST_SUITE_P(Points, MenuHits,
                         ::testing::Values(HitCase{{100, 100}, true}, HitCase{{80, 90}, true},
                                           HitCase{{120, 110}, true}, HitCase{{79.5f, 100}, false},
                                           HitCase{{100, 110.5f}, false}, HitCase{{0, 0}, false}),
                         [](const auto& info) {
                             // Scaling by ten before the cast keeps half units in the test name:
                             // 79.5 becomes 795 instead of being cut to 79.
                             return testing_support::caseName(
                                 std::to_string(static_cast<int>(info.param.point.x * 10)) + " " +
                                 std::to_string(static_cast<int>(info.param.point.y * 10)) + " tenths");
                         });

TEST_F(MenuTest, TheSelectionFollowsTheFinger) {
    const struct {
        const char* what;
        std::vector<Vec2> path;  // down, moves..., up at the last point
        Log expected;
    } cases[] = {
        {"moving off unselects and nothing fires", {{100, 100}, {200, 100}}, {}},
        {"moving off and back on fires", {{100, 100}, {200, 100}, {101, 101}}, {"pressed 1"}},
        {"moving onto a neighbour fires the neighbour", {{100, 100}, {150, 100}}, {"pressed 2"}},
        {"staying inside fires", {{100, 100}, {110, 105}, {90, 95}}, {"pressed 1"}},
    };
    MenuItemSprite* one = button(40, 20, 1);
    MenuItemSprite* two = button(40, 20, 2);
    // The second button is centred on x = 150 and covers 130 to 170, which leaves a gap from 120
    // to 130 beside the first.
    two->setPosition(50, 0);
    Menu* m = menuAt(Vec2(100, 100), {one, two});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        ASSERT_TRUE(down(c.path.front()));
        for (std::size_t i = 1; i < c.path.size(); ++i) move(c.path[i]);
        // Read before the release, because letting go clears the selection.
        MenuItem* under = m->getSelectedItem();
        const Vec2 last = c.path.back();
        // Works out the expected item from the last point alone: x = 150 gives the second button,
        // x = 101 the first, and x = 200 neither. Earlier points on the path must not matter.
        EXPECT_EQ(under, last.x >= 130 && last.x <= 170 ? two : (last.x <= 120 ? one : nullptr));
        EXPECT_EQ(one->isSelected(), under == one);
        EXPECT_EQ(two->isSelected(), under == two);
        up(last);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(one->isSelected() || two->isSelected());
    }
}

TEST_F(MenuTest, ACancelledTouchOnlyUnselects) {
    MenuItemSprite* item = button(40, 20, 1);
    menuAt(Vec2(100, 100), {item});
    down(Vec2(100, 100));
    // A cancel ends the touch as a release does, but must not activate the item.
    EventDispatcher::instance().touchCancelled(1, Vec2(100, 100));
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(log.empty());
}

// ------------------------------------------------------------------ declining

struct DeclineCase {
    // Each case gets the menu, its holder and the item, and changes just one of them so that the
    // touch is declined for a single reason.
    const char* what;
    std::function<void(Menu* menu, Node* holder, MenuItemSprite* item)> spoil;
};

// The parameter is an index into the list returned by declineCases(), not a case itself.
class MenuDeclines : public MenuTest, public ::testing::WithParamInterface<int> {};

// The list is built afresh on each call. Being a function, it is ready when the suite is
// instantiated, before main runs, both for the number of cases and for their names.
std::vector<DeclineCase> declineCases() {
    return {
        {"a hidden ancestor", [](Menu*, Node* holder, MenuItemSprite*) { holder->setVisible(false); }},
        {"a hidden menu", [](Menu* m, Node*, MenuItemSprite*) { m->setVisible(false); }},
        {"a disabled menu", [](Menu* m, Node*, MenuItemSprite*) { m->setEnabled(false); }},
        {"a disabled item", [](Menu*, Node*, MenuItemSprite* item) { item->setEnabled(false); }},
        {"a hidden item", [](Menu*, Node*, MenuItemSprite* item) { item->setVisible(false); }},
        {"a subtree that blocks touches", [](Menu*, Node* holder, MenuItemSprite*) { holder->setBlocksTouches(true); }},
    };
}

TEST_P(MenuDeclines, AndTheTouchFallsThrough) {
    // Copied by value because the list is a temporary; a reference to its element would dangle
    // after this line.
    const DeclineCase c = declineCases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.what);
    Node* holder = Node::create();
    scene->addChild(holder);
    MenuItemSprite* item = button(40, 20, 1);
    Menu* m = menuAt(Vec2(100, 100), {item}, holder);
    c.spoil(m, holder, item);
    EXPECT_TRUE(down(Vec2(100, 100)));
    // The scene, not the menu, ends up with the touch, which shows that the menu declined it and
    // did not merely stay silent.
    EXPECT_EQ(EventDispatcher::instance().lastAcceptedNode(), scene);
    up(Vec2(100, 100));
    EXPECT_EQ(log, (Log{"below"}));
    EXPECT_FALSE(item->isSelected());
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuDeclines, ::testing::Range(0, static_cast<int>(declineCases().size())),
                         [](const auto& info) { return testing_support::caseName(declineCases()[info.param].what); });

TEST_F(MenuTest, ADisabledMenuKeepsItsLookAndWorksAgainWhenEnabled) {
    MenuItemSprite* item = button(40, 20, 1);
    // With a disabled picture in place, the item would visibly change if disabling the menu also
    // disabled its items.
    item->setDisabledImage(picture(40, 20, "disabled"));
    Menu* m = menuAt(Vec2(100, 100), {item});
    m->setEnabled(false);
    EXPECT_EQ(item->getShownImage(), item->getNormalImage());
    EXPECT_TRUE(item->isEnabled());
    tap(Vec2(100, 100));
    m->setEnabled(true);
    tap(Vec2(100, 100));
    EXPECT_EQ(log, (Log{"below", "pressed 1"}));
}

TEST_F(MenuTest, AMenuDisabledDuringThePressDoesNotFire) {
    MenuItemSprite* item = button(40, 20, 1);
    Menu* m = menuAt(Vec2(100, 100), {item});
    down(Vec2(100, 100));
    // The item is already selected here, so the enabled state has to be looked at again on release
    // and not only on the press.
    m->setEnabled(false);
    up(Vec2(100, 100));
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, ADisabledItemIsSkippedForTheOneBeneathIt) {
    MenuItemSprite* under = button(40, 20, 1);
    MenuItemSprite* over = button(40, 20, 2);
    Menu* m = menuAt(Vec2(100, 100), {under, over});
    tap(Vec2(100, 100));  // overlapping: the later (topmost) item wins
    over->setEnabled(false);
    tap(Vec2(100, 100));
    // The disabled item is still the last child, so the second tap passed over it in the search;
    // it was not moved or removed.
    EXPECT_EQ(m->getChildren().back(), over);
    EXPECT_EQ(log, (Log{"pressed 2", "pressed 1"}));
}

TEST_F(MenuTest, AMenuTakesTouchesBeforeTheLayerThatHoldsIt) {
    // A play screen with its own non-swallowing handler and a counter button on it.
    Layer* play = Layer::create();
    scene->addChild(play);
    TouchListener* handler = TouchListener::create();
    // Returning true accepts the touch without swallowing it. That is why the tap at (300, 300)
    // logs "play" and then "below", while the tap on the button, swallowed by the menu, logs only
    // "pressed 1".
    handler->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("play");
        return true;
    };
    EventDispatcher::instance().addWithSceneGraphPriority(handler, play);
    menuAt(Vec2(100, 100), {button(40, 20, 1)}, play);
    tap(Vec2(100, 100));
    tap(Vec2(300, 300));
    EXPECT_EQ(log, (Log{"pressed 1", "play", "below"}));
}

// ------------------------------------------------------------------ geometry

TEST_F(MenuTest, AnItemIsHitByItsTransformedRectangle) {
    // The 40 x 20 button sits at (100, 100) before each change. Anchored at its corner and
    // doubled, it covers x 100 to 180 and y 100 to 140; halved about its centre, x 90 to 110 and y
    // 95 to 105; turned by 90 degrees, its sides swap and it covers x 90 to 110 and y 80 to 120.
    // The test points lie just inside and just outside these edges.
    const struct {
        const char* what;
        std::function<void(MenuItem*)> shape;
        std::vector<Vec2> inside;
        std::vector<Vec2> outside;
    } cases[] = {
        {"anchored at its corner and scaled 2",
         [](MenuItem* i) {
             i->setAnchorPoint(Vec2(0, 0));
             i->setScale(2.f);
         },
         {{101, 101}, {179, 139}},
         {{99, 100}, {181, 120}, {150, 141}}},
        {"scaled 0.5 about its centre",
         [](MenuItem* i) { i->setScale(0.5f); },
         {{100, 100}, {109, 104}},
         {{111, 100}, {100, 106}}},
        {"turned a quarter",
         [](MenuItem* i) { i->setRotation(90.f); },
         {{100, 119}, {109, 81}},
         {{115, 100}, {100, 121}}},
        {"moved inside a moved, scaled menu parent",
         [](MenuItem* i) {
             i->setPosition(10, 0);
             // The holder stretches x only. The item's centre moves to (100 + 10) * 2 = 220 and
             // its width to 80, so it covers x 180 to 260 while y stays 90 to 110. The point (150,
             // 100) would hit if the holder's scale were left out.
             i->getParent()->getParent()->setScale(2.f, 1.f);  // the holder
         },
         {{220, 100}, {181, 91}},
         {{150, 100}, {261, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* holder = Node::create();
        scene->addChild(holder);
        MenuItemSprite* item = button(40, 20, 1);
        Menu* m = menuAt(Vec2(100, 100), {item}, holder);
        c.shape(item);
        for (Vec2 p : c.inside) {
            log.clear();
            tap(p);
            EXPECT_EQ(log, (Log{"pressed 1"})) << p.x << "," << p.y;
        }
        for (Vec2 p : c.outside) {
            log.clear();
            tap(p);
            EXPECT_EQ(log, (Log{"below"})) << p.x << "," << p.y;
        }
        // Takes this case's menu out of the scene; otherwise its button would still catch taps
        // meant for the next case.
        holder->removeFromParent();
        (void)m;
    }
}

TEST_F(MenuTest, ARowIsCentredOnTheMenuWithTheGivenPadding) {
    // The widths are 40, 60 (30 scaled by 2) and 20. Without padding they add up to 120, so the
    // row starts at -60 and the centres fall at -40, 10 and 50. A padding of 10 makes it 140 and
    // starts at -70: the first centre is -50, the second item starts at -20 and is centred at 10,
    // and the third ends up at 60.
    const struct {
        float padding;
        std::vector<float> centres;
    } cases[] = {
        {0.f, {-40, 10, 50}},
        {10.f, {-50, 10, 60}},
        {-10.f, {-30, 10, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.padding);
        MenuItemSprite* a = button(40, 20, 1);
        MenuItemSprite* b = button(30, 20, 2);
        b->setScale(2.f);  // 60 wide on screen
        MenuItemSprite* d = button(20, 20, 3);
        // An odd height set beforehand shows that aligning the row also puts each item's y back to
        // 0.
        a->setPositionY(33);
        Menu* m = menuAt(Vec2(0, 0), {a, b, d});
        m->alignItemsHorizontallyWithPadding(c.padding);
        std::vector<float> xs;
        for (MenuItem* i : {static_cast<MenuItem*>(a), static_cast<MenuItem*>(b), static_cast<MenuItem*>(d)}) {
            xs.push_back(i->getPositionX());
            EXPECT_EQ(i->getPositionY(), 0.f);
        }
        // Exact comparison of floats works here because each centre is a whole number.
        EXPECT_EQ(xs, c.centres);
        m->removeFromParent();
    }
}

TEST_F(MenuTest, OverlappingTabsInARowGoToTheLaterOne) {
    MenuItemSprite* first = button(100, 40, 1);
    MenuItemSprite* second = button(100, 40, 2);
    // The row is 100 + 100 - 20 = 180 wide and centred on x = 200, so it starts at 110.
    menuAt(Vec2(200, 200), {first, second})->alignItemsHorizontallyWithPadding(-20);
    // The tabs span 110..210 and 190..290.
    tap(Vec2(195, 200));
    // The first tap, at 195, lay in the overlap from 190 to 210, where the later tab wins. This
    // one and the next touch a single tab each.
    tap(Vec2(150, 200));
    tap(Vec2(250, 200));
    EXPECT_EQ(log, (Log{"pressed 2", "pressed 1", "pressed 2"}));
}

// ------------------------------------------------------------------ pictures

TEST_F(MenuTest, PicturesAreChildrenCentredOnTheItem) {
    Node* normal = picture(60, 30, "normal");
    Layer* pressed = Layer::create();  // a layer places by its corner on its own
    pressed->setContentSize(Size(66, 33));
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    EXPECT_EQ(normal->getParent(), item);
    EXPECT_EQ(pressed->getParent(), item);
    for (Node* p : {normal, static_cast<Node*>(pressed)}) {
        // Both pictures share the centre of the 60 x 30 item. The 66 x 33 pressed picture
        // therefore sticks out by 3 on the left and on the right, and the item's size still
        // follows the normal one.
        EXPECT_EQ(p->getPosition(), Vec2(30, 15));
        EXPECT_EQ(p->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_FALSE(p->isIgnoreAnchorForPosition());
    }
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    // A normal picture is required: without it the result is null instead of an item.
    EXPECT_EQ(MenuItemSprite::create(nullptr, pressed), nullptr);
}

TEST_F(MenuTest, TheShownPictureFollowsTheState) {
    const struct {
        // Disabled outranks selected, and a missing picture falls back to the normal one. So a
        // disabled item that has only a pressed picture still shows "normal".
        bool withPressed, withDisabled, enabled, selected;
        const char* shown;
    } cases[] = {
        {true, true, true, false, "normal"},    {true, true, true, true, "pressed"},
        {true, true, false, false, "disabled"}, {true, true, false, true, "disabled"},
        {false, false, true, true, "normal"},   {false, false, false, false, "normal"},
        {true, false, false, false, "normal"},
    };
    for (const auto& c : cases) {
        Node* normal = picture(10, 10, "normal");
        Node* pressed = c.withPressed ? picture(10, 10, "pressed") : nullptr;
        Node* disabled = c.withDisabled ? picture(10, 10, "disabled") : nullptr;
        MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled, nullptr);
        item->setEnabled(c.enabled);
        // Calls the selection hook directly, since no menu is involved, and after the enabled
        // state is set, so that the disabled and selected combination is reached.
        if (c.selected) item->selected();
        SCOPED_TRACE(std::string("expect ") + c.shown);
        EXPECT_EQ(item->getShownImage()->getName(), c.shown);
        // Checks each child, so a second picture left visible by a state change would fail too.
        for (Node* p : item->getChildren()) EXPECT_EQ(p->isVisible(), p->getName() == c.shown) << p->getName();
    }
}

TEST_F(MenuTest, OneNodeMayBeBothNormalAndPressed) {
    Node* both = picture(40, 20, "both");
    MenuItemSprite* item = MenuItemSprite::create(both, both, [this](Ref*) { log.push_back("pressed"); });
    menuAt(Vec2(100, 100), {item});
    // The node is added once although it fills two roles; a child can have only one parent and one
    // place in the list.
    EXPECT_EQ(item->getChildrenCount(), 1u);
    down(Vec2(100, 100));
    // Hiding the normal picture when the pressed one is shown would hide this node as well, so it
    // must stay visible through the press and the release.
    EXPECT_TRUE(both->isVisible());
    up(Vec2(100, 100));
    EXPECT_TRUE(both->isVisible());
    EXPECT_EQ(log, (Log{"pressed"}));
}

TEST_F(MenuTest, ReplacingAPictureResizesAndDropsTheOldOne) {
    Node* oldNormal = picture(40, 20, "old");
    Node* pressed = picture(40, 20, "pressed");
    MenuItemSprite* item = MenuItemSprite::create(oldNormal, pressed);
    Node* newNormal = picture(80, 40, "new");
    item->setNormalImage(newNormal);
    EXPECT_EQ(oldNormal->getParent(), nullptr);
    EXPECT_EQ(newNormal->getParent(), item);
    EXPECT_EQ(item->getContentSize(), Size(80, 40));
    // The item grew to 80 x 40, so its centre moved to (40, 20), and the pressed picture has to
    // move along although it was not replaced.
    EXPECT_EQ(pressed->getPosition(), Vec2(40, 20));  // re-centred
    // A picture still serving in another role stays.
    item->setSelectedImage(newNormal);
    EXPECT_EQ(pressed->getParent(), nullptr);
    // The node was both the normal and the pressed picture. Giving up the normal role must not
    // remove it, because it is still needed for the pressed one.
    item->setNormalImage(picture(10, 10, "other"));
    EXPECT_EQ(newNormal->getParent(), item);
}

TEST_F(MenuTest, OpacityCascadesFromMenuThroughItemsToPictures) {
    MenuItemSprite* item = button(40, 20, 1);
    Menu* m = menuAt(Vec2(100, 100), {item});
    item->setOpacity(128);
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 128);
    // A menu opacity of 0 wins over the item's own 128, since displayed opacity is passed down
    // from parent to child.
    m->setOpacity(0);
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 0);
    tap(Vec2(100, 100));  // opacity never matters to touches
    EXPECT_EQ(log, (Log{"pressed 1"}));
}

// ------------------------------------------------------------------ callbacks

TEST_F(MenuTest, MemberCallbacksGetTheItemAsSender) {
    Screen* screen = Screen::make(&log);
    scene->addChild(screen);
    MenuItemSprite* a =
        MenuItemSprite::create(picture(40, 20, "n"), picture(40, 20, "p"), screen, &Screen::menuCallback);
    a->setTag(11);
    // This form also takes a disabled picture; both optional pictures are null, and the item still
    // fires.
    MenuItemSprite* b = MenuItemSprite::create(picture(40, 20, "n"), nullptr, nullptr, screen, &Screen::menuCallback);
    b->setTag(12);
    // Puts the second item at x = 200 in the scene, clear of the first, which ends at 120.
    b->setPosition(100, 0);
    menuAt(Vec2(100, 100), {a, b}, screen);
    tap(Vec2(100, 100));
    tap(Vec2(200, 100));
    a->setTag(13);  // tags may change; the sender carries the current one
    // Setting the callback again replaces the old one, so the next tap logs one entry and not two.
    a->setCallback(screen, &Screen::menuCallback);
    tap(Vec2(100, 100));
    EXPECT_EQ(log, (Log{"menu 11", "menu 12", "menu 13"}));
}

TEST_F(MenuTest, ActivationNeedsAnEnabledItem) {
    int calls = 0;
    // Activated by hand, without a menu or a touch, so the enabled check tested here is the item's
    // own.
    MenuItem* item = MenuItem::create([&](Ref*) { ++calls; });
    item->activate();
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(calls, 1);
    MenuItem::create()->activate();  // no callback: nothing happens
}

TEST_F(MenuTest, ACallbackMayRemoveItsMenuOrReplaceTheScene) {
    Node* popup = Node::create();
    scene->addChild(popup);
    MenuItemSprite* close = MenuItemSprite::create(picture(40, 20, "n"), nullptr, [&](Ref* sender) {
        // Removing the popup takes the menu and the pressed item out of the tree while the menu is
        // still handling the release. The item must stay alive until the callback returns, because
        // its tag is read on the next line.
        popup->removeFromParent();
        log.push_back("closed " + std::to_string(static_cast<Node*>(sender)->getTag()));
        Stage::instance().replaceScene(Scene::create());
    });
    close->setTag(3);
    menuAt(Vec2(100, 100), {close}, popup);
    tap(Vec2(100, 100));
    frames(1);
    // Neither "closed 3" nor "below" is logged again: the old scene, with its button and its
    // catcher, no longer takes touches.
    tap(Vec2(100, 100));
    EXPECT_EQ(log, (Log{"closed 3"}));
}

TEST_F(MenuTest, AnItemRemovedUnderTheFingerDoesNotFire) {
    MenuItemSprite* item = button(40, 20, 1);
    Menu* m = menuAt(Vec2(100, 100), {item});
    down(Vec2(100, 100));
    item->removeFromParent();
    // A frame passes between the removal and the release, so the removed item may already be gone
    // when the finger lifts. The menu must not reach for it then.
    frames(1);
    up(Vec2(100, 100));
    EXPECT_EQ(m->getSelectedItem(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, LeavingTheTreeUnselectsAndComingBackTakesTouchesAgain) {
    MenuItemSprite* item = button(40, 20, 1);
    Menu* m = menuAt(Vec2(100, 100), {item});
    // Without this extra reference the menu could be freed when its parent lets go of it. It is
    // given back once the scene holds the menu again.
    m->retain();
    down(Vec2(100, 100));
    m->removeFromParent();  // with cleanup: its registration goes
    EXPECT_FALSE(item->isSelected());
    EXPECT_FALSE(m->isTracking());
    // The finger lifts while the menu is out of the tree. The final log has no entry for it, so
    // the press was dropped and not kept for later.
    up(Vec2(100, 100));
    scene->addChild(m);
    m->release();
    tap(Vec2(100, 100));
    EXPECT_EQ(log, (Log{"pressed 1"}));
}

TEST_F(MenuTest, AMenuTracksOneFingerAtATime) {
    menuAt(Vec2(100, 100), {button(40, 20, 1)});
    EXPECT_TRUE(EventDispatcher::instance().touchBegan(1, Vec2(100, 100)));
    // The second finger is on the same button, but the menu is still following the first, so this
    // touch lands "below". The first finger's press is not disturbed and still fires when it ends.
    EXPECT_TRUE(EventDispatcher::instance().touchBegan(2, Vec2(100, 100)));  // falls through
    EventDispatcher::instance().touchEnded(2, Vec2(100, 100));
    EventDispatcher::instance().touchEnded(1, Vec2(100, 100));
    EXPECT_EQ(log, (Log{"below", "pressed 1"}));
}

TEST_F(MenuTest, ASwitcherPageMenuWorksOnlyWhileShown) {
    Layer* first = Layer::create();
    Layer* second = Layer::create();
    // Both pages carry a button at the same spot, so the visible page alone decides which of them
    // a tap reaches. If hidden pages took touches, the later page would win the first tap.
    scene->addChild(LayerMultiplex::create({first, second}));
    menuAt(Vec2(100, 100), {button(40, 20, 1)}, first);
    menuAt(Vec2(100, 100), {button(40, 20, 2)}, second);
    tap(Vec2(100, 100));
    static_cast<LayerMultiplex*>(first->getParent())->switchTo(1);
    tap(Vec2(100, 100));
    EXPECT_EQ(log, (Log{"pressed 1", "pressed 2"}));
}

// ------------------------------------------------------------------ toggles

class Toggles : public MenuTest {
protected:
    // Makes one state of a toggle. Its pressed picture is named after the state plus " pressed",
    // so tests can read both the state and its look from a picture's name.
    MenuItemSprite* state(const std::string& name, float w = 40) {
        MenuItemSprite* s = MenuItemSprite::create(picture(w, 20, name), picture(w, 20, name + " pressed"));
        s->setName(name);
        return s;
    }
};

TEST_F(Toggles, APressAdvancesCyclicallyThenCalls) {
    Screen* screen = Screen::make(&log);
    scene->addChild(screen);
    MenuItemToggle* t =
        MenuItemToggle::create(screen, &Screen::toggleCallback, {state("on"), state("off"), state("auto")});
    t->setTag(2);
    menuAt(Vec2(100, 100), {t}, screen);
    EXPECT_EQ(t->getSelectedIndex(), 0u);
    // Three states and four taps: the index goes 0, 1, 2, back to 0, then 1, so the third tap
    // proves the wrap and the fourth that it continues.
    for (int i = 0; i < 4; ++i) tap(Vec2(100, 100));
    EXPECT_EQ(log, (Log{"toggle 2 -> 1", "toggle 2 -> 2", "toggle 2 -> 0", "toggle 2 -> 1"}));
}

TEST_F(Toggles, TheIndexCanBeSetWithoutACallback) {
    int calls = 0;
    // The toggle has two states, so the valid indices are 0 and 1.
    MenuItemToggle* t = MenuItemToggle::create([&](Ref*) { ++calls; }, {state("on"), state("off", 60)});
    const struct {
        std::size_t set;
        std::size_t expected;
    } cases[] = {{1, 1}, {1, 1}, {0, 0}, {2, 0}, {99, 0}};
    for (const auto& c : cases) {
        t->setSelectedIndex(c.set);
        // Indices 2 and 99 both leave state 0 selected. Wrapping them round would turn 99 into 1,
        // so 99 is the case that rules this out.
        EXPECT_EQ(t->getSelectedIndex(), c.expected) << c.set;
        EXPECT_EQ(t->getSelectedItem(), t->getSubItems()[c.expected]);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(Toggles, ItShowsOnlyTheCurrentSubItemAndTakesItsSize) {
    MenuItemToggle* t = MenuItemToggle::create(nullptr, {state("on"), state("off", 60)});
    // Going back to 0 at the end shows that the toggle also shrinks again, from 60 wide to 40.
    for (std::size_t index : {0u, 1u, 0u}) {
        t->setSelectedIndex(index);
        const MenuItem* current = t->getSubItems()[index];
        for (const MenuItem* s : t->getSubItems()) EXPECT_EQ(s->isVisible(), s == current);
        EXPECT_EQ(t->getContentSize(), current->getContentSize());
        // The sub-item is centred in a toggle of its own size: at (20, 10) when 40 wide and at
        // (30, 10) when 60 wide.
        EXPECT_EQ(current->getPosition(), Vec2(current->getContentSize().width / 2, 10));
    }
    // Both sub-items remain children all the time; changing the state only hides one and shows the
    // other.
    EXPECT_EQ(t->getChildrenCount(), 2u);
}

TEST_F(Toggles, PressingShowsTheCurrentSubItemPressed) {
    MenuItemSprite* on = state("on");
    MenuItemSprite* off = state("off");
    MenuItemToggle* t = MenuItemToggle::create(nullptr, {on, off});
    menuAt(Vec2(100, 100), {t});
    down(Vec2(100, 100));
    EXPECT_TRUE(t->isSelected());
    // The press is passed on to the current sub-item, which shows its own pressed picture; the
    // other one stays unselected.
    EXPECT_EQ(on->getShownImage()->getName(), "on pressed");
    EXPECT_FALSE(off->isSelected());
    up(Vec2(100, 100));
    EXPECT_EQ(t->getSelectedIndex(), 1u);
    // The pressed look must be cleared on the sub-item that was pressed, not on the one the toggle
    // has just advanced to.
    EXPECT_FALSE(on->isSelected());
    EXPECT_EQ(off->getShownImage()->getName(), "off");
}

TEST_F(Toggles, ADisabledToggleNeitherAdvancesNorCalls) {
    int calls = 0;
    MenuItemToggle* t = MenuItemToggle::create([&](Ref*) { ++calls; }, {state("on"), state("off")});
    t->setEnabled(false);
    // Disabling is handed down, so that the visible sub-item can show its disabled look.
    for (const MenuItem* s : t->getSubItems()) EXPECT_FALSE(s->isEnabled());
    t->activate();
    // The index must stay put as well: advancing before the enabled check would change the state
    // without telling anyone.
    EXPECT_EQ(t->getSelectedIndex(), 0u);
    EXPECT_EQ(calls, 0);
    t->setEnabled(true);
    t->activate();
    EXPECT_EQ(t->getSelectedIndex(), 1u);
    EXPECT_EQ(calls, 1);
}

TEST_F(Toggles, SubItemsAreRefusedWhenNullOrOwned) {
    MenuItemSprite* owned = state("owned");
    // Gives the item a parent, which is the reason it is refused below.
    Node::create()->addChild(owned);
    MenuItemToggle* t = MenuItemToggle::create(nullptr, {nullptr, state("on")});
    EXPECT_EQ(t->getSubItems().size(), 1u);
    EXPECT_TRUE(testing_support::misuseSoFar().empty()) << "a null in the list is skipped, not refused";
    // Announced only now, after the check that building the list recorded nothing.
    testing_support::expectMisuse(MisuseKind::BadChild);
    testing_support::expectMisuse(MisuseKind::ChildHasParent);
    EXPECT_FALSE(t->addSubItem(owned));
    EXPECT_FALSE(t->addSubItem(nullptr));
    EXPECT_EQ(testing_support::misuseSoFar().size(), 2u);
    EXPECT_TRUE(t->addSubItem(state("off")));
    // A current sub-item already exists, so one added later starts hidden.
    EXPECT_FALSE(t->getSubItems().back()->isVisible());
    MenuItemToggle* empty = MenuItemToggle::create(nullptr, {});
    // With no sub-items there is no next state and no callback to call, so activating must simply
    // do nothing.
    empty->activate();
    EXPECT_EQ(empty->getSelectedItem(), nullptr);
}

}  // namespace
