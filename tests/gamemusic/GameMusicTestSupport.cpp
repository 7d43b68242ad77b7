/*
 * Builds level songs as module bytes: a test song of the given number of orders, each pattern
 * kSongRows long, written by the XM writer.
 */
#include "GameMusicTestSupport.h"

#include "MusicTestSupport.h"
#include "XmWriter.h"

namespace GameMusicTest {

std::vector<uint8_t> LevelSong(int orders)
{
    return Xm::Write(MusicTest::TestSong(orders, kSongRows));
}

} // namespace GameMusicTest
