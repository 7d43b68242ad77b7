#pragma once
// The twelve masters of Bramblewick: their names, powers and words, and one
// parametric figure of each (head turn, eyes) from which every picture that
// shows them is rendered.
#include "Paint.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace Content {

constexpr int kCastSize = 12;

struct CastMember {
    const char* mName;
    // The power word of the character file.
    const char* mPower;
    const char* mDesc;
    std::vector<const char*> mTips;
    const char* mTrophyWin;
    std::vector<const char*> mTrophyIdle;
    const char* mTrophyWinAdventure;
    const char* mTrophyWinAce;
    const char* mTrophyWinAllClear;
    const char* mTrophyWinChallenge;
};

const CastMember& Cast(int id);

// The colour the story page writes the character's words in; its palette
// follows from it.
Rgb StoryColour(int id);

enum class EyeStyle {
    Open,    // whites with pupils
    Sockets, // whites only: the game draws the pupils
    Closed,  // lids shut
};

struct Pose {
    double mX = 0; // head centre
    double mY = 0;
    double mRadius = 50;
    double mTurn = 0; // -1 facing left .. 1 facing right
    EyeStyle mEyes = EyeStyle::Open;
    double mLookX = 0; // where open pupils look, -1 .. 1
    double mLookY = 0;
    bool mBody = true;   // shoulders below the head
    bool mProps = false; // the things the character holds
    double mSad = 0;     // 0 .. 1: brows and mouth turn down
    // Where the body ends below the head centre, in head radii.
    double mBodyLength = 2.6;
};

struct EyeSpot {
    bool mShown = false;
    double mX = 0; // centre
    double mY = 0;
    double mRx = 0; // the white's half sizes
    double mRy = 0;
};

// The two eyes of a pose, in the coordinates the pose is drawn in; the first
// is the one on the left of the picture.
std::vector<EyeSpot> EyesOf(int id, const Pose& pose);
void DrawCharacter(cairo_t* cr, int id, const Pose& pose);
// Punches the eye whites of the pose out of what is drawn (for masks);
// shrink scales the holes.
void PunchEyes(cairo_t* cr, int id, const Pose& pose, double shrink);
// The character's own backdrop over a rectangle: a soft glow in its colour.
void CastBackdrop(cairo_t* cr, int id, double x, double y, double w, double h, double brightness);
// Draws the figure, then darkens it to a flat shadow of its colour.
void DrawCharacterShadow(cairo_t* cr, int id, const Pose& pose, double amount);

} // namespace Content
