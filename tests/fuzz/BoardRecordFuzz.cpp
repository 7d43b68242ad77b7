// Reads board records through a board's LoadGame, as a saved game or a
// replay's sync point reaches it, in a game on the generated content. Damaged
// input must end in false, never a crash or undefined behaviour; a record
// that loads must play on for a while and write out again.
#include <cstdint>
#include <initializer_list>

#include "GameDriver.h"
#include "core/Buffer.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "orv/DataSync.h"

namespace {

constexpr int kUpdates = 60;
// The challenge the seeds of challenge games were saved in.
constexpr int32_t kSeedChallengeId = 9061;

Driver::GameDriver& Game()
{
    // Made once and kept for the whole run; loading the content is slow.
    static Driver::GameDriver* game = [] {
        auto* made = new Driver::GameDriver(std::initializer_list<const char*>{"Dialog", "Game", "Interface"});
        Quib::SmartPtr<Quib::TrophyInfo> challenge = new Quib::TrophyInfo();
        challenge->mId = kSeedChallengeId;
        challenge->mLevels = {made->mApp.GetCurLevelInfo()->mFileName};
        made->mApp.mTrophyMgr->mTrophyMap[kSeedChallengeId] = challenge;
        made->AcceptCharacterDialogs();
        return made;
    }();
    return *game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Driver::GameDriver& game = Game();
    Quib::Board& board = game.MakeBoard();
    Quib::Buffer buffer;
    buffer.SetData(data, size);
    if (!board.LoadGame(buffer))
        return 0;
    game.Step(kUpdates);
    Quib::DataSync sync;
    sync.StartWriteMemory(32);
    board.SyncState(sync);
    return 0;
}
