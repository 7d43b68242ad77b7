/*
 * Builds the sea level's pieces on a Level: bumpers, wedge kickers, teleport portals, scoring
 * holes, shelves, lines, pictures, rocks, plank walls, pegs and bubble emitters. Each helper makes
 * an object or has the Level make one, then tunes it through named properties with l.Set and gives
 * it a picture with l.Image. Every helper that creates an object returns it, so a caller can keep
 * tuning it. Bumpers and kickers share one bounce id and one sound.
 */
#include "SeaLevelParts.h"

#include "LevelDescriptions.h"

#include <cmath>

namespace Content {

namespace {

constexpr int32_t kRicochetSound = 4;
// Round bumpers give back more than a peg does, though not all, so a ball
// bouncing on one settles; wedges give back more than they take, up to a
// limit.
constexpr float kBumperBounce = 0.95f;
constexpr float kKickerBounce = 1.25f;
constexpr float kKickerTopSpeed = 6.5f;

} // namespace

Quib::Ball* Bumper(Level& l, Pt at, const std::string& image, float radius)
{
    // The radius is set before the position.
    auto* bumper = l.Add(new Quib::Ball(true));
    l.Set(bumper, "ball_radius", radius);
    bumper->SetAbsPos(at.x, at.y);
    l.Set(bumper, "physobj_id", "lbump");
    l.Set(bumper, "physobj_bouncy", kBumperBounce);
    l.Set(bumper, "physobj_sound", kRicochetSound);
    l.Image(bumper, image);
    return bumper;
}

Quib::Poly* Kicker(Level& l, Pt centre, const std::vector<Pt>& points, float rotationDeg)
{
    Quib::Poly* kicker = l.Polygon(centre, points, rotationDeg);
    l.Set(kicker, "physobj_id", "lbump");
    l.Set(kicker, "physobj_bouncy", kKickerBounce);
    l.Set(kicker, "physobj_maxbouncevel", kKickerTopSpeed);
    l.Set(kicker, "physobj_sound", kRicochetSound);
    l.Set(kicker, "physobj_solidcolor", 0xE86A50);
    l.Set(kicker, "physobj_outlinecolor", 0xFFE0A0);
    return kicker;
}

Quib::Hole* Portal(Level& l, Pt entry, Pt exit, int32_t delay, int32_t size)
{
    Quib::Hole* in = l.Teleport(entry, exit, delay, size);
    // Both the entry hole and its linked exit object get the same colours.
    for (Quib::PhysObj* end : {static_cast<Quib::PhysObj*>(in), in->mOutObject.Get()}) {
        l.Set(end, "physobj_solidcolor", 0x101830);
        l.Set(end, "physobj_outlinecolor", 0x9AD8F0);
    }
    return in;
}

Quib::Hole* ScoreHole(Level& l, Pt at, int32_t width, int32_t height, int32_t score, bool circular)
{
    Quib::Hole* hole = l.HoleAt(at, width, height, circular);
    l.Set(hole, "hole_score", score);
    l.Set(hole, "physobj_solidcolor", 0x0C2030);
    l.Set(hole, "physobj_outlinecolor", 0xF0C850);
    return hole;
}

Quib::Poly* Shelf(Level& l, const std::vector<Pt>& points, int normalDir)
{
    // The centre is the mean of the points. For (0,0), (10,0), (10,4), (0,4) it is (5,2), and the
    // points are stored relative to it.
    Pt centre;
    for (const Pt& p : points) {
        centre.x += p.x / float(points.size());
        centre.y += p.y / float(points.size());
    }
    auto* shelf = new Quib::Poly();
    shelf->mCenterX = centre.x;
    shelf->mCenterY = centre.y;
    for (const Pt& p : points)
        shelf->AddPoint(p.x - centre.x, p.y - centre.y);
    shelf->InitFromPoints();
    l.Add(shelf);
    l.Set(shelf, "poly_normaldir", normalDir);
    l.Set(shelf, "physobj_outlinecolor", 0xF4E7C6);
    return shelf;
}

Quib::Line* OneWayLine(Level& l, Pt from, Pt to, uint32_t colour)
{
    // The segment's normal is (y1 - y2, x2 - x1): the screen's left of the
    // direction of travel.
    Quib::Line* line = l.Add(new Quib::Line(to.x, to.y, from.x, from.y));
    line->mOneSided = true;
    l.Set(line, "physobj_outlinecolor", colour);
    return line;
}

Quib::Line* Rope(Level& l, Pt from, Pt to, uint32_t colour)
{
    Quib::Line* line = l.Segment(from, to);
    l.Set(line, "physobj_outlinecolor", colour);
    return line;
}

Quib::Poly* Picture(Level& l, Pt centre, float width, float height, const std::string& image, Layer layer)
{
    Quib::Poly* picture = l.Box(centre, width, height);
    l.Set(picture, "physobj_collidable", 0);
    l.Set(picture, "physobj_drawshadow", 0);
    l.Image(picture, image);
    switch (layer) {
    case Layer::Main:
        break;
    case Layer::Background:
        l.Set(picture, "physobj_background", 1);
        break;
    case Layer::Foreground2:
        l.Set(picture, "physobj_foreground2", 1);
        // Foreground2 also sets the plain foreground flag.
        [[fallthrough]];
    case Layer::Foreground:
        l.Set(picture, "physobj_foreground", 1);
        break;
    }
    return picture;
}

Quib::Poly* Rock(Level& l, Pt centre, bool mirrored)
{
    std::vector<Pt> outline = RockOutline();
    // Mirroring flips both the collision outline and, through poly_imagemirror, the picture, so
    // the two stay matched.
    if (mirrored) {
        for (Pt& p : outline)
            p.x = -p.x;
    }
    Quib::Poly* rock = l.Polygon(centre, outline);
    l.Image(rock, "searock", 0, -kRockPictureDrop);
    l.Set(rock, "poly_imagemirror", mirrored ? 1 : 0);
    // Still and solid: drawn once into the board's background.
    l.Set(rock, "physobj_background", 1);
    return rock;
}

Quib::Poly* PlankWall(Level& l, Pt centre, float width, float height)
{
    Quib::Poly* wall = l.Box(centre, width, height);
    l.Image(wall, "plank");
    l.Set(wall, "poly_imagetile", 1);
    return wall;
}

void CrumblingPegs(Level& l, const std::vector<Quib::Ball*>& pegs)
{
    for (Quib::Ball* peg : pegs)
        l.Set(peg, "peg_crumble", 1);
}

void FlipperFlag(Level& l, Quib::PhysObj* peg, int flag)
{
    l.Set(peg, "physobj_flipperflags", flag);
}

std::vector<Quib::Ball*> PegsClearOfOthers(Level& l, const std::vector<Pt>& points)
{
    std::vector<Quib::Ball*> pegs;
    for (Pt p : points) {
        if (!InPegSpace(p))
            continue;
        bool free = true;
        // A point is kept only if no Ball already in the level comes within its own radius plus 12
        // of it. Points outside the peg space are skipped first.
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : l.Objects()) {
            auto* other = dynamic_cast<Quib::Ball*>(obj.Get());
            if (other && std::hypot(other->GetXPos() - p.x, other->GetYPos() - p.y) < other->mRadius + 12)
                free = false;
        }
        if (free)
            pegs.push_back(l.Peg(p));
    }
    return pegs;
}

Quib::Emitter* Bubbles(Level& l, Pt centre, int32_t width, int32_t height)
{
    Quib::Emitter* e = l.Sparkles(centre, width, height, 0.05f);
    // Bubbles get a negative y velocity, so they rise, with some sideways jitter.
    l.Set(e, "emitter_vely", -0.6);
    l.Set(e, "emitter_velxrand", 0.3);
    l.Set(e, "emitter_scale", 0.5);
    l.Set(e, "emitter_duration", 250);
    return e;
}

} // namespace Content
