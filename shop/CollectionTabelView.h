#pragma once
// One list of the album, keyed by its tab: noodle dishes, drinks or customers. Each
// cell shows an entry's picture (a placeholder while locked), name and rewards, and a
// claim button, the lock or the tick by its state. A claim pays the entry once.
#include "engine/Layer.h"
#include "engine/NodeFactory.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "shop/CollectionTables.h"

namespace eng {
class Ref;
class TableView;
class TableViewCell;
}  // namespace eng
struct Tasks;

class CollectionTabelView : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr float kReloadDelay = 0.3f;

    ~CollectionTabelView() override;
    bool init() override;
    const char* kind() const override { return "CollectionTabelView"; }

    void createTableView();
    void menuCallback(eng::Ref* sender);
    void delayUpdate(float);

    // The entry of this tab with the id, or null: ids are looked up, never used as an index.
    Tasks* findEntry(int id) const;
    AlbumTab tab() const { return tab_; }
    const AlbumTabData& tabData() const { return albumTabs[static_cast<int>(tab_)]; }

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    eng::TableView* tableView = nullptr;

protected:
    explicit CollectionTabelView(AlbumTab tab) : tab_(tab) {}

private:
    std::vector<Tasks>& entries() const;
    void fillCell(eng::TableViewCell* cell, const Tasks& entry);
    void addReward(eng::TableViewCell* cell, int amount, const char* lockedText, const char* icon, float x, int z);
    void endAlbumStep();

    AlbumTab tab_;
};
