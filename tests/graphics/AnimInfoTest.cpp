/*
 * Tests how AnimInfo builds its frame map and per-frame delays and turns a time into a cel, and
 * the Image helpers that lay cels out on a grid and draw outlines and scan lines through FillRect.
 * Compute must run before GetCel gives timed results; uncomputed or negative times fall back to
 * the first frame. RecordingImage logs each FillRect call as text, so the base-class drawing can
 * be compared call by call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GraphicsTestSupport.h"
#include "framework/graphics/AnimInfo.h"
#include "framework/graphics/Image.h"

using namespace Quib;
using GraphicsTest::RecordingImage;

namespace {

// Builds an AnimInfo the way these tests need it: type and delay first, then Compute with the cel
// count and the first- and last-frame delays.
AnimInfo Computed(int type, int frameDelay, int cels, int begin = 0, int end = 0) {
    AnimInfo info;
    info.mAnimType = type;
    info.mFrameDelay = frameDelay;
    info.Compute(cels, begin, end);
    return info;
}

} // namespace

TEST(AnimInfo, PingPongRunsBackWithoutRepeatingTheEnds) {
    // Four cels ping-pong through six frames of 10: time 45 is frame 4, which shows cel 2, and 95
    // wraps to 35, frame 3.
    AnimInfo four = Computed(ANIM_PINGPONG, 10, 4);
    EXPECT_EQ(four.mFrameMap, (std::vector<int>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(four.mNumCels, 6);
    EXPECT_EQ(four.mTotalAnimTime, 60);
    const int times[][2] = {{0, 0}, {35, 3}, {45, 2}, {55, 1}, {60, 0}, {95, 3}};
    for (const auto& t : times)
        EXPECT_EQ(four.GetCel(t[0]), t[1]) << "time " << t[0];

    // With two cels there is no inner frame to run back through, so the map stays {0, 1}.
    AnimInfo two = Computed(ANIM_PINGPONG, 1, 2);
    EXPECT_EQ(two.mFrameMap, (std::vector<int>{0, 1}));
    EXPECT_EQ(two.mTotalAnimTime, 2);
}

TEST(AnimInfo, BeginDelayReplacesTheFirstFrameDelay) {
    AnimInfo loop = Computed(ANIM_LOOP, 10, 4, 50);
    // 50 + 10 + 10 + 10 = 80.
    EXPECT_EQ(loop.mPerFrameDelay, (std::vector<int>{50, 10, 10, 10}));
    EXPECT_EQ(loop.mTotalAnimTime, 80);
    AnimInfo once = Computed(ANIM_ONCE, 10, 4, 50);
    // Columns are time, looped cel and once cel: cel 3 runs from 70 to 79, and at 80 the loop
    // wraps to cel 0 while once stays on cel 3.
    const int cases[][3] = {{49, 0, 0}, {50, 1, 1}, {79, 3, 3}, {80, 0, 3}, {1000, 0, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(loop.GetCel(c[0]), c[1]) << "loop at " << c[0];
        EXPECT_EQ(once.GetCel(c[0]), c[2]) << "once at " << c[0];
    }

    AnimInfo ends = Computed(ANIM_LOOP, 5, 3, 0, 20);
    // The end delay replaces the last frame's: 5 + 5 + 20 = 30.
    EXPECT_EQ(ends.mPerFrameDelay, (std::vector<int>{5, 5, 20}));
    EXPECT_EQ(ends.mTotalAnimTime, 30);
}

TEST(AnimInfo, OnceStaysOnTheLastMappedFrame) {
    AnimInfo info;
    info.mAnimType = ANIM_ONCE;
    info.mFrameMap = {4, 7, 2};
    // A map set beforehand is kept and sets the cel count to 3, not the 10 passed.
    info.Compute(10, 0, 0);
    EXPECT_EQ(info.mNumCels, 3);
    // Times 1 and 3 land on map entries 1 and 2, so each frame lasts one unit here, and later
    // times stay on the last entry.
    EXPECT_EQ(info.GetCel(1), 7);
    EXPECT_EQ(info.GetCel(3), 2);
    EXPECT_EQ(info.GetCel(300), 2);
}

TEST(AnimInfo, ZeroCountsBecomeOne) {
    AnimInfo info = Computed(ANIM_LOOP, 0, 0);
    EXPECT_EQ(info.mNumCels, 1);
    EXPECT_EQ(info.mFrameDelay, 1);
    // The cel count and the delay both become 1, giving a total time of 1, and any time maps to
    // cel 0.
    EXPECT_EQ(info.mTotalAnimTime, 1);
    EXPECT_EQ(info.GetCel(17), 0);
}

TEST(AnimInfo, UncomputedOrNegativeTimesShowTheFirstFrame) {
    AnimInfo fresh;
    fresh.mAnimType = ANIM_LOOP;
    fresh.mNumCels = 4;
    // Without Compute the first map entry is shown, or cel 0 when there is no map.
    EXPECT_EQ(fresh.GetCel(5), 0);
    fresh.mFrameMap = {3, 2, 1, 0};
    EXPECT_EQ(fresh.GetCel(5), 3);

    AnimInfo delays = Computed(ANIM_LOOP, 10, 4, 50);
    // Negative times give the first frame whether the delays vary or a map is used.
    EXPECT_EQ(delays.GetCel(-1), 0);
    EXPECT_EQ(delays.GetCel(-1000), 0);
    AnimInfo mapped = Computed(ANIM_PINGPONG, 10, 4);
    EXPECT_EQ(mapped.GetCel(-15), 0);
}

TEST(Image, CelRectsAndAnimationOfTheGrid) {
    RecordingImage image(128, 64);
    image.mCelColumns = 4;
    image.mCelRows = 2;
    EXPECT_EQ(image.GetCelWidth(), 32);
    // A 4 × 2 grid on a 128 × 64 image has 32 × 32 cels; cel 5 is column 1 of row 1, at (32, 32).
    EXPECT_EQ(image.GetCelRect(5), TRect<int>(32, 32, 32, 32));
    EXPECT_EQ(image.GetCelRect(3, 1), TRect<int>(96, 32, 32, 32));
    // With no AnimInfo the animated cel is 0.
    EXPECT_EQ(image.GetAnimCel(12), 0);

    image.mAnimInfo = std::make_unique<AnimInfo>(Computed(ANIM_LOOP, 2, 8));
    // A delay of 2 puts time 12 on frame 6.
    EXPECT_EQ(image.GetAnimCel(12), 6);

    RecordingImage copy(10, 10);
    // The grid and a separate copy of the AnimInfo come across; the size does not.
    copy.CopyAttributes(&image);
    EXPECT_EQ(copy.mCelColumns, 4);
    EXPECT_EQ(copy.mCelRows, 2);
    EXPECT_EQ(copy.mWidth, 10);
    ASSERT_NE(copy.mAnimInfo, nullptr);
    EXPECT_NE(copy.mAnimInfo.get(), image.mAnimInfo.get());
    EXPECT_EQ(copy.GetAnimCel(12), 6);

    RecordingImage plain(10, 10);
    // Copying from an image with no AnimInfo removes the copy's.
    copy.CopyAttributes(&plain);
    EXPECT_EQ(copy.mAnimInfo, nullptr);
}

TEST(Image, OutlineAndScanLinesAreBuiltOnFillRect) {
    RecordingImage image(40, 40);
    // The qualified call reaches Image's own DrawRect. A 5 × 3 rectangle is outlined over 6 × 4
    // pixels: rows of width 6 at y 10 and 13, then sides at x 10 and 15 covering rows 11 and 12.
    image.Image::DrawRect(TRect<int>(10, 10, 5, 3), Color(1, 2, 3), 1);
    EXPECT_EQ(image.mCalls, (std::vector<std::string>{
                                "FillRect 10,10,6,1 (1,2,3,255) 1",
                                "FillRect 10,13,6,1 (1,2,3,255) 1",
                                "FillRect 10,11,1,2 (1,2,3,255) 1",
                                "FillRect 15,11,1,2 (1,2,3,255) 1",
                            }));
    image.mCalls.clear();
    // Each Span is read as row, start column, length: {4, 2, 3} fills 3 pixels from (2, 4).
    const Span spans[] = {{4, 2, 3}, {5, 1, 6}};
    image.Image::FillScanLines(spans, 2, Color::White, 0);
    EXPECT_EQ(image.mCalls, (std::vector<std::string>{
                                "FillRect 2,4,3,1 (255,255,255,255) 0",
                                "FillRect 1,5,6,1 (255,255,255,255) 0",
                            }));
}
