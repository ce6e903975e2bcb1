#pragma once
// The list of the seven kitchen items, four cells high. Each cell shows the item's
// picture, name, effects now and next, the next level's prices, its level pips and a
// buy or upgrade button, the locked sign with its unlock level, or "max".
#include <string>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace eng {
class Ref;
class TableView;
class TableViewCell;
}  // namespace eng
struct UpKitchen;

class KitchenUpgradeTableView : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kVisibleCells = 4;
    static constexpr int kHintZ = 10;
    static constexpr int kPotId = 7;  // its effect is a time, shown with one decimal

    static KitchenUpgradeTableView* create();
    ~KitchenUpgradeTableView() override;
    bool init() override;
    const char* kind() const override { return "KitchenUpgradeTableView"; }

    void createTableView();
    void menuCallback(eng::Ref* sender);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    // The effect as its cell shows it: "%0.1f s" for the pot, "%0.f" for the others.
    static std::string effectText(int id, float effect);

    eng::TableView* tableView = nullptr;
    eng::Size cellSize;

protected:
    KitchenUpgradeTableView() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void fillCell(eng::TableViewCell* cell, const UpKitchen& item);
    void addActionArea(eng::TableViewCell* cell, const UpKitchen& item);
    void showHint();
};
