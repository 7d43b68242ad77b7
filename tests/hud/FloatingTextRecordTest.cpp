// The floating-text record: byte for byte at the versions where it changes,
// the fonts it puts right and the damaged records it refuses.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "game/effects/FloatingTextMgr.h"
#include "playfield/RecordTestSupport.h"

namespace HudTest {
namespace {

using PlayfieldTest::Bytes;
using Quib::FloatingText;

// A text with something in every field of the record.
void Fill(FloatingText& text, Quib::PhysObj* obj)
{
    // Each field gets a distinct, non-default value, so a field that is dropped or written in the
    // wrong slot changes the bytes compared below.
    text.mLines = {"HI", "YO"};
    text.mLineWidths = {20, 20};
    text.mHeight = 32;
    text.mWidth = 20;
    text.mHAlign = 1;
    // The -1 goes out as the single byte 0xFF in Always(), and the read-back check of -1 needs
    // that byte taken as signed.
    text.mVAlign = -1;
    text.mId = 7;
    text.mFontId = Quib::FONT_OVERLOAD16OUTLINE_ID;
    text.mColor = 0x112233;
    text.mShadowColor = 0x010203;
    text.mLifetime = 100;
    // A negative tick is written as its unsigned 32-bit pattern, uint32_t(-3), and must read back
    // as -3.
    text.mTick = -3;
    text.mBlink = 4;
    text.mX = 1.5f;
    text.mY = 2.5f;
    text.mVX = 0.25f;
    text.mVY = -0.5f;
    text.mScales = {{2, 0}, {1, 10}};
    text.mPositions = {{5, 6, 0}};
    text.mScale = 2;
    text.mFadeIn = 5;
    text.mSpin = 0.5f;
    text.mAngle = 1.25f;
    text.mSpinTicks = 30;
    text.mDrawBox = true;
    text.mArrow = FloatingText::ARROW_POINTER;
    // The object is only borrowed here; the caller's SmartPtr keeps it alive for the whole loop.
    text.mRefObj = obj;
    text.mRefX = 3;
    text.mRefY = 4;
    text.mPointerFrom = 1;
    text.mPointerTo = 2;
    text.mPointerY = 3;
    text.mLayer = 2;
}

Bytes Always()
{
    // The part every version carries goes out in this order: line count and lines, width count and
    // widths, then height before width, the two alignments as one byte each, seven 32-bit integers
    // from id to blink, and the four position and speed floats.
    return Bytes()
        .U32(2).Str("HI").Str("YO").U32(2).U32(20).U32(20).U32(32).U32(20).U8(1).U8(0xFF)
        .U32(7).U32(Quib::FONT_OVERLOAD16OUTLINE_ID).U32(0x112233).U32(0x010203).U32(100).U32(uint32_t(-3)).U32(4)
        .F32(1.5f).F32(2.5f).F32(0.25f).F32(-0.5f);
}

Bytes Keyframes()
{
    // Scale keys go out as a count, then scale before tick (2 at 0, 1 at 10). Position keys go out
    // as a count, then x, y, tick (5, 6, 0). The current scale, 2, comes last.
    return Bytes().U32(2).F32(2).U32(0).F32(1).U32(10).U32(1).F32(5).F32(6).U32(0).F32(2);
}

// Fade-in, spin, box, arrow, object and pointer; no fade-out, no colour codes.
Bytes Present(uint8_t lastBase)
{
    // The 5 is mFadeIn, the two floats after the object are mRefX and mRefY, and the three closing
    // words are mPointerFrom, mPointerTo and mPointerY.
    return Bytes()
        .U8(0xED).U32(5).U8(3)
        .Add(PlayfieldTest::NewObject()).Add(Bytes{0xE0, 0x00, 0x00, lastBase}).F32(3).F32(4)
        .U32(1).U32(2).U32(3);
}

// Each flag adds one block in Record, in the order the fields are declared here.
struct Gates {
    bool dropped;
    bool keyframes;
    bool present;
    bool layer;
    bool spin;
};

struct VersionCase {
    int32_t version;
    Gates gates;
};

Bytes Record(const VersionCase& c)
{
    Bytes bytes = Always();
    // A zero word that only the rows marked dropped carry, versions 16 through 25.
    if (c.gates.dropped)
        bytes.U32(0);
    if (c.gates.keyframes)
        bytes.Add(Keyframes());
    if (c.gates.present)
        bytes.Add(Present(c.version >= 80 ? 0x40 : 0x00));
    if (c.gates.layer)
        bytes.U32(2);
    if (c.gates.spin)
        bytes.F32(1.25f).F32(0.5f).U32(30);
    return bytes;
}

TEST(FloatingTextRecord, MatchesTheFixtureOfEachVersionAndReadsBackWhatItCarries)
{
    // Each row sits at the first or last version of a span with one set of gates. Version 15
    // carries none, 16 adds the zero word and 20 the keyframes. Version 26 drops the zero word and
    // adds the present block, 32 adds the layer and 35 the spin. Version 82 lies past the byte
    // change at 80.
    const VersionCase cases[] = {
        {15, {false, false, false, false, false}}, {16, {true, false, false, false, false}},
        {19, {true, false, false, false, false}},  {20, {true, true, false, false, false}},
        {25, {true, true, false, false, false}},   {26, {false, true, true, false, false}},
        {31, {false, true, true, false, false}},   {32, {false, true, true, true, false}},
        {34, {false, true, true, true, false}},    {35, {false, true, true, true, true}},
        {82, {false, true, true, true, true}},
    };
    // The SmartPtr owns the object across the loop, so the raw pointer that each written text
    // borrows stays valid.
    Quib::SmartPtr<Quib::PhysObj> obj = new Quib::PhysObj();
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        FloatingText written;
        Fill(written, obj.Get());
        const Bytes expected = Record(c);
        // Writing must match byte for byte, so a field outside the version's gates must not be
        // written at all.
        EXPECT_EQ(PlayfieldTest::WriteRecord(written, c.version), expected.mData);

        FloatingText read;
        read.mLayer = 3; // reading starts from the defaults
        PlayfieldTest::ReadRecord(read, expected.mData, c.version);
        EXPECT_EQ(read.mLines, written.mLines);
        EXPECT_EQ(read.mLineWidths, written.mLineWidths);
        EXPECT_EQ(read.mVAlign, -1);
        EXPECT_EQ(read.mTick, -3);
        EXPECT_EQ(read.mVY, -0.5f);
        EXPECT_EQ(read.mPositions.size(), c.gates.keyframes ? 1u : 0u);
        // Without keyframes the scale reads back as 1, not the 2 the written text held.
        EXPECT_EQ(read.mScale, c.gates.keyframes ? 2 : 1);
        EXPECT_EQ(read.mFadeIn, c.gates.present ? 5 : 0);
        EXPECT_EQ(read.mDrawBox, c.gates.present);
        EXPECT_EQ(read.mRefObj != nullptr, c.gates.present);
        EXPECT_EQ(read.mPointerY, c.gates.present ? 3 : 0);
        // Versions before 32 expect 0 here although mLayer was set to 3, which shows the read
        // resets the field rather than keeping it.
        EXPECT_EQ(read.mLayer, c.gates.layer ? 2 : 0);
        EXPECT_EQ(read.mSpinTicks, c.gates.spin ? 30 : 0);
    }
}

// A text of the given lines, widths and size at version 82, with no
// optional field; position and scale keys can be spoiled.
Bytes PlainText(const std::vector<std::string>& lines, const std::vector<int32_t>& widths, int32_t width,
                int32_t height, int32_t font = Quib::FONT_PLAIN_ID, float x = 0, float keyScale = 1)
{
    Bytes bytes;
    bytes.U32(uint32_t(lines.size()));
    for (const std::string& line : lines)
        bytes.Str(line);
    bytes.U32(uint32_t(widths.size()));
    for (int32_t w : widths)
        bytes.U32(uint32_t(w));
    // Height goes before width, as in Always(), and both alignments are 0.
    bytes.U32(uint32_t(height)).U32(uint32_t(width)).U8(0).U8(0);
    bytes.U32(1).U32(uint32_t(font)).U32(0).U32(0).U32(0).U32(0).U32(0);
    bytes.F32(x).F32(0).F32(0).F32(0);
    return bytes.U32(1).F32(keyScale).U32(5).U32(0).F32(1).U8(0).U32(0);
}

// Ids above, between and below the text fonts all become FONT_PLAIN_ID, while each listed text
// font reads back unchanged.
TEST(FloatingTextRecord, AFontOutsideTheTextFontsBecomesThePlainFont)
{
    const struct {
        int32_t stored;
        int32_t read;
    } cases[] = {{67, Quib::FONT_PLAIN_ID}, {12, Quib::FONT_PLAIN_ID}, {-5, Quib::FONT_PLAIN_ID},
                 {Quib::FONT_OVERLOAD16_ID, Quib::FONT_OVERLOAD16_ID},
                 {Quib::FONT_OVERLOAD16OUTLINE2_ID, Quib::FONT_OVERLOAD16OUTLINE2_ID},
                 {Quib::FONT_PLAIN2BIGOUTLINE_ID, Quib::FONT_PLAIN2BIGOUTLINE_ID}};
    for (const auto& c : cases) {
        FloatingText text;
        PlayfieldTest::ReadRecord(text, PlainText({"A"}, {10}, 10, 16, c.stored).mData);
        EXPECT_EQ(text.mFontId, c.read) << c.stored;
    }
}

TEST(FloatingTextRecord, ADamagedRecordIsRefused)
{
    // Each case spoils one thing in an otherwise valid record, and each must throw
    // DataReaderException.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"one width for two lines", PlainText({"A", "B"}, {10}, 10, 32)},
        {"a width for a missing line", PlainText({}, {10}, 10, 0)},
        {"negative width", PlainText({"A"}, {10}, -1, 16)},
        {"width above 4096", PlainText({"A"}, {10}, 4097, 16)},
        {"negative height", PlainText({"A"}, {10}, 10, -16)},
        {"height above 4096", PlainText({"A"}, {10}, 10, 1 << 30)},
        {"line width above 4096", PlainText({"A"}, {5000}, 10, 16)},
        {"negative line width", PlainText({"A"}, {-10}, 10, 16)},
        {"NaN position", PlainText({"A"}, {10}, 10, 16, Quib::FONT_PLAIN_ID, nan)},
        {"infinite scale key", PlainText({"A"}, {10}, 10, 16, Quib::FONT_PLAIN_ID, 0, infinity)},
        {"more lines than a record holds", Bytes().U32(100001)},
    };
    for (const auto& c : cases) {
        FloatingText text;
        EXPECT_THROW(PlayfieldTest::ReadRecord(text, c.bytes.mData), Quib::DataReaderException) << c.name;
    }
    // A width, height and line width of 4096 are all accepted, so each limit includes 4096 and
    // only 4097 and up is refused.
    FloatingText largest;
    PlayfieldTest::ReadRecord(largest, PlainText({"A"}, {4096}, 4096, 4096).mData);
    EXPECT_EQ(largest.mWidth, 4096);
}

TEST(FloatingTextRecord, TheManagerKeepsItsLastIdAndItsTextsInOrder)
{
    Quib::FloatingTextMgr mgr;
    // With mNextId at 40 the two added texts take ids 41 and 42, which is why 42 comes back both
    // as mNextId and as the last text's id.
    mgr.mNextId = 40;
    mgr.AddText()->mLines = {"A"};
    mgr.AddText()->mLines = {"B"};
    // A one-line text needs exactly one line width, or the reader refuses the record, as the
    // damaged-record cases show.
    for (FloatingText& text : mgr.mTexts)
        text.mLineWidths = {10};
    const std::vector<uint8_t> bytes = PlayfieldTest::WriteRecord(mgr);

    Quib::FloatingTextMgr read;
    // The read must replace this text, since only the two written texts are expected afterwards.
    read.AddText();
    PlayfieldTest::ReadRecord(read, bytes);
    EXPECT_EQ(read.mNextId, 42);
    ASSERT_EQ(read.mTexts.size(), 2u);
    EXPECT_EQ(read.mTexts.front().mLines, std::vector<std::string>{"A"});
    EXPECT_EQ(read.mTexts.back().mId, 42);
    // The restored counter continues from 42, giving 43.
    EXPECT_EQ(read.AddText()->mId, 43);
}

} // namespace
} // namespace HudTest
