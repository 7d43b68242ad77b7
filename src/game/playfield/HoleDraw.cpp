/*
 * Draws a hole in one of two ways. Without an image it draws a plain box or ellipse with a frame
 * and score text. With an image it draws a fever bucket and label under the image, with an
 * additive glow while the hole flashes. The helpers map score and mSubId to images, raises, base
 * height and glow, and IsFlashLit picks the cel row and swaps the plain colours.
 */
#include <cstdio>
#include <utility>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ShadowText.h"
#include "game/kit/ImageHelpers.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/Hole.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

const char kFeverId[] = "fever";
constexpr int kFrameWidth = 3;
constexpr int kScoreShadowOffset = 2;

// What a fever bucket of a score shows: bucket, bonus label, and how far
// each is raised.
struct BucketLook {
    Image* mBucket;
    Image* mLabel;
    int mBucketOffset;
    int mLabelOffset;
};

// A score with no case of its own falls to the red bucket with the 10000 label.
BucketLook BucketLookOf(int32_t score, bool twoPlayer)
{
    switch (score) {
    case 5000: return {IMAGE_BBUCKET, IMAGE_BONUS5000, 0, 0};
    case 10000: return {IMAGE_BBUCKET, IMAGE_BONUS10000, 0, 0};
    case 25000: return {IMAGE_GBUCKET, IMAGE_BONUS25000, -7, -5};
    // Only 50000 depends on the game: two players get the red bucket, with its label raised 2
    // more.
    case 50000:
        return twoPlayer ? BucketLook{IMAGE_RBUCKET, IMAGE_BONUS50000, -7, -7}
                         : BucketLook{IMAGE_GBUCKET, IMAGE_BONUS50000, -7, -5};
    case 100000: return {IMAGE_RBUCKET, IMAGE_BONUS100000, -10, -5};
    default: return {IMAGE_RBUCKET, IMAGE_BONUS10000, -10, -5};
    }
}

// The middle buckets stand lower than the outer ones.
int BucketBaseOf(int32_t subId)
{
    switch (subId) {
    case 1:
    case 2:
    case 4:
    case 5: return 20;
    case 3: return 25;
    default: return 0;
    }
}

Image* BucketGlowOf(int32_t subId)
{
    switch (subId) {
    case 1:
    case 5: return IMAGE_BONUSGLOW_BLUE;
    case 2:
    case 4: return IMAGE_BONUSGLOW_GREEN;
    // mSubId 3, and any value not listed, gets the plain glow.
    default: return IMAGE_BONUSGLOW;
    }
}

} // namespace

void Hole::Draw(Graphics* g)
{
    if (!mImage) {
        DrawHole(g, int(mSolidColor), int(mOutlineColor));
        return;
    }
    const bool bucket = DrawFeverBucket(g);
    // Drawn after the bucket so the image lies over it.
    DrawImage(g, mX, mY + 2, 0, g->mIs3D, false);
    Image* glow = BucketGlowOf(mSubId);
    // The glow needs a fever bucket, flash ticks left and a glow image; the draw mode and
    // colourising are restored afterwards.
    if (bucket && mFlashTicks > 0 && glow) {
        g->SetDrawMode(DRAW_ADDITIVE);
        g->SetColorizeImages(true);
        g->SetColor(Color::White);
        g->DrawImage(glow, int(mX - float(glow->GetWidth() / 2)), int(mY - 55));
        g->SetDrawMode(DRAW_NORMAL);
        g->SetColorizeImages(false);
    }
}

bool Hole::DrawFeverBucket(Graphics* g)
{
    if (mSubId == 0 || mId != kFeverId)
        return false;
    BoardServices* board = GetBoardServices();
    const BucketLook look = BucketLookOf(mScore, board && board->IsTwoPlayerGame());
    const int base = BucketBaseOf(mSubId);
    // Row 1 of each strip is the lit look.
    const int row = IsFlashLit() ? 1 : 0;
    if (look.mBucket)
        g->DrawImageCel(look.mBucket, int(mX - float(look.mBucket->GetCelWidth() / 2)),
                        int(mY - float(base + 25 - look.mBucketOffset)), 0, row);
    if (look.mLabel)
        g->DrawImageCel(look.mLabel, int(mX - float(look.mLabel->GetCelWidth() / 2)),
                        int(mY - float(base + 35 - look.mBucketOffset - look.mLabelOffset)), 0, row);
    return true;
}

void Hole::DrawHole(Graphics* g, int fillColor, int frameColor)
{
    // While lit, fill and frame change places so the hole blinks.
    if (IsFlashLit())
        std::swap(fillColor, frameColor);
    const int x = int(mX);
    const int y = int(mY);
    if (mCircular) {
        // Three nested ellipses: a black one a unit wider, then the frame, then the fill shrunk by
        // the frame width; the score text is drawn even without the circle image.
        if (IMAGE_CIRCLE) {
            const float rx = float(mWidth) / 2;
            const float ry = float(mHeight) / 2;
            g->SetColor(Color::Black);
            DrawEllipse(g, float(x), float(y), rx + 1, ry + 1, IMAGE_CIRCLE);
            g->SetColor(Color(frameColor));
            DrawEllipse(g, float(x), float(y), rx, ry, IMAGE_CIRCLE);
            g->SetColor(Color(fillColor));
            DrawEllipse(g, float(x), float(y), rx - kFrameWidth, ry - kFrameWidth, IMAGE_CIRCLE);
        }
    } else {
        const int left = x - mWidth / 2;
        const int top = y - mHeight / 2;
        g->SetColor(Color(fillColor));
        g->FillRect(left, top, mWidth, mHeight);
        g->SetColor(Color(frameColor));
        // Three one-pixel rectangles stepping inward make the frame, and the black border then
        // sits one pixel outside the box.
        for (int i = 0; i < kFrameWidth; ++i)
            g->DrawRect(left + i, top + i, mWidth - 2 * i, mHeight - 2 * i);
        g->SetColor(Color::Black);
        g->DrawRect(left - 1, top - 1, mWidth + 2, mHeight + 2);
    }
    Font* font = FONT_PLAIN;
    if (mScore <= 0 || !font)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", mScore);
    g->SetFont(font);
    g->SetColor(Color(frameColor));
    // The text is centred on the hole: half its width to the left, and the baseline placed so the
    // font height straddles the centre.
    DrawStringWithShadow(g, text, x - font->StringWidth(text) / 2, y - font->GetHeight() / 2 + font->GetAscent(),
                         0, kScoreShadowOffset);
}

} // namespace Quib
