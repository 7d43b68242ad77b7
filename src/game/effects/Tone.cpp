/*
 * Parses one note text into a Tone: the constructor splits it into words, ParseNote turns the
 * first into a note number and ParseDuration the second into units. A failure stops before the
 * value it concerns is set and leaves its message in the shared mParseError, which a later success
 * does not clear.
 */
#include "game/effects/Tone.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <vector>

#include "core/Saturate.h"

namespace Quib {

std::string Tone::mParseError;

namespace {

constexpr int32_t kDefaultOctave = 4;
// A note's number counts from C of octave 4: "c" gives 0, "c#5" gives 1 + 60 - 48 = 13, and "bb3"
// gives 10 + 36 - 48 = -2.
constexpr int32_t kMiddleOctaveNote = 48;

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Semitones above C of a note letter; false for a letter that names none.
bool NoteSemitone(char letter, int32_t& semitone)
{
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'c': semitone = 0; return true;
    case 'd': semitone = 2; return true;
    case 'e': semitone = 4; return true;
    case 'f': semitone = 5; return true;
    case 'g': semitone = 7; return true;
    case 'a': semitone = 9; return true;
    case 'b': semitone = 11; return true;
    case 'r': semitone = Tone::kRest; return true;
    default: return false;
    }
}

// Length of a duration letter in 1/192 of a whole note; 0 for none.
int64_t DurationUnits(char letter)
{
    switch (letter) {
    case 'z': return 3;
    case 't': return 6;
    case 's': return 12;
    case 'e': return 24;
    case 'q': return 48;
    case 'h': return 96;
    case 'w': return 192;
    default: return 0;
    }
}

} // namespace

Tone::Tone(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    if (words.size() != 2) {
        // Three words get the message hinting at a missing comma; any other count gets the plain
        // one.
        mParseError = words.size() == 3 ? "Invalid note (missing comma?)" : "Invalid note";
        return;
    }
    if (ParseNote(words[0]))
        ParseDuration(words[1]);
}

bool Tone::ParseNote(const std::string& word)
{
    int32_t semitone = 0;
    if (!NoteSemitone(word[0], semitone)) {
        mParseError = "Invalid note";
        return false;
    }
    int32_t octave = kDefaultOctave;
    if (word.size() > 1) {
        const char second = word[1];
        // A single digit only, so octaves run 0 to 9.
        if (IsDigit(second)) {
            octave = second - '0';
        } else if (second == '#' || second == 'b') {
            semitone += second == '#' ? 1 : -1;
            if (word.size() > 2 && IsDigit(word[2]))
                octave = word[2] - '0';
        } else {
            return false;
        }
    }
    // For "r" alone the default octave cancels the 48, leaving exactly kRest.
    mNote = semitone + 12 * octave - kMiddleOctaveNote;
    return true;
}

void Tone::ParseDuration(const std::string& word)
{
    int64_t total = 0;
    // A number is taken as raw units, read up to the first non-digit and capped at INT32_MAX.
    if (IsDigit(word[0])) {
        for (size_t i = 0; i < word.size() && IsDigit(word[i]); ++i)
            total = std::min<int64_t>(total * 10 + (word[i] - '0'), INT32_MAX);
        mDuration = int32_t(total);
        return;
    }
    // Parts joined by '+': a letter, a 't' for a triplet, a 'd' per dot.
    size_t pos = 0;
    while (true) {
        int64_t part = pos < word.size() ? DurationUnits(word[pos]) : 0;
        if (part == 0) {
            mParseError = "Invalid duration";
            return;
        }
        ++pos;
        if (pos < word.size() && word[pos] == 't') {
            // A triplet is two thirds: "qt" gives 48 * 2 / 3 = 32.
            part = part * 2 / 3;
            ++pos;
        }
        total += part;
        // Each dot adds half of what the last addition was.
        for (; pos < word.size() && word[pos] == 'd'; ++pos) {
            // "qd" gives 48 + 24 = 72, and "qdd" adds 12 more for 84.
            part /= 2;
            total += part;
        }
        if (pos == word.size())
            break;
        if (word[pos] != '+') {
            mParseError = "Invalid note (missing comma?)";
            return;
        }
        // "h+e" sums to 96 + 24 = 120; a '+' at the end finds no letter and fails.
        ++pos;
    }
    mDuration = SaturateToInt32(total);
}

} // namespace Quib
