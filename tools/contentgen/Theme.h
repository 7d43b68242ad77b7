#pragma once
// Per-character look: every character (0..11) has an accent colour that its
// panel decoration, portraits and badges share, and a power shown on its
// banner.
#include "Paint.h"

#include <string>

namespace Content {

inline Rgb CharacterAccent(int character)
{
    static const Rgb accents[12] = {
        Hex(0x2EA8A0), Hex(0xF08A24), Hex(0x4CB83C), Hex(0x9A5AD8), Hex(0xD8443A), Hex(0x3A78E0),
        Hex(0xE860A8), Hex(0xE8B830), Hex(0x38C8E8), Hex(0x98D838), Hex(0x5A50C8), Hex(0xD0D8E8),
    };
    return accents[((character % 12) + 12) % 12];
}

inline std::string CharacterPower(int character)
{
    static const char* powers[12] = {"SUPER GUIDE", "MULTIBALL",  "PYRAMID",  "SPACE BLAST",
                                     "SPOOKY BALL", "FLIPPERS",   "FLOWERS",  "LUCKY SPIN",
                                     "FIREBALL",    "ZEN SHOT",   "LIGHTNING", "MASTER"};
    return powers[((character % 12) + 12) % 12];
}

} // namespace Content
