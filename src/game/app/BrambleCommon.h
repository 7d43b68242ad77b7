#pragma once
// Small helpers every part of the game uses to reach the application.
#include <string>

namespace Quib {

class Board;

// The game screen; null when no game is shown.
Board* GetBoard();
// The window title: the product's name and version, then " - " and the text
// when there is one.
void SetAppTitle(const std::string& text);

} // namespace Quib
