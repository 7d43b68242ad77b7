#include "GameMusicTestSupport.h"

#include "MusicTestSupport.h"
#include "XmWriter.h"

namespace GameMusicTest {

std::vector<uint8_t> LevelSong(int orders)
{
    Xm::Module song;
    song.mName = "level song";
    song.mChannels = 2;
    for (int order = 0; order < orders; ++order) {
        Xm::Pattern pattern(kSongRows, song.mChannels);
        for (int row = 0; row < kSongRows; ++row)
            pattern.At(row, 0) = {Xm::NoteNumber(4, (order + row) % 12), 1, Xm::SetVolume(48), 0, 0};
        song.mPatterns.push_back(pattern);
        song.mOrders.push_back(uint8_t(order));
    }
    Xm::Instrument sine;
    sine.mName = "sine";
    sine.mSample = MusicTest::SineSample(100, 44100.0);
    song.mInstruments.push_back(sine);
    return Xm::Write(song);
}

} // namespace GameMusicTest
