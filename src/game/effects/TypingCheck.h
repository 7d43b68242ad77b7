#pragma once
// Watches typed characters for one word, case-insensitively.
#include <cstdint>
#include <string>

namespace Quib {

class TypingCheck {
public:
    explicit TypingCheck(std::string word) : mWord(std::move(word)) {}

    // True on the character that completes the word, which then starts
    // again. A wrong character starts again too, without being tried as the
    // word's first. An empty word never matches.
    bool Check(char c);

    std::string mWord;
    int32_t mPos = 0; // characters matched so far
};

} // namespace Quib
