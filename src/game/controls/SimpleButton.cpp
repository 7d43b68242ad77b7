/*
 * Draws the button's single image centred and tinted through colorized drawing. Every mouse change
 * marks the button dirty so the new tint is drawn, and a press also plays the button sound.
 */
#include "game/controls/SimpleButton.h"

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/res/Res.h"

namespace Quib {

SimpleButton::SimpleButton(Image* image, int32_t id, ButtonListener* listener)
    : ButtonWidget(id, listener), mImage(image)
{
    mShowFinger = true;
}

void SimpleButton::Draw(Graphics* g)
{
    if (!mImage)
        return;
    int x = (mWidth - mImage->GetWidth()) / 2;
    int y = (mHeight - mImage->GetHeight()) / 2;
    // The pressed look needs the pointer still over the button; a button held while the pointer is
    // off it shows the normal tint.
    if (mIsDown && mIsOver) {
        g->SetColor(mDownColor);
        ++x;
        ++y;
    } else {
        g->SetColor(mIsOver ? mOverColor : mNormalColor);
    }
    // Tinting is switched off again so later drawing with this context is not coloured.
    g->SetColorizeImages(true);
    g->DrawImage(mImage, x, y);
    g->SetColorizeImages(false);
}

void SimpleButton::MouseDown(int x, int y, int clickCount)
{
    ButtonWidget::MouseDown(x, y, clickCount);
    if (gQuibAppBase)
        gQuibAppBase->PlaySample(SOUND_BUTTON1);
    MarkDirty();
}

void SimpleButton::MouseEnter()
{
    ButtonWidget::MouseEnter();
    MarkDirty();
}

void SimpleButton::MouseLeave()
{
    ButtonWidget::MouseLeave();
    MarkDirty();
}

void SimpleButton::MouseUp(int x, int y)
{
    ButtonWidget::MouseUp(x, y);
    MarkDirty();
}

} // namespace Quib
