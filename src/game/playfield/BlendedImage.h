#pragma once
// A small image (a peg, a ball, a shadow, a generated brick) drawn at
// quarter-pixel positions without resampling every frame: it keeps up to
// sixteen copies of its source, each shifted by one quarter-pixel phase pair,
// made on first use and then drawn at whole pixels.
#include <memory>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

namespace Quib {

class Graphics;

class BlendedImage {
public:
    static constexpr int kPhases = 4;

    BlendedImage() = default;
    BlendedImage(const BlendedImage&) = delete;
    BlendedImage& operator=(const BlendedImage&) = delete;
    virtual ~BlendedImage() = default;

    // The whole image, or one rectangle of it (a cel of a strip), becomes the
    // source; copies of an earlier source go.
    void Create(MemoryImage* image);
    void Create(MemoryImage* image, const TRect<int>& rect);
    // Drops the copies; source and rectangle stay.
    void DeleteImages();
    // Draws the copy of the position's quarter-pixel phase at the whole
    // pixel below it, making the copy first when it is missing.
    void Draw(Graphics* g, float x, float y);
    // Copy [px][py]: the source shifted by ((px + 1) / 4 - 1, (py + 1) / 4 - 1).
    void CreateImage(int px, int py);

    MemoryImage* mSource = nullptr; // not owned
    TRect<int> mSrcRect;
    std::unique_ptr<MemoryImage> mImages[kPhases][kPhases];
};

} // namespace Quib
