#pragma once
// A fixture for brick tests: stand-in brick textures (each variant's upper
// half one colour, its lower half another), a stand-in brick image of eight
// 16 x 16 cels, and two-cel colour-blind icons; all taken down afterwards.
#include <memory>

#include "PlayfieldTestSupport.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/SWRaster.h"
#include "game/playfield/Brick.h"
#include "game/playfield/BrickTextureSource.h"
#include "game/res/Res.h"

namespace PlayfieldTest {

constexpr uint32_t kIconColor = 0xFF00FF00;

// Opaque, distinct for every variant and half.
inline uint32_t TextureColor(int variant, bool lowerHalf)
{
    return 0xFF000000 | uint32_t(variant * 20 + 10) << 16 | (lowerHalf ? 0xC0u : 0x40u);
}

inline std::unique_ptr<Quib::MemoryImage> SolidImage(int width, int height, int celRows, uint32_t upper,
                                                     uint32_t lower)
{
    auto image = std::make_unique<Quib::MemoryImage>();
    image->Create(width, height);
    image->mCelRows = celRows;
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[y * width + x] = y < height / 2 ? upper : lower;
    image->BitsChanged();
    return image;
}

class StandInTextures : public Quib::BrickTextureSource {
public:
    StandInTextures()
    {
        for (int v = 0; v < kTextureCount; ++v)
            mTextures[v] = SolidImage(16, 16, 1, TextureColor(v, false), TextureColor(v, true));
    }
    Quib::Image* GetBrickTexture(int variant) override
    {
        return variant >= 0 && variant < kTextureCount ? mTextures[variant].get() : nullptr;
    }

    std::unique_ptr<Quib::MemoryImage> mTextures[kTextureCount];
};

class BrickTest : public PlayfieldTest {
protected:
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        // The application registers the software rasterisers at start-up.
        Quib::SWTri_AddAllDrawTriFuncs();
        mBrickImage = SolidImage(16, 128, 8, 0xFFFFFFFF, 0xFFFFFFFF);
        mIcon = SolidImage(8, 16, 2, kIconColor, kIconColor);
        Quib::IMAGE_BRICK = mBrickImage.get();
        Quib::IMAGE_SCOREICON = mIcon.get();
        Quib::IMAGE_POWERUPICON = mIcon.get();
        Quib::SetBrickTextureSource(&mTextures);
    }
    void TearDown() override
    {
        Quib::SetBrickTextureSource(nullptr);
        Quib::IMAGE_BRICK = nullptr;
        Quib::IMAGE_SCOREICON = nullptr;
        Quib::IMAGE_POWERUPICON = nullptr;
        PlayfieldTest::TearDown();
    }

    // A peg brick of the given type and colour, outline built, no image yet.
    static Quib::SmartPtr<Quib::Brick> PegBrick(int type = 0, Quib::PegType color = Quib::PEG_NORMAL)
    {
        Quib::SmartPtr<Quib::Brick> brick = new Quib::Brick();
        brick->mBrickType = type;
        brick->SetIsPeg(true);
        brick->SetPegType(color);
        Quib::Brick::mGenImageOnLoad = false;
        brick->InitFromParams();
        Quib::Brick::mGenImageOnLoad = true;
        brick->SetPos(100, 100);
        return brick;
    }

    StandInTextures mTextures;
    std::unique_ptr<Quib::MemoryImage> mBrickImage;
    std::unique_ptr<Quib::MemoryImage> mIcon;
};

} // namespace PlayfieldTest
