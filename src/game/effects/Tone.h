#pragma once
// One note of a note list: its number (semitones from middle C, or a rest),
// volume and duration in 1/192 of a whole note. It can be read from a text
// of two words, the note ("c#5", "bb", "r") and the duration ("100", "qd",
// "h+e").
#include <cstdint>
#include <string>

namespace Quib {

class Tone {
public:
    static constexpr int32_t kRest = -10000;

    Tone() = default;
    // A text that does not parse leaves its reason in mParseError.
    explicit Tone(const std::string& text);

    int32_t mNote = 0;
    double mVolume = 1.0;
    int32_t mDuration = 0;

    // The reason the last text did not parse.
    static std::string mParseError;

private:
    // False when the note word ends the parse.
    bool ParseNote(const std::string& word);
    void ParseDuration(const std::string& word);
};

} // namespace Quib
