#include "framework/widgets/HyperlinkWidget.h"

#include "framework/graphics/Graphics.h"

namespace Quib {

HyperlinkWidget::HyperlinkWidget(int32_t id, ButtonListener* listener) : ButtonWidget(id, listener) {
    mShowFinger = true;
}

void HyperlinkWidget::Draw(Graphics* g) {
    if (!mFont)
        return;
    int labelWidth = mFont->StringWidth(mLabel);
    int x = (mWidth - labelWidth) / 2;
    int y = (mHeight + mFont->GetAscent()) / 2 - 1;
    g->SetFont(mFont.get());
    g->SetColor(mIsOver ? mOverColor : mColor);
    WriteString(g, mLabel, x, y);
    for (int i = 0; i < mUnderlineSize; ++i)
        g->FillRect(x, y + mUnderlineOffset + i, labelWidth, 1);
}

// The link changes colour without a frame behind it, so what shows through
// must be repainted too.
void HyperlinkWidget::MouseEnter() {
    ButtonWidget::MouseEnter();
    MarkDirtyFull();
}

void HyperlinkWidget::MouseLeave() {
    ButtonWidget::MouseLeave();
    MarkDirtyFull();
}

} // namespace Quib
