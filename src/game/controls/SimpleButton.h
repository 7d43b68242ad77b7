#pragma once
// A button that is one image, centred and tinted by its state: yellow at
// rest, light green under the pointer, pressed one pixel down and right.
#include <cstdint>

#include "framework/graphics/Color.h"
#include "framework/widgets/ButtonWidget.h"

namespace Quib {

class SimpleButton : public ButtonWidget {
public:
    Image* mImage; // not owned
    Color mNormalColor = Color(0xFFFF00);
    Color mOverColor = Color(0x88FF88);
    Color mDownColor = Color(0x88FF88);

    SimpleButton(Image* image, int32_t id, ButtonListener* listener);

    void Draw(Graphics* g) override;
    using ButtonWidget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseEnter() override;
    void MouseLeave() override;
    using ButtonWidget::MouseUp;
    void MouseUp(int x, int y) override;
};

} // namespace Quib
