#include "game/controls/MovingWidget.h"

#include "framework/app/QuibAppBase.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Quib {

void RemoveAndDeleteWidget(Widget* widget)
{
    // A widget must leave the tree before it goes; a panel may sit inside a
    // screen rather than directly in the manager.
    if (widget->mParent)
        widget->mParent->RemoveWidget(widget);
    delete widget;
}

bool MovingWidget::Update()
{
    --mFramesLeft;
    ++mFrameCount;
    bool keep;
    if (mScroll == SCROLL_HOLD_FRONT) {
        if (gQuibAppBase)
            gQuibAppBase->mWidgetManager->BringToFront(mWidget);
        mWidget->MarkDirty();
        keep = mFrameCount < kHoldFrontFrames;
    } else {
        float f = float(mFramesLeft) / float(kSlideFrames);
        float x = (1.0f - f) * mEndX + f * mStartX;
        float y = (1.0f - f) * mEndY + f * mStartY;
        mWidget->Move(int(x), int(y));
        keep = mFramesLeft != 0;
    }
    if (!keep && mRemoveWhenDone)
        RemoveAndDeleteWidget(mWidget);
    return keep;
}

} // namespace Quib
