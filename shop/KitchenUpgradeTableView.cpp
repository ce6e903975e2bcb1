/*
 * Lists the entries of GameData's upKitchenVec in a vertical table and sells the next level of
 * each. init fits the layer and then builds the table, which asks this layer for cell sizes, count
 * and cells. A press on a cell's button comes to menuCallback, which checks level and money, pays,
 * saves, and redraws the list from the refreshed data. If coins are short, a hint opens instead
 * and nothing is changed.
 */
#include "shop/KitchenUpgradeTableView.h"

#include <algorithm>
#include <cstdint>

#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/GameData.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "shop/ListTable.h"
#include "shop/TopUpHintsLayer.h"
#include "ui/TopInformation.h"

namespace {

constexpr int kLastDrinkMachine = 3;  // items 1-3 make drinks

// Prices are whole numbers below 2^24, so the float holds them exactly.
std::uint32_t whole(float price) { return price > 0.f ? static_cast<std::uint32_t>(price) : 0u; }

}  // namespace

KitchenUpgradeTableView* KitchenUpgradeTableView::create() { return eng::makeNode<KitchenUpgradeTableView>(); }

KitchenUpgradeTableView::~KitchenUpgradeTableView() { ListTable::detach(tableView); }

bool KitchenUpgradeTableView::init() {
    if (!eng::Layer::init()) return false;
    ListTable::fitLayer(this);
    createTableView();
    return tableView != nullptr;
}

void KitchenUpgradeTableView::createTableView() {
    const eng::Size picture = ListTable::frameSize("kitchenUpgradeCell.png");
    // Cells are 4 smaller than their picture each way, so neighbouring pictures overlap slightly:
    // a 600 by 180 picture gives cells of 596 by 176 and a view 704 high. cellSize must be set
    // before the table is made, since the table asks for it.
    cellSize = eng::Size(picture.width - 4.f, picture.height - 4.f);
    tableView = ListTable::addCentred(this, eng::Size(cellSize.width, kVisibleCells * cellSize.height));
}

eng::Size KitchenUpgradeTableView::cellSizeForTable(eng::TableView*) { return cellSize; }

int KitchenUpgradeTableView::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<int>(GameData::getInstance()->upKitchenVec.size());
}

eng::TableViewCell* KitchenUpgradeTableView::tableCellAtIndex(eng::TableView*, int idx) {
    eng::TableViewCell* cell = eng::TableViewCell::create();
    const auto& items = GameData::getInstance()->upKitchenVec;
    // An index outside the list gives an empty cell.
    if (cell && idx >= 0 && static_cast<std::size_t>(idx) < items.size())
        fillCell(cell, items[static_cast<std::size_t>(idx)]);
    return cell;
}

void KitchenUpgradeTableView::menuCallback(eng::Ref* sender) {
    const auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    GameData* data = GameData::getInstance();
    auto found = std::find_if(data->upKitchenVec.begin(), data->upKitchenVec.end(),
                              [id = button->getTag()](const UpKitchen& u) { return u.id == id; });
    if (found == data->upKitchenVec.end()) return;
    // A copy, because a reference into the vector would dangle if a GameData call below replaced
    // its storage.
    const UpKitchen item = *found;
    // At the top level the prices read 0: a stray press must not give a free level.
    if (item.level >= item.maxLevel || data->reachedLevel < item.unlockLevel) return;
    const std::uint32_t cashPrice = whole(item.cashPrice);
    const std::uint32_t coinPrice = whole(item.coinPrice);
    // Both balances are checked before either is reduced, so a purchase is never half paid.
    if (data->cash < cashPrice) return;
    if (data->coins < coinPrice) {
        showHint();
        return;
    }
    data->cash -= cashPrice;
    data->coins -= coinPrice;
    // The new level, the drinks it unlocks and its price land in one write.
    SaveGroup buy;
    buy.set(SaveKeys::kKitchenLevel.of(item.id), item.level + 1);
    // The new level is passed along because item still holds the old one.
    if (item.id >= 1 && item.id <= kLastDrinkMachine) data->initDrinksAward(true, item.id, item.level + 1, buy);
    data->savePowerData(buy);
    TopInformation::updataData();
    // Nothing above changes upKitchenVec, which the cells read, so this call has to come before
    // reloadData.
    data->initUpKitchenVec();
    if (!tableView) return;
    // A reload can move the list, so the scroll position is kept and put back without animation.
    const eng::Vec2 offset = tableView->getContentOffset();
    tableView->reloadData();
    tableView->setContentOffset(offset, false);
}

void KitchenUpgradeTableView::showHint() {
    // The hint goes on the grandparent, because the parent is the clipping mask and would cut it
    // off.
    eng::Node* clip = getParent();
    eng::Node* panel = clip ? clip->getParent() : nullptr;
    if (!panel) return;
    if (TopUpHintsLayer* hint = TopUpHintsLayer::create()) {
        hint->initSkin(TopUpHintsLayer::kCoins);
        panel->addChild(hint, kHintZ);
    }
}
