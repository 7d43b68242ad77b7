#pragma once
// Where fever stars drawn without 3-D find their pictures: the application
// keeps each of the four star images stretched smoothly to 20, 30 and 40
// pixels once its resources have loaded, installs itself here, and installs
// null before it frees them. Without a source, or without a picture, such a
// star draws nothing.

namespace Quib {

class Image;

class FeverStarSource {
public:
    static constexpr int kStarCount = 4; // the glow star, then red, green, blue
    static constexpr int kSizeCount = 3; // 20, 30 and 40 pixels
    static constexpr int kImageCount = kStarCount * kSizeCount;

    virtual ~FeverStarSource() = default;
    // The picture at index star × 3 + size class, owned by the source; null
    // when there is none.
    virtual Image* GetFeverStarImage(int index) = 0;
};

// The installed source, or null.
FeverStarSource* GetFeverStarSource();
void SetFeverStarSource(FeverStarSource* source);

} // namespace Quib
