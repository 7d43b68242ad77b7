#pragma once
// A check box: any mouse button flips it; reports to a CheckboxListener.
#include <cstdint>

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class CheckboxListener;
class Image;

class Checkbox : public Widget {
public:
    CheckboxListener* mListener;
    int32_t mId;
    bool mChecked = false;
    // Not owned.
    Image* mUncheckedImage;
    Image* mCheckedImage;
    // Rectangles in the unchecked image when both states share it.
    TRect<int> mCheckedRect;
    TRect<int> mUncheckedRect;
    Color mOutlineColor = Color::White;
    Color mBkgColor = Color(80, 80, 80);
    Color mCheckColor = Color(255, 255, 0);

    Checkbox(Image* uncheckedImage, Image* checkedImage, int32_t id, CheckboxListener* listener);

    virtual void SetChecked(bool checked, bool tellListener = true);
    virtual bool IsChecked();

    void Draw(Graphics* g) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int button, int clickCount) override;
};

} // namespace Quib
