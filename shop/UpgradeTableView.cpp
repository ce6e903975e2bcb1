/*
 * Shows the foods of GameData::allFoodVec as table cells and sells them levels for stars. The
 * table asks for cells by index, and fillCell draws each from the food's current level and gives
 * its button the food id as tag. A tap comes back through menuCallback, which finds the food by
 * that tag, raises its level and price, adds to spentStars, saves, and reloads the table so that
 * the cells show the new state.
 */
#include "shop/UpgradeTableView.h"

#include <algorithm>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/LevelTables.h"
#include "foundation/NumberedName.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "shop/ListTable.h"
#include "shop/UpgradeFoodLayer.h"

namespace {

constexpr eng::Color3B kRed{217, 50, 31};
constexpr eng::Color3B kNameColour{154, 62, 1};
constexpr eng::Color3B kExplainColour{142, 77, 15};

// Searches by id because a button's tag is a food id, not an index. The result points into
// allFoodVec, so it holds only while that vector keeps its elements in place.
Food* findFood(int id) {
    auto& foods = GameData::getInstance()->allFoodVec;
    auto it = std::find_if(foods.begin(), foods.end(), [id](const Food& f) { return f.id == id; });
    return it == foods.end() ? nullptr : &*it;
}

}  // namespace

UpgradeTableView* UpgradeTableView::create() { return eng::makeNode<UpgradeTableView>(); }

UpgradeTableView::~UpgradeTableView() { ListTable::detach(tableView); }

bool UpgradeTableView::init() {
    if (!eng::Layer::init()) return false;
    ListTable::fitLayer(this);
    createTableView();
    return tableView != nullptr;
}

void UpgradeTableView::createTableView() {
    tableView = ListTable::addCentred(this, ListTable::frameSize("upgrade_mask.png"));
}

// Food ids run in step with the rows of foodTable, so the first id gives row 0. The bounds are
// tested before the table is read.
int UpgradeTableView::basePrice(int foodId) {
    const int row = foodId - FOOD_FIRST_ID;
    return row >= 0 && row < FOOD_ROW_COUNT ? foodTable[row][FOOD_COL_BASE_PRICE] : 0;
}

eng::Size UpgradeTableView::cellSizeForTable(eng::TableView*) { return ListTable::frameSize("cell_box.png"); }

int UpgradeTableView::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<int>(GameData::getInstance()->allFoodVec.size());
}

// An index outside the vector gives an empty cell rather than null.
eng::TableViewCell* UpgradeTableView::tableCellAtIndex(eng::TableView*, int idx) {
    eng::TableViewCell* cell = eng::TableViewCell::create();
    const auto& foods = GameData::getInstance()->allFoodVec;
    if (cell && idx >= 0 && static_cast<std::size_t>(idx) < foods.size())
        fillCell(cell, foods[static_cast<std::size_t>(idx)]);
    return cell;
}

void UpgradeTableView::fillCell(eng::TableViewCell* cell, const Food& food) {
    Utils* u = Utils::getInstance();
    const eng::Size size = ListTable::frameSize("cell_box.png");
    const float w = size.width;
    const float h = size.height;
    const int language = GameData::getInstance()->language;
    // Anchored at its lower left corner, the box covers the cell from its origin, so the fractions
    // of w and h below are places on the box.
    if (eng::Sprite* box = u->addSpriteFrame("cell_box.png", eng::Vec2(), cell, 0))
        box->setAnchorPoint(eng::Vec2(0.f, 0.f));
    u->addSpriteFrame(NumberedName::of("food_btn_%d.png", food.id), eng::Vec2(0.1271f * w, 0.4275f * h), cell, 1);
    const eng::Vec2 buttonAt(0.8436f * w, 0.3053f * h);
    // At the top level the max picture takes the button's place, so no further purchase can start
    // from this cell.
    if (food.level >= kTopLevel)
        u->addSpriteFrame(ImageControl::withLanguage("max_%02d.png"), buttonAt, cell, 5);
    else
        addUpgradeButton(cell, food, buttonAt);

    // Slot k stands at 0.2715 + (k - 1) * 0.0954 of the width, so slot 3 is at 0.4623. The empty
    // slot is always drawn, with the filled one and a star added up to the food's level: level 2
    // fills slots 1 and 2, while the labels still run from +5% to +20%.
    for (int k = 1; k <= kTopLevel; ++k) {
        const float x = (0.2715f + static_cast<float>(k - 1) * 0.0954f) * w;
        u->addSpriteFrame("upgrade_item_b.png", eng::Vec2(x, 0.3817f * h), cell, 1);
        if (food.level >= k) {
            u->addSpriteFrame("upgrade_item.png", eng::Vec2(x, 0.3817f * h), cell, 2);
            u->addSpriteFrame("upgrade_star.png",
                              eng::Vec2((0.06f + static_cast<float>(k - 1) * 0.0464f) * w, 0.8015f * h), cell, 2);
        }
        u->addLabel(NumberedName::of("+%d%%", 5 * k), fontMain, 20.f, cell, eng::Vec2(x, 0.2f * h), 1, kRed);
    }
    // The left-hand anchor fixes where the text starts, so longer text grows to the right only;
    // the name and explanation do the same.
    if (eng::Label* level = u->addLabel(NumberedName::of("Lv:%d/4", food.level), fontMain, 24.f, cell,
                                        eng::Vec2(0.8351f * w, 0.7786f * h), 2, kRed))
        level->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    if (eng::Label* name = u->addLabel(food.name, fontForLanguage(language), 21.f, cell,
                                       eng::Vec2(0.232f * w, 0.8168f * h), 2, kNameColour))
        name->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    if (eng::Label* explain = u->addLabel(food.explain, fontForLanguage(language, fontSecond), 19.f, cell,
                                          eng::Vec2(0.232f * w, 0.6107f * h), 2, kExplainColour))
        explain->setAnchorPoint(eng::Vec2(0.f, 0.5f));
}

// Both button states use the same frame, so the pressed one differs only by its tint and darker
// price colours. The price is a child of each sprite and has to be added to both.
void UpgradeTableView::addUpgradeButton(eng::TableViewCell* cell, const Food& food, eng::Vec2 at) {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("upgrade_btn_1.png");
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("upgrade_btn_1.png");
    if (!normal || !pressed) return;
    pressed->setColor(pressedTint);
    const eng::Size size = normal->getContentSize();
    const eng::Vec2 priceAt(0.7f * size.width, 0.6f * size.height);
    const std::string price = NumberedName::of("%d", kStarsPerLevel);
    LabelTool::Label3D(price, fontMain, 40.f, priceAt, normal, 1, eng::Vec2(0.5f, 0.5f), eng::Color3B(127, 127, 127),
                       eng::Color3B(255, 255, 255));
    LabelTool::Label3D(price, fontMain, 40.f, priceAt, pressed, 1, eng::Vec2(0.5f, 0.5f), eng::Color3B(100, 100, 100),
                       eng::Color3B(200, 200, 200));
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(normal, pressed, this, &UpgradeTableView::menuCallback);
    if (!item) return;
    // menuCallback has only this tag to tell which food was tapped.
    item->setTag(food.id);
    eng::Menu* menu = eng::Menu::createWithItem(item);
    if (!menu) return;
    menu->setPosition(at);
    cell->addChild(menu, 2, TAG_BUTTON_MENU);
}

void UpgradeTableView::menuCallback(eng::Ref* sender) {
    const auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    GameData* data = GameData::getInstance();
    // With 12 free stars two levels can be bought, leaving 2, and the third tap gets the warning
    // sound.
    if (UpgradeFoodLayer::freeStars() < kStarsPerLevel) {
        SoundData::getInstance()->playSound(kSoundWarning, false);
        return;
    }
    Food* food = findFood(button->getTag());
    if (!food || food->level >= kTopLevel) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    food->level += 1;
    // Worked out from the table's base price and the new level, not from the current price, so the
    // rises do not build on one another.
    food->price = GameData::foodPrice(basePrice(food->id), food->level);
    data->spentStars += kStarsPerLevel;
    // The stars spent and the level they bought land together.
    SaveGroup upgrade;
    upgrade.set(SaveKeys::kSpentStars, data->spentStars).set(SaveKeys::kFoodLevel.of(food->id), food->level);
    upgrade.write();
    // Comes last because it rebuilds the cells, the tapped button's among them.
    reload(true);
}

void UpgradeTableView::reload(bool keepOffset) {
    if (!tableView) return;
    // The offset has to be read before reloadData can change it, and is put back without animation
    // so the list does not seem to move after a purchase.
    const eng::Vec2 offset = tableView->getContentOffset();
    tableView->reloadData();
    if (keepOffset) tableView->setContentOffset(offset, false);
}
