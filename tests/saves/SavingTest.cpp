// When leaving a game saves it, the saved game's file, loading it back, and
// damaged records: each is refused as a whole and leaves an empty board.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "SavesTestSupport.h"
#include "game/board/EndLevelDialog.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Line.h"

namespace SavesTest {

namespace {

// Fixture for the saving tests, adding two helpers that work on a record's raw bytes on top of
// what the saves fixture already provides.
class Saving : public SavesFixture {
protected:
    // Returns the whole file as bytes, read in binary mode so no newline translation changes them;
    // a file that cannot be opened reads as no bytes.
    static Bytes ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The record with the header's level name replaced.
    static Bytes WithLevelName(const Bytes& record, const std::string& name)
    {
        // The level name's two-byte length sits at byte 25 (4 + 1 + 5 * 4) of the record, and the
        // name's characters follow it directly.
        constexpr size_t kNameAt = 4 + 1 + 5 * 4;
        // The length is read low byte first: the bytes 8 and 0 give a name of 8 characters.
        const size_t oldLength = size_t(record[kNameAt]) | size_t(record[kNameAt + 1]) << 8;
        // Everything before the name's length is kept unchanged.
        Bytes patched(record.begin(), record.begin() + kNameAt);
        // The new length is written in the same low-byte-first order as the one read above.
        patched.push_back(uint8_t(name.size()));
        patched.push_back(uint8_t(name.size() >> 8));
        patched.insert(patched.end(), name.begin(), name.end());
        // The old length field and the old name are skipped, so whatever followed them stays in
        // place behind the new name; the record must hold at least 27 bytes plus the old name.
        patched.insert(patched.end(), record.begin() + long(kNameAt + 2 + oldLength), record.end());
        return patched;
    }
};

// Checks when NeedSaveGame asks for a save when the player leaves: by mode, scores, level,
// end-of-level mode, the challenge and the profile, and finally with saving turned off on the
// board.
TEST_F(Saving, LeavingSavesOnlyAGameWorthGoingOn)
{
    // One situation to set up on a fresh board, and whether NeedSaveGame should answer true for
    // it.
    struct Case {
        // The case's name, shown by SCOPED_TRACE when it fails.
        const char* mWhat;
        Quib::GameMode mMode;
        int32_t mScores[2];
        int32_t mLevelIndex;
        bool mLevelDone;
        // Cast to EndLevelMode; it is only read by the cases whose level is done.
        int32_t mEndMode;
        bool mChallengeSet;
        bool mProfile;
        // The answer NeedSaveGame must give.
        bool mExpected;
    };
    // By the table, quick play and duel save only once someone has scored, adventure saves even
    // before its first shot, a challenge saves from its second level on, and the demo never saves.
    // A finished challenge saves with end-level modes 0, 3, 4 and 5, but not with 1, 2 or 6, and
    // never without its challenge.
    const Case cases[] = {
        {"quick play before scoring", Quib::GAMEMODE_QUICKPLAY, {0, 0}, 0, false, 0, false, true, false},
        {"quick play after scoring", Quib::GAMEMODE_QUICKPLAY, {10, 0}, 0, false, 0, false, true, true},
        {"quick play without a profile", Quib::GAMEMODE_QUICKPLAY, {10, 0}, 0, false, 0, false, false, false},
        {"duel, nobody scored", Quib::GAMEMODE_DUEL, {0, 0}, 0, false, 0, false, true, false},
        {"duel, the second scored", Quib::GAMEMODE_DUEL, {0, 10}, 0, false, 0, false, true, true},
        {"adventure before any shot", Quib::GAMEMODE_ADVENTURE, {0, 0}, 0, false, 0, false, true, true},
        {"challenge at its start", Quib::GAMEMODE_CHALLENGE, {0, 0}, 0, false, 0, true, true, false},
        {"challenge's second level", Quib::GAMEMODE_CHALLENGE, {0, 0}, 1, false, 0, true, true, true},
        {"demo", Quib::GAMEMODE_DEMO, {10, 0}, 0, false, 0, false, true, false},
        {"challenge done, mode 0", Quib::GAMEMODE_CHALLENGE, {10, 0}, 0, true, 0, true, true, true},
        {"challenge done, mode 1", Quib::GAMEMODE_CHALLENGE, {10, 0}, 0, true, 1, true, true, false},
        {"challenge done, mode 2", Quib::GAMEMODE_CHALLENGE, {10, 0}, 0, true, 2, true, true, false},
        {"challenge done, mode 3", Quib::GAMEMODE_CHALLENGE, {10, 0}, 0, true, 3, true, true, true},
        {"challenge done, mode 4", Quib::GAMEMODE_CHALLENGE, {10, 0}, 0, true, 4, true, true, true},
        {"challenge done, mode 5", Quib::GAMEMODE_CHALLENGE, {10, 0}, 0, true, 5, true, true, true},
        {"challenge done, mode 6", Quib::GAMEMODE_CHALLENGE, {10, 0}, 0, true, 6, true, true, false},
        {"challenge done without its challenge", Quib::GAMEMODE_CHALLENGE, {10, 0}, 0, true, 4, false, true, false},
        {"quick play done", Quib::GAMEMODE_QUICKPLAY, {10, 0}, 0, true, 0, false, true, false},
    };
    // The profile is kept here so that the case without one can take it away and it can be put
    // back afterwards.
    Quib::PlayerInfo* profile = mGame.mApp.mPlayerInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // A fresh board for each case, so that no score, state or challenge carries over from the
        // case before.
        NewBoard();
        mBoard->mGameMode = c.mMode;
        mBoard->mLevelIndex = c.mLevelIndex;
        mLogic->mScore[0] = c.mScores[0];
        mLogic->mScore[1] = c.mScores[1];
        // Only the cases that have a challenge get one; the finished challenge without it must not
        // save.
        if (c.mChallengeSet)
            Challenge();
        // The level-done state goes through SetState rather than a plain assignment.
        if (c.mLevelDone)
            mLogic->SetState(Quib::LOGIC_LEVEL_DONE);
        mBoard->mEndLevelDialog->mMode = Quib::EndLevelMode(c.mEndMode);
        // For the case without a profile the app has none while NeedSaveGame is asked.
        mGame.mApp.mPlayerInfo = c.mProfile ? profile : nullptr;
        EXPECT_EQ(mBoard->NeedSaveGame(), c.mExpected);
        // The profile is restored at once, so the next case and NewBoard find it again.
        mGame.mApp.mPlayerInfo = profile;
    }
    // An adventure, which saves even unshot in the table above, shows that turning off mCanSave is
    // enough to stop the save.
    NewBoard();
    mBoard->mGameMode = Quib::GAMEMODE_ADVENTURE;
    mBoard->mCanSave = false;
    EXPECT_FALSE(mBoard->NeedSaveGame()) << "a board that may not save";
}

// Saves a quick play game after one shot to the profile's file. The file must hold exactly what
// GetSavedGame returns, start with the record and go on past it. Loaded on a new board, it must
// resume the game at the next turn.
TEST_F(Saving, TheSavedGameBeginsWithTheRecordAndLoadsBack)
{
    // One finished shot gives a score and a shot count of 1 to compare after loading.
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Shoot();
    FinishShot();
    // The path is taken from the profile before saving, for the same mode the game is played in.
    const std::string path = mGame.mApp.mPlayerInfo->GetSavedGameName(Quib::GAMEMODE_QUICKPLAY);
    mBoard->SaveGame();
    const Bytes saved = ReadFile(path);
    // The record alone, without the shapes that the saved game adds after it.
    const Bytes record = WriteRecord(*mBoard);
    EXPECT_TRUE(saved == mBoard->GetSavedGame());
    // The record must be a strict prefix: the file is longer than the record and begins with the
    // same bytes.
    EXPECT_TRUE(saved.size() > record.size() && std::equal(record.begin(), record.end(), saved.begin()))
        << "the record first, then the shapes";
    // The score is kept before NewBoard replaces the board and its rules.
    const int32_t score = mLogic->mScore[0];

    NewBoard();
    // ASSERT, because every check that follows needs a loaded game.
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(mLogic->mScore[0], score);
    EXPECT_EQ(mLogic->mGameStats[0].mShots, 1);
    // Loading puts the game at the turn after the shot, ready for the next one.
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_PRE_SHOT);
    Shoot();
    FinishShot();
    // The count goes from 1 to 2, so the loaded game keeps counting on from the saved one.
    EXPECT_EQ(mLogic->mGameStats[0].mShots, 2) << "the game goes on";
    // The file is removed so that no other test finds a saved game.
    std::filesystem::remove(path);
}

// An adventure record written before the first shot restarts its level, with its start count reset
// to 1 and its intro shown again. One written after a shot keeps the board's start count and
// resumes at the next turn.
TEST_F(Saving, AnAdventureSavedBeforeItsFirstShotStartsItsLevelAgain)
{
    StartGame(Quib::GAMEMODE_ADVENTURE);
    // Written right after StartGame, before any shot.
    const Bytes unshot = WriteRecord(*mBoard);
    Shoot();
    FinishShot();
    const Bytes shot = WriteRecord(*mBoard);

    NewBoard();
    // A start count of 5, which the record does not hold, shows whether loading resets it or
    // leaves it alone.
    mBoard->mLevelStarts = 5;
    ASSERT_TRUE(Load(unshot));
    EXPECT_EQ(mBoard->mLevelStarts, 1);
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_LEVEL_INTRO) << "the level's intro again";

    NewBoard();
    mBoard->mLevelStarts = 5;
    ASSERT_TRUE(Load(shot));
    EXPECT_EQ(mBoard->mLevelStarts, 5);
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_PRE_SHOT);
}

// The shot's pop-ups come back with a game saved while the shot runs, but
// not with one saved at the next turn: by then the score window shows the
// shot's points and the texts would only play the shot again. The turn's
// tip stays.
TEST_F(Saving, AGameSavedAtTheNextTurnComesBackWithoutTheShotsPopUps)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Shoot();
    // Steps until no ball is left on the field, but the rules must still be in the shot, so the
    // save below is taken while the shot runs.
    ASSERT_TRUE(mGame.StepUntil([this] { return mBoard->mBalls.empty(); }, kMaxShotUpdates));
    ASSERT_EQ(mLogic->mState, Quib::LOGIC_SHOT);
    const Bytes midShot = mBoard->GetSavedGame();
    // The number of texts on screen at the mid-shot save, which must come back in full.
    const size_t midShotTexts = mBoard->mFloatingTextMgr->mTexts.size();
    FinishShot();
    ASSERT_EQ(mLogic->mState, Quib::LOGIC_PRE_SHOT);
    // The shot's texts are still on screen at the turn, so the check after loading really shows
    // them being left out.
    ASSERT_FALSE(mBoard->mFloatingTextMgr->mTexts.empty()) << "the shot's texts still on their way";
    // The tip is added as the turn's hint, so it is the one text that must survive the save at the
    // turn.
    mLogic->mHintTextId = mLogic->AddStandardText("a tip", 300, 300, -1)->mId;
    const Bytes atTheTurn = mBoard->GetSavedGame();
    const int32_t score = mLogic->mScore[0];

    NewBoard();
    ASSERT_TRUE(Load(midShot));
    EXPECT_EQ(mBoard->mFloatingTextMgr->mTexts.size(), midShotTexts) << "the shot goes on with its texts";

    NewBoard();
    ASSERT_TRUE(Load(atTheTurn));
    // Of all the texts on screen at the save, only the tip comes back.
    ASSERT_EQ(mBoard->mFloatingTextMgr->mTexts.size(), 1u);
    EXPECT_EQ(mBoard->mFloatingTextMgr->mTexts.front().mLines, std::vector<std::string>{"a tip"});
    // The score window shows the full score at once, with no counting up that would replay the
    // shot.
    EXPECT_EQ(mBoard->mInterfaceMgr->mShownScore[0], score);
    Shoot();
    FinishShot();
    EXPECT_EQ(mLogic->mGameStats[0].mShots, 2) << "the game goes on";
}

// Damaged records, whether made from board states the game never holds, from a bad level name,
// from a newer version, from the lucky-spin flag or from truncation, must each be refused. Each
// refusal leaves no objects and no pegs, and the board still steps. States at the very edges the
// game uses must still load.
TEST_F(Saving, ADamagedRecordIsRefusedAndLeavesAnEmptyBoard)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Shoot();
    FinishShot();
    // The good record that every change starts from and that is read back after each one.
    const Bytes good = WriteRecord(*mBoard);

    // A board whose state the reader must refuse, by what the test changes.
    struct Case {
        const char* mWhat;
        std::function<void(Quib::Board&)> mChange;
    };
    // Each change is made on the live board and then written, so the writer puts out the bad value
    // and the reader alone must refuse it.
    const Case changed[] = {
        {"current player 2", [](Quib::Board& b) { b.mLogicMgr->mCurPlayer = 2; }},
        {"current player -1", [](Quib::Board& b) { b.mLogicMgr->mCurPlayer = -1; }},
        {"power 15", [](Quib::Board& b) { b.mLogicMgr->mPowerup[0] = Quib::PowerupType(15); }},
        {"lasting power -1", [](Quib::Board& b) { b.mLogicMgr->mPermanentPowerup[1] = Quib::PowerupType(-1); }},
        {"a wall among the orange pegs",
         [](Quib::Board& b) {
             // The first object without peg info stands for a wall; the case depends on the board
             // holding at least one such object.
             for (const auto& obj : b.mObjects)
                 if (!obj->mPegInfo) {
                     b.mLogicMgr->mGoalPegs.insert(obj);
                     return;
                 }
         }},
        {"end-of-level mode 7",
         [](Quib::Board& b) {
             // Mode 7 is set together with the level-done state, where the end-of-level mode is
             // read.
             b.mLogicMgr->mState = Quib::LOGIC_LEVEL_DONE;
             b.mEndLevelDialog->mMode = Quib::EndLevelMode(7);
         }},
        // Each of these would keep the game from its next turn for ever, or
        // for months.
        {"rules tick -1", [](Quib::Board& b) { b.mLogicMgr->mStateTick = -1; }},
        {"a fever count pausing longer than the rules make it",
         [](Quib::Board& b) { b.mLogicMgr->mScoreCountDelay = Quib::LogicMgr::kMaxScoreCountDelay + 1; }},
        {"a gun-load lock past its release",
         [](Quib::Board& b) { b.mLogicMgr->mGunLoadLock = Quib::LogicMgr::kGunLoadDone; }},
        {"a gun-load lock waiting for a tube that is not loading",
         [](Quib::Board& b) {
             // A lock still short of its release, while the tube's load timer says nothing is
             // loading.
             b.mLogicMgr->mGunLoadLock = 1;
             b.mInterfaceMgr->mLoadGunTimer = 0;
         }},
        {"a turn with no ball in the launcher", [](Quib::Board& b) { b.mGun->mBall = nullptr; }},
        {"slow motion held at a rate of 1",
         [](Quib::Board& b) {
             b.SetSlowMo(true, 1);
         }},
        {"slow motion heading for a rate of 1",
         [](Quib::Board& b) {
             // The replay bar's idle rate, which loads by itself, but with a target of 1 it does
             // not.
             b.SetSlowMo(true, Quib::Board::kIdleSlowMoRate);
             b.mSlowMoTarget = 1;
         }},
        {"a held tick without slow motion", [](Quib::Board& b) { b.mSlowMoHoldTick = true; }},
        {"slow motion ramping up later than the fever's",
         [](Quib::Board& b) {
             b.SetSlowMo(true, 1);
             // One tick later than the latest ramp delay, which loads in the kept cases below.
             b.mSlowMoRampDelay = Quib::Board::kMaxSlowMoRampDelay + 1;
         }},
        {"slow motion stepping by 0",
         [](Quib::Board& b) {
             b.SetSlowMo(true, 1);
             b.mSlowMoTarget = Quib::Board::kFullSpeedRate;
             // Heading for full speed with a step of 0 would never get there.
             b.mSlowMoStep = 0;
         }},
    };
    // What the game holds at those edges itself still loads.
    const Case kept[] = {
        {"a fever count's longest pause",
         [](Quib::Board& b) { b.mLogicMgr->mScoreCountDelay = Quib::LogicMgr::kMaxScoreCountDelay; }},
        {"a gun-load lock just before its release",
         [](Quib::Board& b) { b.mLogicMgr->mGunLoadLock = Quib::LogicMgr::kGunLoadDone - 1; }},
        {"the replay bar's slow motion", [](Quib::Board& b) { b.SetSlowMo(true, Quib::Board::kIdleSlowMoRate); }},
        {"the fever's slow motion, a rate of 1 ramping up at the latest",
         [](Quib::Board& b) {
             b.SetSlowMo(true, 1);
             b.mSlowMoRampDelay = Quib::Board::kMaxSlowMoRampDelay;
         }},
        {"slow motion ending as it reaches full speed",
         [](Quib::Board& b) {
             b.SetSlowMo(true, 1);
             b.mSlowMoHoldTick = true;
             b.mSlowMoTarget = Quib::Board::kFullSpeedRate;
             b.mSlowMoStep = 1;
         }},
    };
    // Each edge case is applied to the current board, written, and then loaded on a new board.
    // Reading the good record back afterwards puts the next case on the same starting state.
    for (const Case& c : kept) {
        c.mChange(*mBoard);
        const Bytes bytes = WriteRecord(*mBoard);
        NewBoard();
        EXPECT_TRUE(Load(bytes)) << c.mWhat;
        // ReadRecord goes straight to the reader, without whatever Load does besides.
        ReadRecord(*mBoard, good);
    }
    std::vector<std::pair<std::string, Bytes>> damaged;
    // These stay on the current board: each is written, and the good record read back undoes it
    // before the next change.
    for (const Case& c : changed) {
        c.mChange(*mBoard);
        damaged.emplace_back(c.mWhat, WriteRecord(*mBoard));
        ReadRecord(*mBoard, good);
    }
    // An empty name, an absolute path, either path separator, and ".." both alone and inside a
    // name.
    for (const char* name : {"", "/abs", "a/b", "a\\b", "..", "x..y"})
        damaged.emplace_back(std::string("level name '") + name + "'", WithLevelName(good, name));
    Bytes tooNew = good;
    // The version byte, the record's first, is set to 83, which the reader calls too new in its
    // check below.
    tooNew[0] = 83;
    damaged.emplace_back("version 83", tooNew);
    Bytes spinShown = good;
    // Sets the lowest bit of the record's last byte, the flag the case name calls the lucky spin
    // shown.
    spinShown.back() |= 1;
    damaged.emplace_back("lucky spin shown", spinShown);
    // Cuts to nothing, to a few bytes, to the middle of the record, and to one byte short, so the
    // reader must fail at any point and not only at the end.
    for (size_t length : {size_t(0), size_t(3), size_t(30), good.size() / 2, good.size() - 1})
        damaged.emplace_back("cut to " + std::to_string(length), Bytes(good.begin(), good.begin() + long(length)));

    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        NewBoard();
        // The whole record is refused: nothing read before the fault may stay on the board.
        EXPECT_FALSE(Load(bytes));
        EXPECT_TRUE(mBoard->mObjects.empty());
        EXPECT_TRUE(mLogic->mPegs.empty());
        // A few updates on the emptied board must run after the refusal.
        Step(5);
    }
    // The version fault is checked directly through ReadRecord, which throws, where Load only
    // reports failure.
    NewBoard();
    try {
        ReadRecord(*mBoard, tooNew);
        // Reached only if ReadRecord returned without throwing.
        FAIL() << "read";
    } catch (const Quib::DataReaderException& error) {
        EXPECT_EQ(error.GetText(), "Save game version is too new.");
    }
    EXPECT_TRUE(Load(WithLevelName(good, "tidewell"))) << "a plain name is fine";
    // The bare name is looked up under levels/ with the .dat extension.
    EXPECT_EQ(mBoard->mLevelPath, "levels/tidewell.dat");
}

// Every number of the record the game counts with, indexes with or adds to,
// at the ends of its type: a record holding one is refused, or it loads and
// the game plays a shot on without overflowing or running out of memory.
TEST_F(Saving, NumbersAtTheirLimitsAreRefusedOrPlayOn)
{
    // A duel game, so both players' fields, such as the second player's balls and shots, exist in
    // the record.
    StartGame(Quib::GAMEMODE_DUEL);
    Shoot();
    FinishShot();
    const Bytes good = WriteRecord(*mBoard);

    using Board = Quib::Board;
    struct IntField {
        const char* mName;
        std::function<void(Board&, int32_t)> mSet;
    };
    // Each setter writes one counting, indexing or summed number of the board, its rules, a peg,
    // an object, an effect or the ball waiting in the launcher. The peg and object setters take
    // the first in their list, so the board must have one.
    const IntField ints[] = {
        {"balls left", [](Board& b, int32_t v) { b.mLogicMgr->mBallsLeft[1] = v; }},
        {"score", [](Board& b, int32_t v) { b.mLogicMgr->mScore[0] = v; }},
        {"shot score", [](Board& b, int32_t v) { b.mLogicMgr->mShotScore = v; }},
        {"peg value sum", [](Board& b, int32_t v) { b.mLogicMgr->mShotPegValueSum = v; }},
        {"score multiplier", [](Board& b, int32_t v) { b.mLogicMgr->mScoreMult = v; }},
        {"pegs hit", [](Board& b, int32_t v) { b.mLogicMgr->mShotPegsHit = v; }},
        {"style score", [](Board& b, int32_t v) { b.mLogicMgr->mStyleScoreTotal = v; }},
        {"power charges", [](Board& b, int32_t v) { b.mLogicMgr->mPowerupCharges[Quib::POWERUP_FLIPPERS][0] = v; }},
        {"shots fired", [](Board& b, int32_t v) { b.mLogicMgr->mGameStats[1].mShots = v; }},
        {"rules state", [](Board& b, int32_t v) { b.mLogicMgr->mState = Quib::LogicState(v); }},
        {"rules tick", [](Board& b, int32_t v) { b.mLogicMgr->mStateTick = v; }},
        {"board tick", [](Board& b, int32_t v) { b.mTickCount = v; }},
        {"slow-motion accumulator", [](Board& b, int32_t v) { b.mSlowMoAccum = v; }},
        {"slow-motion rate", [](Board& b, int32_t v) { b.mSlowMoRate = v; }},
        {"slow-motion target", [](Board& b, int32_t v) { b.mSlowMoTarget = v; }},
        {"slow-motion step", [](Board& b, int32_t v) { b.mSlowMoStep = v; }},
        {"levels played", [](Board& b, int32_t v) { b.mLevelsPlayed = v; }},
        {"level index", [](Board& b, int32_t v) { b.mLevelIndex = v; }},
        {"game mode", [](Board& b, int32_t v) { b.mGameMode = Quib::GameMode(v); }},
        {"effect's age", [](Board& b, int32_t v) { b.mEffectMgr->AddEffect(Quib::EFFECT_SPARKLE, 300, 300, 0)->mUpdateCnt = v; }},
        {"a peg's vanish countdown", [](Board& b, int32_t v) { b.mLogicMgr->mPegs.front()->mDeactivateTicks = v; }},
        {"a peg's hit ticks", [](Board& b, int32_t v) { b.mLogicMgr->mPegs.front()->mPegInfo->mHitTicks = v; }},
        {"a peg's flash counter", [](Board& b, int32_t v) { b.mLogicMgr->mPegs.front()->mPegInfo->mFlashCnt = v; }},
        {"an object's movement tick", [](Board& b, int32_t v) { b.mObjects.front()->mMoveUpdateCnt = v; }},
        {"an object's timed movement", [](Board& b, int32_t v) { b.mObjects.front()->mPendingMoveTicks = v; }},
        {"the ball's resting count", [](Board& b, int32_t v) { b.mGun->mBall->mStuckCount = v; }},
        {"the ball's time in a hole", [](Board& b, int32_t v) { b.mGun->mBall->mHoleOutTicks = v; }},
        {"the ball's slide ticks", [](Board& b, int32_t v) { b.mGun->mBall->mBrickRunTicks = v; }},
        {"the ball's slide hits", [](Board& b, int32_t v) { b.mGun->mBall->mBrickRunCount = v; }},
        {"the ball's last brick tick", [](Board& b, int32_t v) { b.mGun->mBall->mLastBrickHitTick = v; }},
        {"the ball's bucket tick", [](Board& b, int32_t v) { b.mGun->mBall->mBucketTick = v; }},
        {"the ball's bucket touches",
         [](Board& b, int32_t v) {
             // The bucket tick is first made nonzero, so that the touch count is written beside a
             // bucket touch that is under way.
             b.mGun->mBall->mBucketTick = 1;
             b.mGun->mBall->mBucketCount = v;
         }},
        {"the ball's wall tick", [](Board& b, int32_t v) { b.mGun->mBall->mWallTick = v; }},
        {"the ball's wall touches", [](Board& b, int32_t v) { b.mGun->mBall->mWallCount = v; }},
    };
    struct FloatField {
        const char* mName;
        std::function<void(Board&, float)> mSet;
    };
    const FloatField floats[] = {
        {"a peg's x",
         [](Board& b, float v) {
             // The first Ball that has peg info gets the value; the other pegs keep theirs.
             for (const auto& obj : b.mObjects)
                 if (auto* peg = dynamic_cast<Quib::Ball*>(obj.Get()); peg && peg->mPegInfo) {
                     peg->mX = v;
                     return;
                 }
         }},
        {"a line's end",
         [](Board& b, float v) {
             // Every Line on the board gets the value, not only the first.
             for (const auto& obj : b.mObjects)
                 if (auto* line = dynamic_cast<Quib::Line*>(obj.Get()))
                     line->mX1 = v;
         }},
        {"the last pop's x", [](Board& b, float v) { b.mLogicMgr->mLastPopX = v; }},
        {"a tube ball's speed", [](Board& b, float v) { b.mInterfaceMgr->mBalls.at(0).mVY = v; }},
    };

    // Only the values a game may hold (0 and -1 here) may load.
    struct Record {
        std::string mWhat;
        Bytes mBytes;
        bool mMayLoad;
    };
    std::vector<Record> records;
    // Writes the board as it now stands, with its mark, then reads the good record back so the
    // next value starts from it.
    auto keep = [&](const std::string& what, bool mayLoad) {
        records.push_back({what, WriteRecord(*mBoard), mayLoad});
        ReadRecord(*mBoard, good);
    };
    for (const IntField& field : ints)
        for (int32_t value : {0, -1, INT32_MAX, INT32_MIN}) {
            field.mSet(*mBoard, value);
            keep(std::string(field.mName) + " " + std::to_string(value), value == 0 || value == -1);
        }
    for (const FloatField& field : floats)
        for (float value : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 3e38f, -3e38f}) {
            field.mSet(*mBoard, value);
            keep(std::string(field.mName) + " " + std::to_string(value), value == 0 || value == -1);
        }

    for (const Record& record : records) {
        SCOPED_TRACE(record.mWhat);
        NewBoard();
        // Refusing is allowed for any record, even one that may load; it must only leave no
        // objects behind.
        if (!Load(record.mBytes)) {
            EXPECT_TRUE(mBoard->mObjects.empty());
            continue;
        }
        // A loaded record must be one that holds only values a game may have.
        EXPECT_TRUE(record.mMayLoad);
        // A shot at the next turn, or as far as the loaded game goes.
        if (mGame.StepUntil([this] { return mLogic->mState == Quib::LOGIC_PRE_SHOT; }, 600)) {
            Shoot();
            FinishShot();
        }
    }
}

// Style shot counts of 3 and of 30 entries are written and read back as exactly NUM_STYLESHOTS
// entries. A short list is padded with zeros and a long one is cut, while every kept entry keeps
// its value.
TEST_F(Saving, StyleShotCountsOfAnyLengthReadAsTheTwentyFourKinds)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    for (size_t length : {size_t(3), size_t(30)}) {
        SCOPED_TRACE(length);
        // The counts run 1, 2, 3 and so on, so no kept entry can be mistaken for the zero padding.
        std::vector<int32_t> counts(length);
        for (size_t i = 0; i < length; ++i)
            counts[i] = int32_t(i + 1);
        mLogic->mStyleShotCounts = counts;
        const Bytes bytes = WriteRecord(*mBoard);
        // Read back into the same board, over the counts just set.
        ReadRecord(*mBoard, bytes);
        ASSERT_EQ(mLogic->mStyleShotCounts.size(), size_t(Quib::NUM_STYLESHOTS));
        for (size_t i = 0; i < size_t(Quib::NUM_STYLESHOTS); ++i)
            EXPECT_EQ(mLogic->mStyleShotCounts[i], i < length ? int32_t(i + 1) : 0) << i;
    }
}

} // namespace

} // namespace SavesTest
