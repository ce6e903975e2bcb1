/*
 * Shows the current level's dishes as a horizontal strip and keeps at most one recipe panel open.
 * init fills pictureNames and dishIds in step, one entry per dish, before it makes the table,
 * which takes its count and cells from them. A tap reads the dish id back from the cell's hidden
 * label. recipePanel and shownDish together hold what is open, with null and 0 for nothing.
 */
#include "shop/NoodleTableView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/VisibleRect.h"
#include "shop/ListTable.h"
#include "ui/NoodleIntroduceLayer.h"

namespace {

constexpr int kVisibleCells = 4;
constexpr int kPanelZ = 10;

// Levels where two dishes unlock at once: 31, 46, 61, then every 30 from 91 to 481.
bool introducesTwoDishes(int level) {
    if (level == 31 || level == 46 || level == 61) return true;
    // The lower bound matters: without it level 1 would match too, as (1 - 91) % 30 is also 0.
    return level >= 91 && level <= 481 && (level - 91) % 30 == 0;
}

}  // namespace

NoodleTableView* NoodleTableView::create() { return eng::makeNode<NoodleTableView>(); }

NoodleTableView::~NoodleTableView() { ListTable::detach(tableView); }

bool NoodleTableView::init() {
    if (!eng::Layer::init()) return false;
    // Emptied first so that a second init wouldn't list the dishes twice.
    pictureNames.clear();
    dishIds.clear();
    GameData* data = GameData::getInstance();
    // Must run before the loop, which reads the noodleList it prepares for this level.
    data->initDataList(data->curLevel);
    for (int dish : data->noodleList) {
        pictureNames.push_back(NoodleIntroduceLayer::dishPictureName(dish));
        dishIds.push_back(dish);
    }
    createTableView();
    return tableView != nullptr;
}

void NoodleTableView::createTableView() {
    const eng::Size cell = ListTable::frameSize("kuang.png");
    tableView = eng::TableView::create(this, eng::Size(kVisibleCells * cell.width, cell.height));
    if (!tableView) return;
    tableView->setDirection(eng::ScrollView::Direction::Horizontal);
    const float top = VisibleRect::top().y;
    // Both offsets are shares of the visible top, not of the width. With a top of 1136 and a
    // centre at 320, the strip starts at about x 102, y 335.
    tableView->setPosition(VisibleRect::center().x - 0.1919f * top, 0.2949f * top);
    tableView->setDelegate(this);
    tableView->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    addChild(tableView, 1);
}

int NoodleTableView::newDishCount(int level) {
    // The binary search needs newNoodleLevels in ascending order. A level missing from it gives 0,
    // even one that introducesTwoDishes would accept.
    if (!std::binary_search(std::begin(newNoodleLevels), std::end(newNoodleLevels), level)) return 0;
    return introducesTwoDishes(level) ? 2 : 1;
}

void NoodleTableView::newView(eng::Sprite* badge, int index) {
    if (!badge) return;
    const GameData* data = GameData::getInstance();
    if (data->curLevel != data->reachedLevel) return;
    // The level's new dishes have to come first in the list: with a count of 2, cells 0 and 1 get
    // the badge. Other cells keep the "new0.png" they were made with.
    if (index < newDishCount(data->curLevel)) badge->setSpriteFrame("new.png");
}

eng::Size NoodleTableView::cellSizeForTable(eng::TableView*) { return ListTable::frameSize("kuang.png"); }

int NoodleTableView::numberOfCellsInTableView(eng::TableView*) { return static_cast<int>(dishIds.size()); }

eng::TableViewCell* NoodleTableView::tableCellAtIndex(eng::TableView*, int idx) {
    eng::TableViewCell* cell = eng::TableViewCell::create();
    // A cell returned here has no id label, so tableCellTouched ignores taps on it.
    if (idx < 0 || idx >= static_cast<int>(dishIds.size())) return cell;
    const eng::Size size = ListTable::frameSize("kuang.png");
    const auto i = static_cast<std::size_t>(idx);

    auto* dish = eng::Sprite::createWithSpriteFrameName(pictureNames[i]);
    dish->setScale(0.5f);
    // Anchored at its foot, so dishes of different heights all stand on one line, 5 percent up the
    // cell.
    dish->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    dish->setPosition(size.width / 2.f, size.height * 0.05f);
    cell->addChild(dish, 1, TAG_DISH_PICTURE);

    auto* badge = eng::Sprite::createWithSpriteFrameName("new0.png");
    badge->setPosition(size.width * 0.31f, size.height * 0.82f);
    cell->addChild(badge, 2, TAG_NEW_BADGE);
    newView(badge, idx);

    char text[16];
    std::snprintf(text, sizeof text, "%d", dishIds[i]);
    // The dish id travels with the cell as text, so the tap handler needs no index. Removing this
    // label would leave taps without effect.
    auto* id = eng::Label::createWithTTF(text, fontSecond, 1.f);
    id->setOpacity(0);
    cell->addChild(id, 0, TAG_DISH_ID);
    return cell;
}

void NoodleTableView::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const auto* id = dynamic_cast<const eng::Label*>(cell ? cell->getChildByTag(TAG_DISH_ID) : nullptr);
    if (!id) return;
    const int dish = std::atoi(id->getString().c_str());
    SoundData::getInstance()->playSound(kSoundRecipe, false);
    // Any open panel goes first, whichever dish was tapped. With dish 5 open, a tap on 5 stops
    // after this with shownDish back at 0, while a tap on 8 goes on to open its panel.
    if (recipePanel) {
        recipePanel->removeFromParent();
        recipePanel = nullptr;
    }
    if (dish == shownDish) {
        shownDish = 0;
        return;
    }
    NoodleIntroduceLayer* panel = NoodleIntroduceLayer::create();
    if (!panel) {
        // Left at the old dish, shownDish would make the next tap on that dish count as a closing
        // one.
        shownDish = 0;
        return;
    }
    const float top = VisibleRect::top().y;
    panel->initSkin(dish, eng::Vec2(VisibleRect::center().x, 0.22f * top), 0.f, true);
    addChild(panel, kPanelZ);
    recipePanel = panel;
    shownDish = dish;
}
