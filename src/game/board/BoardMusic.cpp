// The level songs: one after another in an order shuffled once for the run.
#include <algorithm>
#include <numeric>
#include <random>

#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"

namespace Quib {

namespace {

// Level song n plays under the music ids 6n + 1 .. 6n + 6, calmest first.
constexpr int32_t kEntryPoints = 6;

} // namespace

void Board::PlayMusic()
{
    if (!mVisible || !mApp || mApp->mProgressScreen)
        return;
    const int32_t songs = int32_t(mApp->mGameMusic.LevelSongCount());
    // Until every song is in memory the order grows with them.
    if (int32_t(mTrackList.size()) != songs) {
        mTrackList.resize(size_t(songs));
        std::iota(mTrackList.begin(), mTrackList.end(), 0);
        // A generator of its own: the music never changes the game's draws.
        std::mt19937 order{std::random_device{}()};
        std::shuffle(mTrackList.begin(), mTrackList.end(), order);
    }
    if (songs == 0)
        return;
    ++mMusicCount;
    const int32_t song = mTrackList[size_t(mMusicCount % songs)];
    mApp->mGameMusic.PlayMusic(kEntryPoints * song + 1, true, 0);
    mApp->mGameMusic.SetMusicSpeed(0);
}

} // namespace Quib
