/*
 * Turns the level's current state into at most one tap for each call of next(), through a fixed
 * ladder of cases where the first match returns. The scene is read afresh every time, so the
 * caller has to carry out the tap and let the game run before asking again. What links one call to
 * a later one is restockId_: restock() sets it and sends the player to the phone, and phoneTap()
 * looks for that card once the phone layer is open.
 */
#pragma once
// A scripted player of the level scene: each call looks at what the screen shows and
// names the one node to tap next (or nothing: wait a frame). It plays as a person
// would: the tutorial taps, coin piles first, snacks to customers running short of
// patience, drinks, the recipe strip, the bowl built from the recipe of the first
// customer still waiting for a dish, and the phone when an ingredient runs out. The
// end-to-end tests tap the node through the harness, the benchmark through the
// dispatcher. It uses no test framework.
#include <algorithm>
#include <vector>

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/TutorialStep.h"
#include "play/AwayFood.h"
#include "play/FoodButton.h"
#include "play/Guest.h"
#include "play/GuestMessageBox.h"
#include "play/InGameScene.h"
#include "play/Money.h"
#include "play/Noodle.h"
#include "play/PhoneLayer.h"

namespace testing_support {

class LevelTapScript {
public:
    // A kind other than None and EmptySpot can still come with a null node when the lookup of its
    // menu or item finds nothing, so check the node before tapping.
    enum class Kind {
        None,
        EmptySpot,
        Pile,
        Customer,
        Bubble,
        Counter,
        Phone,
        PhoneCard,
        PhoneDelivery,
        PhoneClose,
        SnackPlate,
        SnackRefill,
        Bin
    };
    struct Tap {
        Kind kind = Kind::None;
        eng::Node* node = nullptr;  // null for EmptySpot
    };
    // Where a tap takes nothing but a tutorial step: above the counter, below the seats.
    static eng::Vec2 emptySpot() { return eng::Vec2(320.f, 560.f); }

    // Snacks go to a customer at or below this patience.
    int snackBelow = 50;

    // The order of the cases is the playing policy, and moving one changes which need wins when
    // several are open at once.
    Tap next(InGameScene* level) {
        GameData* data = GameData::getInstance();
        // While a phone layer is open nothing else is considered, not even the tutorial, so an
        // order is finished or the phone closed first.
        if (PhoneLayer* phone = openPhone(level)) return phoneTap(phone, data);
        // Guide steps not named here fall through to the ordinary play below.
        if (level->guide) {
            const int step = data->guideStep;
            if (step == stepValue(TutorialStep::FirstCustomer) || step == stepValue(TutorialStep::DrinkIntro))
                return {Kind::EmptySpot, nullptr};
            if (step == stepValue(TutorialStep::Phone)) return {Kind::Phone, itemOf(level->getChildByTag(TAG_PHONE))};
            if (step == stepValue(TutorialStep::RubbishBin))
                return {Kind::Bin, itemOf(level->getChildByTag(TAG_TRASH))};
            if (step == stepValue(TutorialStep::SnackButton))
                return {Kind::SnackPlate, itemOf(level->getChildByTag(TAG_SNACK))};
        }
        // Full opacity and a scale of exactly 1 leave out piles that are still fading or scaling.
        for (Money* pile : level->moneyPiles)
            if (pile->getOpacity() == 255 && pile->getScale() == 1.f) return {Kind::Pile, pile};

        // A ticked snack goes to the first customer short of patience; with no such customer the
        // drinks and the bowl still get their turn.
        if (level->snackTick) {
            if (Guest* guest = shortOfPatience(level)) return {Kind::Customer, guest};
        } else if (data->snackLevel > 0 && shortOfPatience(level)) {
            // With snacks on hand the plate is tapped at once. Without them it takes 20 cash: the
            // plate while there is no refill popup, the popup's item 3 when there is one. At 19
            // cash neither is tapped and play goes on to the drinks.
            if (!level->snacks.empty()) return {Kind::SnackPlate, itemOf(level->getChildByTag(TAG_SNACK))};
            if (level->snackRefillPopup && data->cash >= 20)
                return {Kind::SnackRefill, itemTagged(level->snackRefillPopup, 3)};
            if (!level->snackRefillPopup && data->cash >= 20)
                return {Kind::SnackPlate, itemOf(level->getChildByTag(TAG_SNACK))};
        }

        // With a drink in hand drinkTap() is not asked, so no second one is fetched. If nobody
        // wants the held drink, play goes on to the bowl.
        if (level->heldDrink && level->drinkInHand == 1) {
            for (Guest* guest : level->guests) {
                const GuestMessageBox* box = bubbleOf(level, guest);
                if (box && !guest->getIsDrinked() && box->getBoxDrinkType() == level->heldDrink->getTag())
                    return {Kind::Customer, guest};
            }
        } else if (Tap drink = drinkTap(level); drink.node) {
            return drink;
        }

        // A finished bowl goes to the first unserved customer whose dish matches, who need not be
        // the one it was built for.
        if (level->noodle && level->cooked && level->bowlServable == 1) {
            for (Guest* guest : level->guests)
                if (!guest->getNoodleIsOk() && guest->getNeedType() == level->noodle->getNoodleType())
                    return {Kind::Customer, guest};
            return {Kind::Bin, itemOf(level->getChildByTag(TAG_TRASH))};  // nobody wants it any more
        }
        // A bowl that is not servable yet means waiting, and a new one is started only when the
        // bowl mark is fully opaque.
        if (level->noodle || !level->bowlMark || level->bowlMark->getOpacity() != 255) return {};
        return bowlTap(level, data);
    }

private:
    // Takes null, so the result of getChildByTag() can be passed straight in.
    static eng::Node* itemOf(eng::Node* menu) {
        if (!menu || menu->getChildren().empty()) return nullptr;
        return menu->getChildren()[0];
    }
    // Depth first, each child before its own children. The type is checked as well as the tag
    // because other kinds of node may carry the same number.
    static eng::Node* itemTagged(eng::Node* root, int tag) {
        if (!root) return nullptr;
        for (eng::Node* child : root->getChildren()) {
            if (child->getTag() == tag && dynamic_cast<eng::MenuItem*>(child)) return child;
            if (eng::Node* found = itemTagged(child, tag)) return found;
        }
        return nullptr;
    }
    static PhoneLayer* openPhone(InGameScene* level) {
        for (eng::Node* child : level->getChildren())
            if (auto* phone = dynamic_cast<PhoneLayer*>(child)) return phone;
        return nullptr;
    }
    // A customer and its bubble are paired by equal tags.
    static GuestMessageBox* bubbleOf(InGameScene* level, const Guest* guest) {
        for (GuestMessageBox* box : level->guestBoxes)
            if (box->getTag() == guest->getTag()) return box;
        return nullptr;
    }
    static FoodButton* button(int id) { return InGameScene::findFoodButton(id); }

    // Gives the first such customer in list order, not the one with the least patience. At the
    // default of 50 a wait time of 50 counts and 51 does not.
    Guest* shortOfPatience(InGameScene* level) const {
        for (Guest* guest : level->guests) {
            const GuestMessageBox* box = bubbleOf(level, guest);
            if (box && !box->getIsEat() && !guest->getIsEating() && box->getWaitTime() <= snackBelow) return guest;
        }
        return nullptr;
    }

    // A machine that is not ready is passed over, so a later customer's drink can be fetched
    // meanwhile. The first ready machine settles the answer, even when restock() then says to
    // wait.
    Tap drinkTap(InGameScene* level) {
        for (Guest* guest : level->guests) {
            const GuestMessageBox* box = bubbleOf(level, guest);
            if (!box || guest->getIsDrinked() || box->getBoxDrinkType() == 0) continue;
            FoodButton* machine = button(box->getBoxDrinkType());
            if (!machine || !machine->ready) continue;
            if (machine->getFontNum() > 0) return {Kind::Counter, machine->item};
            return restock(level, machine->getTag());
        }
        return {};
    }

    // Works for one customer only, the first unserved one with a bubble; every path after the two
    // skips returns.
    Tap bowlTap(InGameScene* level, GameData* data) {
        for (Guest* guest : level->guests) {
            if (guest->getNoodleIsOk()) continue;
            GuestMessageBox* box = bubbleOf(level, guest);
            if (!box) continue;
            const int dish = guest->getNeedType();
            // The strip has to stand over this customer's bubble before the first ingredient goes
            // in. Once the bowl holds food the strip is no longer checked.
            if (level->recipePopupX != box->getPositionX() && level->bowlFoodSprites.empty())
                return {Kind::Bubble, box};
            // Dish numbers start at 1001, so 1001 reads recipe 0 and 1003 reads recipe 2.
            const std::vector<int>& recipe = data->allFinishVec[static_cast<std::size_t>(dish - 1001)];
            for (int id : recipe) {
                // Soup is held back here and added by the loop below, after everything else in the
                // recipe is in the bowl.
                if (id == TAG_SOUP_YELLOW || id == TAG_SOUP_RED) continue;
                if (inBowl(level, id)) continue;
                FoodButton* food = button(id);
                if (!food || !food->ready) return {};  // restocking: wait for it
                if (food->getFontNum() > 0) return {Kind::Counter, food->item};
                return restock(level, id);
            }
            for (int id : recipe)
                if (id == TAG_SOUP_YELLOW || id == TAG_SOUP_RED) return {Kind::Counter, itemTagged(level, id)};
            return {};
        }
        return {};
    }
    static bool inBowl(const InGameScene* level, int id) {
        return std::any_of(level->bowlFoodSprites.begin(), level->bowlFoodSprites.end(),
                           [id](const eng::Node* s) { return s->getTag() == id; });
    }

    // At full phone capacity the answer is to wait, and restockId_ keeps its former value.
    Tap restock(InGameScene* level, int id) {
        const GameData* data = GameData::getInstance();
        if (data->phoneOrders >= data->phoneCapacity) return {};
        restockId_ = id;
        return {Kind::Phone, itemOf(level->getChildByTag(TAG_PHONE))};
    }

    Tap phoneTap(PhoneLayer* phone, GameData* data) {
        // Waits until the layer and the parent of its box stand at full scale.
        if (phone->getScale() != 1.f || (phone->phoneBox && phone->phoneBox->getParent()->getScale() != 1.f)) return {};
        AwayFood* card = nullptr;
        for (AwayFood* c : phone->cards)
            if (c->getTag() == restockId_) card = c;
        if (!card) return {Kind::PhoneClose, itemTagged(phone, PhoneLayer::kCloseTag)};
        // An order takes two calls: the first ticks the card, the next finds it among the picked
        // ones and chooses the delivery.
        const bool ticked = std::find(phone->picked.begin(), phone->picked.end(), card) != phone->picked.end();
        if (!ticked) return {Kind::PhoneCard, card};
        // Express is taken when the money covers it. For a card of 30 and a fee of 10, 40 or more
        // buys express, 30 to 39 normal delivery, and 29 closes the phone.
        if (data->levelMoney >= card->getFontNum() + phone->expressFee)
            return {Kind::PhoneDelivery, itemTagged(phone, PhoneLayer::kExpressTag)};
        if (data->levelMoney >= card->getFontNum())
            return {Kind::PhoneDelivery, itemTagged(phone, PhoneLayer::kNormalTag)};
        return {Kind::PhoneClose, itemTagged(phone, PhoneLayer::kCloseTag)};
    }

    // Tag of the card to order, kept after the order. The tutorial's phone tap does not set it.
    int restockId_ = 0;
};

}  // namespace testing_support
