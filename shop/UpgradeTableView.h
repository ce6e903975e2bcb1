#pragma once
// The list of the 83 upgradable foods: picture, name, explanation, level, the four
// +5 % slots with their stars, and a 5-star upgrade button or "max".
#include "engine/Layer.h"
#include "engine/NodeFactory.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace eng {
class Ref;
class TableView;
class TableViewCell;
}  // namespace eng
struct Food;

class UpgradeTableView : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int TAG_BUTTON_MENU = 1;
    static constexpr int kStarsPerLevel = 5;
    static constexpr int kTopLevel = 4;

    static UpgradeTableView* create();
    ~UpgradeTableView() override;
    bool init() override;
    const char* kind() const override { return "UpgradeTableView"; }

    void createTableView();
    void menuCallback(eng::Ref* sender);
    // Rebuilds the shown cells, at the same scroll offset or back at the start.
    void reload(bool keepOffset);
    // The food's base sale price from the food table; 0 for an id outside it.
    static int basePrice(int foodId);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    eng::TableView* tableView = nullptr;

protected:
    UpgradeTableView() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void fillCell(eng::TableViewCell* cell, const Food& food);
    void addUpgradeButton(eng::TableViewCell* cell, const Food& food, eng::Vec2 at);
};
