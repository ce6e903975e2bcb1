#pragma once
// A node that holds menu items and turns touches into presses.
//
// Rules:
// - Like a layer: anchor (0.5, 0.5) as pivot only, lower-left corner at its position,
//   content size the visible size unless set. Items sit at (0, 0) unless placed, so an
//   item's centre is at the menu's position. Opacity cascades to the items.
// - The menu takes touches through its own swallowing listener, registered at its
//   scene-graph place whenever it enters a running tree.
// - began: only while the menu is enabled, it and all its ancestors are visible and it
//   is not already tracking a touch. The topmost visible, enabled item whose content
//   rectangle (in the item's own space) holds the point is selected and the touch is
//   taken; with no such item the menu declines and the touch goes on below.
// - moved: the selection follows the finger (leaving an item unselects it, entering
//   another selects that one).
// - ended: the selected item is unselected and then activated: presses fire on release.
//   A menu disabled meanwhile only unselects. cancelled, or leaving the running tree,
//   only unselects.
// - A disabled menu keeps its items' look.
#include <initializer_list>
#include <vector>

#include "engine/Layer.h"

namespace eng {

class Event;
class MenuItem;
class Touch;
class TouchListener;

class Menu : public Layer {
public:
    static Menu* create();
    // Null items are skipped.
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    const char* kind() const override { return "Menu"; }

    void onEnter() override;
    void onExit() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item under the finger of the touch being tracked, if any.
    MenuItem* getSelectedItem() const { return selected_; }
    bool isTracking() const { return tracking_; }

    // Lays the items out in a row centred on x = 0 (y = 0), left to right in child order,
    // each item's scaled width apart plus padding (negative padding overlaps them).
    void alignItemsHorizontallyWithPadding(float padding);

    TouchListener* getTouchListener() const { return listener_; }

protected:
    Menu() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    bool began(Touch* touch, Event* event);
    void moved(Touch* touch, Event* event);
    void ended(Touch* touch, Event* event);
    void cancelled(Touch* touch, Event* event);
    MenuItem* itemAt(const Vec2& world) const;
    void select(MenuItem* item);

    TouchListener* listener_ = nullptr;  // retained
    MenuItem* selected_ = nullptr;       // retained while selected
    bool enabled_ = true;
    bool tracking_ = false;
};

}  // namespace eng
