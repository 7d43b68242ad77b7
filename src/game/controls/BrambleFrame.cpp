/*
 * Draws the blue frame picture stretched as a box over the panel's whole size, and lets mouse
 * input pass through to what lies beneath.
 */
#include "game/controls/BrambleFrame.h"

#include "framework/graphics/Graphics.h"
#include "game/res/Res.h"

namespace Quib {

BrambleFrame::BrambleFrame()
{
    mTakesMouse = false;
    mHasAlpha = true;
    mPartlyTransparent = true;
}

void BrambleFrame::Draw(Graphics* g)
{
    if (IMAGE_DLG_BLUEFRAME)
        g->DrawImageBox(TRect<int>(0, 0, mWidth, mHeight), IMAGE_DLG_BLUEFRAME);
}

} // namespace Quib
