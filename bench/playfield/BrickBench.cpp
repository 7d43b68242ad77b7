// Cost of generating every image of 100 bricks of mixed shapes and sizes:
// the nine variants of each (four colours, lit and unlit, and the glow),
// as a level full of bricks needs them over a game.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/SWRaster.h"
#include "game/playfield/Brick.h"
#include "game/playfield/BrickTextureSource.h"
#include "game/res/Res.h"

namespace {

// An image whose every pixel is opaque and whose low 24 bits come from a hash of the seed and the
// pixel index, so textures made with different seeds differ.
std::unique_ptr<Quib::MemoryImage> Texture(int width, int height, int celRows, uint32_t seed)
{
    auto image = std::make_unique<Quib::MemoryImage>();
    image->Create(width, height);
    image->mCelRows = celRows;
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i)
        bits[i] = 0xFF000000 | (seed * 2654435761u + uint32_t(i) * 40503u) >> 8;
    image->BitsChanged();
    return image;
}

// Hands out one generated texture per variant; the variant passed must lie in 0 to kTextureCount -
// 1, as the array is indexed directly.
class Textures : public Quib::BrickTextureSource {
public:
    Textures()
    {
        for (int v = 0; v < kTextureCount; ++v)
            mTextures[v] = Texture(64, 32, 1, uint32_t(v));
    }
    Quib::Image* GetBrickTexture(int variant) override { return mTextures[variant].get(); }

    std::unique_ptr<Quib::MemoryImage> mTextures[kTextureCount];
};

std::vector<Quib::SmartPtr<Quib::Brick>> MixedBricks()
{
    std::vector<Quib::SmartPtr<Quib::Brick>> bricks;
    // Turned off only while the bricks are built, and set back to true before returning.
    Quib::Brick::mGenImageOnLoad = false;
    for (int i = 0; i < 100; ++i) {
        Quib::SmartPtr<Quib::Brick> brick = new Quib::Brick();
        // The differing moduli mix shapes and sizes: brick 5 gets type 5, radius 65, angle 25,
        // thickness 17, rotation 185 and subdivision 2.
        brick->mBrickType = i % 6;
        brick->mBrickRadius = float(30 + (i * 7) % 120);
        brick->mBrickAngle = float(10 + (i * 13) % 50);
        brick->mBrickThickness = float(12 + i % 15);
        brick->mBrickRotation = float((i * 37) % 360);
        brick->mBrickSubdiv = 1 + i % 4;
        brick->SetIsPeg(true);
        brick->InitFromParams();
        bricks.push_back(brick);
    }
    Quib::Brick::mGenImageOnLoad = true;
    return bricks;
}

void BM_AllImagesOf100Bricks(benchmark::State& state)
{
    Quib::SWTri_AddAllDrawTriFuncs();
    Textures textures;
    std::unique_ptr<Quib::MemoryImage> brickImage = Texture(64, 256, 8, 99);
    Quib::IMAGE_BRICK = brickImage.get();
    Quib::SetBrickTextureSource(&textures);
    {
        // The bricks live in this inner scope so they are released before the texture source and
        // brick image are cleared below.
        std::vector<Quib::SmartPtr<Quib::Brick>> bricks = MixedBricks();
        for (auto _ : state) {
            for (auto& brick : bricks) {
                // Deleting first makes each iteration create every variant on a brick without
                // images.
                brick->DeleteImage();
                for (int variant = 0; variant <= Quib::Brick::kGlowVariant; ++variant)
                    brick->CreateImage(variant);
            }
        }
        // Counts bricks, 100 per iteration.
        state.SetItemsProcessed(state.iterations() * 100);
    }
    Quib::SetBrickTextureSource(nullptr);
    Quib::IMAGE_BRICK = nullptr;
}
BENCHMARK(BM_AllImagesOf100Bricks)->Unit(benchmark::kMillisecond);

} // namespace
