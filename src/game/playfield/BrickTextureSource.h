#pragma once
// Where bricks find the textures their images are cut from. The game
// application makes them when its resources have loaded (one copy per cel of
// the brick image, or of its colour-blind form, and the glow image), installs
// itself here, and installs null before it frees them. Without a source, or
// without a texture for a variant, bricks build no image for it.

namespace Quib {

class Image;

class BrickTextureSource {
public:
    // Variants 0..3 blue, orange, purple, green; 4..7 the same lit; 8 the glow.
    static constexpr int kTextureCount = 9;

    virtual ~BrickTextureSource() = default;
    // The texture of a variant, owned by the source; null when there is none.
    virtual Image* GetBrickTexture(int variant) = 0;
};

// The installed source, or null.
BrickTextureSource* GetBrickTextureSource();
void SetBrickTextureSource(BrickTextureSource* source);

} // namespace Quib
