// Window-system events, posted into SDL's own queue by the scripted source,
// as the records the application reads.
#include "platform/Desktop.h"
#include "platform/Events.h"
#include "platform/SdlEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::Event;
using Platform::EventType;
namespace Script = Platform::ScriptedInput;

// Events are scripted only after Start succeeds. Stop runs even when an assertion ends the test
// early.
class EventTranslation : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Script::Start()); }
    void TearDown() override { Script::Stop(); }

    // Each call drains everything scripted since the last call into a fresh queue, so events never
    // carry over between pumps.
    std::vector<Event> Pump() {
        Platform::EventQueue queue;
        Platform::PumpSdlEvents(queue);
        std::vector<Event> events;
        Event event;
        while (queue.Poll(&event))
            events.push_back(event);
        return events;
    }

    // "D65" for KeyDown 65, "U16" for KeyUp 16, "R13" for a repeat.
    std::string Keys(const std::vector<Event>& events) {
        std::string text;
        for (const Event& e : events) {
            // Any other event type prints as '?', so a stray mouse or window event shows up in the
            // string.
            char kind = e.type == EventType::KeyDown ? 'D' : e.type == EventType::KeyUp ? 'U'
                        : e.type == EventType::KeyRepeat ? 'R' : '?';
            text += kind + std::to_string(e.keyCode) + " ";
        }
        return text;
    }
};

// Letters and digits become their uppercase ASCII codes, and keypad digits share the top-row
// codes. F1..F12 run from 112 to 123, and Clear becomes 144. A key without a mapping gives no
// event at all, neither press nor release.
TEST_F(EventTranslation, KeysBecomeVirtualKeyNumbers) {
    const struct {
        const char* name;
        int keyCode; // 0: the key is not delivered
    } cases[] = {
        {"A", 65},         {"Z", 90},       {"0", 48},        {"7", 55},          {"Keypad 3", 51},
        {"Keypad 0", 48},  {"F1", 112},     {"F12", 123},     {"Escape", 27},     {"Return", 13},
        {"Tab", 9},        {"Space", 32},   {"Backspace", 8}, {"Delete", 46},     {"Home", 36},
        {"End", 35},       {"PageUp", 33},  {"PageDown", 34}, {"Up", 38},         {"Down", 40},
        {"Left", 37},      {"Right", 39},   {"Clear", 144},   {"F13", 0},         {"Keypad Enter", 0},
        {"Insert", 0},     {"-", 0},
    };
    // Each key is pressed, released and pumped alone, so the string holds exactly one D and one U.
    for (const auto& c : cases) {
        Script::Key(c.name, true, 0);
        Script::Key(c.name, false, 0);
        std::vector<Event> events = Pump();
        if (c.keyCode == 0) {
            EXPECT_TRUE(events.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(events.size(), 2u) << c.name;
        EXPECT_EQ(Keys(events), "D" + std::to_string(c.keyCode) + " U" + std::to_string(c.keyCode) + " ")
            << c.name;
    }
}

// A modifier key pressed on its own gives its own code; Shift is 16.
TEST_F(EventTranslation, ModifierKeysArePressedAndReleasedInAFixedOrder) {
    using namespace Platform;
    Script::Key("Left Shift", true, MODIFIER_SHIFT);
    Script::Key("Left Shift", false, 0);
    EXPECT_EQ(Keys(Pump()), "D16 U16 ");

    // Several at once (as after the window comes back): Command, Shift, Caps
    // Lock, Option, Control, Num Lock, whatever the key that reports them.
    const uint32_t all = MODIFIER_COMMAND | MODIFIER_SHIFT | MODIFIER_CAPSLOCK | MODIFIER_OPTION |
                         MODIFIER_CONTROL | MODIFIER_NUMLOCK;
    // Modifier changes come out as key events ahead of the key that carries them, in a fixed
    // order: Command 91, Shift 16, Caps Lock 20, Option 18, Control 17, Num Lock 144. The Left
    // Ctrl press adds nothing beyond these. When A arrives with only Control and Option, the other
    // four are released in the same order, and then A goes down carrying Control and Option.
    Script::Key("Left Ctrl", true, all);
    Script::Key("A", true, MODIFIER_CONTROL | MODIFIER_OPTION);
    std::vector<Event> events = Pump();
    EXPECT_EQ(Keys(events), "D91 D16 D20 D18 D17 D144 U91 U16 U20 U144 D65 ");
    EXPECT_EQ(events.back().modifiers, uint32_t(MODIFIER_CONTROL | MODIFIER_OPTION));
}

TEST_F(EventTranslation, HeldKeysRepeatAsRepeats) {
    // Option held makes D18 come first. The second press, flagged as a repeat, becomes R13 and
    // keeps Option in its modifiers.
    Script::Key("Return", true, Platform::MODIFIER_OPTION);
    Script::Key("Return", true, Platform::MODIFIER_OPTION, true);
    std::vector<Event> events = Pump();
    EXPECT_EQ(Keys(events), "D18 D13 R13 ");
    EXPECT_EQ(events[2].modifiers, uint32_t(Platform::MODIFIER_OPTION));
}

// With Control held, button 1 reports clickCount -1, the same as button 3. Button 2 reports 3, and
// button 4 delivers nothing. A press taken as secondary is released as -1 even after Control is
// let go. A plain press released with Control held is also released as -1.
TEST_F(EventTranslation, ControlWithThePrimaryButtonIsTheSecondaryButton) {
    struct Step {
        const char* ctrl; // "down", "up" or "" before the button event
        int button;
        bool down;
        int clickCount; // 0: nothing delivered
    };
    const Step steps[] = {
        {"down", 1, true, -1},
        // Control let go before the release: still the secondary button's release.
        {"up", 1, false, -1},
        {"", 1, true, 1},
        {"", 1, false, 1},
        {"", 3, true, -1},
        {"", 3, false, -1},
        {"", 2, true, 3},
        {"", 2, false, 3},
        // Pressed plainly, released with Control held: released as secondary.
        {"", 1, true, 1},
        {"down", 1, false, -1},
        {"up", 4, true, 0},
    };
    // Control's own key events are pumped along with the button but filtered out below; only mouse
    // down and up events are counted.
    for (const Step& step : steps) {
        if (std::string(step.ctrl) == "down")
            Script::Key("Left Ctrl", true, Platform::MODIFIER_CONTROL);
        else if (std::string(step.ctrl) == "up")
            Script::Key("Left Ctrl", false, 0);
        Script::MouseButton(step.button, step.down, 30, 40);
        std::vector<Event> events;
        for (const Event& e : Pump()) {
            if (e.type == EventType::MouseDown || e.type == EventType::MouseUp)
                events.push_back(e);
        }
        if (step.clickCount == 0) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, step.down ? EventType::MouseDown : EventType::MouseUp);
        EXPECT_EQ(events[0].clickCount, step.clickCount) << step.button << (step.down ? " down" : " up");
        EXPECT_EQ(events[0].x, 30);
        EXPECT_EQ(events[0].y, 40);
    }
}

// Motion with the button flag set becomes MouseDrag. Wheel(0,2) and Wheel(-3,0) give deltas 2 and
// -3, and Wheel(0,0) gives nothing. The text gives two KeyChar events, the second a Latin-1 byte
// above 0x7F. Only the first dropped path is delivered, converted to Latin-1. Minimizing becomes
// WindowHidden, restoring becomes WindowShown and closing becomes Quit.
TEST_F(EventTranslation, PointerWheelTextFilesAndWindow) {
    Script::MouseMotion(5, 6, 1, 1, false);
    Script::MouseMotion(7, 8, 2, 2, true);
    Script::Wheel(0, 2);
    Script::Wheel(-3, 0);
    Script::Wheel(0, 0);
    Script::Text("a\xC3\xA9\xF0\x9F\x98\x80");
    Script::DropFile("/home/ann/Replays/d\xC3\xA9j\xC3\xA0 vu.wobt");
    Script::DropFile("/home/ann/\xE6\x97\xA5\xE6\x9C\xAC.wobt");
    Script::Window(Script::WindowChange::Leave);
    Script::Window(Script::WindowChange::FocusLost);
    Script::Window(Script::WindowChange::Minimized);
    Script::Window(Script::WindowChange::Restored);
    Script::Window(Script::WindowChange::FocusGained);
    Script::Window(Script::WindowChange::Close);

    std::vector<Event> events = Pump();
    const EventType expected[] = {EventType::MouseMove,   EventType::MouseDrag,    EventType::MouseWheel,
                                  EventType::MouseWheel,  EventType::KeyChar,      EventType::KeyChar,
                                  EventType::OpenDocument, EventType::MouseExit,   EventType::LostFocus,
                                  EventType::WindowHidden, EventType::WindowShown, EventType::GotFocus,
                                  EventType::Quit};
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].type, expected[i]) << i;
    EXPECT_EQ(events[1].x, 7);
    EXPECT_EQ(events[2].wheelDelta, 2);
    EXPECT_EQ(events[3].wheelDelta, -3);
    EXPECT_EQ(events[4].character, 'a');
    EXPECT_EQ(events[5].character, char(0xE9)) << "Latin-1, a negative char";
    EXPECT_EQ(events[6].path, "/home/ann/Replays/d\xE9j\xE0 vu.wobt");
    EXPECT_EQ(events[7].x, 7) << "the pointer leaves where it was last seen";
}

// While the mouse is acquired, motion arrives as relative dx and dy, and SDL's button 3 arrives as
// button 1. Acquisition is switched off before the assertions, so a failing ASSERT cannot leave it
// on for later tests.
TEST_F(EventTranslation, AnAcquiredMouseReportsMotionAndButtonsAlone) {
    Platform::SetSdlMouseAcquired(true);
    Script::MouseMotion(100, 100, 3, -2, false);
    Script::MouseButton(3, true, 100, 100);
    Script::MouseButton(3, false, 100, 100);
    std::vector<Event> events = Pump();
    Platform::SetSdlMouseAcquired(false);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, EventType::AcquiredMouseMove);
    EXPECT_FLOAT_EQ(events[0].dx, 3);
    EXPECT_FLOAT_EQ(events[0].dy, -2);
    EXPECT_EQ(events[1].type, EventType::AcquiredMouseDown);
    EXPECT_EQ(events[1].button, 1);
    EXPECT_EQ(events[2].type, EventType::AcquiredMouseUp);
}

// A character outside Latin-1 becomes the replacement, or vanishes when the replacement is 0.
// Malformed bytes are dropped without any replacement: a stray continuation byte, a lead byte at
// the end and a sequence cut short all vanish.
TEST(TextConversion, UTF8BecomesLatin1) {
    const struct {
        const char* utf8;
        char replacement;
        const char* latin1;
    } cases[] = {
        {"plain", '?', "plain"},
        {"caf\xC3\xA9 \xC3\xBF", '?', "caf\xE9 \xFF"},
        {"a\xE2\x80\x94" "b", '?', "a?b"},
        {"a\xE2\x80\x94" "b\xF0\x9F\x98\x80", 0, "ab"},
        // Malformed: a lone continuation byte, a lead byte cut short, an overlong end.
        {"x\x80y\xC3", '?', "xy"},
        {"\xE2\x80", '?', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::UTF8ToLatin1(c.utf8, c.replacement), c.latin1) << c.utf8;
    EXPECT_EQ(Platform::Latin1ToUTF8("caf\xE9"), "caf\xC3\xA9");
}

// The shared queue is emptied first so that only this call's events are seen. The program name,
// options starting with '-', empty arguments and the path with no Latin-1 form are skipped. The
// one remaining path arrives as Latin-1.
TEST(DocumentArguments, FilesOnTheCommandLineAreOpenedOptionsAreNot) {
    Platform::GetEventQueue().Clear();
    char program[] = "bramblewick";
    char option[] = "-changedir=/tmp";
    char replay[] = "/tmp/caf\xC3\xA9.wobt";
    char empty[] = "";
    char foreign[] = "/tmp/\xE6\x97\xA5.wobt";
    char* argv[] = {program, option, replay, empty, foreign};
    Platform::PostDocumentArguments(5, argv);
    Event event;
    ASSERT_TRUE(Platform::GetEventQueue().Poll(&event));
    EXPECT_EQ(event.type, EventType::OpenDocument);
    EXPECT_EQ(event.path, "/tmp/caf\xE9.wobt");
    EXPECT_FALSE(Platform::GetEventQueue().Poll(&event));
}

} // namespace
