#pragma once
// The game harness: one whole level of the real game, from its intro to the
// end-of-level dialog, played headless (or in a window) by a scripted
// player or by a person, and summed up so that two games can be compared.
//
// Play starts the game's application on the generated content in
// temporary folders (Driver::GameDriver) with a test profile, seeds the
// game's generator, starts the level as the application starts a game of
// the mode, and runs update after update until the level's end. With
// BRAMBLEWICK_PLATFORM=sdl the application's own loop runs, drawing every
// frame into its window: on the virtual clock for the scripted player, on
// the real one for a person.
//
// Program-run state (the last duel starter, the last random character, the
// style-shot stacking) carries over between games in one process; the
// driver puts it back when it starts, so each Play starts alike.
//
// The computer plays too: as the duel's second player at a skill chosen
// like the profile's, and alone in the demo game, which picks its own level
// and characters from the seed and is over when it would start its next
// level.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RuleWatch.h"
#include "game/kit/GameMode.h"

namespace Harness {

// Who plays: the scripted player, or a person with the mouse (windowed).
enum class Script { NearestOrange, Person };

// How a game ended.
enum class Ending {
    EndLevelDialog,  // the end-of-level dialog is shown
    LevelDone,       // the rules reached the level's end; no dialog came
    ChallengeBeaten, // a beaten challenge's badge stands; its click leaves the board
    DemoRestart,     // the demo game's level is over and the next is due
    Closed,          // the window was closed
    OutOfUpdates,    // the game did not end within the updates allowed
};

// One shot, from the rules' records of it.
struct ShotSummary {
    int32_t mPlayer = 0;
    int32_t mClicks = 0;       // button events during the shot
    int32_t mPegHits = 0;      // first hits of pegs
    int32_t mBallSamples = 0;  // recorded ball states
    uint64_t mPathDigest = 0;  // of the recorded ball states

    bool operator==(const ShotSummary&) const = default;
};

struct Summary {
    std::string mLevel; // in the demo game, the level it picked
    Quib::GameMode mMode = Quib::GAMEMODE_NONE;
    uint32_t mSeed = 0;
    Script mScript = Script::NearestOrange;
    std::optional<int32_t> mComputerSkill; // the duel's computer player, by the profile's skills
    int32_t mCharacters[2] = {}; // the players' characters
    Ending mEnding = Ending::OutOfUpdates;
    int32_t mUpdates = 0;
    int32_t mTicks = 0; // board ticks of the level
    int32_t mScore[2] = {};
    int32_t mBallsLeft[2] = {};
    bool mBeaten = false; // every orange peg hit
    std::vector<ShotSummary> mShots;
    // The end state: the board's whole state record, hashed (Quib::HashBytes).
    uint64_t mStateDigest = 0;
    // The bytes of every sync point the board kept, oldest first, hashed.
    std::vector<uint64_t> mSyncPointDigests;

    // One "key value..." line each, the shots one line each; no digest.
    std::string Text() const;
    // The hash of Text: equal digests, equal games.
    uint64_t Digest() const;
    // Text with the digest as its last line.
    std::string Report() const;

    bool operator==(const Summary&) const = default;
};

// What a shot left when it ended: its replay must leave the same.
struct ShotOutcome {
    int32_t mScore[2] = {};
    int32_t mBallsLeft[2] = {};
    int32_t mBalls = 0;          // balls on the field
    uint64_t mBallDigest = 0;    // their positions and velocities
    int32_t mPegs = 0;           // pegs left
    uint64_t mPegDigest = 0;     // which, by their places
    int32_t mHitPegs = 0;        // hit and not yet gone
    uint64_t mHitPegDigest = 0;

    bool operator==(const ShotOutcome&) const = default;
};

// Every shot the board kept a sync point of, replayed from it.
struct ReplayReport {
    int32_t mReplayed = 0;
    // One line for each shot whose replay ended otherwise, or did not end.
    std::vector<std::string> mDifferences;
    bool mLiveGameBack = false; // the board's record is the game's own again afterwards

    bool Passed() const { return mDifferences.empty() && mLiveGameBack; }
    // "replayed N\nreplay-differences N\nlive-game-back 0|1\n", then the differences.
    std::string Text() const;
};

struct Options {
    int32_t mMaxUpdates = 200000;
    // When not empty, pictures of the first shot, the fever finale and the
    // end of the level are written there (first-shot.png, fever.png,
    // level-end.png).
    std::string mScreenshotFolder;
    // When not negative, the character the player chooses (0 to 11), with
    // every character's slot open to the profile.
    int32_t mCharacter = -1;
    // In a duel, the second player is the computer at this skill, as the
    // profile chooses it: -1 easy, 0 normal, 1 hard, 2 master.
    std::optional<int32_t> mComputerSkill;
    // When not negative, the computer's character in that duel (0 to 11),
    // with every character's slot open to the profile.
    int32_t mComputerCharacter = -1;
    // A challenge's id and the index of its level to play; the profile has
    // finished the adventure.
    int32_t mChallenge = 0;
    int32_t mChallengeLevel = 0;
};

// The profile's computer skills.
constexpr int32_t kFirstComputerSkill = -1;
constexpr int32_t kLastComputerSkill = 2;

// A level of the catalogue by file name ("first_ripples"), or a level file
// outside it by path (ending in ".dat"); none ("") for the demo game to pick
// one of the whole adventure's levels, or a level of the catalogue for it to
// play instead. A challenge plays the level its entry names (a random one
// for "rand"), or the level given for a "pick". Throws std::invalid_argument
// for a level that does not exist, a mode the harness cannot start or a
// computer skill outside a duel or out of range, and std::runtime_error
// when the content or the level cannot be loaded.
Summary Play(const std::string& level, Quib::GameMode mode, uint32_t seed, Script script,
             const Options& options = {});

// Play in its two halves, for a caller that times the game alone: the
// application started with the level on its board, then the game.
class Game {
public:
    Game(const std::string& level, Quib::GameMode mode, uint32_t seed, Script script, const Options& options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Once only.
    Summary PlayToTheEnd();
    // After PlayToTheEnd: replays every shot of the board's sync points as
    // the instant replay does and compares how each ends with how it ended
    // live, then returns to the live game.
    ReplayReport ReplayCheck();
    // What the player's rules watch found over the game, and in the
    // replays once they were checked.
    const RuleReport& RuleCheck() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};

// Names on the runner's command line and in the summary.
const char* ModeName(Quib::GameMode mode);
bool ParseMode(const std::string& name, Quib::GameMode& mode);
const char* ScriptName(Script script);
bool ParseScript(const std::string& name, Script& script);
const char* EndingName(Ending ending);
const char* ComputerSkillName(int32_t skill);
bool ParseComputerSkill(const std::string& name, int32_t& skill);

} // namespace Harness
