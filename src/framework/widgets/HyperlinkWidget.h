/*
 * Declares a ButtonWidget that draws just its centred label, in mOverColor while hovered, with
 * mUnderlineSize pixel rows mUnderlineOffset below the text's y.
 */
#pragma once
// A button drawn as underlined text.
#include "framework/widgets/ButtonWidget.h"

namespace Quib {

class HyperlinkWidget : public ButtonWidget {
public:
    Color mColor = Color::White;
    Color mOverColor = Color::White;
    int32_t mUnderlineSize = 1;
    int32_t mUnderlineOffset = 3;

    HyperlinkWidget(int32_t id, ButtonListener* listener);

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
};

} // namespace Quib
