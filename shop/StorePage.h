#pragma once
// One page of the store: a grid of packs, each with its box, picture, name, price, info
// button and buy button. A buy takes the cash and gives what the page sells; each page
// has its own 0.5 s guard against a second press. CoinLayr and EnergyLayer differ only
// in their packs and in what a pack gives (pay).
#include <vector>

#include "engine/Layer.h"

namespace eng {
class Label;
class MenuItemSprite;
class Ref;
}  // namespace eng
struct StorePack;

class StorePage : public eng::Layer {
public:
    static constexpr float kGuardSeconds = 0.5f;
    static constexpr int kIntroduceZ = 10;

    // What sets a page apart.
    struct Setup {
        int tagBase;             // item k carries tagBase + k
        int atlas;               // sprite atlas of the page's pictures
        const char* nameKey;     // text with one whole number: the amount
        const char* introPage;   // "coin" or "energy" in the description's key
        int ribbonKey;           // n of "store_label_%d"
        bool wrapName;           // names centred and wrapped to 0.1 H
        const StorePack* packs;  // item k at index k - 1
        int packCount;
    };

    bool init() override;
    void initSkin();
    void buyCallback(eng::Ref* sender);
    void canPayCallback(eng::Ref* sender);
    void introduceCallback(eng::Ref* sender);

    // Item k's pack, or null for a number that names none.
    const StorePack* pack(int k) const;
    const Setup& setup() const { return setup_; }

    std::vector<eng::MenuItemSprite*> buyButtons;
    std::vector<eng::MenuItemSprite*> itemBoxes;
    std::vector<eng::Label*> priceLabels;
    bool canPay = true;

protected:
    explicit StorePage(const Setup& setup) : setup_(setup) {}
    // Gives the pack when the balances allow it; false changes nothing.
    virtual bool pay(const StorePack& pack) = 0;

private:
    void addItem(int k);

    Setup setup_;
};
