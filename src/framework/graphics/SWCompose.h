#pragma once
// How one source pixel lands on one destination pixel in the blits that copy
// or resample another image: source-over or additive, plain or tinted. Each
// member keeps its own rounding, which is part of the drawn output, so a
// straight, mirrored or scaled blit of the same pixel gives the same word.
// Members are small value types called as member(destination, source).
#include <cstdint>

#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/SWBlend.h"

namespace Quib::SWCompose {

using SWBlend::G;
using SWBlend::RB;

// Source-over, untinted, the source's alpha as the weight.
struct OverPairSplit {
    void operator()(uint32_t& d, uint32_t s) const {
        uint32_t alpha = s >> 24;
        if (alpha != 0)
            d = SWBlend::BlendPairSplit(d, s, alpha);
    }
};

struct OverChannelSplit {
    void operator()(uint32_t& d, uint32_t s) const {
        uint32_t alpha = s >> 24;
        if (alpha != 0)
            d = SWBlend::BlendChannelSplit(d, s, alpha);
    }
};

// Source-over tinted by a grey: red and blue still blended as a pair.
struct OverTintGrey {
    uint32_t mTint;
    uint32_t mTintAlpha;

    void operator()(uint32_t& d, uint32_t s) const {
        uint32_t weight = ((s >> 24) * mTintAlpha) / 255;
        if (weight == 0)
            return;
        uint32_t newA;
        uint32_t f = SWBlend::SourceShare(d >> 24, weight, newA);
        uint32_t rb = ((((d & RB) * (256 - f)) >> 8) + (((((s & RB) * mTint) >> 8) & RB) * f >> 8)) & RB;
        uint32_t g = ((((d & G) * (256 - f)) >> 8) + ((f * mTint * (s & G)) >> 16)) & G;
        d = newA << 24 | rb | g;
    }
};

// Source-over tinted by any other colour, channel by channel.
struct OverTintColor {
    uint32_t mRed;
    uint32_t mGreen;
    uint32_t mBlue;
    uint32_t mTintAlpha;

    void operator()(uint32_t& d, uint32_t s) const {
        uint32_t weight = ((s >> 24) * mTintAlpha) / 255;
        if (weight == 0)
            return;
        uint32_t newA;
        uint32_t f = SWBlend::SourceShare(d >> 24, weight, newA);
        uint32_t b = ((((d & 0xFF) * (256 - f)) >> 8) + (((s & 0xFF) * f * mBlue) >> 16)) & 0xFF;
        uint32_t g = ((((d & G) * (256 - f)) >> 8) + (((s & G) * f * mGreen) >> 16)) & G;
        uint32_t red = ((((d & 0xFF0000) * (256 - f)) >> 8) + ((((f * (s & 0xFF0000)) >> 8) * mRed) >> 8)) & 0xFF0000;
        d = newA << 24 | red | g | b;
    }
};

// Additive members: the amounts for each channel are added to the
// destination's, saturating at 255; the destination alpha stays.
inline uint32_t AddSaturated(const uint8_t* sat, uint32_t d, uint32_t red, uint32_t green, uint32_t blue) {
    return (d & 0xFF000000) | SWBlend::Saturate(sat, ((d >> 16) & 0xFF) + red) << 16 |
           SWBlend::Saturate(sat, ((d >> 8) & 0xFF) + green) << 8 | SWBlend::Saturate(sat, (d & 0xFF) + blue);
}

// The whole colour, the source's alpha not consulted.
struct AddPlain {
    const uint8_t* mSat;
    void operator()(uint32_t& d, uint32_t s) const {
        d = AddSaturated(mSat, d, (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF);
    }
};

// A transparent source pixel adds nothing: it is passed by, which saves
// the lookups over the clear parts of glows and halos.
struct AddByAlpha {
    const uint8_t* mSat;
    void operator()(uint32_t& d, uint32_t s) const {
        uint32_t alpha = s >> 24;
        if (alpha == 0)
            return;
        d = AddSaturated(mSat, d, (((s >> 16) & 0xFF) * alpha) >> 8, (((s >> 8) & 0xFF) * alpha) >> 8,
                         ((s & 0xFF) * alpha) >> 8);
    }
};

// Tinted: each channel scaled by the tint's alpha times its own channel.
struct AddTinted {
    const uint8_t* mSat;
    uint32_t mRed;
    uint32_t mGreen;
    uint32_t mBlue;
    void operator()(uint32_t& d, uint32_t s) const {
        d = AddSaturated(mSat, d, (((s >> 16) & 0xFF) * mRed) >> 8, (((s >> 8) & 0xFF) * mGreen) >> 8,
                         ((s & 0xFF) * mBlue) >> 8);
    }
};

struct AddTintedByAlpha {
    const uint8_t* mSat;
    uint32_t mRed;
    uint32_t mGreen;
    uint32_t mBlue;
    void operator()(uint32_t& d, uint32_t s) const {
        uint32_t alpha = s >> 24;
        if (alpha == 0)
            return;
        d = AddSaturated(mSat, d, (((s >> 16) & 0xFF) * mRed * alpha) >> 16,
                         (((s >> 8) & 0xFF) * mGreen * alpha) >> 16, ((((s & 0xFF) * mBlue) >> 8) * alpha) >> 8);
    }
};

// Runs body(member) with the member for the colour and draw mode: draw mode
// 0 is source-over (untinted for white), 1 additive, weighing the source by
// its alpha when byAlpha is set; any other draw mode runs nothing and
// answers false.
template <class Untinted, class Body>
bool WithMember(const Color& color, int drawMode, bool byAlpha, const uint8_t* sat, Untinted untinted, Body body) {
    bool white = color == Color::White;
    if (drawMode == DRAW_NORMAL) {
        if (white)
            body(untinted);
        else if (color.mRed == color.mGreen && color.mGreen == color.mBlue)
            body(OverTintGrey{uint32_t(color.mRed), SWBlend::WeightAlpha(color)});
        else
            body(OverTintColor{uint32_t(color.mRed), uint32_t(color.mGreen), uint32_t(color.mBlue),
                               SWBlend::WeightAlpha(color)});
        return true;
    }
    if (drawMode != DRAW_ADDITIVE)
        return false;
    if (white) {
        if (byAlpha)
            body(AddByAlpha{sat});
        else
            body(AddPlain{sat});
        return true;
    }
    uint32_t tintAlpha = uint32_t(color.mAlpha);
    uint32_t red = tintAlpha * uint32_t(color.mRed) / 255;
    uint32_t green = tintAlpha * uint32_t(color.mGreen) / 255;
    uint32_t blue = tintAlpha * uint32_t(color.mBlue) / 255;
    if (byAlpha)
        body(AddTintedByAlpha{sat, red, green, blue});
    else
        body(AddTinted{sat, red, green, blue});
    return true;
}

} // namespace Quib::SWCompose
