/*
 * Checks the buttons that Utils::addMenuFrame and Utils::addSpriteMenu build: a menu holding one
 * sprite item, with a normal and a pressed picture. The fixture starts a Harness and registers
 * small frames; a test then builds a menu, inspects the nodes and, in most cases, touches the
 * screen through the harness to see which picture shows and whether the callback fires. Callbacks
 * made by counting() record into the fixture, while ButtonScreen covers the form that takes a
 * target and a member function. Expected places and sizes follow from the frame sizes set in
 * SetUp, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FadeTo.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// A screen with a member callback per group of buttons, as the screens have.
class ButtonScreen : public eng::Layer {
public:
    static ButtonScreen* create() { return eng::makeNode<ButtonScreen>(); }
    // The cast is unchecked, so the sender has to be a Node. Tags are appended in the order of the
    // presses, repeats included, which lets a test compare the whole sequence.
    void menuCallback(eng::Ref* sender) { pressedTags.push_back(static_cast<eng::Node*>(sender)->getTag()); }
    std::vector<int> pressedTags;

protected:
    // Protected, so a screen is made through create; makeNode is a friend because it has to reach
    // this constructor.
    ButtonScreen() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};

class MenuFrameButtons : public ::testing::Test {
protected:
    // Later numbers derive from these sizes: half of 100 x 60 is the overlay's place (50, 30), and
    // 0.8 of it is the 80 x 48 box.
    void SetUp() override {
        h.boot();
        h.registerFrame("btn.png", eng::Size(100, 60));
        h.registerFrame("btn_down.png", eng::Size(100, 60));
        h.registerFrame("icon.png", eng::Size(20, 20));
    }

    // Null for a null menu, for any child count but one and for an item of another type, so one
    // ASSERT_NE on the result covers all three.
    static eng::MenuItemSprite* itemOf(eng::Menu* menu) {
        if (!menu || menu->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<eng::MenuItemSprite*>(menu->getChildren().front());
    }
    // Null when the picture on show is not a sprite. The item itself must not be null.
    static eng::Sprite* shown(eng::MenuItemSprite* item) { return dynamic_cast<eng::Sprite*>(item->getShownImage()); }

    Harness h;
    int calls = 0;
    eng::Ref* lastSender = nullptr;
    // The callback captures the fixture by pointer, so it must not fire after the test has ended.
    // Callbacks from several calls share the same counter.
    eng::MenuItem::Callback counting() {
        return [this](eng::Ref* sender) {
            ++calls;
            lastSender = sender;
        };
    }
};

// Follows one button through press and release. The empty second and third names ask for no
// pressed picture and no overlay.
TEST_F(MenuFrameButtons, WithoutAPressedNameThePressedLookIsTheNormalPictureInGrey) {
    eng::Menu* menu =
        Utils::getInstance()->addMenuFrame("btn.png", "", "", counting(), 7, eng::Vec2(200, 300), h.scene(), 3);
    ASSERT_NE(menu, nullptr);
    eng::MenuItemSprite* item = itemOf(menu);
    ASSERT_NE(item, nullptr);
    auto* normal = dynamic_cast<eng::Sprite*>(item->getNormalImage());
    auto* pressed = dynamic_cast<eng::Sprite*>(item->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    EXPECT_NE(normal, pressed) << "the grey picture is a second sprite, the normal one stays white";
    EXPECT_EQ(normal->getSpriteFrameName(), "btn.png");
    EXPECT_EQ(pressed->getSpriteFrameName(), "btn.png");
    EXPECT_EQ(normal->getColor(), eng::Color3B::white());
    EXPECT_EQ(pressed->getColor(), pressedTint);

    EXPECT_EQ(shown(item), normal);
    const Harness::TouchReport r = h.press(eng::Vec2(200, 300));
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.menuItem, item) << r.describe();
    ASSERT_NE(shown(item), nullptr);
    // The number is written out, so a changed pressedTint is noticed here, where the comparison
    // with the constant above would let it through.
    EXPECT_EQ(shown(item)->getColor(), eng::Color3B(125, 125, 125)) << h.describe(shown(item));
    EXPECT_EQ(shown(item)->getSpriteFrameName(), "btn.png");
    EXPECT_EQ(calls, 0) << "a press fires on release";

    h.release();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastSender, item);
    // The release has to bring back the very same normal sprite, still white: the tint may not
    // have leaked onto it.
    EXPECT_EQ(shown(item), normal);
    EXPECT_EQ(shown(item)->getColor(), eng::Color3B::white());
}

// The counterpart of the grey look: with a pressed frame of its own, the item switches to that
// sprite and no tint is laid over it.
TEST_F(MenuFrameButtons, APressedNameGivesItsOwnPictureUntinted) {
    eng::Menu* menu = Utils::getInstance()->addMenuFrame("btn.png", "btn_down.png", "", counting(), 1,
                                                         eng::Vec2(320, 568), h.scene(), 0);
    eng::MenuItemSprite* item = itemOf(menu);
    ASSERT_NE(item, nullptr);
    auto* pressed = dynamic_cast<eng::Sprite*>(item->getSelectedImage());
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->getSpriteFrameName(), "btn_down.png");
    EXPECT_EQ(pressed->getColor(), eng::Color3B::white());
    h.press(eng::Vec2(320, 568));
    EXPECT_EQ(shown(item), pressed);
    h.release();
    EXPECT_EQ(calls, 1);
}

// The tag goes on both nodes; place and z-order belong to the menu, while scale, opacity and
// anchor belong to the item.
TEST_F(MenuFrameButtons, ItemAndMenuCarryTheGivenTagPlaceScaleOpacityAndAnchor) {
    eng::Menu* menu = Utils::getInstance()->addMenuFrame("btn.png", "", "", counting(), 42, eng::Vec2(200, 300),
                                                         h.scene(), 9, 0.8f, 200, eng::Vec2(0, 0));
    eng::MenuItemSprite* item = itemOf(menu);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(menu->getParent(), h.scene());
    EXPECT_EQ(menu->getTag(), 42);
    EXPECT_EQ(menu->getLocalZOrder(), 9);
    EXPECT_EQ(menu->getPosition(), eng::Vec2(200, 300));
    EXPECT_EQ(item->getTag(), 42);
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 0.8f);
    EXPECT_EQ(item->getOpacity(), 200);
    EXPECT_EQ(item->getAnchorPoint(), eng::Vec2(0, 0));
    // Anchored at its lower-left corner, the scaled button spans 80 x 48 up and right.
    const eng::Rect box = item->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 200.f);
    EXPECT_FLOAT_EQ(box.minY(), 300.f);
    EXPECT_FLOAT_EQ(box.size.width, 80.f);
    EXPECT_FLOAT_EQ(box.size.height, 48.f);
    // These two taps tell the anchors apart. The box spans 200 to 280 across and 300 to 348 up, so
    // (190, 290) misses and (270, 340) hits. Centred on (200, 300) it would span 160 to 240 and
    // 276 to 324, and both results would flip.
    EXPECT_FALSE(h.tapAt(eng::Vec2(190, 290)).accepted);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h.tapAt(eng::Vec2(270, 340)).accepted);
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuFrameButtons, AnOverlayIsCentredOnBothPictures) {
    eng::Menu* menu =
        Utils::getInstance()->addMenuFrame("btn.png", "", "icon.png", counting(), 3, eng::Vec2(320, 400), h.scene(), 0);
    eng::MenuItemSprite* item = itemOf(menu);
    ASSERT_NE(item, nullptr);
    // Both pictures are checked because each needs an overlay sprite of its own: a node has one
    // parent, and the icon has to stay visible when the item swaps pictures.
    for (eng::Node* picture : {item->getNormalImage(), item->getSelectedImage()}) {
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->getChildrenCount(), 1u) << h.dumpTree(menu);
        auto* overlay = dynamic_cast<eng::Sprite*>(picture->getChildren().front());
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getSpriteFrameName(), "icon.png");
        EXPECT_EQ(overlay->getPosition(), eng::Vec2(50, 30)) << h.describe(overlay);
        // Centred on the picture, so on the button's position on screen too.
        const eng::Rect box = overlay->getWorldBoundingBox();
        EXPECT_FLOAT_EQ(box.midX(), 320.f);
        EXPECT_FLOAT_EQ(box.midY(), 400.f);
        EXPECT_EQ(overlay->getColor(), eng::Color3B::white()) << "the overlay keeps its own colours";
    }
    // Without an overlay the pictures have no children.
    eng::Menu* plain =
        Utils::getInstance()->addMenuFrame("btn.png", "", "", counting(), 4, eng::Vec2(100, 100), h.scene(), 0);
    ASSERT_NE(itemOf(plain), nullptr);
    EXPECT_EQ(itemOf(plain)->getNormalImage()->getChildrenCount(), 0u);
    EXPECT_EQ(itemOf(plain)->getSelectedImage()->getChildrenCount(), 0u);
}

// The overlay sits two levels below the item, so the menu's opacity reaches it only if the item
// and the picture both pass it on.
TEST_F(MenuFrameButtons, FadingTheMenuFadesTheOverlayOnBothPictures) {
    struct Case {
        std::uint8_t itemOpacity;
        std::uint8_t menuOpacity;
        std::uint8_t overlayShows;
    };
    // The opacities multiply as fractions of 255: 128 x 128 / 255 is 64.25, shown as 64, and 200
    // under a full 255 stays 200.
    const Case cases[] = {{255, 100, 100}, {200, 255, 200}, {128, 128, 64}, {255, 0, 0}};
    for (const Case& c : cases) {
        eng::Menu* menu = Utils::getInstance()->addMenuFrame("btn.png", "", "icon.png", counting(), 3,
                                                             eng::Vec2(320, 400), h.scene(), 0, 1.f, c.itemOpacity);
        eng::MenuItemSprite* item = itemOf(menu);
        ASSERT_NE(item, nullptr);
        // A real fade over six frames, as a closing popup runs it.
        menu->runAction(eng::FadeTo::create(0.1f, c.menuOpacity));
        // At 60 frames a second 0.1 s is six frames. The check that follows stops the test if the
        // fade has not ended, since the products below hold only for the final opacity.
        h.step(6);
        ASSERT_EQ(menu->getOpacity(), c.menuOpacity);
        for (eng::Node* picture : {item->getNormalImage(), item->getSelectedImage()}) {
            eng::Node* overlay = picture->getChildren().front();
            EXPECT_EQ(picture->getDisplayedOpacity(), c.overlayShows);
            EXPECT_EQ(overlay->getDisplayedOpacity(), c.overlayShows)
                << "item " << int(c.itemOpacity) << " menu " << int(c.menuOpacity) << ": " << h.describe(overlay);
        }
        // The next case puts its menu in the same place, so this one leaves the scene first.
        menu->removeFromParent();
    }
}

// Covers the overloads that take a target and a member function, one button from each builder.
TEST_F(MenuFrameButtons, MemberCallbacksOfTheScreenReceiveTheItem) {
    ButtonScreen* screen = ButtonScreen::create();
    h.scene()->addChild(screen);
    Utils* u = Utils::getInstance();
    u->addMenuFrame("btn.png", "", "", screen, &ButtonScreen::menuCallback, 11, eng::Vec2(100, 100), screen, 0);
    eng::Sprite* a = eng::Sprite::createWithSpriteFrameName("btn.png");
    eng::Sprite* b = eng::Sprite::createWithSpriteFrameName("btn_down.png");
    u->addSpriteMenu(a, b, screen, &ButtonScreen::menuCallback, 12, eng::Vec2(400, 100), screen, 0);
    // The buttons are 100 wide and centred on x 100 and x 400, so they do not overlap and each tap
    // reaches one. Tapping the second first shows that the tags follow the taps and not the order
    // of creation.
    h.tapAt(eng::Vec2(400, 100));
    h.tapAt(eng::Vec2(100, 100));
    h.tapAt(eng::Vec2(100, 100));
    EXPECT_EQ(screen->pressedTags, (std::vector<int>{12, 11, 11}));
}

// The sprites passed in become the item's pictures themselves, not copies, so children added
// beforehand, such as the badge, come along.
TEST_F(MenuFrameButtons, ASpriteMenuUsesTheGivenPicturesAndCascadesThroughThem) {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("btn.png");
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("btn_down.png");
    eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("icon.png");
    normal->addChild(badge);
    eng::Menu* menu = Utils::getInstance()->addSpriteMenu(normal, pressed, counting(), 5, eng::Vec2(300, 700),
                                                          h.scene(), 2, 1.5f, 255, eng::Vec2(0.5f, 0.5f));
    eng::MenuItemSprite* item = itemOf(menu);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage(), normal);
    EXPECT_EQ(item->getSelectedImage(), pressed);
    EXPECT_EQ(item->getTag(), 5);
    EXPECT_EQ(menu->getTag(), 5);
    EXPECT_EQ(menu->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(item->getScale(), 1.5f);
    EXPECT_TRUE(normal->isCascadeOpacityEnabled());
    EXPECT_TRUE(pressed->isCascadeOpacityEnabled());
    // The item is at 255, so the badge should show 255 x 51 / 255 = 51. It gets there only because
    // the builder turned on cascading for the picture above it.
    menu->setOpacity(51);
    EXPECT_EQ(badge->getDisplayedOpacity(), 51);
    h.press(eng::Vec2(300, 700));
    EXPECT_EQ(item->getShownImage(), pressed);
    h.release();
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuFrameButtons, ASpriteMenuWithoutPressedPictureShowsTheNormalOneWhilePressed) {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("btn.png");
    eng::Menu* menu =
        Utils::getInstance()->addSpriteMenu(normal, nullptr, counting(), 5, eng::Vec2(300, 700), h.scene(), 0);
    eng::MenuItemSprite* item = itemOf(menu);
    ASSERT_NE(item, nullptr);
    h.press(eng::Vec2(300, 700));
    EXPECT_EQ(item->getShownImage(), normal);
    EXPECT_EQ(normal->getColor(), eng::Color3B::white());
    h.release();
    EXPECT_EQ(calls, 1);
}

// The child count shows that a refused menu leaves nothing behind in the parent.
TEST_F(MenuFrameButtons, NoNormalPictureMakesNoMenuAndAddsNothing) {
    const std::size_t before = h.scene()->getChildrenCount();
    EXPECT_EQ(Utils::getInstance()->addSpriteMenu(nullptr, nullptr, counting(), 5, eng::Vec2(0, 0), h.scene(), 0),
              nullptr);
    EXPECT_EQ(h.scene()->getChildrenCount(), before);
}

// The position given at creation still applies once the caller adds the menu, so the tap at the
// same point finds it.
TEST_F(MenuFrameButtons, WithoutAParentTheMenuIsReturnedForTheCallerToAdd) {
    eng::Menu* menu =
        Utils::getInstance()->addMenuFrame("btn.png", "", "", counting(), 8, eng::Vec2(320, 200), nullptr, 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), nullptr);
    h.scene()->addChild(menu);
    h.tapAt(eng::Vec2(320, 200));
    EXPECT_EQ(calls, 1);
}

}  // namespace
