#pragma once
// One slide of the widget mover: a widget carried in a straight line from a
// start to an end position over kSlideFrames updates.
#include <cstdint>

#include "game/controls/WidgetScroll.h"

namespace Quib {

class Widget;

class MovingWidget {
public:
    static constexpr int32_t kSlideFrames = 20;
    // A widget held in front stays there for this many updates of its record.
    static constexpr int32_t kHoldFrontFrames = 100;

    // One step; false when the slide has ended (the widget is then removed
    // and deleted when that was asked for).
    bool Update();

    Widget* mWidget = nullptr; // owned only while mRemoveWhenDone is set
    int32_t mFramesLeft = 0;
    bool mRemoveWhenDone = false;
    float mStartX = 0;
    float mStartY = 0;
    float mEndX = 0;
    float mEndY = 0;
    WidgetScroll mScroll = SCROLL_NONE;
    int32_t mFrameCount = 0;
    // A record that is not ready holds every slide of the mover.
    bool mReady = true;
};

// Takes the widget out of the widget tree and deletes it.
void RemoveAndDeleteWidget(Widget* widget);

} // namespace Quib
