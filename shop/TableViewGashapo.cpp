/*
 * Shows one prize series as a scrolling table with two cards to a row. init measures the closed
 * box to fix the cell size, so it comes before createTableView, which picks the series and counts
 * its rows. The table then calls back for sizes, counts and cells, and tableCellAtIndex has
 * oneCell build each card from the prize data. seriesIndex ties these steps together, as
 * seriesSize and entry both read it.
 */
#include "shop/TableViewGashapo.h"

#include <cstdio>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/GameData.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"

namespace {

constexpr const char* kClosedBox = "ndtj_box_0.png";
constexpr const char* kOpenCard = "ndtj_box_1.png";
constexpr float kPictureScale = 0.6f;
constexpr float kStarHeight = 0.22f;
constexpr float kStarSpacing = 1.01f;
constexpr float kNameSize = 20.f;

}  // namespace

TableViewGashapo* TableViewGashapo::create() { return eng::makeNode<TableViewGashapo>(); }

bool TableViewGashapo::init() {
    if (!eng::Layer::init()) return false;
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName(kClosedBox);
    // The closed box sets every row's size, so without its frame the layer cannot be built.
    if (!box) return false;
    const eng::Size size = box->getContentSize();
    cellSize = eng::Size(size.width * 2.f, size.height);
    return true;
}

// Numbers stay distinct only while a series keeps its last three digits below 100: 1100 gives 100
// + 100 = 200, the same as 2000.
int TableViewGashapo::prizeNumber(int id) { return id % 1000 + (id / 1000) * 100; }

int TableViewGashapo::seriesSize() const {
    const auto& series = GameData::getInstance()->ndVec;
    // A series number out of range counts as empty, which leads to a table with no rows.
    if (seriesIndex < 0 || seriesIndex >= static_cast<int>(series.size())) return 0;
    return static_cast<int>(series[static_cast<std::size_t>(seriesIndex)].size());
}

const NdModel* TableViewGashapo::entry(int index) const {
    if (index < 0 || index >= seriesSize()) return nullptr;
    // Points into the shared data, so use it at once and do not keep it across a change to ndVec.
    return &GameData::getInstance()->ndVec[static_cast<std::size_t>(seriesIndex)][static_cast<std::size_t>(index)];
}

void TableViewGashapo::createTableView(int series) {
    seriesIndex = series;
    // Rounds up so that an odd last prize gets a row: 7 prizes make 4 rows, 6 make 3. It is set
    // before the table is created, since the table asks this object for the count.
    rowCount = (seriesSize() + 1) / 2;

    tableView = eng::TableView::create(this, eng::Size(cellSize.width, cellSize.height * 2.f));
    if (!tableView) return;
    tableView->setDirection(eng::ScrollView::Direction::Vertical);
    tableView->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    tableView->setDelegate(this);
    // With the anchor in force and centred, the position below is the middle of the table.
    tableView->setIgnoreAnchorForPosition(false);
    tableView->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    tableView->setCascadeOpacityEnabled(true);
    tableView->setPosition(Utils::getInstance()->setAbsolutePos(320, 461));
    addChild(tableView, 1);
}

eng::Size TableViewGashapo::cellSizeForTable(eng::TableView*) { return cellSize; }

int TableViewGashapo::numberOfCellsInTableView(eng::TableView*) { return rowCount; }

eng::TableViewCell* TableViewGashapo::tableCellAtIndex(eng::TableView*, int idx) {
    eng::TableViewCell* cell = eng::TableViewCell::create();
    if (!cell) return nullptr;
    // Row idx holds entries 2 * idx and 2 * idx + 1. With 7 prizes, row 3 has entry 6 on the left
    // and nothing on the right.
    const int left = idx * 2;
    if (eng::Node* card = oneCell(left)) cell->addChild(card, 1, TAG_LEFT_CARD);
    if (left + 1 < seriesSize()) {
        if (eng::Node* card = oneCell(left + 1)) cell->addChild(card, 1, TAG_RIGHT_CARD);
    }
    return cell;
}

// The card comes back without a parent, and the caller adds it. Even entries are centred at a
// quarter of the row's width, odd ones at three quarters.
eng::Node* TableViewGashapo::oneCell(int index) {
    const NdModel* prize = entry(index);
    if (!prize) return nullptr;
    Utils* u = Utils::getInstance();
    const float w = cellSize.width;
    const float h = cellSize.height;
    const eng::Vec2 place(index % 2 == 0 ? w / 4.f : 3.f * w / 4.f, h / 2.f);

    // A prize not yet owned shows just the closed box, with no number, picture or name.
    if (prize->owned == 0) return u->addSpriteFrame(kClosedBox, place, nullptr, 0);

    eng::Sprite* card = u->addSpriteFrame(kOpenCard, place, nullptr, 0);
    if (!card) return nullptr;
    const eng::Size size = card->getContentSize();

    char text[32];
    std::snprintf(text, sizeof text, "%03d", prizeNumber(prize->id));
    u->addBMFont("bmFont/cp_num1.fnt", text, eng::Vec2(size.width * 0.11f, size.height * 0.91f), card, 1,
                 eng::TextAlignment::Left);

    // At level 0, below the number, grade and stars at level 1.
    u->addSpriteFrame(prize->picture, eng::Vec2(size.width / 2.f, size.height / 2.f), card, 0, kPictureScale);

    u->addSpriteFrame(NumberedName::of("ndtj_lv_%d.png", prize->grade),
                      eng::Vec2(size.width * 0.84f, size.height * 0.9f), card, 1);

    for (int j = 0; j < prize->stars; ++j) {
        eng::Sprite* star = u->addSpriteFrame("ndtj_xx.png", eng::Vec2(), card, 1);
        if (!star) continue;
        // Centres the row of stars on the card. Three stars with step s stand at W/2 - s, W/2 and
        // W/2 + s, where W is the card's width.
        const float step = kStarSpacing * star->getContentSize().width;
        const float x = (size.width - static_cast<float>(prize->stars - 1) * step) / 2.f + static_cast<float>(j) * step;
        star->setPosition(x, size.height * kStarHeight);
    }

    u->addLabel(prize->name, fontSystem, kNameSize, card, eng::Vec2(size.width * 0.5f, size.height * 0.09f), 1,
                eng::Color3B(0, 0, 0));
    return card;
}
