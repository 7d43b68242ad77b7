#pragma once
// Small rules and helpers shared by every part of the game: the style-shot
// points and the pairing of adventure stages with characters, the game's
// random float, the conversion of screen and mouse positions to board
// coordinates, the screen frame, and the window title.
#include <cstdint>
#include <string>

namespace Quib {

class Graphics;

// The window title: the product's name and version, then " - " and the text
// when there is one.
void SetAppTitle(const std::string& text);

enum StyleShot : int32_t {
    STYLE_LONGSHOT = 0,
    STYLE_FLIPPERMANIAC = 1,
    STYLE_EXTREMESLIDE = 2,
    STYLE_ORANGEATTACK = 3,
    STYLE_COOLCLEAR = 4,
    STYLE_MULTIBALLMADNESS = 5,
    STYLE_HATTRICK = 6,
    STYLE_HOTSTUFF = 7,
    STYLE_FREEBALLFRENZY = 8,
    STYLE_SKILLSHOT = 9,
    STYLE_DOUBLEPOWERUP = 10,
    STYLE_BUCKETFEVER = 11,
    STYLE_LUCKYBOUNCE = 12,
    STYLE_MADSKILLS = 13,
    STYLE_CRAZYMADSKILLS = 14,
    STYLE_EXTRALONGSHOT = 15,
    STYLE_PYRAMIDSHOT = 16,
    STYLE_DUELSHOT = 17,
    STYLE_DUELSHOTBONUS = 18,
    STYLE_MEGASHOT = 19,
    STYLE_PYRAMIDEYESHOT = 20,
    STYLE_DOUBLELONGSHOT = 21,
    STYLE_WALLSHOT = 22,
    STYLE_SHOCKITTOME = 23,
    NUM_STYLESHOTS = 24,
};

// Points of a style shot in single play or in a duel; 0 for any other kind.
int GetStyleShotScore(StyleShot kind, bool duel);

// The character who leads an adventure stage (0-11), and the stage a
// character leads; anything out of range gives 0.
int GetCharacterForStage(int stage);
int GetStageForCharacter(int character);

// -1 to 0.998 in steps of 0.002. Takes one draw from the common generator, so
// it is part of the game's random sequence.
float GetRandFloat();
// The launcher's angle limit in degrees on either side of straight down.
float GetAngleConstraint();

// Screen (or mouse) positions in the current board's coordinates; unchanged
// while there is no board.
int ScreenToBoardX(int x);
int ScreenToBoardY(int y);
int MouseToBoardX();
int MouseToBoardY();

// The four frame pictures around the 800 x 600 screen.
void DrawScreenFrame(Graphics* g);

} // namespace Quib
