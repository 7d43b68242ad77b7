#pragma once

#include <initializer_list>

#include "GameDriver.h"

namespace FuzzSupport {

// The game the targets that play on a board share, with its character
// chosen: made once and kept for the whole run, as loading the content is slow.
inline Driver::GameDriver& FuzzGame()
{
    static Driver::GameDriver* game = [] {
        auto* made = new Driver::GameDriver(std::initializer_list<const char*>{"Dialog", "Game", "Interface"});
        made->AcceptCharacterDialogs();
        return made;
    }();
    return *game;
}

} // namespace FuzzSupport
