#pragma once
// A value from 0 to 1 shown as a thumb over a three-part track (start cap,
// repeated middle, end cap); the thumb is dragged or the track clicked.
// Reports to a SliderListener while dragging and at every release.
#include <cstdint>

#include "framework/widgets/Widget.h"

namespace Quib {

class Image;
class SliderListener;

class Slider : public Widget {
public:
    SliderListener* mListener;
    double mValue = 0;
    int32_t mId;
    Image* mTrackImage; // not owned; null draws no track
    Image* mThumbImage; // not owned; its cel size places it
    bool mDragging = false;
    int32_t mGrabX = 0;
    int32_t mGrabY = 0;
    bool mHorizontal = true;

    Slider(Image* trackImage, Image* thumbImage, int32_t id, SliderListener* listener);

    // Clamped to 0..1; the listener is not told.
    virtual void SetValue(double value);
    virtual bool HasTransparencies();

    void Draw(Graphics* g) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;

private:
    // The thumb's top-left corner for its cel size.
    TPoint<int> ThumbPosition();
    bool IsOverThumb(int x, int y);
    void DrawTrack(Graphics* g);
    void Report();
};

} // namespace Quib
