#pragma once
// Slides screens and panels on to and off the screen, one step per
// application update, and can remove and delete a widget when its slide ends.
//
// Slide on (start -> the widget's place) and slide off (its place -> end),
// by direction; the other coordinate stays the widget's own:
//   SCROLL_NONE        stays where it is
//   SCROLL_LEFT        on from x = screen width, off to x = -width
//   SCROLL_RIGHT       on from x = -width,       off to x = screen width
//   SCROLL_DOWN        on from y = -height,      off to y = screen height
//   SCROLL_UP          on from y = screen height, off to y = -height
//   SCROLL_HOLD_FRONT  stays where it is and is kept in front for 100 updates
// Any other value leaves the record's start (or end) as it was.
#include <list>

#include "game/controls/MovingWidget.h"

namespace Quib {

class Widget;

class WidgetMover {
public:
    WidgetMover() = default;
    WidgetMover(const WidgetMover&) = delete;
    WidgetMover& operator=(const WidgetMover&) = delete;
    // Deletes no widget, not even one waiting for removal.
    virtual ~WidgetMover() = default;

    // The widget's first record; with create, a new one when it has none.
    MovingWidget* GetWidgetData(Widget* widget, bool create);
    // A record already there restarts from the widget's place, keeping its
    // frame count and its ready flag. The widget moves from the next Update.
    void ScrollOn(Widget* widget, WidgetScroll scroll);
    // The widget takes no updates, mouse input or focus while it slides.
    void ScrollOff(Widget* widget, WidgetScroll scroll, bool remove);
    void SetReadyForMove(Widget* widget, bool ready);
    bool IsMoving(Widget* widget);
    bool IsMoving();
    bool WillRemove(Widget* widget);
    // Forgets the widget's first record; the widget stays where it is.
    void RemoveWidget(Widget* widget);
    void Update();
    // Removes and deletes the widgets waiting for removal and forgets every record.
    void Clear();

    std::list<MovingWidget> mWidgets;

private:
    // Widget-manager flags a sliding-off widget loses: updates, mouse, focus.
    static constexpr int32_t kSlidingOffFlags = 0x01 | 0x10 | 0x20;

    std::list<MovingWidget>::iterator Find(Widget* widget);
    MovingWidget* StartSlide(Widget* widget, WidgetScroll scroll, bool remove);
};

} // namespace Quib
