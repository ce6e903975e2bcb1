#pragma once
// The strip of the dishes that customers may order in the chosen level, four cells
// wide. A tap on a dish opens its recipe panel under the strip, a second tap closes it,
// a tap on another dish replaces it. Dishes that the level introduces carry a badge
// while it is the highest unlocked level.
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace eng {
class Sprite;
class TableView;
class TableViewCell;
}  // namespace eng

class NoodleIntroduceLayer;

class NoodleTableView : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    // Children of a cell.
    static constexpr int TAG_DISH_PICTURE = 100;
    static constexpr int TAG_NEW_BADGE = 101;
    static constexpr int TAG_DISH_ID = 102;  // an unseen label that carries the dish id

    static NoodleTableView* create();
    ~NoodleTableView() override;
    bool init() override;
    const char* kind() const override { return "NoodleTableView"; }

    void createTableView();
    void newView(eng::Sprite* badge, int index);
    // How many of the first cells get the badge on the highest unlocked level.
    static int newDishCount(int level);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    eng::TableView* tableView = nullptr;
    std::vector<std::string> pictureNames;
    std::vector<int> dishIds;
    NoodleIntroduceLayer* recipePanel = nullptr;  // a child of this layer while open
    int shownDish = 0;

protected:
    NoodleTableView() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
