// InGameScene: a served customer eats, pays and leaves a coin pile; picking the pile up.
#include <cmath>
#include <string>

#include "engine/BezierTo.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/VisibleRect.h"
#include "play/Guest.h"
#include "play/GuestMessageBox.h"
#include "play/InGameScene.h"
#include "play/Money.h"
#include "play/Noodle.h"
#include "play/RefList.h"

namespace {

constexpr float kLeaveAfterEating = 2.2f;
constexpr float kWaitMoodDelay = 1.5f;
constexpr float kGaugeDelay = 0.1f;
constexpr float kPileY = 0.5854f;
constexpr float kPileStartScale = 0.5f;
constexpr float kPileBounce = 0.04f;
constexpr float kPileSeconds = 0.15f;
constexpr int kPileZ = 10;
constexpr int kLabelZ = 11;
constexpr int kHeartZ = 10;
constexpr float kHeartGap = 0.08f;
constexpr float kHeartFlight = 0.3f;
constexpr float kCurveDrop = 100.f;
constexpr float kLabelLeft = 0.0312f;
constexpr float kRise = 0.073f;
constexpr float kTipLabelDelay = 0.3f;
constexpr float kCatLabelDelay = 0.1f;
constexpr float kCatCoinScale = 0.7f;

std::string plus(int amount) { return NumberedName::of("+%d", amount); }

}  // namespace

// A fixed sum by customer type that payAndLeave adds on top of the meal's price. Numbers outside 1
// to 10 add nothing.
int InGameScene::getGuestTypeMoney(int type) {
    if (type >= 1 && type <= 5) return 5;
    if (type >= 6 && type <= 9) return 10;
    if (type == 10) return 300;
    return 0;
}

// Five hearts pay the full price, and each heart fewer takes off a tenth, down to half the price
// at none. Dishes for 45 with 3 hearts give 4.5 x 8 = 36.
int InGameScene::servedAmount(int noodlePrice, int drinkPrice, int hearts) {
    const float v = static_cast<float>(noodlePrice + drinkPrice) / 10.f * static_cast<float>(hearts + 5);
    int a = static_cast<int>(v);
    // Rounds up when the fraction is above 0.45. A price of 25 with 4 hearts is 22.5, and 22.05 is
    // more than 22, so 23 is paid; 12 with 2 hearts is 8.4, and 7.95 is not more than 8, so it
    // stays 8.
    if (v - 0.45f > static_cast<float>(a)) a += 1;
    return a;
}

// Kept apart from servedAmount because the tip gets its own label when the pile is picked up.
// Three hearts or fewer leave none.
int InGameScene::tipFor(int hearts) { return hearts == 5 ? 10 : hearts == 4 ? 5 : 0; }

// Gives null for a seat with no customer in the list, which callers have to test for.
Guest* InGameScene::guestOfSeat(int seat) const {
    for (Guest* guest : guests)
        if (guest->getTag() == seat) return guest;
    return nullptr;
}

// Settles one served dish per call: the first customer in the list who has the right dish and has
// not eaten yet. What follows depends on the bubble. With a drink open he eats and stays;
// otherwise guestLeave lets him pay later.
void InGameScene::eatNoodle(float) {
    removeDish();
    Guest* eater = nullptr;
    for (Guest* guest : guests)
        if (guest->getNoodleIsOk() && !guest->getIsEated()) {
            eater = guest;
            break;
        }
    if (!eater) return;
    SoundData::getInstance()->playSound(kSoundTaskProgress, false);
    // Set before the branches, so neither a second call nor the search above can pick the same
    // customer again.
    eater->setIsEated(true);

    // A bubble still showing its drink: the customer eats and waits for it.
    GuestMessageBox* box = boxOfSeat(eater->getTag());
    if (box && box->getDrinkRight() != 0) {
        // The mood that is playing is stopped first, so that it doesn't run alongside the eating
        // animation.
        eater->stopAllActions();
        eater->guestAction(GUEST_EAT_AND_WAIT);
        eater->setIsEating(true);
        // The bubble stays for the drink. guestLeave passes this customer over until getIsDrinked
        // holds as well.
        scheduleOnce(&InGameScene::guestWait, kWaitMoodDelay);
        return;
    }
    // No bubble: a drink served just after the dish took it, nothing is pending and the
    // customer is fading out already; that fade must run to its end.
    if (box) {
        // waitingStep skips a bubble marked like this, so the patience that decides the payment
        // stops here.
        box->setIsEat(true);
        eater->stopAllActions();
        eater->guestAction(GUEST_EAT_AND_LEAVE);
    }
    eater->setIsEating(true);
    tutorialCue(TutorialCue::DishEaten);
    // The hearts have to be passed to the customer while the bubble still exists; payAndLeave
    // reads them from the customer 2.2 s later.
    if (box) heartsFromPatience(eater, box);
    scheduleOnce(&InGameScene::guestLeave, kLeaveAfterEating);
    // Comes last because the lines above still read the bubble.
    if (box) removeBubble(box);
}

void InGameScene::guestLeave(float) {
    // Newest first; walked by index as paying customers leave the list.
    for (std::size_t i = guests.size(); i-- > 0;) {
        Guest* guest = guests[i];
        if (guest->getIsEated() && guest->getIsDrinked()) payAndLeave(guest);
    }
}

// Turns a fed customer into a coin pile. The seat stays taken until pickUpPile, and the list entry
// goes at the end because hearts, prices and type are read from the customer up to then.
void InGameScene::payAndLeave(Guest* guest) {
    GameData* data = GameData::getInstance();
    const float top = VisibleRect::top().y;
    // Set first, because sendHearts takes the number of flying hearts from this member and not
    // from a parameter.
    leavingHearts = guest->getHeartNum();
    // During the full-heart period the meter is sinking, so these hearts neither count nor fly.
    // They still decide the tip and the price below.
    if (!data->heartLocked) {
        heartsCollected += leavingHearts;
        sendHearts(guest);
        scheduleOnce(&InGameScene::heartMaskMove, kGaugeDelay);
    }
    guest->setIsEating(false);

    Money* pile = Money::create();
    if (pile) {
        pile->setPosition(guest->getPositionX(), kPileY * top);
        pile->setScale(kPileStartScale);
        pile->setOpacity(0);
        // The seat tag ties the pile to the seat it frees when picked up.
        addChild(pile, kPileZ, guest->getTag());
        pile->setTip(tipFor(leavingHearts));
        if (data->catTip > 0) pile->setCatTip(data->catTip);
        // Up and down by the same distance in 0.15 s each, so the pile comes to rest at kPileY
        // after 0.3 s.
        pile->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::FadeIn::create(kPileSeconds), eng::ScaleTo::create(kPileSeconds, 1.0f),
                               eng::MoveBy::create(kPileSeconds, eng::Vec2(0.f, kPileBounce * top))),
            eng::MoveBy::create(kPileSeconds, eng::Vec2(0.f, -kPileBounce * top))));
    }
    tutorialCue(TutorialCue::GuestPaid);
    if (pile) {
        // Dishes for 40 with 4 hearts give 4 x 9 = 36, and customer type 3 adds 5, so the pile
        // holds 41. The tip of 5 is stored beside it and not in it.
        pile->setMoney(servedAmount(guest->servedNoodlePrice, guest->servedDrinkPrice, leavingHearts) +
                       getGuestTypeMoney(guest->getGuestType()));
        // A pile in this list holds back the closing, as timeOverCallback waits until the list is
        // empty.
        ref_list::push(moneyPiles, pile);
    }
    guest->removeFromParent();
    ref_list::erase(guests, guest);
}

// Sends one picture per heart to the meter. It affects nothing but the view; heartsCollected has
// been raised by the caller.
void InGameScene::sendHearts(const Guest* guest) {
    if (!heartMask || !heartMask->getParent()) return;
    const eng::Vec2 from = guest->getPosition();
    // The fill sits inside its clipping node, so its own position is local to that node. The
    // parent's position is in the scene's coordinates, like the customer's.
    const eng::Vec2 meter = heartMask->getParent()->getPosition();
    for (int i = 0; i < leavingHearts; ++i) {
        eng::Sprite* heart = eng::Sprite::createWithSpriteFrameName("upgrade_heart.png");
        if (!heart) continue;
        heart->setPosition(from);
        addChild(heart, kHeartZ);
        // Each heart starts 0.08 s after the one before, so the last of five sets off at 0.32 s
        // and lands at 0.62 s. The control point lies 100 below the meter, which makes the path a
        // curve.
        heart->runAction(eng::Sequence::create(
            eng::DelayTime::create(static_cast<float>(i) * kHeartGap),
            eng::BezierTo::create(kHeartFlight, from, eng::Vec2(meter.x, meter.y - kCurveDrop), meter),
            eng::RemoveSelf::create()));
    }
}

// Books the pile's money, shows what it was made of and frees the seat. The pile is read for its
// amounts until the end, so it leaves the list last.
void InGameScene::pickUpPile(Money* pile) {
    GameData* data = GameData::getInstance();
    SoundData* sound = SoundData::getInstance();
    const float top = VisibleRect::top().y;
    const float right = VisibleRect::right().x;
    tutorialCue(TutorialCue::PileTaken);
    // The pile's tag is the seat number it took over from the customer, so a pile left lying keeps
    // the seat closed to new arrivals.
    freeSeatLater(pile->getTag());
    sound->playSound(kSoundPayCoin, false);
    if (Money::cashRegister) pile->moveAction(Money::cashRegister->getPosition());
    // Money, tip and cat tip go into the takings at once. The labels below just show them, so a
    // label that can't be made costs no money.
    data->levelMoney += pile->getMoney() + pile->getTip() + pile->getCatTip();
    // Runs after levelMoney has changed, since coinMaskMove reads the total and not the amount
    // added.
    scheduleOnce(&InGameScene::coinMaskMove, kGaugeDelay);

    const eng::Vec2 labelAt(pile->getPositionX() - kLabelLeft * right, pile->getPositionY());
    if (pile->getTip() > 0) {
        if (eng::Label* tip = eng::Label::createWithBMFont("bmFont/green_num.fnt", plus(pile->getTip()))) {
            tip->setAnchorPoint(eng::Vec2(0.f, 0.5f));
            tip->setPosition(labelAt);
            tip->setOpacity(0);
            addChild(tip, kLabelZ);
            collectMoneyAction(tip, kTipLabelDelay, nullptr);
        }
    }
    eng::Node* cat = getChildByTag(TAG_LUCKY_CAT);
    // Needs both the cat's effect and its picture in the scene.
    if (data->catTip > 0 && cat) {
        cat->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.15f, 0.8f, 1.2f), eng::ScaleTo::create(0.15f, 1.15f, 0.85f),
                                  eng::ScaleTo::create(0.08f, 0.95f, 1.05f), eng::ScaleTo::create(0.08f, 1.f, 1.f)));
        sound->playSound(kSoundLuckyCat, false);
        if (eng::Label* catLabel = eng::Label::createWithBMFont("bmFont/green_num.fnt", plus(data->catTip))) {
            const eng::Size catSize = cat->getContentSize();
            catLabel->setAnchorPoint(eng::Vec2(0.5f, 0.f));
            catLabel->setPosition(cat->getPositionX() - catSize.width / 4.f,
                                  cat->getPositionY() + catSize.height / 1.5f);
            catLabel->setOpacity(0);
            addChild(catLabel, kLabelZ);
            collectMoneyAction(catLabel, kCatLabelDelay, nullptr);
            if (eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("money_01.png")) {
                coin->setScale(kCatCoinScale);
                // Puts the coin's left edge at the label's right edge. The label is centred on its
                // x, so half its width is added, then half the scaled coin: a label 60 wide and a
                // coin 40 wide give 30 + 14 = 44.
                const float coinX = catLabel->getPositionX() + catLabel->getContentSize().width / 2.f +
                                    coin->getContentSize().width / 2.f * kCatCoinScale;
                coin->setPosition(coinX, catLabel->getPositionY() + 0.02f * top);
                coin->setOpacity(0);
                addChild(coin, kLabelZ);
                // The same delay as the cat label's makes coin and number rise together.
                collectMoneyAction(nullptr, kCatLabelDelay, coin);
            }
        }
    }
    if (eng::Label* amount = eng::Label::createWithBMFont("bmFont/orange_num.fnt", plus(pile->getMoney()))) {
        amount->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        amount->setPosition(labelAt);
        amount->setOpacity(0);
        addChild(amount, kLabelZ);
        collectMoneyAction(amount, 0.f, nullptr);
    }
    ref_list::erase(moneyPiles, pile);
}

// Animates the sprite if there is one, otherwise the label. The node must already stand at its
// starting place with opacity 0, as the path is worked out from its position and the first step is
// a fade in.
void InGameScene::collectMoneyAction(eng::Label* label, float delay, eng::Sprite* sprite) {
    eng::Node* node = sprite ? static_cast<eng::Node*>(sprite) : static_cast<eng::Node*>(label);
    if (!node) return;
    const float rise = kRise * VisibleRect::top().y;
    const eng::Vec2 at = node->getPosition();
    // Rises for 0.5 s, then climbs another fifth of that way while fading for 0.2 s, and removes
    // itself. With the fixed 0.2 s this takes 0.9 s plus the delay. Amount and tip start at the
    // same spot, so the tip's 0.3 s keeps them apart.
    node->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2f), eng::DelayTime::create(delay),
        eng::Spawn::create(eng::FadeIn::create(0.5f), eng::MoveTo::create(0.5f, eng::Vec2(at.x, at.y + rise))),
        eng::Spawn::create(eng::FadeOut::create(0.2f), eng::MoveTo::create(0.2f, eng::Vec2(at.x, at.y + rise * 1.2f))),
        eng::RemoveSelf::create()));
}
