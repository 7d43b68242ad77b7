// The level's small picture for the level screens: the play field without
// launcher, balls or interface, every peg in the plain colour, drawn in
// software and written once per level.
#include <algorithm>
#include <memory>
#include <numbers>
#include <vector>

#include "core/Common.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LevelThumbnail.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/playfield/PegInfo.h"

namespace Quib {

namespace {

// The picture leaves out the field's outer margin.
constexpr int kMarginX = 20;
constexpr int kMarginTop = 15;
constexpr int kMarginHeight = 20;
constexpr int kLargeBackground = 400;
constexpr uint32_t kOpaque = 0xFF000000;

bool IsLargeImage(const PhysObj& obj)
{
    return obj.mImage && obj.mImage->GetWidth() > kLargeBackground && obj.mImage->GetHeight() > kLargeBackground;
}

bool IsShown(const PhysObj& obj)
{
    return obj.mVisible || obj.mPegInfo;
}

// A peg draws in the plain colour, whatever its role.
void DrawPlain(PhysObj& obj, Graphics& g)
{
    if (!obj.mPegInfo) {
        obj.Draw(&g);
        return;
    }
    const int32_t type = obj.mPegInfo->mType;
    obj.mPegInfo->mType = PEG_NORMAL;
    obj.Draw(&g);
    obj.mPegInfo->mType = type;
}

// Software drawing for the length of the picture.
class SoftwareDrawingScope {
public:
    explicit SoftwareDrawingScope(DDInterface* display) : mDisplay(display)
    {
        if (mDisplay) {
            mWas3D = mDisplay->mIs3D;
            mDisplay->mIs3D = false;
        }
    }
    ~SoftwareDrawingScope()
    {
        if (mDisplay)
            mDisplay->mIs3D = mWas3D;
    }
    SoftwareDrawingScope(const SoftwareDrawingScope&) = delete;
    SoftwareDrawingScope& operator=(const SoftwareDrawingScope&) = delete;

private:
    DDInterface* mDisplay;
    bool mWas3D = false;
};

// The launcher's angle for the length of the picture.
class GunAngleScope {
public:
    GunAngleScope(Gun& gun, float angle) : mGun(gun), mSaved(gun.mAngle) { mGun.SetAngle(angle, true); }
    ~GunAngleScope() { mGun.SetAngle(mSaved, true); }
    GunAngleScope(const GunAngleScope&) = delete;
    GunAngleScope& operator=(const GunAngleScope&) = delete;

private:
    Gun& mGun;
    float mSaved;
};

} // namespace

void Board::MakeThumbnail()
{
    const std::string name = GetLevelName();
    LevelInfo* current = mApp ? mApp->GetCurLevelInfo() : nullptr;
    if (name.empty() || !current)
        return;
    // The level's own entry says where its picture belongs; the current
    // level may be another one (a challenge's random level).
    const LevelInfo* entry = mApp->mStageMgr->GetLevelInfoByName(name);
    const bool levelPack = entry ? entry->mIsLevelPack : current->mIsLevelPack;
    if (!LevelThumbnail::FindPicture(name, levelPack).empty())
        return;

    const std::vector<uint32_t> pixels = DrawThumbnail();
    ImageLib::Image file;
    file.mWidth = LevelThumbnail::kWidth;
    file.mHeight = LevelThumbnail::kHeight;
    file.mBits = std::make_unique<uint32_t[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), file.mBits.get());

    // A picture that cannot be written is tried again at the next set-up.
    const std::string path = LevelThumbnail::GetGeneratedPath(name, levelPack);
    MkDir(GetFileDir(path));
    ImageLib::WritePNGImage(path, &file, 0);
}

std::vector<uint32_t> Board::DrawThumbnail()
{
    const GunAngleScope straightDown(*mGun, -std::numbers::pi_v<float> / 2);
    const SoftwareDrawingScope software(mApp ? mApp->mDDInterface : nullptr);

    MemoryImage field;
    field.Create(mPlayRect.mWidth - 2 * kMarginX, mPlayRect.mHeight - kMarginHeight);
    Graphics g(&field);
    g.SetColor(Color::Black);
    g.FillRect(0, 0, field.GetWidth(), field.GetHeight());
    g.Translate(-kMarginX, -kMarginTop);
    for (const SmartPtr<PhysObj>& obj : mObjects)
        if (obj->mBackground && (!obj->mBaseObj || IsLargeImage(*obj)))
            obj->Draw(&g);
    for (const SmartPtr<PhysObj>& obj : mObjects)
        if (IsShown(*obj) && !obj->mBackground && !obj->mBaseObj)
            obj->DrawShadow(&g);
    for (const SmartPtr<PhysObj>& obj : mObjects)
        if (IsShown(*obj) && !obj->mBackground && !obj->mForeground && !obj->mBaseObj)
            DrawPlain(*obj, g);
    for (const SmartPtr<PhysObj>& obj : mObjects) {
        if (obj->mVisible && obj->mForeground && !obj->mBaseObj)
            obj->Draw(&g);
        if (!obj->mBackground && !obj->mBaseObj)
            obj->DrawLight(&g);
    }

    MemoryImage picture;
    picture.Create(LevelThumbnail::kWidth, LevelThumbnail::kHeight);
    Graphics small(&picture);
    small.SetFastStretch(false);
    small.DrawImage(&field, 0, 0, picture.GetWidth(), picture.GetHeight());
    const uint32_t* bits = picture.GetBits();
    std::vector<uint32_t> pixels(bits, bits + size_t(picture.GetWidth()) * size_t(picture.GetHeight()));
    for (uint32_t& pixel : pixels)
        pixel |= kOpaque;
    return pixels;
}

} // namespace Quib
