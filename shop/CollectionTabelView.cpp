/*
 * Shows one album tab as a scrolling list and pays out its rewards. init builds the table, which
 * then asks this object for cell size, count and cells, all drawn from the GameData list that the
 * tab's table row points to. A claim press runs through menuCallback, which changes entry and
 * balances at once and only later, through delayUpdate, rebuilds the cells and refreshes the top
 * bar.
 */
#include "shop/CollectionTabelView.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/FadeIn.h"
#include "engine/Menu.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/SaveGroup.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/TutorialStep.h"
#include "shop/CollectionLayer.h"
#include "shop/ListTable.h"
#include "ui/TopInformation.h"

namespace {

// States of an entry that matter to a claim: only the first lets menuCallback pay, and paying
// moves the entry to the second.
constexpr int kClaimable = 1;
constexpr int kClaimed = 2;

// A reward added to a balance never wraps round to a small one.
std::uint32_t plus(std::uint32_t balance, int reward) {
    // A negative reward must stop here, because the cast below would turn it into a huge one. With
    // a balance 5 short of the maximum and a reward of 20, room is 5 and the result is exactly the
    // maximum.
    if (reward <= 0) return balance;
    const std::uint32_t room = UINT32_MAX - balance;
    return balance + std::min(static_cast<std::uint32_t>(reward), room);
}

}  // namespace

CollectionTabelView::~CollectionTabelView() { ListTable::detach(tableView); }

bool CollectionTabelView::init() {
    if (!eng::Layer::init()) return false;
    ListTable::fitLayer(this);
    createTableView();
    return tableView != nullptr;
}

void CollectionTabelView::createTableView() {
    tableView = ListTable::addCentred(this, ListTable::frameSize("collectionWhiteMask.png"));
}

std::vector<Tasks>& CollectionTabelView::entries() const { return GameData::getInstance()->*(tabData().entries); }

Tasks* CollectionTabelView::findEntry(int id) const {
    std::vector<Tasks>& list = entries();
    // The pointer returned leads into the GameData vector itself, so changes through it are real,
    // and it holds only until that vector grows or is rebuilt.
    auto it = std::find_if(list.begin(), list.end(), [id](const Tasks& t) { return t.id == id; });
    return it == list.end() ? nullptr : &*it;
}

eng::Size CollectionTabelView::cellSizeForTable(eng::TableView*) { return ListTable::frameSize("collectionCell.png"); }

int CollectionTabelView::numberOfCellsInTableView(eng::TableView*) { return static_cast<int>(entries().size()); }

eng::TableViewCell* CollectionTabelView::tableCellAtIndex(eng::TableView*, int idx) {
    eng::TableViewCell* cell = eng::TableViewCell::create();
    const std::vector<Tasks>& list = entries();
    // An index outside the list gives an empty cell instead of a read past the end.
    if (cell && idx >= 0 && static_cast<std::size_t>(idx) < list.size())
        fillCell(cell, list[static_cast<std::size_t>(idx)]);
    return cell;
}

void CollectionTabelView::menuCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    Tasks* entry = findEntry(button->getTag());
    // The button stays on screen until the handler hides it, so a repeated press has to be refused
    // by state; setting the state before paying makes the second one fail here.
    if (!entry || entry->state != kClaimable) return;
    entry->state = kClaimed;
    SoundData::getInstance()->playSound(kSoundClick, false);
    GameData* data = GameData::getInstance();
    data->recountNewEntries();
    data->cash = plus(data->cash, entry->cashReward);
    data->coins = plus(data->coins, entry->coinReward);
    // Claimed and what it paid land in one write: a kill never keeps the entry claimed
    // without its reward.
    SaveGroup claim;
    claim.set(tabData().state.of(entry->id), kClaimed);
    data->savePowerData(claim);

    button->setVisible(false);
    eng::Node* menu = button->getParent();
    eng::Node* cell = menu ? menu->getParent() : nullptr;
    // The tick is a child of the cell, two levels above the button, and is found by entry id plus
    // the tab's offset.
    eng::Node* tick = cell ? cell->getChildByTag(entry->id + tabData().tickTagOffset) : nullptr;
    if (tick && tick->getOpacity() == 0)
        tick->runAction(eng::Spawn::create(
            eng::FadeIn::create(0.2f),
            eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.2f, 1.f), eng::ScaleTo::create(0.1f, 1.2f, 1.f),
                                  eng::ScaleTo::create(0.1f, 1.f, 1.f))));
    // The three scale steps take 0.3 s together, the same as this delay, so the cells are not
    // rebuilt while the tick is still popping in.
    scheduleOnce(&CollectionTabelView::delayUpdate, kReloadDelay);
    if (tab_ == AlbumTab::Ramen) endAlbumStep();
}

void CollectionTabelView::delayUpdate(float) {
    if (tableView) {
        // Read before the reload and put back without animation, so the list stays where the
        // player had scrolled it.
        const eng::Vec2 offset = tableView->getContentOffset();
        tableView->reloadData();
        tableView->setContentOffset(offset, false);
    }
    TopInformation::updataData();
}

void CollectionTabelView::endAlbumStep() {
    GameData* data = GameData::getInstance();
    // Claims made outside this tutorial step leave the guide alone. Within it the step ends even
    // if no overlay is found, and the album's held buttons are released last.
    if (data->guideStep != stepValue(TutorialStep::AlbumReward)) return;
    if (eng::Scene* scene = eng::Stage::instance().getRunningScene())
        if (eng::Node* overlay = scene->getChildByTag(TAG_GUIDE)) overlay->removeFromParent();
    data->guideStep = 0;
    CollectionLayer::holdForStep(false);
}
