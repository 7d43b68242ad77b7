// Drawing of the characters beside the play field.
#include "game/catalogue/CharacterMgr.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int32_t kShooterWidth = 82;
constexpr int32_t kShooterHeight = 192;
constexpr int32_t kShooterRows = 3;
constexpr int32_t kShooterRowHeight = kShooterHeight / kShooterRows;
constexpr int32_t kSeamsY = 1;
constexpr int32_t kBarrelX = 10;
constexpr int32_t kBarrelY = 3;

} // namespace

void CharacterMgr::CreateShooterImage(int cel)
{
    if (mShooterImage) {
        mShooterImage->Clear();
    } else {
        mShooterImage = std::make_unique<MemoryImage>();
        mShooterImage->Create(kShooterWidth, kShooterHeight);
    }
    mShooterImage->SetImageMode(true, true);
    mShooterImage->mCelColumns = 1;
    mShooterImage->mCelRows = kShooterRows;
    // One row per look of the launcher: resting, firing and just fired.
    Graphics g(mShooterImage.get());
    for (int row = 0; row < kShooterRows; ++row) {
        const int top = row * kShooterRowHeight;
        if (IMAGE_IP_SEAMS)
            g.DrawImageCel(IMAGE_IP_SEAMS, 0, top + kSeamsY, cel);
        if (IMAGE_IP_SHOOTER)
            g.DrawImageCel(IMAGE_IP_SHOOTER, kBarrelX, top + kBarrelY, row);
    }
    mShooterImage->BitsChanged();
}

} // namespace Quib
