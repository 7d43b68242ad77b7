// Records of older versions, built field by field as they were laid out,
// read by today's board: what each version lacks is read as those versions
// meant it. The nested records are the managers' own at that version.
#include "SavesTestSupport.h"
#include "game/board/EndLevelDialog.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Gun.h"
#include "game/playfield/PhysObjSyncScope.h"

namespace SavesTest {

namespace {

// The board's record of the version, of the board as it stands.
Bytes OldRecord(Quib::Board& b, int32_t v)
{
    // Writes each block only when the version is past its gate, in the order the board reads them;
    // this test expects the result at 82 to equal today's record.
    Quib::LogicMgr& logic = *b.mLogicMgr;
    Quib::DataSync s;
    Quib::DataWriter* writer = s.StartWriteMemory(64);
    // The version is set before anything is synced, so the nested SyncState calls of the gun,
    // managers and logic see it and write that version's layout.
    s.mVersion = v;
    uint32_t version = uint32_t(v);
    s.SyncLong(version);
    bool valid = true;
    s.SyncBool(valid);
    if (v > 20) {
        // The header is the level index, the first player's shots, score and balls, and the trophy
        // id, or 0 without a trophy; the level name follows.
        int32_t header[] = {b.mLevelIndex, logic.mGameStats[0].mShots, logic.mScore[0], logic.mBallsLeft[0],
                            b.mTrophy ? b.mTrophy->mId : 0};
        for (int32_t& field : header)
            s.SyncLong(field);
        std::string name = b.GetLevelName();
        s.SyncString(name);
    }
    if (v > 51) {
        // A non-duel record holds only the bit; the second score and both names follow only when
        // it is set.
        bool duel = logic.mDuel;
        s.SyncBoolBit(duel);
        s.EndBit();
        if (duel) {
            s.SyncLong(logic.mScore[1]);
            s.SyncString(logic.mPlayerName[0]);
            s.SyncString(logic.mPlayerName[1]);
        }
    }
    const Quib::PhysObjSyncScope scope(0, Quib::PhysObj::mFastLoad);
    Quib::SyncObjectList(s, b.mObjects);
    if (v > 3) {
        b.mGun->SyncState(s);
        s.SyncBool(b.mSlowMo);
        s.SyncLong(b.mSlowMoAccum);
        s.SyncLong(b.mSlowMoRate);
    }
    if (v > 13) {
        s.SyncBool(b.mSlowMoHoldTick);
        s.SyncBool(b.mSlowMoRamping);
        s.EndBit();
        s.SyncLong(b.mSlowMoRampDelay);
    }
    if (v > 17) {
        s.SyncLong(b.mSlowMoTarget);
        s.SyncLong(b.mSlowMoStep);
    }
    b.mCharacterMgr->SyncState(s);
    b.mEffectMgr->SyncState(s);
    b.mFloatingTextMgr->SyncState(s);
    logic.SyncState(s);
    b.mSoundMgr->SyncState(s);
    b.mInterfaceMgr->SyncState(s);
    if (v > 4)
        s.SyncLong(b.mTickCount);
    if (v > 7) {
        s.SyncLong(b.mLives);
        s.SyncLong(b.mRecordSpare);
    }
    // The gate is ">=" here, so 19 is the first version with the mode and challenge; version 18
    // holds neither, which Version18TakesTheGameModeFromTheApplication relies on.
    if (v >= 19) {
        s.SyncLong(b.mLevelsPlayed);
        s.SyncLong(b.mLevelIndex);
        int32_t mode = b.mGameMode;
        s.SyncLong(mode);
        int32_t challenge = b.mTrophy ? b.mTrophy->mId : 0;
        s.SyncLong(challenge);
    }
    if (v > 24) {
        // Two unused bits are written as false so the cleared and aced flags keep their places in
        // the byte.
        bool spare = false;
        s.SyncBoolBit(spare);
        s.SyncBoolBit(spare);
        s.SyncBoolBit(b.mLevelClearedBefore);
        s.SyncBoolBit(b.mLevelAcedBefore);
        s.EndBit();
    }
    if (v > 44) {
        // The zoom bit is mZoom != 0; the three floats and the fade follow only when it is set,
        // the 16 bytes AZoomOf0HoldsNoZoomFieldsAndReadsAs0 expects.
        bool zoomed = b.mZoom != 0;
        s.SyncBoolBit(b.mZoomIn);
        s.SyncBoolBit(zoomed);
        s.EndBit();
        if (zoomed) {
            s.SyncFloat(b.mZoom);
            s.SyncFloat(b.mZoomX);
            s.SyncFloat(b.mZoomY);
            s.SyncLong(b.mButtonFade);
        }
    }
    // The end dialog's mode is written only in the level-done state; the shown bit comes after 52
    // and outside demo mode, so records up to 52 carry no bit.
    if (v > 20 && logic.mState == Quib::LOGIC_LEVEL_DONE) {
        int32_t mode = b.mEndLevelDialog->mMode;
        s.SyncLong(mode);
        if (v > 52 && b.mGameMode != Quib::GAMEMODE_DEMO) {
            bool shown = b.IsEndLevelDialogShown();
            s.SyncBoolBit(shown);
            s.EndBit();
        }
    }
    if (v > 60) {
        // After 60 a spin bit is written, always false here.
        bool spin = false;
        s.SyncBoolBit(spin);
        s.EndBit();
    }
    // Closing with SyncPointers, as WriteRecord does, is needed for the bytes to match today's
    // record.
    s.SyncPointers();
    return Bytes(writer->mData, writer->mData + writer->mDataLen);
}

// Adds two-shot play and rereading on top of the saves fixture.
class Gates : public SavesFixture {
protected:
    // The game after two shots of quick play.
    void PlayTwoShots(Quib::GameMode mode)
    {
        StartGame(mode);
        for (int shot = 0; shot < 2; ++shot) {
            Shoot();
            FinishShot();
        }
    }

    // Reads the record into a fresh board.
    void Reread(const Bytes& bytes)
    {
        NewBoard();
        // A fatal failure here returns only from Reread; the calling test still goes on to check
        // the fresh board.
        ASSERT_NO_THROW(ReadRecord(*mBoard, bytes));
    }
};

TEST_F(Gates, TodaysRecordIsTheLayoutOfItsVersion)
{
    PlayTwoShots(Quib::GAMEMODE_DUEL);
    // A duel fills the optional names and second score, so the hand-built version-82 layout is
    // checked with them present.
    EXPECT_TRUE(OldRecord(*mBoard, 82) == WriteRecord(*mBoard));
}

TEST_F(Gates, Version13ReadsSlowMotionAsIdle)
{
    PlayTwoShots(Quib::GAMEMODE_QUICKPLAY);
    mBoard->mSlowMo = true;
    mBoard->mSlowMoRate = 100;
    mBoard->mSlowMoAccum = 40;
    mBoard->mSlowMoHoldTick = true;
    mBoard->mSlowMoRamping = true;
    mBoard->mSlowMoRampDelay = 100;
    // Version 13 lacks the hold and ramp block (gated above 13); reading it is expected to give
    // rate 250, accumulator 0, both flags false and delay 0, whatever was written.
    Reread(OldRecord(*mBoard, 13));
    EXPECT_EQ(mBoard->mSlowMoRate, 250);
    EXPECT_EQ(mBoard->mSlowMoAccum, 0);
    EXPECT_FALSE(mBoard->mSlowMoHoldTick);
    EXPECT_FALSE(mBoard->mSlowMoRamping);
    EXPECT_EQ(mBoard->mSlowMoRampDelay, 0);
}

TEST_F(Gates, Version18TakesTheGameModeFromTheApplicationAndNoChallenge)
{
    PlayTwoShots(Quib::GAMEMODE_CHALLENGE);
    const Bytes bytes = OldRecord(*mBoard, 18);
    // The application's mode is changed between the write and the read, so a duel on the board can
    // only come from the application; 18 carries no challenge, so the trophy is null.
    mGame.mApp.mGameMode = Quib::GAMEMODE_DUEL;
    Reread(bytes);
    EXPECT_EQ(mBoard->mGameMode, Quib::GAMEMODE_DUEL);
    EXPECT_EQ(mBoard->mTrophy, nullptr);
}

TEST_F(Gates, AZoomOf0HoldsNoZoomFieldsAndReadsAs0)
{
    PlayTwoShots(Quib::GAMEMODE_QUICKPLAY);
    // The zoom centre and fade set while zoom is 0 must not be written: the record grows by 16
    // only once the zoom is nonzero.
    mBoard->mZoomX = 5;
    mBoard->mButtonFade = 3;
    const Bytes unzoomed = WriteRecord(*mBoard);
    mBoard->mZoom = 1.5f;
    EXPECT_EQ(WriteRecord(*mBoard).size(), unzoomed.size() + 16) << "three floats and the button fade";

    NewBoard();
    // A fresh board holding zoom 2 and fade 7 is expected to read the unzoomed record back to 0
    // for both, not keep its own values.
    mBoard->mZoom = 2;
    mBoard->mButtonFade = 7;
    ASSERT_NO_THROW(ReadRecord(*mBoard, unzoomed));
    EXPECT_EQ(mBoard->mZoom, 0);
    EXPECT_EQ(mBoard->mButtonFade, 0);
}

TEST_F(Gates, UpToVersion52TheEndDialogAlwaysShows)
{
    struct Case {
        int32_t mVersion;
        bool mShownWhenWritten;
        bool mShownWhenRead;
    };
    // Up to 52 the dialog is expected to show whatever was written; from 53 the written bit
    // decides.
    const Case cases[] = {{52, false, true}, {53, false, false}, {53, true, true}, {82, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mVersion);
        Driver::LevelBuilder level;
        level.Peg(300, 300, Quib::PEG_GOAL).Walls();
        NewBoard();
        Driver::LoadLevel(*mBoard, level);
        mBoard->mLevelPath = "levels/done.dat";
        mLogic->SetState(Quib::LOGIC_LEVEL_DONE);
        // The end dialog is set up as lost but shown only when the case asks.
        mBoard->InitEndLevelDialog(Quib::ENDLEVEL_LOST, false);
        if (c.mShownWhenWritten)
            mBoard->ShowEndLevelDialog();
        const Bytes bytes = OldRecord(*mBoard, c.mVersion);
        Reread(bytes);
        EXPECT_EQ(mBoard->IsEndLevelDialogShown(), c.mShownWhenRead);
        EXPECT_EQ(mBoard->mEndLevelDialog->mMode, Quib::ENDLEVEL_LOST);
    }
}

TEST_F(Gates, TheRulesOfOlderVersionsReadAsThoseVersionsMeant)
{
    PlayTwoShots(Quib::GAMEMODE_QUICKPLAY);
    mLogic->mShownShotScore = 500;
    mLogic->mScoreCountDelay = 7;
    mLogic->mFeverStartTick = 90;
    mLogic->mSpinResult[1] = 3;
    mLogic->mHitPowerupThisShot = true;
    mLogic->mPowerupPegsHitThisShot = 4;
    for (int32_t i = 0; i < Quib::NUM_STYLESHOTS; ++i)
        mLogic->mStyleShotsRequired[i] = i + 1;

    // Version 37 is expected to read the shown score, count delay and fever start as 0.
    Bytes bytes = OldRecord(*mBoard, 37);
    Reread(bytes);
    EXPECT_EQ(mLogic->mShownShotScore, 0);
    EXPECT_EQ(mLogic->mScoreCountDelay, 0);
    EXPECT_EQ(mLogic->mFeverStartTick, 0);

    // A new game before each version keeps values from the previous reread from carrying over.
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    mLogic->mSpinResult[1] = 3;
    mLogic->mHitPowerupThisShot = true;
    mLogic->mPowerupPegsHitThisShot = 4;
    bytes = OldRecord(*mBoard, 45);
    Reread(bytes);
    // Version 45 is expected to read the second spin result as -1 and the powerup pegs hit as 1,
    // though 4 was written.
    EXPECT_EQ(mLogic->mSpinResult[1], -1);
    EXPECT_EQ(mLogic->mPowerupPegsHitThisShot, 1);

    StartGame(Quib::GAMEMODE_QUICKPLAY);
    for (int32_t i = 0; i < Quib::NUM_STYLESHOTS; ++i)
        mLogic->mStyleShotsRequired[i] = i + 1;
    const Bytes v70 = OldRecord(*mBoard, 70);
    const Bytes v71 = OldRecord(*mBoard, 71);
    // Version 70 stores 23 requirements, so the reread is expected to leave index 23 at 0.
    EXPECT_EQ(v71.size(), v70.size() + 8) << "a count and the 24th requirement";
    Reread(v70);
    for (int32_t i = 0; i < Quib::NUM_STYLESHOTS; ++i)
        EXPECT_EQ(mLogic->mStyleShotsRequired[i], i < 23 ? i + 1 : 0) << i;
    Reread(v71);
    for (int32_t i = 0; i < Quib::NUM_STYLESHOTS; ++i)
        EXPECT_EQ(mLogic->mStyleShotsRequired[i], i + 1) << i;
}

TEST_F(Gates, OnlyADuelHoldsTheSecondPlayersStatistics)
{
    for (Quib::GameMode mode : {Quib::GAMEMODE_QUICKPLAY, Quib::GAMEMODE_DUEL}) {
        SCOPED_TRACE(mode);
        PlayTwoShots(mode);
        mLogic->mGameStats[1].mBestShot = 777;
        const Bytes bytes = WriteRecord(*mBoard);
        NewBoard();
        mLogic->mGameStats[1].mBestShot = 5;
        ASSERT_NO_THROW(ReadRecord(*mBoard, bytes));
        // Only a duel writes the second player's statistics: a duel overwrites the 5 with 777,
        // quick play leaves it.
        EXPECT_EQ(mLogic->mGameStats[1].mBestShot, mode == Quib::GAMEMODE_DUEL ? 777 : 5);
    }
}

TEST_F(Gates, AChallengeThatNoLongerExistsIsNamed)
{
    PlayTwoShots(Quib::GAMEMODE_CHALLENGE);
    const Bytes bytes = WriteRecord(*mBoard);
    // With the challenge erased between the write and the read, the read is expected to throw a
    // message naming the missing id, "Trophy not found: 9061".
    mGame.mApp.mTrophyMgr->mTrophyMap.erase(kChallengeId);
    NewBoard();
    try {
        ReadRecord(*mBoard, bytes);
        // Reached only when the read did not throw.
        FAIL() << "read";
    } catch (const Quib::DataReaderException& error) {
        EXPECT_EQ(error.GetText(), "Trophy not found: " + std::to_string(kChallengeId));
    }
}

} // namespace

} // namespace SavesTest
