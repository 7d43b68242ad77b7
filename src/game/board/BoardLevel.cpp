// Level loading and set-up: reading a level file with the shared base level
// and its background, preparing it for the game mode, restarting the board
// for a new or repeated level, and recolouring bricks for the colour-blind
// option.
#include <algorithm>

#include "core/Buffer.h"
#include "core/Common.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/Dialog.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/DebugMgr.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LevelFile.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/InterfaceMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/kit/ImageMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/Brick.h"
#include "game/playfield/Poly.h"
#include "orv/DataReaderException.h"

namespace Quib {

namespace {

constexpr const char* kBaseLevelPath = "levels/_base.dat";
constexpr const char* kLevelFolder = "levels/";
constexpr int32_t kCharacterDialogId = 1;
constexpr int32_t kFeverMusicId = 0;

// A background painted for the whole screen sits at the screen's middle
// less the frame; any other picture is centred on the screen.
constexpr int32_t kScreenBackgroundWidth = 646;
constexpr int32_t kScreenBackgroundHeight = 543;
constexpr float kScreenBackgroundX = 325;
constexpr float kScreenBackgroundY = 284;
constexpr float kScreenCenterX = 400;
constexpr float kScreenCenterY = 300;
// A background larger than this both ways is the level's backdrop.
constexpr int32_t kBackdropMinSize = 400;

// Challenge set-up when the challenge leaves a count open.
constexpr int32_t kDefaultGoalPegs = 25;
constexpr int32_t kOpenBallsSingle = 10;
constexpr int32_t kOpenBallsDuel = 6;

// Bricks make their images on first draw instead of while a file is read.
class DeferBrickImages {
public:
    // The guard saves the current flag and clears it for its own lifetime, and its destructor puts
    // the saved value back. Nested guards therefore restore in order: Reset holds one while
    // LoadLevel2 reaches LoadLevelBase, which takes another. The flag also comes back when
    // LevelFile::Read throws.
    DeferBrickImages() : mSaved(Brick::mGenImageOnLoad) { Brick::mGenImageOnLoad = false; }
    ~DeferBrickImages() { Brick::mGenImageOnLoad = mSaved; }
    // Copying is deleted so that only one guard can restore the saved value.
    DeferBrickImages(const DeferBrickImages&) = delete;
    DeferBrickImages& operator=(const DeferBrickImages&) = delete;

private:
    bool mSaved;
};

// An empty name is never a base level. A base level is loaded without the shared base file and
// without a background picture.
bool IsBaseLevelName(const std::string& name)
{
    return !name.empty() && name[0] == '_';
}

} // namespace

// The name comes from mLevelPath. It is therefore empty before any load succeeds, and again after
// a Clear empties the path. It is the key used in the profile's cleared and aced sets and in the
// high-score tables.
std::string Board::GetLevelName() const
{
    return GetFileName(mLevelPath, true);
}

// When the file cannot be read, or there is no app, the result is isBase. A missing shared base
// file still lets the level load without shared objects, while a missing level file fails without
// any dialog.
bool Board::LoadLevelBase(const std::string& path, ObjectList& list, bool isBase)
{
    Buffer buffer;
    if (!mApp || !mApp->ReadBufferFromFile(path, &buffer))
        return isBase;
    try {
        // Bricks created by the reader skip building their images while the buffer is parsed.
        const DeferBrickImages deferImages;
        LevelFile::Read(buffer.GetDataPtr(), buffer.GetDataLen(), list);
        return true;
    } catch (const DataReaderException& error) {
        std::string message = error.GetText();
        // Reader errors with no text fall back to a fixed message, chosen by whether the shared
        // base or the level itself failed.
        if (message.empty())
            message = isBase ? "Invalid _base Level" : "Invalid Save Game";
        // The board is cleared before the error dialog, so a partly read level is not left behind.
        Clear(true);
        mApp->DoDialogScroll(kLoadErrorDialogId, true, "Load Error", message, "Ok", BUTTON_MODE_FOOTER);
        return false;
    }
}

bool Board::LoadLevel2(const std::string& path)
{
    // The caller may pass mLevelPath, which clearing empties.
    const std::string levelPath = path;
    // The name is taken from the local copy, because Clear below may empty mLevelPath, which the
    // caller may have passed in.
    const std::string levelName = GetFileName(levelPath, true);
    // The previous level's objects go before any new ones are read.
    Clear(false);

    ObjectList level;
    ObjectList base;
    const bool isBase = IsBaseLevelName(levelName);
    // The level is read first. The shared base is read only for names that do not start with an
    // underscore. Because of short-circuiting, a level that fails to read never reads the base.
    // Either failure leaves an empty board and returns false.
    if (!LoadLevelBase(levelPath, level, false) || (!isBase && !LoadLevelBase(kBaseLevelPath, base, true))) {
        Clear(true);
        return false;
    }

    // Objects are added in this order: shared base objects, flagged as base, then the background,
    // then the level's own objects with the flag cleared. A base object that appears again in the
    // level list would end up unflagged.
    for (const SmartPtr<PhysObj>& obj : base) {
        obj->mBaseObj = true;
        AddObj(obj.Get());
    }
    if (!isBase)
        AddBackground(levelPath, levelName);
    for (const SmartPtr<PhysObj>& obj : level) {
        obj->mBaseObj = false;
        AddObj(obj.Get());
    }

    // The path is stored only after success, since both Clear calls above leave it empty.
    mLevelPath = levelPath;
    // The window title shows the file name only when no game mode is running, and is blanked
    // otherwise.
    SetAppTitle(mApp && mApp->mGameMode == GAMEMODE_NONE ? GetFileName(levelPath) : "");
    // SetupLevel runs after every object has been added, and the backdrop check runs last, after
    // the update backlog has been cleared.
    SetupLevel();
    if (mApp)
        mApp->ClearUpdateBacklog(false);
    CheckForBackground();
    return true;
}

// mPlayingLevelFile is set even when the load fails.
bool Board::LoadLevel(const std::string& path)
{
    const bool loaded = LoadLevel2(path);
    mPlayingLevelFile = true;
    return loaded;
}

// The picture is looked up first as the level folder plus the level name, or under the trophy's
// override name when one is set. Failing that, it is looked up beside the level file itself. No
// picture means no background object.
void Board::AddBackground(const std::string& path, const std::string& levelName)
{
    ImageMgr* images = mApp ? mApp->mImageMgr : nullptr;
    if (!images)
        return;
    std::string name = kLevelFolder + levelName;
    if (mTrophy && !mTrophy->mBackgroundOverride.empty())
        name = mTrophy->mBackgroundOverride;
    bool cached = false;
    // The cached out-value records whether the image came from the cache. It is kept in
    // mImageShared, and BakeFrameShadow checks it.
    MemoryImage* image = images->GetImage(name, &cached, true);
    const std::string besideFile = GetFileDir(path, true) + levelName;
    // The second lookup is made only when the name beside the file differs from the first name
    // tried.
    if (!image && besideFile != name) {
        name = besideFile;
        image = images->GetImage(name, &cached, true);
    }
    if (!image)
        return;

    Poly* background = new Poly();
    background->mImageName = name;
    background->mImage = image;
    background->mImageShared = cached;
    background->mCollidable = false;
    background->mBackground = true;
    background->mBaseObj = true;
    // The polygon covers the image's full size from its own origin before it is moved into place.
    background->InitFromRect(0, 0, float(image->GetWidth()), float(image->GetHeight()));
    if (image->GetWidth() == kScreenBackgroundWidth && image->GetHeight() == kScreenBackgroundHeight)
        background->SetPos(kScreenBackgroundX, kScreenBackgroundY);
    else
        background->SetPos(kScreenCenterX - float(mPlayRect.mX), kScreenCenterY - float(mPlayRect.mY));
    AddObj(background);
}

// The flag is recomputed from scratch on each call. Every background object wider and taller than
// 400 follows mShowBackdrop for both the flag and its visibility, and gets the frame shadow. For
// example, a 646x543 picture qualifies, but 400x600 does not, since the comparison is strictly
// greater on both sides.
void Board::CheckForBackground()
{
    mHasBackdrop = false;
    mInterfaceMgr->SyncCharacterFlair(true);
    for (const SmartPtr<PhysObj>& obj : mObjects) {
        const Image* image = obj->mImage;
        if (!obj->mBackground || !image || image->GetWidth() <= kBackdropMinSize ||
            image->GetHeight() <= kBackdropMinSize)
            continue;
        mHasBackdrop = mShowBackdrop;
        obj->mVisible = mShowBackdrop;
        BakeFrameShadow(*obj);
    }
}

// A level's picture read afresh gets the frame's bottom shadow painted in;
// one taken from the cache has it already.
void Board::BakeFrameShadow(PhysObj& background)
{
    // Only a MemoryImage can be painted. It must also not be shared from the cache, and its name
    // must contain the level folder, so an override name outside that folder keeps its picture
    // untouched.
    auto* picture = dynamic_cast<MemoryImage*>(background.mImage);
    if (!picture || background.mImageShared || background.mImageName.find(kLevelFolder) == std::string::npos)
        return;
    const QuibVector2 centre = background.GetCenter();
    // The shadow is centred on the background object's centre. BitsChanged then reports the edited
    // pixels to the image.
    MakeShadow(picture, int32_t(centre.x), int32_t(centre.y));
    picture->BitsChanged();
}

void Board::SetupLevel()
{
    // The challenge set-up runs before LogicMgr::InitLevel, so the counts it writes are already in
    // place when InitLevel runs. InitLevel's first argument is true only when no trophy is active.
    mTickCount = 0;
    if (mTrophy)
        SetupChallengeLevel();

    mLogicMgr->InitLevel(mTrophy == nullptr, true, false);
    mInterfaceMgr->InitLevel();
    mDebugMgr->InitLevel();
    // The gun snaps straight to its target angle, so no turn carries over into the new level.
    if (mGun->mTargetAngle != mGun->mAngle)
        mGun->SetAngle(mGun->mTargetAngle, true);
    mInterfaceMgr->SyncCharacterFlair(true);

    PlayerInfo* profile = mApp ? mApp->mPlayerInfo : nullptr;
    // These flags are only ever set to true here. Reset clears them before the reload, and duels
    // never set them.
    if (profile && !mLogicMgr->mDuel) {
        const std::string name = GetLevelName();
        if (profile->mLevelsCleared.count(name))
            mLevelClearedBefore = true;
        if (profile->mLevelsAced.count(name))
            mLevelAcedBefore = true;
    }
    MakeThumbnail();
}

void Board::SetupChallengeLevel()
{
    LogicMgr& logic = *mLogicMgr;
    // Reset increments mLevelsPlayed before it reloads, so a value of 1 means this is the first
    // level of the challenge run.
    const bool firstLevel = mLevelsPlayed == 1;
    if (firstLevel) {
        logic.mNumGoalPegs = mTrophy->mNumOrange > 0 ? mTrophy->mNumOrange : kDefaultGoalPegs;
        mLives = mTrophy->mLives > 0 ? mTrophy->mLives : 1;
    }
    // A ball count of 0 refills every player slot on every level, with 6 balls in a duel and 10
    // otherwise. A set count is given to player 0 only on the first level. Later levels keep what
    // is left, but never less than 1; for example, 15 balls on level one, and a run that ended
    // with 0 starts the next level with 1.
    if (mTrophy->mBalls == 0) {
        const int32_t balls = logic.mDuel ? kOpenBallsDuel : kOpenBallsSingle;
        std::fill(std::begin(logic.mBallsLeft), std::end(logic.mBallsLeft), balls);
    } else if (firstLevel) {
        logic.mBallsLeft[0] = mTrophy->mBalls;
    } else if (logic.mBallsLeft[0] <= 0) {
        logic.mBallsLeft[0] = 1;
    }
    // Scores zero at the start of a run, or on every level when the trophy resets scores.
    if (firstLevel || mTrophy->mScoreReset)
        std::fill(std::begin(logic.mScore), std::end(logic.mScore), 0);
    // The clear mode and the required style shots are copied on every level, not only the first.
    logic.mClearMode = mTrophy->mClearLevel;
    std::copy(std::begin(mTrophy->mStyleShots), std::end(mTrophy->mStyleShots), std::begin(logic.mStyleShotsRequired));
}

void Board::Reset(bool countAttempt)
{
    PlayerInfo* profile = mApp ? mApp->mPlayerInfo : nullptr;
    // Stats are booked before the counters below are reset and before the level reloads, so the
    // level just played is counted.
    BookGameStats();
    if (mTipPending) {
        if (profile)
            profile->IncTip(mEndLevelDialog->mTipIndex);
        mTipPending = false;
    }

    mIntroOut = false;
    mUpdateCnt = 0;
    // SetupChallengeLevel relies on this count to spot the first level of a run.
    ++mLevelsPlayed;
    ++mLevelStarts;
    mGameMode = GameMode(mApp ? mApp->mGameMode : GAMEMODE_NONE);
    mZoom = 0;
    mZoomHold = 0;
    mButtonFade = 0;
    mShakeTicks = 0;
    mShakeSoft = false;
    mZoomIn = false;
    mMouseInField = false;
    mCanSave = true;
    mIntroAlpha = 1.0f;
    // Attempts are counted only in adventure mode, and only when the caller asks for it.
    if (countAttempt && profile && mApp->mGameMode == GAMEMODE_ADVENTURE)
        profile->IncAdvAttempts();

    // The intro text image is owned here; it is deleted and set to null so a later reset does not
    // delete it twice.
    delete mIntroTextImage;
    mIntroTextImage = nullptr;
    ResetRandIntroText();
    mCharacterDialogUp = false;
    // These are cleared before SetupLevel, which may set them again from the profile.
    mLevelClearedBefore = false;
    mLevelAcedBefore = false;
    mStatsBooked = false;

    if (mApp)
        mApp->KillDialog(kCharacterDialogId);
    RemoveOwnDialogs();
    CloseEndLevelDialog();

    // The mode options may set mLevelPath, so they must run before the empty-path check below.
    SyncModeOptions();
    if (mApp && mApp->mMusicInterface)
        mApp->mMusicInterface->StopMusic(kFeverMusicId);
    if (!mLogicMgr->mReplaying)
        PlayMusic();

    // With no level path, the board is set up empty.
    if (mLevelPath.empty()) {
        Clear(false);
        SetupLevel();
        return;
    }
    // The guard covers the whole reload, including SetupLevel and the thumbnail, not only the file
    // read.
    const DeferBrickImages deferImages;
    LoadLevel2(mLevelPath);
}

// A game ended early still counts in the profile's totals, once.
void Board::BookGameStats()
{
    PlayerInfo* profile = mApp ? mApp->mPlayerInfo : nullptr;
    const GameStats& stats = mLogicMgr->mGameStats[0];
    // mStatsBooked limits booking to once until Reset clears it. Duels, demos, levels with no
    // shots, and play with no profile are never booked. Only player 0's stats count.
    if (mStatsBooked || mLogicMgr->mDuel || stats.mShots <= 0 || mGameMode == GAMEMODE_DEMO || !profile)
        return;
    mStatsBooked = true;
    profile->AddTotalStats(stats, GameMode(mApp->mGameMode));
}

void Board::SyncColorblind()
{
    for (const SmartPtr<PhysObj>& obj : mObjects) {
        // Only bricks carrying peg info are rebuilt. Other objects, and bricks without peg info,
        // keep their images.
        if (!obj->mPegInfo || obj->GetClass() != CLASS_BRICK)
            continue;
        Brick* brick = static_cast<Brick*>(obj.Get());
        brick->DeleteImage();
        brick->CreateImage();
    }
}

} // namespace Quib
