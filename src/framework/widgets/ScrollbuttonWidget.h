#pragma once
// The arrow buttons at the ends of a scroll bar.
#include "framework/widgets/ButtonWidget.h"

namespace Quib {

class ScrollbuttonWidget : public ButtonWidget {
public:
    enum ArrowType {
        ARROW_BY_ID = 0, // id 0 points up (left when horizontal), any other id down (right)
        ARROW_UP = 1,
        ARROW_DOWN = 2,
        ARROW_LEFT = 3,
        ARROW_RIGHT = 4,
    };

    bool mHorizontal = false;
    int32_t mArrowType;

    ScrollbuttonWidget(int32_t id, ButtonListener* listener, int32_t arrowType = ARROW_BY_ID);

    void Draw(Graphics* g) override;

    // Cel of the button strip: up, down, left, right, or only up and down
    // (left and right reuse them) when the strip has at most two columns.
    int GetArrowCel();

private:
    void DrawBevel(Graphics* g, bool pressed);
    void DrawArrow(Graphics* g, bool pressed);
};

} // namespace Quib
