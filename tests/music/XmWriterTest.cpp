// The module writer, judged by the library that plays its modules.
#include "MusicTestSupport.h"
#include "XmWriter.h"

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include <functional>

using MusicTest::kPatternRows;
using MusicTest::kRowFrames;

namespace {

// A cell, where it goes, and the effect letter the library prints for it.
struct PlacedCell {
    int pattern, row, channel;
    Xm::Cell cell;
    const char* effectText;
};

// The written bytes go straight to the library's constructor, which throws on data it cannot load.
openmpt::module Load(const Xm::Module& song)
{
    return openmpt::module(Xm::Write(song));
}

} // namespace

TEST(XmWriter, TheLibraryReadsBackLayoutAndCells)
{
    Xm::Module song;
    song.mName = "layout";
    song.mChannels = 3;
    song.mSpeed = 5;
    song.mBpm = 140;
    song.mRestart = 1;
    song.mPatterns = {Xm::Pattern(32, 3), Xm::Pattern(64, 3)};
    // Pattern 1 is played twice and pattern 0 once.
    song.mOrders = {1, 0, 1};
    const PlacedCell cells[] = {
        {0, 0, 0, {Xm::NoteNumber(4, 0), 1, Xm::SetVolume(40), Xm::kVolumeSlide, 0x12}, "A"},
        {0, 31, 2, {Xm::NoteNumber(0, 0), 2, 0, Xm::kPortaUp, 0x05}, "1"},
        {1, 17, 1, {Xm::NoteNumber(7, 11), 2, Xm::SetVolume(64), Xm::kPatternBreak, 0x00}, "D"},
        {1, 63, 0, {Xm::kKeyOff, 0, 0, Xm::kSetSpeed, 0x03}, "F"},
        {1, 40, 2, {0, 0, Xm::SetVolume(0), 0, 0}, "."},
    };
    for (const PlacedCell& placed : cells)
        song.mPatterns[size_t(placed.pattern)].At(placed.row, placed.channel) = placed.cell;
    for (const char* name : {"lead", "bass"}) {
        Xm::Instrument instrument;
        instrument.mName = name;
        instrument.mSample = MusicTest::SineSample(64, 44100.0);
        song.mInstruments.push_back(instrument);
    }

    openmpt::module module = Load(song);
    EXPECT_EQ(module.get_metadata("type"), "xm");
    EXPECT_EQ(module.get_metadata("title"), "layout");
    EXPECT_EQ(module.get_num_channels(), 3);
    EXPECT_EQ(module.get_num_orders(), 3);
    EXPECT_EQ(module.get_order_pattern(0), 1);
    EXPECT_EQ(module.get_order_pattern(1), 0);
    EXPECT_EQ(module.get_pattern_num_rows(0), 32);
    EXPECT_EQ(module.get_pattern_num_rows(1), 64);
    // Read right after loading, so these are the values the song starts with.
    EXPECT_EQ(module.get_current_speed(), 5);
    EXPECT_EQ(module.get_current_tempo(), 140);
    EXPECT_EQ(module.get_instrument_names(), (std::vector<std::string>{"lead", "bass"}));
    for (const PlacedCell& placed : cells) {
        SCOPED_TRACE(testing::Message() << "pattern " << placed.pattern << " row " << placed.row);
        auto command = [&](int which) {
            return int(module.get_pattern_row_channel_command(placed.pattern, placed.row, placed.channel, which));
        };
        const Xm::Cell& cell = placed.cell;
        // The library counts notes from an octave lower and marks key-off apart.
        int note = cell.mNote == Xm::kKeyOff ? 255 : cell.mNote == 0 ? 0 : cell.mNote + 12;
        EXPECT_EQ(command(openmpt::module::command_note), note);
        EXPECT_EQ(command(openmpt::module::command_instrument), cell.mInstrument);
        // The library reports the volume column byte less 0x10, and an empty column as 0.
        EXPECT_EQ(command(openmpt::module::command_volume), cell.mVolume ? cell.mVolume - 0x10 : 0);
        // Effects are compared as the library's printed letter, "." for none.
        EXPECT_EQ(module.format_pattern_row_channel_command(placed.pattern, placed.row, placed.channel,
                                                            openmpt::module::command_effect),
                  placed.effectText);
        EXPECT_EQ(command(openmpt::module::command_parameter), cell.mParam);
    }
}

TEST(XmWriter, PlaysItsOrdersAndLoopsToTheRestartPosition)
{
    Xm::Module song = MusicTest::TestSong(3);
    song.mRestart = 1;
    openmpt::module module = Load(song);
    // With -1, playback never ends and loops back to the restart order.
    module.set_repeat_count(-1);
    std::vector<float> out(2 * kRowFrames);
    // Checked in the middle of rows: at a row's very end the library still reports that row.
    module.read_interleaved_stereo(44100, kRowFrames / 2, out.data());
    struct Expect {
        int rows;
        int order, row;
    } steps[] = {{1, 0, 1}, {kPatternRows, 1, 1}, {kPatternRows, 2, 1}, {kPatternRows, 1, 1}, {5, 1, 6}};
    for (const Expect& step : steps) {
        for (int i = 0; i < step.rows; ++i)
            ASSERT_EQ(module.read_interleaved_stereo(44100, kRowFrames, out.data()), size_t(kRowFrames));
        EXPECT_EQ(module.get_current_order(), step.order);
        EXPECT_EQ(module.get_current_row(), step.row);
    }
    // out holds only the last row read, and its peak shows that it sounded.
    EXPECT_GT(MusicTest::Peak(out), 0.05f);
}

TEST(XmWriter, SamplesTunedToTheirRatePlayAtThatRateOnC4)
{
    struct Case {
        int period;
        double rate;
        uint8_t note;
        double hertz;
    } cases[] = {
        {100, 44100.0, Xm::NoteNumber(4, 0), 441.0},
        {100, 44100.0, Xm::NoteNumber(5, 0), 882.0},
        {50, 22050.0, Xm::NoteNumber(4, 0), 441.0},
        {20, 8000.0, Xm::NoteNumber(4, 0), 400.0},
        {200, 96000.0, Xm::NoteNumber(3, 0), 240.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " a second, note " << int(c.note));
        Xm::Module song;
        song.mChannels = 1;
        // A row lasts 31 ticks of 2.5 / 32 s, about 2.42 s. That is longer than the 2 s rendered,
        // so the single note is never restarted.
        song.mSpeed = 31;
        song.mBpm = 32;
        song.mOrders = {0};
        song.mPatterns.emplace_back(1, 1);
        song.mPatterns[0].At(0, 0) = {c.note, 1, 0, 0, 0};
        song.mInstruments.push_back({"sine", MusicTest::SineSample(c.period, c.rate), {}, 0});
        openmpt::module module = Load(song);
        std::vector<float> out(2 * 44100 * 2);
        ASSERT_EQ(module.read_interleaved_stereo(44100, 2 * 44100, out.data()), size_t(2 * 44100));
        // Upward zero crossings over one second of the left channel count its hertz. The first
        // second is skipped. Period 200 at 96000 is 480 Hz at C4, halved to 240 at C3.
        int rises = 0;
        for (size_t i = 44100 + 1; i < 2 * 44100; ++i) // the second second, left side
            rises += out[2 * (i - 1)] < 0.0f && out[2 * i] >= 0.0f;
        // The tolerance is 0.5% plus one crossing, for a cycle cut at either edge.
        EXPECT_NEAR(rises, c.hertz, c.hertz * 0.005 + 1.0);
    }
}

TEST(XmWriter, RefusesModulesItCannotWrite)
{
    using Change = std::function<void(Xm::Module&)>;
    // Each change breaks one rule of an otherwise valid two-order song. Order 2 points past
    // patterns 0 and 1, restart 2 equals the order count, and the song has a single instrument.
    const std::pair<const char*, Change> faults[] = {
        {"no orders", [](Xm::Module& m) { m.mOrders.clear(); }},
        {"order past the patterns", [](Xm::Module& m) { m.mOrders.push_back(2); }},
        {"restart past the orders", [](Xm::Module& m) { m.mRestart = 2; }},
        {"33 channels", [](Xm::Module& m) { m.mChannels = 33; }},
        {"pattern of another width", [](Xm::Module& m) { m.mPatterns.emplace_back(4, 3); }},
        {"speed 0", [](Xm::Module& m) { m.mSpeed = 0; }},
        {"tempo 31", [](Xm::Module& m) { m.mBpm = 31; }},
        {"note past key-off", [](Xm::Module& m) { m.mPatterns[0].At(0, 0).mNote = 98; }},
        {"instrument 2 of 1", [](Xm::Module& m) { m.mPatterns[0].At(3, 1).mInstrument = 2; }},
        {"effect 36", [](Xm::Module& m) { m.mPatterns[0].At(1, 0).mEffect = 36; }},
        {"sample loop past its end", [](Xm::Module& m) { m.mInstruments[0].mSample.mLoopStart = 1; }},
        {"envelope ticks falling",
         [](Xm::Module& m) { m.mInstruments[0].mVolumeEnvelope.mPoints = {{10, 64}, {5, 0}}; }},
        {"sustain past the envelope",
         [](Xm::Module& m) {
             m.mInstruments[0].mVolumeEnvelope.mPoints = {{0, 64}};
             m.mInstruments[0].mVolumeEnvelope.mSustain = 1;
         }},
    };
    // The unchanged song writes, so each throw below comes from its own change.
    EXPECT_NO_THROW(Xm::Write(MusicTest::TestSong(2)));
    for (const auto& [name, change] : faults) {
        SCOPED_TRACE(name);
        Xm::Module song = MusicTest::TestSong(2);
        change(song);
        EXPECT_THROW(Xm::Write(song), std::invalid_argument);
    }
    // The pattern constructor itself refuses 0 and 257 rows, before Write is ever reached.
    EXPECT_THROW(Xm::Pattern(257, 2), std::invalid_argument);
    EXPECT_THROW(Xm::Pattern(0, 2), std::invalid_argument);
}
