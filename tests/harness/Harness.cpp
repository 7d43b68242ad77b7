#include "Harness.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <utility>

#include "GameDriver.h"
#include "HarnessPictures.h"
#include "ScriptedPlayer.h"
#include "core/MTRand.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/playfield/Ball.h"
#include "orv/DataWriter.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/player/PlayerInfo.h"
#include "orv/DataSync.h"
#include "platform/Clock.h"
#include "sim/StateHash.h"

namespace Harness {

namespace {

// The end state: the board's whole state record, hashed as the play field's
// state is.
uint64_t HashBoardRecord(Quib::Board& board)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(4096);
    board.SyncState(sync);
    sync.SyncPointers();
    return Quib::HashBytes(writer->mData, writer->mDataLen);
}

struct ModeEntry {
    Quib::GameMode mMode;
    const char* mName;
};

// The modes a level can be started in without a menu's choices.
constexpr ModeEntry kModes[] = {
    {Quib::GAMEMODE_ADVENTURE, "adventure"},
    {Quib::GAMEMODE_QUICKPLAY, "quickplay"},
    {Quib::GAMEMODE_DUEL, "duel"},
    {Quib::GAMEMODE_DEMO, "demo"},
    {Quib::GAMEMODE_CHALLENGE, "challenge"},
};

// The profile's computer skills by name, from -1 on.
constexpr const char* kComputerSkillNames[] = {"easy", "normal", "hard", "master"};

constexpr const char* kLevelFileExtension = ".dat";

// Updates the pictures wait for after their moment: the ball well on its
// way, the finale's banner in.
constexpr int32_t kFirstShotPictureDelay = 60;
constexpr int32_t kFeverPictureDelay = 120;

bool IsLevelFile(const std::string& level)
{
    return level.size() > std::char_traits<char>::length(kLevelFileExtension) &&
           level.ends_with(kLevelFileExtension);
}

// A shot's recorded ball states as the bytes of their fields.
uint64_t PathDigest(const std::vector<Quib::LogicMgr::BallPosInfo>& samples)
{
    constexpr size_t kSampleBytes = 2 * sizeof(int32_t) + 4 * sizeof(float);
    std::string bytes;
    bytes.reserve(samples.size() * kSampleBytes);
    auto put = [&bytes](const auto& value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
    };
    for (const Quib::LogicMgr::BallPosInfo& sample : samples) {
        put(sample.mTick);
        put(sample.mBallId);
        put(sample.mX);
        put(sample.mY);
        put(sample.mVX);
        put(sample.mVY);
    }
    return Quib::HashBytes(bytes.data(), bytes.size());
}

// Which pegs, by where they are: a restored board's objects are new ones,
// numbered anew, in the same places.
uint64_t HashPegs(const std::list<Quib::SmartPtr<Quib::PhysObj>>& pegs)
{
    std::vector<std::array<float, 4>> boxes;
    for (const Quib::SmartPtr<Quib::PhysObj>& peg : pegs)
        boxes.push_back({peg->mBoxMinX, peg->mBoxMinY, peg->mBoxMaxX, peg->mBoxMaxY});
    std::sort(boxes.begin(), boxes.end());
    return Quib::HashBytes(boxes.data(), boxes.size() * sizeof(boxes[0]));
}

ShotOutcome Outcome(const Quib::Board& board)
{
    const Quib::LogicMgr& logic = *board.mLogicMgr;
    ShotOutcome outcome;
    for (int32_t player = 0; player < 2; ++player) {
        outcome.mScore[player] = logic.mScore[player];
        outcome.mBallsLeft[player] = logic.mBallsLeft[player];
    }
    std::vector<Quib::LogicMgr::BallPosInfo> balls;
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : board.mBalls) {
        const auto* ball = static_cast<const Quib::Ball*>(obj.Get());
        balls.push_back({0, ball->mBallIndex, ball->mX, ball->mY, ball->mVelX, ball->mVelY, false});
    }
    outcome.mBalls = int32_t(balls.size());
    outcome.mBallDigest = PathDigest(balls);
    outcome.mPegs = int32_t(logic.mPegs.size());
    outcome.mHitPegs = int32_t(logic.mHitPegs.size());
    outcome.mPegDigest = HashPegs(logic.mPegs);
    outcome.mHitPegDigest = HashPegs(logic.mHitPegs);
    return outcome;
}

std::string Describe(const ShotOutcome& outcome)
{
    char text[240];
    std::snprintf(text, sizeof(text),
                  "score %d %d balls-left %d %d balls %d (%016" PRIx64 ") pegs %d (%016" PRIx64 ") hit %d (%016" PRIx64 ")",
                  outcome.mScore[0], outcome.mScore[1], outcome.mBallsLeft[0], outcome.mBallsLeft[1],
                  outcome.mBalls, outcome.mBallDigest, outcome.mPegs, outcome.mPegDigest, outcome.mHitPegs,
                  outcome.mHitPegDigest);
    return text;
}

// Keeps the shots of a game from the rules' in-memory records: a shot
// begins when the rules enter the shot state and is summed up when they
// leave it, before the next shot clears the records.
class ShotRecorder {
public:
    void Observe(const Quib::Board& board)
    {
        const Quib::LogicMgr& logic = *board.mLogicMgr;
        const bool inShot = logic.mState == Quib::LOGIC_SHOT;
        if (inShot && !mInShot)
            mPlayer = logic.mCurPlayer;
        if (!inShot && mInShot) {
            mShots.push_back(Sum(logic));
            mOutcomes.push_back(Outcome(board));
        }
        mInShot = inShot;
    }
    // A shot still in flight when the game stops counts as it stands.
    std::vector<ShotSummary> Finish(const Quib::Board& board)
    {
        if (mInShot) {
            mShots.push_back(Sum(*board.mLogicMgr));
            mOutcomes.push_back(Outcome(board));
        }
        mInShot = false;
        return std::move(mShots);
    }
    // How each shot ended, in shot order.
    const std::vector<ShotOutcome>& GetOutcomes() const { return mOutcomes; }

private:
    ShotSummary Sum(const Quib::LogicMgr& logic) const
    {
        ShotSummary shot;
        shot.mPlayer = mPlayer;
        shot.mClicks = int32_t(logic.mClicks.size());
        shot.mPegHits = int32_t(logic.mPegHits.size());
        shot.mBallSamples = int32_t(logic.mBallPositions.size());
        shot.mPathDigest = PathDigest(logic.mBallPositions);
        return shot;
    }

    bool mInShot = false;
    int32_t mPlayer = 0;
    std::vector<ShotSummary> mShots;
    std::vector<ShotOutcome> mOutcomes;
};

// Pictures of the first shot, the fever finale and the end (the
// end-of-level dialog), when a folder is given.
class PictureTaker {
public:
    explicit PictureTaker(std::string folder) : mFolder(std::move(folder)) {}

    void Observe(Driver::GameDriver& game, const Quib::Board& board)
    {
        if (mFolder.empty())
            return;
        const Quib::LogicMgr& logic = *board.mLogicMgr;
        Moment(game, mFirstShot, logic.mState == Quib::LOGIC_SHOT, kFirstShotPictureDelay, "first-shot.png");
        Moment(game, mFever, logic.mFever, kFeverPictureDelay, "fever.png");
    }
    void Finish(Driver::GameDriver& game)
    {
        if (!mFolder.empty())
            TakePicture(game, mFolder + "/level-end.png");
    }

private:
    // counter: -1 before the moment, then updates since it, taken once the
    // delay is reached.
    void Moment(Driver::GameDriver& game, int32_t& counter, bool now, int32_t delay, const char* name)
    {
        if (counter < 0 && !now)
            return;
        if (++counter == delay)
            TakePicture(game, mFolder + "/" + name);
    }

    std::string mFolder;
    int32_t mFirstShot = -1;
    int32_t mFever = -1;
};

// The path the game reads a level file by: inside the data folder relative
// to it, so that the game finds the level's background beside it (it takes
// pictures by relative names only); elsewhere absolute. Made before the
// application moves into its data folder.
std::string GameLevelPath(const std::string& level)
{
    const std::filesystem::path file = std::filesystem::weakly_canonical(level);
    const std::filesystem::path inData = file.lexically_relative(std::filesystem::weakly_canonical(CONTENT_DATA_DIR));
    if (!inData.empty() && *inData.begin() != "..")
        return inData.generic_string();
    return file.string();
}

// The catalogue's stage and level of a level file name.
const Quib::LevelInfo& FindCatalogueLevel(Quib::BramblewickApp& app, const std::string& name)
{
    const Quib::LevelInfo* level = app.mStageMgr->GetLevelInfoByName(name);
    const Quib::StageInfo* stage = level ? app.mStageMgr->GetStageInfo(level->mStageNum) : nullptr;
    if (!stage || stage->GetLevelInfo(level->mLevelNum) != level)
        throw std::invalid_argument("no level \"" + name + "\" in the catalogue");
    return *level;
}

// The profile has come as far as the level: the colours and powers it
// plays with are those of a player who got there.
// Reaching the last stage opens every character's slot.
constexpr int32_t kLastStage = 11;

void SetProgress(Quib::BramblewickApp& app, Quib::PlayerInfo& profile, int32_t stage, int32_t level)
{
    profile.mStage = profile.mMaxStage = stage;
    profile.mLevel = profile.mMaxLevel = level;
    app.mAdventureStage = stage;
    app.mAdventureLevel = level;
}

// The demo game draws its levels and characters from as far as the profile
// has come: here, from the whole adventure.
void SetFinishedAdventure(Quib::BramblewickApp& app, Quib::PlayerInfo& profile)
{
    const Quib::StageInfo* stage = app.mStageMgr->GetStageInfo(kLastStage);
    if (!stage || stage->mLevels.empty())
        throw std::runtime_error("the adventure's last stage has no levels");
    SetProgress(app, profile, kLastStage, int32_t(stage->mLevels.size()) - 1);
}

// The demo game has drawn its level and character from the seed; it plays
// the chosen level instead, with the character it drew.
void PlayDemoLevel(Quib::BramblewickApp& app, Quib::Board& board, const Quib::LevelInfo& level)
{
    app.mAdventureStage = level.mStageNum;
    app.mAdventureLevel = level.mLevelNum;
    if (!board.LoadLevel("levels/" + level.mFileName + kLevelFileExtension))
        throw std::runtime_error("the level " + level.mFileName + " cannot be loaded");
}

void CheckArguments(const std::string& level, Quib::GameMode mode, const Options& options)
{
    if (!ModeName(mode)[0])
        throw std::invalid_argument("the harness starts adventure, quickplay, duel, demo and challenge games only");
    if ((mode == Quib::GAMEMODE_CHALLENGE) != (options.mChallenge != 0))
        throw std::invalid_argument("a challenge is played in the challenge mode, which needs one");
    if (mode == Quib::GAMEMODE_CHALLENGE && IsLevelFile(level))
        throw std::invalid_argument("a challenge picks levels of the catalogue only");
    if (mode == Quib::GAMEMODE_DEMO && IsLevelFile(level))
        throw std::invalid_argument("the demo game plays levels of the catalogue only");
    if (mode != Quib::GAMEMODE_DEMO && mode != Quib::GAMEMODE_CHALLENGE && level.empty())
        throw std::invalid_argument("no level given");
    if (IsLevelFile(level) && !std::filesystem::is_regular_file(level))
        throw std::invalid_argument("no level file " + level);
    if (options.mComputerSkill && mode != Quib::GAMEMODE_DUEL)
        throw std::invalid_argument("the computer plays a duel's second player only");
    if (options.mComputerSkill &&
        (*options.mComputerSkill < kFirstComputerSkill || *options.mComputerSkill > kLastComputerSkill))
        throw std::invalid_argument("the computer's skill is one of -1 (easy) to 2 (master)");
    if (options.mComputerCharacter >= 0 && !options.mComputerSkill)
        throw std::invalid_argument("the computer's character needs the computer in a duel");
}

// The game is over once the end-of-level dialog is shown and has slid in. A
// level whose end brings no dialog is over a while after the rules reached
// it, time enough for the rewards to be clicked away and the dialog to come.
// The demo game brings none: its level is over on the last tick before it
// starts the next, while the finished level is still there to replay. A
// beaten challenge's badge is not clicked: its click leads on to another
// screen and the board goes, so the game is over when the player would
// click it.
class EndWatch {
public:
    static constexpr int32_t kDialogWaitUpdates = 1500;

    bool Observe(Quib::Board& board)
    {
        const Quib::LogicMgr& logic = *board.mLogicMgr;
        if (board.mGameMode == Quib::GAMEMODE_DEMO) {
            if (logic.mState != Quib::LOGIC_LEVEL_DONE || !board.mInterfaceMgr->IsScoreAccurate() ||
                logic.mStateTick < Quib::LogicMgr::kDemoRestartTick)
                return false;
            mEnding = Ending::DemoRestart;
            return true;
        }
        if (board.IsEndLevelDialogShown() && !board.mEndLevelDialog->IsScrolling()) {
            mEnding = Ending::EndLevelDialog;
            return true;
        }
        if (logic.mState != Quib::LOGIC_LEVEL_DONE)
            return false;
        if (logic.mEndRewardShown && board.mEffectMgr->GetEffectByType(Quib::EFFECT_MASTER_BADGE)) {
            mEnding = Ending::ChallengeBeaten;
            return ++mBadgeUpdates >= ScriptedPlayer::kRewardUpdates;
        }
        mEnding = Ending::LevelDone;
        return ++mLevelDoneUpdates >= kDialogWaitUpdates;
    }
    Ending GetEnding() const { return mEnding; }

private:
    Ending mEnding = Ending::OutOfUpdates;
    int32_t mLevelDoneUpdates = 0;
    int32_t mBadgeUpdates = 0;
};

// A challenge's level, set up as the board sets up the next level of a
// challenge: a "pick" takes the level given.
Quib::Board* StartChallenge(Quib::BramblewickApp& app, const Options& options, const Quib::LevelInfo* picked)
{
    if (!app.mTrophyMgr->GetTrophyInfoById(options.mChallenge))
        throw std::invalid_argument("no challenge " + std::to_string(options.mChallenge));
    app.mTrophyId = options.mChallenge;
    if (picked) {
        app.mAdventureStage = picked->mStageNum;
        app.mAdventureLevel = picked->mLevelNum;
    }
    app.ShowBoard(false, false, false);
    Quib::Board* board = app.mBoard;
    board->mLevelIndex = options.mChallengeLevel;
    board->mLevelsPlayed = options.mChallengeLevel;
    board->Reset(false);
    if (board->mGameMode != Quib::GAMEMODE_CHALLENGE)
        throw std::invalid_argument("challenge " + std::to_string(options.mChallenge) + " has no level " +
                                    std::to_string(options.mChallengeLevel));
    return board;
}

} // namespace

struct Game::State {
    Driver::GameDriver mGame;
    Options mOptions;
    Summary mSummary;
    Quib::Board* mBoard = nullptr;
    ShotRecorder mShots;
    EndWatch mEnd;
    ScriptedPlayer mPlayer;
    PictureTaker mPictures;
    std::unique_ptr<RuleWatch> mRules;
    bool mOver = false;
    bool mPlayed = false;
    bool mReplayChecked = false;
    static constexpr int32_t kReplayShotUpdates = 20000;

    explicit State(const Options& options) : mOptions(options), mPictures(options.mScreenshotFolder) {}

    // After each update of the application, also inside its own loops.
    void Observe(const std::function<void()>& answerDialogs)
    {
        if (answerDialogs)
            answerDialogs();
        ++mSummary.mUpdates;
        mShots.Observe(*mBoard);
        mRules->Observe(*mBoard);
        mOver = mEnd.Observe(*mBoard);
        mPictures.Observe(mGame, *mBoard);
        if (mSummary.mScript == Script::NearestOrange && !mOver)
            mPlayer.Act(mGame, *mBoard);
    }

    void Summarize()
    {
        Quib::BramblewickApp& app = mGame.mApp;
        mSummary.mEnding = app.mShutdown ? Ending::Closed : mOver ? mEnd.GetEnding() : Ending::OutOfUpdates;
        const Quib::LogicMgr& logic = *mBoard->mLogicMgr;
        mSummary.mShots = mShots.Finish(*mBoard);
        mSummary.mTicks = mBoard->mTickCount;
        for (int32_t player = 0; player < 2; ++player) {
            mSummary.mScore[player] = logic.mScore[player];
            mSummary.mBallsLeft[player] = logic.mBallsLeft[player];
        }
        mSummary.mBeaten = logic.mGoalPegs.empty();
        std::copy(std::begin(logic.mCharacter), std::end(logic.mCharacter), std::begin(mSummary.mCharacters));
        mSummary.mStateDigest = HashBoardRecord(*mBoard);
        for (const Quib::DataWriter* point : mBoard->mSyncPoints)
            mSummary.mSyncPointDigests.push_back(Quib::HashBytes(point->mData, point->mDataLen));
    }

    // Steps until the replayed shot has run and ended; false when it does not.
    bool RunReplayedShot()
    {
        const Quib::LogicMgr& logic = *mBoard->mLogicMgr;
        auto stepUntil = [this](const std::function<bool()>& done) {
            return mGame.StepUntil(done, kReplayShotUpdates);
        };
        return stepUntil([&logic] { return logic.mState == Quib::LOGIC_SHOT; }) &&
               stepUntil([&logic] { return logic.mState != Quib::LOGIC_SHOT; });
    }
};

Game::Game(const std::string& level, Quib::GameMode mode, uint32_t seed, Script script, const Options& options)
{
    CheckArguments(level, mode, options);
    const bool demo = mode == Quib::GAMEMODE_DEMO;
    const bool challenge = mode == Quib::GAMEMODE_CHALLENGE;
    const bool levelFile = IsLevelFile(level);
    const std::string levelPath = levelFile ? GameLevelPath(level) : level;

    mState = std::make_unique<State>(options);
    Driver::GameDriver& game = mState->mGame;
    Quib::BramblewickApp& app = game.mApp;
    const Quib::LevelInfo* chosenLevel = nullptr;
    if (demo || challenge) {
        SetFinishedAdventure(app, *game.mProfile);
        if (!level.empty())
            chosenLevel = &FindCatalogueLevel(app, level);
    } else if (levelFile) {
        SetProgress(app, *game.mProfile, 0, 0);
    } else {
        const Quib::LevelInfo& info = FindCatalogueLevel(app, level);
        SetProgress(app, *game.mProfile, info.mStageNum, info.mLevelNum);
    }
    if (options.mCharacter >= 0) {
        game.mProfile->mMaxStage = std::max(game.mProfile->mMaxStage, kLastStage);
        game.mProfile->mSelCharacter = options.mCharacter;
    }
    if (options.mComputerCharacter >= 0) {
        game.mProfile->mMaxStage = std::max(game.mProfile->mMaxStage, kLastStage);
        game.mProfile->mSelCharacter2 = options.mComputerCharacter;
    }
    // The scripted player's duel is one against a friend, taking both
    // turns, unless the computer plays the second.
    if (options.mComputerSkill) {
        game.mProfile->SetComputerPlayer(true);
        game.mProfile->SetComputerSkill(*options.mComputerSkill);
    } else if (mode == Quib::GAMEMODE_DUEL && script == Script::NearestOrange) {
        game.mProfile->SetComputerPlayer(false);
    }
    Summary& summary = mState->mSummary;
    summary.mLevel = level;
    summary.mMode = mode;
    summary.mSeed = seed;
    summary.mScript = script;
    summary.mComputerSkill = options.mComputerSkill;

    // As the application starts a game of the mode from its menus.
    Quib::SRand(seed);
    srandom(seed);
    app.mGameMode = mode;
    Quib::Board* board = nullptr;
    if (challenge) {
        board = StartChallenge(app, options, chosenLevel);
    } else {
        app.ShowBoard(false, true, false);
        board = app.mBoard;
    }
    if (!board || (levelFile ? !board->LoadLevel(levelPath) : board->mLevelPath.empty()))
        throw std::runtime_error("the level " + (demo ? std::string("of the demo game") : level) +
                                 " cannot be loaded");
    if (chosenLevel && demo)
        PlayDemoLevel(app, *board, *chosenLevel);
    if (demo || challenge)
        summary.mLevel = std::filesystem::path(board->mLevelPath).stem().string();
    mState->mBoard = board;
    mState->mRules = std::make_unique<RuleWatch>(summary.mLevel, mode, seed);
}

Game::~Game() = default;

Summary Game::PlayToTheEnd()
{
    if (mState->mPlayed)
        throw std::logic_error("a game plays once");
    mState->mPlayed = true;
    Driver::GameDriver& game = mState->mGame;
    Quib::BramblewickApp& app = game.mApp;
    const Script script = mState->mSummary.mScript;
    std::function<void()> answerDialogs;
    if (script == Script::NearestOrange) {
        game.AcceptCharacterDialogs();
        answerDialogs = game.mApp.mAfterUpdate;
    }
    State& state = *mState;
    game.AfterEachUpdate([&state, answerDialogs] { state.Observe(answerDialogs); });

    // A person plays in real time; the scripted player on the virtual clock.
    const bool windowed = HasWindow(app);
    const bool person = script == Script::Person;
    if (windowed && person)
        Platform::SetClock(nullptr);
    while (!app.mShutdown && state.mSummary.mUpdates < state.mOptions.mMaxUpdates && (person || !state.mOver)) {
        if (windowed)
            app.UpdateApp();
        else
            game.Step();
    }
    game.AfterEachUpdate(nullptr);
    if (windowed && person)
        Platform::SetClock(&game.mEnv.mClock);
    state.mPictures.Finish(game);
    state.Summarize();
    state.mRules->Finish(*state.mBoard, state.mOver);
    return state.mSummary;
}

const RuleReport& Game::RuleCheck() const
{
    return mState->mRules->GetReport();
}

ReplayReport Game::ReplayCheck()
{
    State& state = *mState;
    if (!state.mPlayed || state.mReplayChecked)
        throw std::logic_error("the replay check follows a played game, once");
    state.mReplayChecked = true;
    Quib::Board& board = *state.mBoard;
    const uint64_t live = HashBoardRecord(board);
    const std::vector<ShotOutcome>& outcomes = state.mShots.GetOutcomes();
    const size_t count = board.mSyncPoints.size();
    ReplayReport report;
    for (size_t index = 0; index < count; ++index) {
        // The board keeps the sync points of the last shots only.
        const size_t shot = outcomes.size() - count + index;
        char where[40];
        std::snprintf(where, sizeof(where), "shot %zu: ", shot + 1);
        board.ShowReplay(int32_t(index), false);
        ++report.mReplayed;
        if (!board.mLogicMgr->mReplaying) {
            report.mDifferences.push_back(std::string(where) + "the sync point could not be read");
            break;
        }
        if (!state.RunReplayedShot()) {
            report.mDifferences.push_back(std::string(where) + "the replay did not end");
            continue;
        }
        const ShotOutcome replayed = Outcome(board);
        if (shot < outcomes.size() && !(replayed == outcomes[shot]))
            report.mDifferences.push_back(std::string(where) + "live " + Describe(outcomes[shot]) + ", replayed " +
                                          Describe(replayed));
    }
    board.EndReplay();
    report.mLiveGameBack = HashBoardRecord(board) == live && !board.mLogicMgr->mReplaying;
    state.mRules->AddReplayDifferences(report.mDifferences);
    if (!report.mLiveGameBack)
        state.mRules->AddReplayDifferences({"the live game did not come back"});
    return report;
}

std::string ReplayReport::Text() const
{
    std::string text = "replayed " + std::to_string(mReplayed) + "\nreplay-differences " +
                       std::to_string(mDifferences.size()) + "\nlive-game-back " + std::to_string(int(mLiveGameBack)) +
                       "\n";
    for (const std::string& difference : mDifferences)
        text += "replay-difference " + difference + "\n";
    return text;
}

Summary Play(const std::string& level, Quib::GameMode mode, uint32_t seed, Script script, const Options& options)
{
    return Game(level, mode, seed, script, options).PlayToTheEnd();
}

// --- the summary ---

std::string Summary::Text() const
{
    std::string text;
    auto line = [&text](const char* format, auto... values) {
        char buffer[160];
        std::snprintf(buffer, sizeof(buffer), format, values...);
        text += buffer;
    };
    text += "level " + mLevel + "\n";
    line("mode %s\nseed %" PRIu32 "\nscript %s\n", ModeName(mMode), mSeed, ScriptName(mScript));
    if (mComputerSkill)
        line("computer %s\n", ComputerSkillName(*mComputerSkill));
    // The computer's games draw their characters or choose them apart.
    if (mComputerSkill || mMode == Quib::GAMEMODE_DEMO)
        line("characters %d %d\n", mCharacters[0], mCharacters[1]);
    line("ending %s\n", EndingName(mEnding));
    line("updates %d\nticks %d\n", mUpdates, mTicks);
    line("score %d %d\nballs %d %d\nbeaten %d\n", mScore[0], mScore[1], mBallsLeft[0], mBallsLeft[1],
         int(mBeaten));
    line("shots %zu\n", mShots.size());
    for (size_t i = 0; i < mShots.size(); ++i) {
        const ShotSummary& shot = mShots[i];
        line("shot %zu player %d clicks %d peghits %d samples %d path %016" PRIx64 "\n", i + 1, shot.mPlayer,
             shot.mClicks, shot.mPegHits, shot.mBallSamples, shot.mPathDigest);
    }
    line("state %016" PRIx64 "\n", mStateDigest);
    line("syncpoints %zu\n", mSyncPointDigests.size());
    for (size_t i = 0; i < mSyncPointDigests.size(); ++i)
        line("syncpoint %zu %016" PRIx64 "\n", i + 1, mSyncPointDigests[i]);
    return text;
}

uint64_t Summary::Digest() const
{
    const std::string text = Text();
    return Quib::HashBytes(text.data(), text.size());
}

std::string Summary::Report() const
{
    char digest[40];
    std::snprintf(digest, sizeof(digest), "digest %016" PRIx64 "\n", Digest());
    return Text() + digest;
}

// --- names ---

const char* ModeName(Quib::GameMode mode)
{
    for (const ModeEntry& entry : kModes) {
        if (entry.mMode == mode)
            return entry.mName;
    }
    return "";
}

bool ParseMode(const std::string& name, Quib::GameMode& mode)
{
    for (const ModeEntry& entry : kModes) {
        if (name == entry.mName) {
            mode = entry.mMode;
            return true;
        }
    }
    return false;
}

const char* ScriptName(Script script)
{
    return script == Script::Person ? "person" : "nearest-orange";
}

bool ParseScript(const std::string& name, Script& script)
{
    for (Script candidate : {Script::NearestOrange, Script::Person}) {
        if (name == ScriptName(candidate)) {
            script = candidate;
            return true;
        }
    }
    return false;
}

const char* EndingName(Ending ending)
{
    switch (ending) {
    case Ending::EndLevelDialog:
        return "end-level-dialog";
    case Ending::LevelDone:
        return "level-done";
    case Ending::ChallengeBeaten:
        return "challenge-beaten";
    case Ending::DemoRestart:
        return "demo-restart";
    case Ending::Closed:
        return "closed";
    case Ending::OutOfUpdates:
        break;
    }
    return "out-of-updates";
}

const char* ComputerSkillName(int32_t skill)
{
    if (skill < kFirstComputerSkill || skill > kLastComputerSkill)
        return "";
    return kComputerSkillNames[skill - kFirstComputerSkill];
}

bool ParseComputerSkill(const std::string& name, int32_t& skill)
{
    for (int32_t candidate = kFirstComputerSkill; candidate <= kLastComputerSkill; ++candidate) {
        if (name == ComputerSkillName(candidate)) {
            skill = candidate;
            return true;
        }
    }
    return false;
}

} // namespace Harness
