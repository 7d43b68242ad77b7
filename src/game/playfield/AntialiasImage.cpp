#include "game/playfield/AntialiasImage.h"

#include <algorithm>
#include <cstddef>

#include "framework/graphics/MemoryImage.h"

namespace Quib {

namespace {

constexpr int kFullStrength = 255;

void SetAlpha(uint32_t& pixel, int alpha)
{
    pixel = (pixel & 0x00FFFFFF) | (uint32_t(alpha) << 24);
}

// One ramp over count pixels stride apart: rising away from the first pixel,
// or falling toward the last.
void RampRun(uint32_t* first, int count, ptrdiff_t stride, bool descending, int strength)
{
    for (int i = 0; i < count; ++i) {
        const int step = (i + 1) * strength / (count + 1);
        SetAlpha(first[i * stride], descending ? 255 - step : 255 - strength + step);
    }
}

void Ramp(uint32_t* first, int count, ptrdiff_t stride, bool descending, bool split, int strength)
{
    strength = std::clamp(strength, 0, kFullStrength);
    if (!split) {
        RampRun(first, count, stride, descending, strength);
        return;
    }
    const int half = count / 2;
    RampRun(first, half, stride, descending, strength);
    RampRun(first + half * stride, count - half, stride, !descending, strength);
}

// One line of pixels (a row or a column) seen by a pass: positions along it,
// and its two neighbouring lines ("above" and "below" for a row, "left" and
// "right" for a column). Pixels outside the image count as transparent.
class Line {
public:
    Line(uint32_t* bits, int width, int height, bool rows, int index)
        : mBits(bits), mWidth(width), mHeight(height), mRows(rows), mIndex(index)
    {
    }

    int Length() const { return mRows ? mWidth : mHeight; }
    ptrdiff_t Stride() const { return mRows ? 1 : mWidth; }
    uint32_t* Pixel(int pos) const { return At(pos, 0); }
    // side 0 is the line itself, -1 the line above (left), +1 below (right).
    bool Opaque(int pos, int side) const
    {
        const uint32_t* pixel = At(pos, side);
        return pixel && (*pixel >> 24) != 0;
    }

private:
    uint32_t* At(int pos, int side) const
    {
        const int x = mRows ? pos : mIndex + side;
        const int y = mRows ? mIndex + side : pos;
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return nullptr;
        return mBits + ptrdiff_t(y) * mWidth + x;
    }

    uint32_t* mBits;
    int mWidth;
    int mHeight;
    bool mRows;
    int mIndex;
};

constexpr int kNear = -1; // above, or left
constexpr int kFar = 1;   // below, or right

// The run starting at s: mode 1 when the step lies on the far side (near
// neighbour transparent, far neighbour and the far pixel behind s opaque),
// mode 2 the mirror, 0 when s is no stair-step start.
int RunMode(const Line& line, int s, int dir)
{
    if (!line.Opaque(s, kNear) && line.Opaque(s, kFar) && line.Opaque(s - dir, kFar))
        return 1;
    if (!line.Opaque(s, kFar) && line.Opaque(s, kNear) && line.Opaque(s - dir, kNear))
        return 2;
    return 0;
}

// Walks one run from s in direction dir, ramps it when it ends at a step,
// and returns where the next run search starts. Forward passes ramp up from
// s; backward ones ramp down toward s and leave split runs to the forward pass.
int WalkRun(const Line& line, int s, int dir)
{
    const int mode = RunMode(line, s, dir);
    int c = s;
    for (; c >= 0 && c < line.Length(); c += dir) {
        const int first = dir > 0 ? s : c + 1;
        const int count = dir > 0 ? c - s : s - c;
        if (line.Opaque(c, 0)) {
            if ((mode == 1 && line.Opaque(c, kNear)) || (mode == 2 && line.Opaque(c, kFar))) {
                Ramp(line.Pixel(first), count, line.Stride(), dir < 0, false, kFullStrength);
                break;
            }
            continue;
        }
        const bool split = (mode == 1 && line.Opaque(c, kFar)) || (mode == 2 && line.Opaque(c, kNear));
        if (split && dir > 0)
            Ramp(line.Pixel(first), count, line.Stride(), false, true, kFullStrength);
        else if (!split && mode != 0)
            Ramp(line.Pixel(first), count, line.Stride(), dir < 0, false, kFullStrength);
        break;
    }
    return c;
}

void Pass(uint32_t* bits, int width, int height, bool rows, int dir)
{
    const int lines = rows ? height : width;
    for (int index = 0; index < lines; ++index) {
        const Line line(bits, width, height, rows, index);
        int pos = dir > 0 ? 0 : line.Length() - 1;
        while (pos >= 0 && pos < line.Length()) {
            if (!line.Opaque(pos, 0)) {
                pos += dir;
                continue;
            }
            pos = WalkRun(line, pos, dir);
        }
    }
}

} // namespace

void AntialiasImage(MemoryImage* image)
{
    uint32_t* bits = image->GetBits();
    const int width = image->mWidth;
    const int height = image->mHeight;
    if (!bits || width <= 0 || height <= 0)
        return;
    Pass(bits, width, height, true, 1);
    Pass(bits, width, height, true, -1);
    Pass(bits, width, height, false, 1);
    Pass(bits, width, height, false, -1);
    image->BitsChanged();
}

void DoBlend(uint32_t* first, uint32_t* last, bool descending, bool split, int strength)
{
    if (last > first)
        Ramp(first, int(last - first), 1, descending, split, strength);
}

void DoBlendV(uint32_t* first, uint32_t* last, bool descending, bool split, int stride)
{
    if (last > first && stride > 0)
        Ramp(first, int((last - first + stride - 1) / stride), stride, descending, split, kFullStrength);
}

} // namespace Quib
