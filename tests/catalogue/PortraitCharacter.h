#pragma once
// A small character made in the test for the portrait: frames 120 pixels
// square in one strip, each its own shade, centred on the portrait window
// (and larger than it, so clipping shows); a cut-out 40 x 20 of skin with
// two 14 x 14 eye holes, which is also the pupils' socket; 4 x 4 pupils.
// Every picture is one solid colour from the probe palette.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/CharacterInfo.h"
#include "support/ProbeImages.h"

namespace PortraitTest {

constexpr int kFrameSize = 120;
constexpr float kCharacterX = 400;
constexpr float kCharacterY = 68;
// The frame's top-left corner on the screen.
constexpr float kOriginX = kCharacterX - kFrameSize / 2;
constexpr float kOriginY = kCharacterY - kFrameSize / 2;
// Eye centres in frame coordinates.
constexpr float kEye1X = 50;
constexpr float kEye2X = 70;
constexpr float kEyeY = 60;
// The cut-out, its place in the frame and its eye holes (cut-out coordinates).
constexpr int kCutWidth = 40;
constexpr int kCutHeight = 20;
constexpr int kCutX = 40;
constexpr int kCutY = 50;
constexpr int kHoleSize = 14;
constexpr int kHole1X = 3;
constexpr int kHole2X = 23;
constexpr int kHoleY = 3;
constexpr int kPupilSize = 4;

inline uint32_t FrameColor(int frame)
{
    return TestSupport::ProbeColor(10 + frame);
}
inline uint32_t SkinColor()
{
    return TestSupport::ProbeColor(2);
}
inline uint32_t PupilColor()
{
    return TestSupport::ProbeColor(3);
}

class SmallCharacter {
public:
    explicit SmallCharacter(int frames)
    {
        std::vector<uint32_t> strip(size_t(kFrameSize * kFrameSize * frames));
        for (size_t i = 0; i < strip.size(); ++i)
            strip[i] = FrameColor(int(i / size_t(kFrameSize * kFrameSize)));
        mStrip = std::make_unique<Quib::MemoryImage>();
        mStrip->SetBits(strip.data(), kFrameSize, kFrameSize * frames);

        std::vector<uint32_t> cut(size_t(kCutWidth * kCutHeight), SkinColor());
        for (int y = kHoleY; y < kHoleY + kHoleSize; ++y)
            for (int x = 0; x < kHoleSize; ++x) {
                cut[size_t(y * kCutWidth + kHole1X + x)] = 0;
                cut[size_t(y * kCutWidth + kHole2X + x)] = 0;
            }
        mCut = std::make_unique<Quib::MemoryImage>();
        mCut->SetBits(cut.data(), kCutWidth, kCutHeight);
        mPupil = TestSupport::SolidImage(kPupilSize, kPupilSize, PupilColor());

        mInfo.mName = "Small";
        mInfo.mPos = Quib::QuibVector2(kCharacterX, kCharacterY);
        mInfo.mEyeImage1 = mPupil.get();
        mInfo.mEyeImage2 = mPupil.get();
        for (int i = 0; i < frames; ++i) {
            Quib::CharacterImage frame;
            frame.mImage = mStrip.get();
            frame.mCutImage = mCut.get();
            frame.mSocketImage = mCut.get();
            frame.mSrcRect = Quib::TRect<int>(0, i * kFrameSize, kFrameSize, kFrameSize);
            frame.mCutRect = Quib::TRect<int>(0, 0, kCutWidth, kCutHeight);
            frame.mSocketRect = frame.mCutRect;
            frame.mCutOffset = Quib::TPoint<int32_t>(kCutX, kCutY);
            frame.mSocketOffset = frame.mCutOffset;
            frame.mEye1 = Quib::QuibVector2(kEye1X, kEyeY);
            frame.mEye2 = Quib::QuibVector2(kEye2X, kEyeY);
            mInfo.mImages.push_back(frame);
        }
    }

    Quib::CharacterInfo mInfo;
    std::unique_ptr<Quib::MemoryImage> mStrip;
    std::unique_ptr<Quib::MemoryImage> mCut;
    std::unique_ptr<Quib::MemoryImage> mPupil;
};

} // namespace PortraitTest
