// The level's title, which swoops into the play field when a level starts
// and flies off once the rules' intro is over, and the two dialogs the board
// opens over itself before play: the stage dialog and the character choice.
#include "core/Common.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The title's way in and way out: x and y give its offset (times 1000 and
// 120), scale its size, alpha its opacity, and trail whether it shows at all.
constexpr const char* kIntroScaleCurve = "b+0,1,0.01,0.7,#*(Z#~###         ~~P##";
constexpr const char* kIntroXCurve = "b+0,0,0.01,0.7,P###         ~PP[Q";
constexpr const char* kIntroYCurve = "b+-0.1,0.1,0.01,0.7,P###         ~PP[Q";
constexpr const char* kIntroTrailCurve = "b+0,1,0.01,0.7,#*(Z#~###         ~~P##";
constexpr const char* kIntroAlphaCurve = "b+0,1,0.01,0.7,####         ~~###";
constexpr const char* kOutroScaleCurve = "b+0,1,0.01,0.9,~###         ~~P##";
constexpr const char* kOutroXCurve = "b+0,1,0.01,0.9,####         ~#P##";
constexpr const char* kOutroYCurve = "b+0,1,0.01,0.9,####         ~#P##";
constexpr const char* kOutroTrailCurve = "b+0,1,0.01,0.9,~###         ~~P##";
constexpr const char* kOutroAlphaCurve = "b+0,1,0.01,0.9,~###         ~####";

constexpr double kTitleXRange = 1000;
constexpr double kTitleYRange = 120;
constexpr double kUnscaledMin = 0.999;
constexpr double kUnscaledMax = 1.001;
constexpr int32_t kTitleRise = 140;
constexpr int32_t kOpaque = 255;

// The picture: the text with a margin of 10 at the sides, 6 more than the
// font's height, its baseline 16 above the bottom of that height.
constexpr int32_t kTitleMarginX = 10;
constexpr int32_t kTitleExtraHeight = 6;
constexpr int32_t kTitleBaselineLift = 16;

bool HasRun(CurvedVal& curve)
{
    return curve.GetInVal() >= curve.mInMax;
}

// A display image when there is a display, so that the renderer can keep
// the title as a texture; a memory image otherwise.
MemoryImage* NewTitleImage(BramblewickApp* app)
{
    if (app && app->mDDInterface)
        return new DDImage(app->mDDInterface);
    return new MemoryImage();
}

} // namespace

void Board::ResetRandIntroText()
{
    mIntroScaleCurve.SetCurve(kIntroScaleCurve);
    mIntroXCurve.SetCurve(kIntroXCurve);
    mIntroYCurve.SetCurve(kIntroYCurve);
    mIntroTrailCurve.SetCurve(kIntroTrailCurve);
    mIntroAlphaCurve.SetCurve(kIntroAlphaCurve);
    mOutroScaleCurve.SetCurve(kOutroScaleCurve);
    mOutroXCurve.SetCurve(kOutroXCurve);
    mOutroYCurve.SetCurve(kOutroYCurve);
    mOutroTrailCurve.SetCurve(kOutroTrailCurve);
    mOutroAlphaCurve.SetCurve(kOutroAlphaCurve);
}

// The trail gate alone hides the title only where the renderer draws and
// no dialog is open; the picture goes too, so that no screen keeps it.
void Board::FinishLevelTextAnim()
{
    for (CurvedVal* curve : {&mIntroXCurve, &mIntroYCurve, &mIntroScaleCurve, &mIntroTrailCurve})
        curve->SetInVal(curve->mInMax);
    mIntroTrailCurve.SetOutRange(0, 0);
    delete mIntroTextImage;
    mIntroTextImage = nullptr;
}

bool Board::IsInIntroInAnim()
{
    return mIntroXCurve.GetInVal() < mIntroXCurve.mInMax;
}

bool Board::GetIntroTitle(std::string& title)
{
    if (mGameMode == GAMEMODE_CHALLENGE) {
        title = mTrophy ? mTrophy->mTitle : std::string();
        return true;
    }
    StageMgr* stages = mApp ? mApp->mStageMgr : nullptr;
    if (!stages)
        return false;
    LevelInfo* level = nullptr;
    if (mGameMode == GAMEMODE_ADVENTURE) {
        const StageInfo* stage = stages->GetStageInfo(mApp->mAdventureStage);
        level = stage ? stage->GetLevelInfo(mApp->mAdventureLevel) : nullptr;
    } else {
        level = stages->GetLevelInfoByName(GetFileName(mLevelPath, true));
    }
    if (!level)
        return false;
    title = level->mDisplayName;
    return true;
}

void Board::InitLevelIntroTextImages()
{
    delete mIntroTextImage;
    mIntroTextImage = nullptr;
    Font* font = FONT_LEVEL_TITLE;
    std::string title;
    if (!font || !GetIntroTitle(title))
        return;
    MemoryImage* image = NewTitleImage(mApp);
    image->SetImageMode(true, true);
    image->Create(font->StringWidth(title) + 2 * kTitleMarginX, font->GetHeight() + kTitleExtraHeight);
    Graphics g(image);
    g.SetFont(font);
    g.SetColor(Color::White);
    g.DrawString(title, kTitleMarginX, font->GetHeight() - kTitleBaselineLift);
    mIntroTextImage = image;
}

void Board::drawIntroAnim(Graphics* screen, Graphics& field)
{
    if (!mIntroTextImage)
        return;
    if (HasRun(mOutroXCurve)) {
        delete mIntroTextImage;
        mIntroTextImage = nullptr;
        return;
    }
    const bool leaving = mIntroOut && mLogicMgr->mIntroDelay == 0;
    CurvedVal& xCurve = leaving ? mOutroXCurve : mIntroXCurve;
    CurvedVal& yCurve = leaving ? mOutroYCurve : mIntroYCurve;
    CurvedVal& scaleCurve = leaving ? mOutroScaleCurve : mIntroScaleCurve;
    CurvedVal& trailCurve = leaving ? mOutroTrailCurve : mIntroTrailCurve;
    CurvedVal& alphaCurve = leaving ? mOutroAlphaCurve : mIntroAlphaCurve;

    // Over an open dialog the title always shows.
    const int32_t copies = screen->mIs3D && !IsDialogOpen() ? int32_t(trailCurve.GetOutVal()) : 1;
    const int32_t x = int32_t(xCurve.GetOutVal() * kTitleXRange);
    const int32_t y = int32_t(yCurve.GetOutVal() * kTitleYRange);
    const double scale = scaleCurve.GetOutVal();
    if (copies > 0 && scale != 0) {
        const double alpha = alphaCurve.GetOutVal() * double(mIntroAlpha);
        if (alpha < 1) {
            field.SetColorizeImages(true);
            field.SetColor(Color(255, 255, 255, int32_t(alpha * kOpaque)));
        }
        const int32_t w = mIntroTextImage->GetWidth();
        const int32_t h = mIntroTextImage->GetHeight();
        const int32_t top = mPlayRect.mHeight / 2 - kTitleRise + y;
        if (scale < kUnscaledMin || scale > kUnscaledMax) {
            const int32_t scaledWidth = int32_t(w * scale);
            const int32_t scaledHeight = int32_t(h * scale);
            field.DrawImage(mIntroTextImage, mPlayRect.mWidth / 2 + x - scaledWidth / 2, top + scaledHeight / 2,
                            scaledWidth, scaledHeight);
        } else {
            field.DrawImage(mIntroTextImage, mPlayRect.mWidth / 2 + x - w / 2, top + h / 2);
        }
        field.SetColorizeImages(false);
        field.SetColor(Color::White);
    }
    if (mIntroOut && HasRun(xCurve)) {
        delete mIntroTextImage;
        mIntroTextImage = nullptr;
    }
}

LevelInfo* Board::GetDueStageDialogLevel()
{
    LevelInfo* level = mApp ? mApp->GetCurLevelInfo() : nullptr;
    if (!level || level->mDialogText.empty())
        return nullptr;
    // An ordinary level tells its story on its first start only.
    if (!level->mIsLevelPack && mLevelStarts > 1)
        return nullptr;
    return level;
}

bool Board::DoStageDialog(bool slideIn)
{
    LevelInfo* level = GetDueStageDialogLevel();
    return level && OpenStageDialog(*level, slideIn);
}

} // namespace Quib
