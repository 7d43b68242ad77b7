/*
 * Compares two read-back frames channel by channel within fixed tolerances, and writes a frame as
 * a PNG only when the artefacts folder variable is set. Alpha is ignored by the comparison and
 * forced opaque in the saved picture.
 */
#include "FrameCompare.h"

#include "framework/graphics/ImageLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace FrameCompare {

namespace {

// Absolute difference of the byte at shift: 16 is red, 8 green and 0 blue in 0xAARRGGBB.
int ChannelDifference(uint32_t a, uint32_t b, int shift) {
    return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
}

} // namespace

void ExpectAlike(const Frame& a, const Frame& b) {
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    // An empty frame would divide by zero below.
    ASSERT_FALSE(a.pixels.empty());
    double total = 0;
    size_t farOff = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        int worst = 0;
        for (int shift : {16, 8, 0}) {
            int d = ChannelDifference(a.pixels[i], b.pixels[i], shift);
            total += d;
            worst = std::max(worst, d);
        }
        // A pixel counts as far off when any one channel differs by more than 48.
        if (worst > 48)
            ++farOff;
    }
    // The frames pass when the mean channel difference is under 1.5 and under 0.5% of pixels are
    // far off, which is fewer than 2400 pixels of an 800x600 frame.
    double mean = total / (3.0 * double(a.pixels.size()));
    double farShare = double(farOff) / double(a.pixels.size());
    EXPECT_LT(mean, 1.5) << "mean channel difference";
    EXPECT_LT(farShare, 0.005) << farOff << " pixels differ by more than 48";
}

void Save(const Frame& frame, const std::string& name) {
    const char* folder = std::getenv("BRAMBLEWICK_ARTEFACTS");
    if (!folder || frame.pixels.empty())
        return;
    std::filesystem::create_directories(folder);
    Quib::ImageLib::Image image;
    image.mWidth = frame.width;
    image.mHeight = frame.height;
    image.mBits.reset(new uint32_t[frame.pixels.size()]);
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        image.mBits[i] = frame.pixels[i] | 0xFF000000;
    EXPECT_TRUE(Quib::ImageLib::WritePNGImage(std::string(folder) + "/" + name + ".png", &image, 0));
}

} // namespace FrameCompare
