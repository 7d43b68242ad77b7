// The step of an extreme-fever letter: it drifts up while it waits, times
// its sounds, fades while a ball passes over it and sheds particles from
// the opaque pixels of its glyph.
#include <algorithm>

#include "framework/app/UpdateCounter.h"
#include "framework/graphics/MemoryImage.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/EffectSteps.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectMath;

namespace {

// mMode of the letters that play sounds.
constexpr int32_t kUltraLetter = 1;
constexpr int32_t kFirstOfExtreme = 2;
constexpr int32_t kLastOfFever = 3;
// From this tick on balls may cover the letter, within this half-width.
constexpr int32_t kCoverFrom = 50;
constexpr int32_t kCoverReach = 40;
// The alpha while covered falls to this; 0 means opaque.
constexpr int32_t kCoveredAlpha = 100;
constexpr int32_t kAlphaStep = 5;

int64_t Remaining(const Effect& effect)
{
    return int64_t(effect.mLife) - effect.mUpdateCnt;
}

void PlaySounds(const Effect& letter, BoardServices& board)
{
    const int32_t counter = letter.mUpdateCnt;
    auto play = [&board](int32_t sound) { board.AddSound(sound, 0, 0, 0, 1, -1); };
    if (letter.mMode == kUltraLetter) {
        if (counter == 0)
            play(SOUND_WHISTLE);
        if (counter == 15) {
            play(SOUND_FEVERHIT);
            board.SetShakeTicks(10);
        }
    } else if (letter.mMode == kFirstOfExtreme || letter.mMode == kLastOfFever) {
        if (counter == 20 || Remaining(letter) == 20)
            play(SOUND_WOOSH);
    }
}

// Whether a ball's screen position, in whole pixels, lies in the square
// about the letter. In 3-D the view may be zoomed about a point.
bool IsCovered(const Effect& letter, BoardServices& board)
{
    const float offsetX = float(board.GetDrawOffsetX());
    const float offsetY = float(board.GetDrawOffsetY());
    const float zoom = board.GetZoomAmount();
    const bool zoomed = Is3D() && zoom > 0;
    const QuibVector2 centre = board.GetZoomCenter();
    const int64_t letterX = RecordFloatToInt(letter.mX + offsetX);
    const int64_t letterY = RecordFloatToInt(letter.mY + offsetY);
    for (const SmartPtr<PhysObj>& ball : board.GetBalls()) {
        float x = ball->GetXPos() + offsetX;
        float y = ball->GetYPos() + offsetY;
        if (zoomed) {
            x = centre.x + (x - centre.x) * (1 + zoom);
            y = centre.y + (y - centre.y) * (1 + zoom);
        }
        const int64_t px = RecordFloatToInt(x);
        const int64_t py = RecordFloatToInt(y);
        if (px >= letterX - kCoverReach && px < letterX + kCoverReach && py >= letterY - kCoverReach &&
            py < letterY + kCoverReach)
            return true;
    }
    return false;
}

// The glyph's cel of the letter image, when the image has it and its pixels
// can be read. A glyph from a record may be any byte; one the image has no
// cel for has no pixels.
struct GlyphCel {
    MemoryImage* mImage = nullptr;
    TRect<int> mRect;
};

GlyphCel FindGlyph(const Effect& letter)
{
    GlyphCel glyph;
    MemoryImage* image = dynamic_cast<MemoryImage*>(IMAGE_XFEVER);
    if (!image || letter.mKind < 0 || letter.mKind >= image->mCelColumns * image->mCelRows)
        return glyph;
    glyph.mRect = image->GetCelRect(letter.mKind);
    if (glyph.mRect.mWidth > 0 && glyph.mRect.mHeight > 0 && image->GetBits())
        glyph.mImage = image;
    return glyph;
}

// Scans the pixels from the cel's column and row on, in memory order, to
// the end of the cel's last row, for the first one that is not wholly
// transparent; its column and row within the cel, or false.
bool FindOpaquePixel(const GlyphCel& glyph, int32_t& column, int32_t& row)
{
    const int64_t width = glyph.mImage->GetWidth();
    const uint32_t* bits = glyph.mImage->GetBits();
    const int64_t end = (int64_t(glyph.mRect.mY) + glyph.mRect.mHeight) * width;
    for (int64_t at = (int64_t(glyph.mRect.mY) + row) * width + glyph.mRect.mX + column; at < end; ++at) {
        if (bits[at] > 0xFFFFFF) {
            column = int32_t(at % width - glyph.mRect.mX);
            row = int32_t(at / width - glyph.mRect.mY);
            return true;
        }
    }
    return false;
}

// Each attempt passes its chance, then takes a column and a row; the last
// row for the invisible base particles.
void AddParticles(const Effect& letter, EffectMgr& mgr, EffectType kind, int32_t chance, int32_t attempts)
{
    const GlyphCel glyph = FindGlyph(letter);
    const int32_t celWidth = glyph.mImage ? glyph.mRect.mWidth : 0;
    const int32_t celHeight = glyph.mImage ? glyph.mRect.mHeight : 0;
    for (int32_t i = 0; i < attempts; ++i) {
        if (R() % 100 >= chance)
            continue;
        const int32_t columnDraw = R();
        const int32_t rowDraw = R();
        if (!glyph.mImage)
            continue;
        int32_t column = columnDraw % celWidth;
        int32_t row = kind == EFFECT_XFEVER_BASE ? celHeight - 1 : rowDraw % celHeight;
        int32_t foundColumn = column;
        int32_t foundRow = row;
        if (!FindOpaquePixel(glyph, foundColumn, foundRow))
            continue;
        if (kind != EFFECT_XFEVER_BASE) {
            column = foundColumn;
            row = foundRow;
        }
        const float x = float(RecordFloatToInt(float(column) + letter.mX - float(celWidth / 2)));
        const float y = float(RecordFloatToInt(float(row) + letter.mY - float(celHeight / 2)));
        Effect* particle = mgr.AddEffect(kind, x, y, letter.mLayer, kind != EFFECT_EMBER);
        particle->mIgnoreSlowMo = true;
        const float rise = -float(R() % 1000) / 1000;
        if (kind == EFFECT_XFEVER_BASE) {
            particle->mLife = 25;
            particle->mVY = rise * 0.3f;
            continue;
        }
        particle->mLife = 60;
        particle->mVY = rise;
        // An ember rises no higher than 30 pixels above the letter.
        const float ceiling = letter.mY - float(celHeight / 2) - 30;
        if (kind == EFFECT_EMBER && particle->mY + 60 * particle->mVY < ceiling)
            particle->mVY = (ceiling - particle->mY) / 60;
    }
}

void UpdateAlpha(Effect& letter, bool covered)
{
    int32_t& alpha = letter.mColor;
    if (covered) {
        alpha = alpha == 0 ? 255 : std::max(alpha - kAlphaStep, kCoveredAlpha);
    } else if (alpha >= 1 && alpha <= 254) {
        alpha += kAlphaStep;
        if (alpha >= 256)
            alpha = 0;
    }
}

} // namespace

void ExtremeFeverStep(Effect& effect, EffectMgr& mgr)
{
    if (GetUpdateCount() % 10 == 0)
        effect.mY -= 1;
    BoardServices* board = GetBoardServices();
    if (effect.mUpdateCnt < 0 || !board)
        return;
    PlaySounds(effect, *board);
    const int32_t counter = effect.mUpdateCnt;
    const int64_t remaining = Remaining(effect);
    const bool covered = counter >= kCoverFrom && IsCovered(effect, *board);
    if (Is3D()) {
        if (remaining <= 20)
            AddParticles(effect, mgr, EFFECT_SMOKE, 100, 1);
        else if (counter < 20 && effect.mMode == 0)
            AddParticles(effect, mgr, EFFECT_XFEVER_BASE, 100, 8);
    }
    if (!covered && remaining >= 40 && counter >= 15)
        AddParticles(effect, mgr, EFFECT_EMBER, 50, 1);
    UpdateAlpha(effect, covered);
}

} // namespace Quib
