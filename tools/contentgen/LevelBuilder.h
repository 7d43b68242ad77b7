#pragma once
// The level tool. A level is a C++ function that fills a Level with the
// helpers below; the tool writes it through the game's own object records
// (Quib::LevelFile), so the files and the game cannot drift apart.
//
// Coordinates are the play area's: 650 x 560, origin at the top left, y
// down; the launcher sits at (325, 30), the bucket runs along the bottom
// (the shared base layout, _base.dat, adds it, the walls, the fever holes
// and the flippers to every level). Angles are degrees, counter-clockwise as
// seen on screen: 0 points right, 90 up, -90 down.
//
//   void Level_Lanterns(Level& l)
//   {
//       l.PegArc({325, 260}, 170, 200, 340, 15);      // blue pegs: the rules pick the colours
//       l.PegGrid({120, 380}, 9, 3, 50, 36, true);
//       l.BrickRing({325, 260}, 70, 10);
//       Quib::Poly* bar = l.Box({325, 470}, 140, 14);
//       l.Move(bar, Path::Spin(400));
//       Quib::PhysObj* boat = l.Carrier({325, 150}, Path::LeftRight(120, 500));
//       for (auto* peg : l.PegRing({325, 150}, 30, 6))
//           l.Ride(peg, boat);
//   }
//
// Pegs:    Peg, PegLine, PegArc, PegRing, PegSpiral, PegGrid (round, radius 10,
//          blue and recolourable; Fixed() pins a colour).
// Bricks:  BrickAt, BrickArc, BrickRing (curved), BrickBar (straight).
// Solids:  Polygon (absolute points, or points about a centre with a turn),
//          Box, RegularPolygon, Segment (a two-sided line).
// Holes:   HoleAt, Teleport (the exit never catches).
// Effects: Sparkles (a particle emitter).
// Motion:  Move (a Path for the object, centred where it stands), Carrier (an
//          invisible object that only moves) and Ride (an object, its own
//          path included, is carried along by a carrier).
// Tweaks:  Set (any editing key: "physobj_*", "peg_*", "mover_*", "poly_*",
//          "brick_*", "hole_*", "emitter_*", "ball_radius"), Image (a picture
//          from images/levels/, see LevelImages.h), Mt() (the level's own
//          fixed-seed generator for jitter).
//
// Objects are written in the order they were made. Every object on a path
// is written at its position of tick 0, carriers before their riders.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MTRand.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Brick.h"
#include "game/playfield/Emitter.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Line.h"
#include "game/playfield/Poly.h"
#include "game/playfield/RecordSync.h"

namespace Content {

struct Pt {
    float x = 0;
    float y = 0;
};

// A movement path: the "mover_*" keys of an object. Lengths in units, times
// in ticks (100 per second), angles in degrees, phases in percent of a cycle.
struct Path {
    int32_t mKind = 0; // negative kinds run the other way
    int32_t mRadius = 0;
    int32_t mRadius2 = 0; // 0: the same as mRadius
    int32_t mPeriod = 200;
    float mPhase = 0;         // where tick 0 lies on the cycle
    int32_t mOffset = 0;      // ticks added to the movement tick
    float mMoveRotation = 0;  // turns the whole path; the mid angle of a swing
    float mMaxAngle = 0;      // swing amplitude (0: 180), or the fixed turn of a spin
    float mRotation = 0;      // added to the object's turn
    int32_t mPause1 = 0;      // ticks held at mPhase1 percent of the cycle
    int32_t mPhase1 = 0;
    int32_t mPause2 = 0;
    int32_t mPhase2 = 0;
    float mPostDelayPhase = 0; // shift of a paused cycle, percent

    static Path UpDown(int32_t radius, int32_t period);                // kind 1
    static Path LeftRight(int32_t radius, int32_t period);             // kind 2
    static Path Circle(int32_t radius, int32_t period);                // kind 3, counter-clockwise
    static Path Ellipse(int32_t rx, int32_t ry, int32_t period);       // kind 3
    static Path FigureEight(int32_t rx, int32_t ry, int32_t period);   // kind 4
    static Path Pendulum(int32_t radius, float maxAngle, int32_t period); // kind 7
    static Path Spin(int32_t period);                                  // kind 8, a turn per period
    static Path Swing(float maxAngle, int32_t period);                 // kind 9, turns to and fro
    static Path Rise(int32_t height, int32_t period);                  // kind 11, saw-tooth upwards
    static Path Orbit(int32_t radius, int32_t period);                 // kind 13, turned with the path

    // Chained tweaks.
    Path& Reverse()
    {
        mKind = -mKind;
        return *this;
    }
    Path& Phase(float percent)
    {
        mPhase = percent;
        return *this;
    }
    Path& Offset(int32_t ticks)
    {
        mOffset = ticks;
        return *this;
    }
    Path& Turn(float degrees)
    {
        mMoveRotation = degrees;
        return *this;
    }
    Path& Pauses(int32_t pause1, int32_t phase1, int32_t pause2 = 0, int32_t phase2 = 0)
    {
        mPause1 = pause1;
        mPhase1 = phase1;
        mPause2 = pause2;
        mPhase2 = phase2;
        return *this;
    }
};

class Level {
public:
    static constexpr float kFieldWidth = 650;
    static constexpr float kFieldHeight = 560;
    static constexpr float kPegRadius = 10;
    static constexpr float kBrickThickness = 20;

    // seed: the level's generator for jitter and picks (Mt()).
    explicit Level(uint32_t seed = 1);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Round pegs.
    Quib::Ball* Peg(Pt at);
    std::vector<Quib::Ball*> PegLine(Pt from, Pt to, int count);
    std::vector<Quib::Ball*> PegArc(Pt centre, float radius, float fromDeg, float toDeg, int count);
    std::vector<Quib::Ball*> PegRing(Pt centre, float radius, int count, float startDeg = 90);
    // From radius r0 to r1 over the turns, counter-clockwise from startDeg.
    std::vector<Quib::Ball*> PegSpiral(Pt centre, float r0, float r1, float turns, int count,
                                          float startDeg = 90);
    // cols x rows from topLeft; with stagger every second row shifts by dx / 2.
    std::vector<Quib::Ball*> PegGrid(Pt topLeft, int cols, int rows, float dx, float dy, bool stagger = false);
    // Pins a peg's or brick's colour: the rules keep it every game.
    void Fixed(Quib::PhysObj* peg, Quib::PegType type);

    // Curved bricks: the inner side at radius from the arc's centre, the
    // middle of the brick in direction midDeg, spanning spanDeg.
    Quib::Brick* BrickAt(Pt arcCentre, float radius, float midDeg, float spanDeg,
                         float thickness = kBrickThickness);
    // count bricks side by side from fromDeg to toDeg, gapDeg between them.
    std::vector<Quib::Brick*> BrickArc(Pt arcCentre, float radius, float fromDeg, float toDeg, int count,
                                       float gapDeg = 2, float thickness = kBrickThickness);
    std::vector<Quib::Brick*> BrickRing(Pt arcCentre, float radius, int count, float gapDeg = 2,
                                        float thickness = kBrickThickness);
    // A straight brick centred at centre, its length along angleDeg.
    Quib::Brick* BrickBar(Pt centre, float length, float angleDeg, float thickness = kBrickThickness);

    // Solid polygons. Points in any winding; the outline is closed.
    Quib::Poly* Polygon(const std::vector<Pt>& points);
    // Points relative to the centre, turned by rotationDeg about it.
    Quib::Poly* Polygon(Pt centre, const std::vector<Pt>& points, float rotationDeg = 0);
    Quib::Poly* Box(Pt centre, float width, float height, float rotationDeg = 0);
    Quib::Poly* RegularPolygon(Pt centre, float radius, int sides, float rotationDeg = 0);
    // A line that balls bounce off from either side.
    Quib::Line* Segment(Pt from, Pt to);

    // A catch area; a ball whose centre enters it leaves play.
    Quib::Hole* HoleAt(Pt centre, int32_t width, int32_t height, bool circular = false);
    // A hole that sends the ball out at exit after delay ticks; the exit is
    // a hole that never catches.
    Quib::Hole* Teleport(Pt entry, Pt exit, int32_t delay, int32_t size = 30);

    // A particle emitter over a width x height area (no collisions).
    Quib::Emitter* Sparkles(Pt centre, int32_t width, int32_t height, float rate = 0.2f);

    // Gives the object the path, centred where it stands, and puts it at
    // the path's tick-0 position.
    void Move(Quib::PhysObj* obj, const Path& path);
    // An invisible object on the path that riders follow.
    Quib::PhysObj* Carrier(Pt centre, const Path& path);
    // The rider, placed about the centre of the carrier's path, follows the
    // carrier from now on; a rider with a path of its own moves along it as
    // well.
    void Ride(Quib::PhysObj* rider, Quib::PhysObj* carrier);

    // Sets an editing key; throws when the object does not know it.
    void Set(Quib::EditValObj* obj, const std::string& key, double value);
    void Set(Quib::EditValObj* obj, const std::string& key, const std::string& value);
    // Names the object's picture (from images/levels/) and its offset.
    void Image(Quib::PhysObj* obj, const std::string& name, float dx = 0, float dy = 0);

    // Adds an object made by hand.
    template <class T>
    T* Add(T* obj)
    {
        mObjects.push_back(obj);
        return obj;
    }

    Quib::MTRand& Mt() { return mRand; }
    Quib::PhysObjList& Objects() { return mObjects; }

    // Every object at its tick-0 position and turn, carriers first; throws
    // when a rider comes before its carrier.
    void Settle();
    // The level file's bytes (after Settle); throws when they cannot be made.
    std::string Bytes();

private:
    Quib::PhysObjList mObjects;
    Quib::MTRand mRand;
};

// Degrees to a unit direction in screen coordinates (y down).
Pt Direction(float degrees);

} // namespace Content
