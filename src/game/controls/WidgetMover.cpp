/*
 * Animates widgets sliding on and off the screen by keeping one slide record per widget in a list.
 * ScrollOn and ScrollOff both get or create the record through StartSlide, which restarts its
 * frame count. They then set the start and end points from the widget's current place and the
 * screen size, and set or clear the widget's removal and mouse flags. Update advances every
 * record, but only once all of them are marked ready, and drops each record that reports it has
 * finished. Clear hands the widgets marked for removal to RemoveAndDeleteWidget and then forgets
 * every record.
 */
#include "game/controls/WidgetMover.h"

#include <algorithm>

#include "framework/app/QuibAppBase.h"
#include "framework/widgets/Widget.h"

namespace Quib {

namespace {

int ScreenWidth()
{
    // With no application object, an 800 by 600 screen is assumed, so slides can still be set up.
    return gQuibAppBase ? gQuibAppBase->mWidth : 800;
}

int ScreenHeight()
{
    return gQuibAppBase ? gQuibAppBase->mHeight : 600;
}

} // namespace

std::list<MovingWidget>::iterator WidgetMover::Find(Widget* widget)
{
    // A linear search that stops at the first record naming the widget.
    return std::find_if(mWidgets.begin(), mWidgets.end(),
                        [widget](const MovingWidget& record) { return record.mWidget == widget; });
}

MovingWidget* WidgetMover::GetWidgetData(Widget* widget, bool create)
{
    auto it = Find(widget);
    if (it != mWidgets.end())
        return &*it;
    if (!create)
        return nullptr;
    // A std::list never moves its elements, so the returned pointer stays valid until this record
    // is erased by Update, RemoveWidget or Clear.
    MovingWidget& record = mWidgets.emplace_back();
    record.mWidget = widget;
    return &record;
}

MovingWidget* WidgetMover::StartSlide(Widget* widget, WidgetScroll scroll, bool remove)
{
    MovingWidget* record = GetWidgetData(widget, true);
    // Calling this again on a widget that is already sliding restarts the full slide from the
    // values set below.
    record->mFramesLeft = MovingWidget::kSlideFrames;
    record->mRemoveWhenDone = remove;
    record->mScroll = scroll;
    return record;
}

void WidgetMover::ScrollOn(Widget* widget, WidgetScroll scroll)
{
    MovingWidget* record = StartSlide(widget, scroll, false);
    // The widget's present position is the destination, so callers place it at its final spot
    // first. For example, SCROLL_LEFT on an 800-wide screen with x = 100 slides from 800 to 100.
    record->mEndX = float(widget->mX);
    record->mEndY = float(widget->mY);
    switch (scroll) {
    case SCROLL_NONE:
    case SCROLL_HOLD_FRONT:
        record->mStartX = float(widget->mX);
        record->mStartY = float(widget->mY);
        break;
    case SCROLL_LEFT:
        record->mStartX = float(ScreenWidth());
        record->mStartY = float(widget->mY);
        break;
    case SCROLL_RIGHT:
        // Starting at -width puts the widget's right edge at x = 0, just out of sight.
        record->mStartX = float(-widget->mWidth);
        record->mStartY = float(widget->mY);
        break;
    case SCROLL_DOWN:
        record->mStartX = float(widget->mX);
        record->mStartY = float(-widget->mHeight);
        break;
    case SCROLL_UP:
        record->mStartX = float(widget->mX);
        record->mStartY = float(ScreenHeight());
        break;
    }
    // Clearing every removal bit undoes an earlier ScrollOff, so a widget brought back mid-slide
    // takes updates and input again.
    widget->mFlagsMod.mRemove = 0;
    widget->mTakesMouse = true;
}

void WidgetMover::ScrollOff(Widget* widget, WidgetScroll scroll, bool remove)
{
    MovingWidget* record = StartSlide(widget, scroll, remove);
    record->mStartX = float(widget->mX);
    record->mStartY = float(widget->mY);
    switch (scroll) {
    case SCROLL_NONE:
        record->mEndX = float(widget->mX);
        record->mEndY = float(widget->mY);
        break;
    case SCROLL_LEFT:
        record->mEndX = float(-widget->mWidth);
        record->mEndY = float(widget->mY);
        break;
    case SCROLL_RIGHT:
        record->mEndX = float(ScreenWidth());
        record->mEndY = float(widget->mY);
        break;
    case SCROLL_DOWN:
        record->mEndX = float(widget->mX);
        record->mEndY = float(ScreenHeight());
        break;
    case SCROLL_UP:
        record->mEndX = float(widget->mX);
        record->mEndY = float(-widget->mHeight);
        break;
    // Unlike SCROLL_NONE, the end is not set here, so the record keeps whatever end it already
    // held.
    case SCROLL_HOLD_FRONT:
        break;
    }
    // The OR keeps any other removal bits the widget already carries.
    widget->mFlagsMod.mRemove |= kSlidingOffFlags;
    widget->mTakesMouse = false;
}

void WidgetMover::SetReadyForMove(Widget* widget, bool ready)
{
    for (MovingWidget& record : mWidgets) {
        // Unlike Find, this visits every record, so duplicates of the widget all get the flag.
        if (record.mWidget == widget)
            record.mReady = ready;
    }
}

bool WidgetMover::IsMoving(Widget* widget)
{
    return Find(widget) != mWidgets.end();
}

bool WidgetMover::IsMoving()
{
    return !mWidgets.empty();
}

bool WidgetMover::WillRemove(Widget* widget)
{
    return std::any_of(mWidgets.begin(), mWidgets.end(), [widget](const MovingWidget& record) {
        return record.mWidget == widget && record.mRemoveWhenDone;
    });
}

void WidgetMover::RemoveWidget(Widget* widget)
{
    auto it = Find(widget);
    // Erases only the first record; the widget itself is neither moved nor deleted.
    if (it != mWidgets.end())
        mWidgets.erase(it);
}

void WidgetMover::Update()
{
    // A single unready record holds back every slide, so none advances in this update.
    if (std::any_of(mWidgets.begin(), mWidgets.end(), [](const MovingWidget& record) { return !record.mReady; }))
        return;
    // erase returns the next iterator, which keeps the loop valid while finished records are
    // dropped.
    for (auto it = mWidgets.begin(); it != mWidgets.end();) {
        if (it->Update())
            ++it;
        else
            it = mWidgets.erase(it);
    }
}

void WidgetMover::Clear()
{
    for (MovingWidget& record : mWidgets) {
        // Records not marked for removal leave their widgets where they stopped mid-slide.
        if (record.mRemoveWhenDone)
            RemoveAndDeleteWidget(record.mWidget);
    }
    mWidgets.clear();
}

} // namespace Quib
