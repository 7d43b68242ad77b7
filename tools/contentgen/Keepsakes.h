#pragma once
// The masters' keepsakes in the lounge behind the main menu: one to three
// pictures per stage, each with its place, a hover box and tip, and the
// curves that make some of them flicker, sway or bob.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Content {

struct Keepsake {
    std::string mImage; // under the data folder, without extension
    int mLayer = 0;
    double mEmitRate = 1;
    int mX = 0;
    int mY = 0;
    int mWidth = 0; // of the picture; the hover box covers it
    int mHeight = 0;
    std::string mTip;
    std::string mAlphaCurve;
    std::string mXCurve;
    std::string mYCurve;
    void (*mDraw)(cairo_t* cr, double w, double h) = nullptr;
};

// The keepsakes of an adventure stage (0-based).
std::vector<Keepsake> StageKeepsakes(int stage);
// The keepsake a level pack leaves in the lounge, its picture under prefix.
Keepsake PackKeepsake(const std::string& prefix);
// The picture as the game's 0xAARRGGBB pixels.
std::vector<uint32_t> DrawKeepsake(const Keepsake& keepsake);
// The line of the stage file: every value, curves only when one is set.
std::string DecalLine(const Keepsake& keepsake);

} // namespace Content
