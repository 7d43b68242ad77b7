/*
 * Builds a speech bubble as one cached image from thirteen frame and arrow pieces, and animates it
 * in and out. Setting the text, width or padding measures the text again, places the arrow tip
 * again and marks the image dirty. The next Update rebuilds the image, and while drawing the arrow
 * it may nudge the frame. Move places the frame so that the tip lands on a given point. Show and
 * Hide start timed state changes that Update steps through the show and hide curves, and Draw
 * scales and fades the cached image with those curves.
 */
#include "game/screens/SpeechBubble.h"

#include <algorithm>

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The word-wrapped height counts the first line's ascent and the last line's
// descent, which the frame's corners already leave room for.
constexpr int kTextHeightSlack = 40;

// Each of these four helpers is true for exactly two placements. ARROW_NONE and ARROW_KEEP match
// none of them, so code guarded by them draws no arrow and reserves no room for one.
bool IsLeft(int placement)
{
    return placement == SpeechBubble::ARROW_LEFT_UPPER || placement == SpeechBubble::ARROW_LEFT_LOWER;
}
bool IsRight(int placement)
{
    return placement == SpeechBubble::ARROW_RIGHT_UPPER || placement == SpeechBubble::ARROW_RIGHT_LOWER;
}
bool IsTop(int placement)
{
    return placement == SpeechBubble::ARROW_TOP_LEFT || placement == SpeechBubble::ARROW_TOP_RIGHT;
}
bool IsBottom(int placement)
{
    return placement == SpeechBubble::ARROW_BOTTOM_LEFT || placement == SpeechBubble::ARROW_BOTTOM_RIGHT;
}

} // namespace

// The images must follow EPiece order, because each piece is looked up with its enum value as the
// index.
SpeechBubble::SpeechBubble()
    : mImages{IMAGE_TROPHY_SPEECH_BR, IMAGE_TROPHY_SPEECH_BL, IMAGE_TROPHY_SPEECH_B,  IMAGE_TROPHY_SPEECH_TL,
              IMAGE_TROPHY_SPEECH_T,  IMAGE_TROPHY_SPEECH_TR, IMAGE_TROPHY_SPEECH_L,  IMAGE_TROPHY_SPEECH_R,
              IMAGE_TROPHY_SPEECH_C,  IMAGE_TROPHY_SPEECH_BP, IMAGE_TROPHY_SPEECH_LP, IMAGE_TROPHY_SPEECH_RP,
              IMAGE_TROPHY_SPEECH_TP}
{
    mShowAlpha.SetCurve("b+0,1,0.01,0.15,####         ~~###");
    mShowScale.SetCurve("b+0,1,0.01,0.15,;1^<         ~~###");
    mShowOffsetY.SetCurve("b+-50,50,0.01,0.15,####        )Y#jG xPP##");
    mHideAlpha.SetCurve("b+0,1,0.01,0.1,~###         ~####");
    mHideScale.SetCurve("b+0,1,0.01,0.1,~###         ~(@[*");
    mHideOffsetY.SetCurve("b+0,20,0.01,0.1,#%Yr         ~~ccC");
}

SpeechBubble::~SpeechBubble() = default;

// A missing piece image counts as 0 wide or 0 high, so the layout still works without it.
int SpeechBubble::PieceWidth(EPiece piece) const
{
    const Image* image = mImages[piece];
    return image ? image->mWidth : 0;
}

int SpeechBubble::PieceHeight(EPiece piece) const
{
    const Image* image = mImages[piece];
    return image ? image->mHeight : 0;
}

void SpeechBubble::SetText(const std::string& text, Font& font, const Color& color)
{
    mText = text;
    mFont = &font;
    mColor = color;
    refreshTextBounds();
}

void SpeechBubble::SetTextMaxWidth(int width)
{
    mTextMaxWidth = width;
    refreshTextBounds();
}

void SpeechBubble::SetFontPadding(int x, int y)
{
    mPaddingX = x;
    mPaddingY = y;
    refreshTextBounds();
}

void SpeechBubble::refreshTextBounds()
{
    // An empty text keeps the frame at its previous size.
    if (!mText.empty()) {
        Graphics measure;
        measure.SetFont(mFont);
        // The frame width is always the full maximum, not the width the words take; only the
        // height is measured. With the defaults (maximum 200, padding -5), the text wraps at 210
        // pixels, and the wrapped height less 40 becomes mTextHeight.
        mTextWidth = mTextMaxWidth;
        mTextHeight =
            measure.GetWordWrappedHeight(mTextMaxWidth - 2 * mPaddingX, mText, mLineSpacing) - kTextHeightSlack;
    }
    // This runs even for empty text, so the minimums and the tip still follow any changed setting.
    refreshAttachPoint();
}

// Raises the text area to at least the centre piece's width and the owner's minimums. For example,
// text 120 wide, a centre 150 wide and mMinWidth 180 give 180.
void SpeechBubble::ensureMins()
{
    mTextWidth = std::max({mTextWidth, PieceWidth(PIECE_C), mMinWidth});
    mTextHeight = std::max(mTextHeight, mMinHeight);
}

void SpeechBubble::refreshAttachPoint()
{
    ensureMins();
    const int w = mTextWidth;
    const int h = mTextHeight;
    const int tlH = PieceHeight(PIECE_TL);
    // Each tip is placed relative to the frame's top-left corner, from the piece sizes and the
    // text area. For ARROW_RIGHT_UPPER with L 20 wide, w 200 and RP 30, mTipX is 20 + 200 + 30 +
    // 22 = 272.
    switch (mArrowPlacement) {
    case ARROW_NONE:
        mTipX = 0;
        mTipY = 0;
        break;
    case ARROW_LEFT_UPPER:
        mTipX = -23;
        mTipY = float(tlH + PieceHeight(PIECE_LP));
        break;
    case ARROW_LEFT_LOWER:
        mTipX = -23;
        mTipY = float(tlH + h + PieceHeight(PIECE_LP) - 40);
        break;
    case ARROW_RIGHT_UPPER:
        mTipX = float(PieceWidth(PIECE_L) + w + PieceWidth(PIECE_RP) + 22);
        mTipY = float(tlH + PieceHeight(PIECE_TR));
        break;
    case ARROW_RIGHT_LOWER:
        mTipX = float(PieceWidth(PIECE_L) + w + PieceWidth(PIECE_RP) + 22);
        mTipY = float(tlH + h + PieceHeight(PIECE_TR) - 40);
        break;
    case ARROW_TOP_LEFT:
        mTipX = float(PieceWidth(PIECE_TL) - PieceWidth(PIECE_TP) + 40);
        mTipY = -23;
        break;
    case ARROW_TOP_RIGHT:
        mTipX = float(PieceWidth(PIECE_TL) - PieceWidth(PIECE_TP) + w);
        mTipY = -23;
        break;
    case ARROW_BOTTOM_LEFT:
        mTipX = float(PieceWidth(PIECE_BL) - PieceWidth(PIECE_BP) + 40);
        mTipY = float(tlH + h + PieceHeight(PIECE_BP) + 21);
        break;
    case ARROW_BOTTOM_RIGHT:
        mTipX = float(PieceWidth(PIECE_BL) - PieceWidth(PIECE_BP) + w);
        mTipY = float(tlH + h + PieceHeight(PIECE_BP) + 21);
        break;
    case ARROW_KEEP:
        break;
    }
    // The stored offsets are added on top of every placement, ARROW_NONE included.
    mTipX += float(mArrowOffsetX);
    mTipY += float(mArrowOffsetY);
    // The cached image is now stale, and the next Update rebuilds it.
    mDirty = true;
}

void SpeechBubble::Move(int x, int y, EArrowPlacement placement, int offsetX, int offsetY)
{
    if (placement != ARROW_KEEP) {
        mArrowPlacement = placement;
        mArrowOffsetX = offsetX;
        mArrowOffsetY = offsetY;
        refreshAttachPoint();
    } else if (offsetX != 0 || offsetY != 0) {
        // The arrow stays where it is and the offsets add to those it has.
        mArrowOffsetX += offsetX;
        mArrowOffsetY += offsetY;
        refreshAttachPoint();
    }
    // Places the frame so that the tip lands on (x, y). With the tip at (-23, 60) and (x, y) =
    // (300, 200), the frame's corner goes to (323, 140).
    mX = int(float(x) - mTipX);
    mY = int(float(y) - mTipY);
}

bool SpeechBubble::Show(int delay)
{
    if (mState != STATE_HIDDEN)
        return false;
    // With a delay, mState is not changed yet and stays hidden until the countdown ends, so a
    // repeated Show passes its check and replaces the pending change.
    setState(STATE_SHOWING, delay);
    return true;
}

bool SpeechBubble::Hide(int delay)
{
    if (mState != STATE_SHOWN)
        return false;
    setState(STATE_HIDING, delay);
    return true;
}

void SpeechBubble::setState(EState state, int delay)
{
    if (delay != 0) {
        // A negative delay never counts down: the change waits for another.
        mPendingState = state;
        mPendingDelay = delay;
        return;
    }
    // An immediate change cancels any pending one.
    mPendingDelay = 0;
    // Entering the current state again does not restart its curves or play its sound.
    if (state == mState)
        return;
    mState = state;
    if (state == STATE_SHOWING) {
        if (mShowSound != -1 && gQuibAppBase)
            gQuibAppBase->PlaySample(mShowSound);
        // Each show starts all three of its curves from the beginning.
        mShowScale.SetInVal(0);
        mShowOffsetY.SetInVal(0);
        mShowAlpha.SetInVal(0);
    } else if (state == STATE_HIDING) {
        mHideScale.SetInVal(0);
        mHideOffsetY.SetInVal(0);
        mHideAlpha.SetInVal(0);
    }
}

void SpeechBubble::Update()
{
    // The image is built here rather than in the setters, so several setters in a row cost only
    // one rebuild. Draw shows nothing before the first Update.
    if (!mImage || mDirty)
        RefreshImage();
    // A pending change fires on the Update where its countdown reaches 0, so a delay of 3 fires on
    // the third Update.
    if (mPendingDelay > 0 && --mPendingDelay == 0)
        setState(mPendingState, 0);
    switch (mState) {
    case STATE_SHOWN:
        // A count of -1 never changes and keeps the bubble shown. A count of 2 hides it on the
        // second shown Update, and 0 hides it on the first.
        if (mAutoHideCount > 0)
            --mAutoHideCount;
        if (mAutoHideCount == 0)
            setState(STATE_HIDING, 0);
        break;
    case STATE_HIDING:
        mHideScale.IncInVal();
        mHideOffsetY.IncInVal();
        mHideAlpha.IncInVal();
        // Only the scale curve decides when the fade ends; alpha and offset are just advanced
        // alongside it.
        if (mHideScale.IsFinished())
            setState(STATE_HIDDEN, 0);
        break;
    case STATE_SHOWING:
        mShowScale.IncInVal();
        mShowOffsetY.IncInVal();
        mShowAlpha.IncInVal();
        if (mShowScale.IsFinished())
            setState(STATE_SHOWN, 0);
        break;
    case STATE_HIDDEN:
        break;
    }
}

TRect<int> SpeechBubble::GetExtents()
{
    // The size adds the TL and BR corners around the text area and leaves out any room for the
    // arrow.
    return TRect<int>(mX, mY, PieceWidth(PIECE_TL) + mTextWidth + PieceWidth(PIECE_BR),
                      PieceHeight(PIECE_TL) + mTextHeight + PieceHeight(PIECE_BR));
}

double SpeechBubble::GetAlpha()
{
    // Outside hiding, including while hidden, the show curve's current value is returned.
    return mState == STATE_HIDING ? mHideAlpha.GetOutVal() : mShowAlpha.GetOutVal();
}

void SpeechBubble::RefreshImage()
{
    // With mKeepImage set, an existing image survives even when dirty, and mDirty stays set.
    if (mKeepImage && mImage)
        return;
    mDirty = false;
    mImage.reset();
    ensureMins();

    // The image gains room on the arrow's side. ox and oy shift the frame right or down only for
    // left and top arrows, which sit before the frame; right and bottom arrows use the extra space
    // after it.
    int extraWidth = 0;
    int extraHeight = 0;
    int ox = 0;
    int oy = 0;
    if (IsLeft(mArrowPlacement)) {
        extraWidth = ox = PieceWidth(PIECE_LP);
    } else if (IsRight(mArrowPlacement)) {
        extraWidth = PieceWidth(PIECE_RP);
    } else if (IsTop(mArrowPlacement)) {
        extraHeight = oy = PieceHeight(PIECE_TP);
    } else if (IsBottom(mArrowPlacement)) {
        extraHeight = PieceHeight(PIECE_BP);
    }

    mImage = std::make_unique<MemoryImage>();
    mImage->Create(PieceWidth(PIECE_TL) + mTextWidth + PieceWidth(PIECE_BR) + extraWidth,
                   PieceHeight(PIECE_TL) + mTextHeight + PieceHeight(PIECE_BR) + extraHeight);
    mImage->SetImageMode(true, true);
    Graphics g(mImage.get());
    DrawFrame(g, ox, oy);
    DrawArrow(g, ox, oy);

    g.SetColor(mColor);
    g.SetFont(mFont);
    if (!mText.empty()) {
        // The text rectangle is the text area inset by the padding. With padding -5, a 200 by 100
        // area gives 210 by 110, starting 5 pixels up and to the left of the area.
        const TRect<int> textRect(ox + PieceWidth(PIECE_TL) + mPaddingX, oy + PieceHeight(PIECE_TL) + mPaddingY,
                                  mTextWidth - 2 * mPaddingX, mTextHeight - 2 * mPaddingY);
        g.WriteWordWrapped(textRect, mText, mLineSpacing, mJustification);
    }
}

// Corners at their own size, edges and centre stretched to the text area. A
// flat bubble's middle row, 0 or fewer pixels high, stretches to nothing.
void SpeechBubble::DrawFrame(Graphics& g, int ox, int oy)
{
    // Each row takes its x offset from its own left piece: TL for the top row, L for the middle
    // and BL for the bottom.
    const int w = mTextWidth;
    const int h = mTextHeight;
    // Absent pieces are skipped, so nothing is drawn in their place.
    auto piece = [&](EPiece which, int x, int y) {
        if (mImages[which])
            g.DrawImage(mImages[which], x, y);
    };
    auto stretched = [&](EPiece which, int x, int y, int width, int height) {
        if (mImages[which])
            g.DrawImage(mImages[which], x, y, width, height);
    };

    piece(PIECE_TL, ox, oy);
    stretched(PIECE_T, ox + PieceWidth(PIECE_TL), oy, w, PieceHeight(PIECE_T));
    piece(PIECE_TR, ox + PieceWidth(PIECE_TL) + w, oy);

    const int y1 = oy + PieceHeight(PIECE_TL);
    stretched(PIECE_L, ox, y1, PieceWidth(PIECE_L), h);
    stretched(PIECE_C, ox + PieceWidth(PIECE_L), y1, w, h);
    stretched(PIECE_R, ox + PieceWidth(PIECE_L) + w, y1, PieceWidth(PIECE_R), h);

    const int y2 = y1 + h;
    piece(PIECE_BL, ox, y2);
    stretched(PIECE_B, ox + PieceWidth(PIECE_BL), y2, w, PieceHeight(PIECE_B));
    piece(PIECE_BR, ox + PieceWidth(PIECE_BL) + w, y2);
}

// A side arrow that would leave the frame's edge is clamped to it; the frame
// then moves by as much, so that the tip stays where Move put it.
void SpeechBubble::DrawArrow(Graphics& g, int ox, int oy)
{
    // These are the tip's image coordinates: the stored tip plus the margin that RefreshImage
    // reserved before the frame.
    const float tipX = float(ox) + mTipX;
    const float tipY = float(oy) + mTipY;
    if (IsTop(mArrowPlacement)) {
        if (mImages[PIECE_TP])
            g.DrawImage(mImages[PIECE_TP], int(tipX), int(tipY));
        return;
    }
    if (IsBottom(mArrowPlacement)) {
        // A bottom arrow rises from the tip, so its top sits its own height above the tip.
        if (mImages[PIECE_BP])
            g.DrawImage(mImages[PIECE_BP], int(tipX), int(tipY - float(PieceHeight(PIECE_BP))));
        return;
    }
    if (!IsLeft(mArrowPlacement) && !IsRight(mArrowPlacement))
        return;

    const EPiece arrow = IsLeft(mArrowPlacement) ? PIECE_LP : PIECE_RP;
    const int x = IsLeft(mArrowPlacement) ? int(tipX) : int(tipX - float(PieceWidth(PIECE_RP)));
    // The arrow's top should sit its own height above the tip. It is then clamped between TR's
    // height less 5 and TR's height plus the text height (25 less for an upper arrow). With TR 30
    // high and wanted 10, y becomes 25 and shift is 15.
    const int wanted = int(mTipY - float(PieceHeight(arrow)));
    const bool upper = mArrowPlacement == ARROW_LEFT_UPPER || mArrowPlacement == ARROW_RIGHT_UPPER;
    const int low = PieceHeight(PIECE_TR) - 5;
    const int high = PieceHeight(PIECE_TR) + mTextHeight - (upper ? 25 : 0);
    const int y = wanted < low ? low : (wanted > high ? high : wanted);
    if (mImages[arrow])
        g.DrawImage(mImages[arrow], x, y);
    // Moving the frame up by the shift while the tip moves down by it keeps the tip's point in the
    // owner's coordinates. With shift 15, mY drops by 15 and mTipY rises by 15.
    const int shift = y - wanted;
    mY -= shift;
    mTipY += float(shift);
}

void SpeechBubble::Draw(Graphics* g, int offsetX, int offsetY)
{
    if (mState == STATE_HIDDEN || !mImage)
        return;
    const bool hiding = mState == STATE_HIDING;
    CurvedVal& alpha = hiding ? mHideAlpha : mShowAlpha;
    CurvedVal& scale = hiding ? mHideScale : mShowScale;
    CurvedVal& offset = hiding ? mHideOffsetY : mShowOffsetY;

    // The offset curve moves the whole bubble up and down during the fade.
    const int y = int(double(offsetY + mY) + offset.GetOutVal());
    int x = offsetX + mX;
    // mX is the frame's corner, but a left arrow sits before the frame in the image, so the image
    // starts that arrow's width further left.
    if (IsLeft(mArrowPlacement))
        x -= PieceWidth(PIECE_LP);
    // Colourising with white at the curve's alpha fades the whole image.
    g->SetColor(Color(255, 255, 255, int(alpha.GetOutVal() * 255)));
    g->SetColorizeImages(true);

    // The image is scaled about its centre. With w 200 and s 0.5, it is drawn 100 wide, starting
    // 50 pixels right of x.
    const double s = scale.GetOutVal();
    const int top = IsTop(mArrowPlacement) ? -PieceHeight(PIECE_TL) : 0;
    const double w = mImage->mWidth;
    const double h = mImage->mHeight;
    g->DrawImage(mImage.get(), int(x + (1 - s) * w * 0.5), int((y + top) + (1 - s) * h * 0.5), int(w * s),
                 int(h * s));

    // Restores colourising and the colour for the caller's later drawing.
    g->SetColorizeImages(false);
    g->SetColor(Color::White);
}

} // namespace Quib
