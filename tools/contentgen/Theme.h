#pragma once
// Per-character look: every character (0..11) has an accent colour that its
// panel decoration, portraits and badges share, and a power shown on its
// banner.
#include "Paint.h"

#include <string>

namespace Content {

inline Rgb CharacterAccent(int character)
{
    // Deeper tones of the colours the story page writes each master's words in.
    static const Rgb accents[12] = {
        Hex(0x2EA8B0), Hex(0x3FAA5A), Hex(0xC8B030), Hex(0x7A5AD8), Hex(0x4C98E0), Hex(0xF08A24),
        Hex(0xD45CC8), Hex(0xD83A3A), Hex(0x38A830), Hex(0x8890C8), Hex(0x5A50C8), Hex(0xD0D8E8),
    };
    return accents[((character % 12) + 12) % 12];
}

// The power banner's label of each master, as the character dialog names it.
inline std::string CharacterPower(int character)
{
    static const char* powers[12] = {"SUPER GUIDE", "MULTIBALL",    "PYRAMID",    "SPACE BLAST",
                                     "FLIPPERS",    "SPOOKY BALL",  "FLOWER POWER", "LUCKY SPIN",
                                     "FIREBALL",    "ZEN BALL",     "ELECTROBOLT", "MASTER"};
    return powers[((character % 12) + 12) % 12];
}

} // namespace Content
