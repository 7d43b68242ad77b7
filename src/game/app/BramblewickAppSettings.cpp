// The game's own settings, its volume controls, the colour-blind switch, the
// reset of a duel series, and telling the player of a save that failed.
#include "game/app/BramblewickApp.h"

#include "framework/sound/MusicInterface.h"
#include "game/playfield/PegInfo.h"

namespace Quib {

namespace {

constexpr int kDefaultFeverVolumePercent = 85;

} // namespace

void BramblewickApp::ReadFromRegistry()
{
    QuibApp::ReadFromRegistry();
    int feverVolume = kDefaultFeverVolumePercent;
    RegistryReadInteger("FeverVolume", &feverVolume);
    mFeverVolume = feverVolume * 0.01;
    int stage = 0;
    int level = 0;
    RegistryReadInteger("MaxStage", &stage);
    RegistryReadInteger("MaxLevel", &level);
    MergeFurthestPosition(stage, level);
}

void BramblewickApp::WriteToRegistry()
{
    // A screen saver leaves the player's settings as they were.
    if (IsScreenSaver())
        return;
    QuibApp::WriteToRegistry();
    RegistryWriteInteger("FeverVolume", int(100 * mFeverVolume));
    RegistryWriteInteger("MaxStage", mMaxStage);
    RegistryWriteInteger("MaxLevel", mMaxLevel);
    SaveProfileSettings(
        [this](const std::string& key, const std::string& value) { RegistryWriteString(key, value); });
}

void BramblewickApp::PlayerFileNotSaved(const std::string& path)
{
    if (mToldSaveFailure)
        return;
    mToldSaveFailure = true;
    MsgBox("Your progress could not be saved to " + path +
               ". Check that the disk has room and that the folder may be written to.",
           "Error", 0);
}

void BramblewickApp::SetMusicVolume(double volume)
{
    // The fever track plays at the fever volume.
    if (mGameMusic.mCurMusic == 0)
        return;
    QuibApp::SetMusicVolume(volume);
}

void BramblewickApp::SetFeverVolume(double volume)
{
    mFeverVolume = volume;
    if (mGameMusic.mCurMusic == 0 && mMusicInterface)
        mMusicInterface->SetVolume(mMuteCount > 0 ? 0.0 : mFeverVolume);
}

double BramblewickApp::GetFeverVolume()
{
    return mFeverVolume;
}

bool BramblewickApp::SetColorblind(bool colorblind)
{
    if (PegInfo::mColorblind == colorblind)
        return false;
    PegInfo::mColorblind = colorblind;
    CopyBrickTextures();
    CopyPegTextures();
    return true;
}

void BramblewickApp::ResetTwoPlayerStats()
{
    for (int player = 0; player < 2; ++player) {
        mDuelWins[player] = 0;
        mDuelTotalScore[player] = 0;
        mDuelFevers[player] = 0;
    }
    mDuelLastWinner = -1;
    mDuelStreak = 0;
    for (GameStats& stats : mDuelGameStats)
        stats.Reset();
}

} // namespace Quib
