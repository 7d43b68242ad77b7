// Midsummer Fair: emitters. Sparks, fountains and lights run by themselves,
// stop when their peg is hit, or wait for it; gates, paused paths,
// teleports, bricks, movers, spinners and the fixed and crumbling pegs of
// the stages before stay in play.
#include "LevelDescriptions.h"
#include "LevelExtras.h"

namespace Content {

namespace {

constexpr uint32_t kPaint = 0x7A1E2E;
constexpr uint32_t kGilt = 0xF0C850;

void Painted(Level& l, Quib::PhysObj* obj)
{
    Colour(l, obj, kPaint, kGilt);
}

// Particles that fade in quickly, hold and fade out.
void Fading(Level& l, Quib::Emitter* e, double seconds)
{
    l.Set(e, "emitter_duration", seconds);
    l.Set(e, "emitter_alphainto", 0.05);
    l.Set(e, "emitter_alphafadeat", seconds * 0.6);
    l.Set(e, "emitter_alpha", CurveText(0, 1, {{0, 0.6f}, {0.2f, 1}, {1, 0.7f}}));
}

// A shell bursting once when its rocket is hit: sparks thrown out in every
// direction, gold turning to the colour given, falling as they fade.
Quib::Emitter* Shell(Level& l, Pt at, const std::string& rocket, float red, float green, float blue)
{
    Quib::Emitter* e = Glow(l, at, 30, 30, 0, true);
    l.Set(e, "emitter_rate", CurveText(0, 5, {{0, 1}, {0.12f, 1}, {0.15f, 0}, {1, 0}}, 0.01));
    l.Set(e, "emitter_rateislooping", 0);
    l.Set(e, "emitter_max", 160);
    l.Set(e, "emitter_polarvel", 1.2);
    l.Set(e, "emitter_polarvelrand", 1.4);
    l.Set(e, "emitter_velrotrand", 360);
    l.Set(e, "emitter_gravity", 0.015);
    l.Set(e, "emitter_scale", CurveText(0.2, 0.7, {{0, 1}, {1, 0.3f}}));
    Fading(l, e, 1.4);
    LifeColours(l, e, {{0, 1}, {1, red}}, {{0, 0.85f}, {1, green}}, {{0, 0.4f}, {1, blue}});
    TriggeredBy(l, e, rocket, true);
    return e;
}

void Fireworks(Level& l)
{
    // Rockets stand ready at the bottom; hit one and its shell bursts over
    // the star it points at. The sparkler fizzes until its peg is hit.
    struct Burst {
        Pt at;
        bool big;
        float r, g, b;
    };
    const Burst bursts[] = {{{118, 160}, true, 1, 0.2f, 0.3f},
                            {{532, 160}, true, 0.3f, 0.5f, 1},
                            {{325, 232}, true, 0.4f, 1, 0.4f},
                            {{190, 330}, false, 1, 0.3f, 1},
                            {{460, 330}, false, 1, 0.9f, 0.2f}};
    const float rocketX[] = {118, 190, 325, 460, 532};
    for (int i = 0; i < 5; ++i) {
        const Burst& b = bursts[i];
        const std::string rocket = "rocket" + std::to_string(i + 1);
        if (b.big) {
            // A ring and eight rays, none pointing at the barrel.
            PegsAt(l, RingPoints(b.at, 34, 8, 112.5f));
            for (int ray = 0; ray < 8; ++ray) {
                const float deg = 112.5f + 45 * float(ray);
                const Pt tip = Toward(b.at, deg, 82);
                // No rays towards the side walls: the way down them stays open.
                if (tip.x < 60 || tip.x > 590)
                    continue;
                const auto sparks = PegsAt(l, {Toward(b.at, deg, 58), tip});
                if (ray % 2 == 0)
                    Crumbling(l, sparks[1]);
            }
        } else {
            PegsAt(l, RingPoints(b.at, 30, 6, 0));
            PegsAt(l, {b.at});
        }
        Shell(l, b.at, rocket, b.r, b.g, b.b);
        const float x = rocketX[i];
        const float y = 380;
        Quib::Ball* head = l.Peg({x, y});
        l.Fixed(head, Quib::PEG_GOAL);
        Name(l, head, rocket);
        Quib::Brick* stick = l.BrickBar({x, y + 24}, 26, 90, 8);
        // The rockets strain upwards, each in its own time.
        for (Quib::PhysObj* part : std::vector<Quib::PhysObj*>{head, stick})
            l.Move(part, Path::UpDown(4, 60).Offset(i * 13));
    }
    // The sparkler: fizzing until its peg goes.
    Quib::Ball* sparkler = l.Peg({60, 300});
    l.Fixed(sparkler, Quib::PEG_GOAL);
    Name(l, sparkler, "sparkler");
    Quib::Emitter* fizz = Glow(l, {60, 300}, 10, 10, 0.6, false);
    l.Set(fizz, "emitter_polarvel", 1.6);
    l.Set(fizz, "emitter_velrotrand", 120);
    l.Set(fizz, "emitter_velrot", -150);
    l.Set(fizz, "emitter_gravity", 0.03);
    l.Set(fizz, "emitter_scale", 0.3);
    Fading(l, fizz, 0.6);
    TriggeredBy(l, fizz, "sparkler", false);
    // Catherine wheels spin in the top corners, throwing a spiral of sparks.
    for (float side : {-1.0f, 1.0f}) {
        const Pt hub{325 + side * 270, 72};
        Quib::Poly* wheel = l.Polygon(hub, {{0, -20}, {6, -6}, {20, 0}, {6, 6}, {0, 20}, {-6, 6}, {-20, 0}, {-6, -6}});
        Painted(l, wheel);
        l.Move(wheel, Path::Spin(side < 0 ? 160 : -160));
        Quib::Emitter* spiral = Glow(l, hub, 70, 70, 0.4, true);
        l.Set(spiral, "emitter_spiralcount", side < 0 ? 1.5 : -1.5);
        l.Set(spiral, "emitter_scale", CurveText(0.1, 0.5, {{0, 0.2f}, {0.5f, 1}, {1, 0}}));
        Fading(l, spiral, 1.0);
    }
    CheckClearance(l);
}

void Carousel(Level& l)
{
    // Horses ride round under the canopy, rising and falling as they go;
    // the canopy's lights twinkle, and the organ's peg sets off confetti.
    PegsAt(l, PolylinePoints({{130, 236}, {325, 160}, {520, 236}}, 30, false));
    for (int i = 0; i < 6; ++i) {
        Quib::Brick* scallop = l.BrickAt({190 + 54 * float(i), 250}, 14, 90, 150, 8);
        if (i % 3 == 0)
            l.Fixed(scallop, Quib::PEG_GOAL);
    }
    const Pt centre{325, 335};
    for (int i = 0; i < 6; ++i) {
        Path round = Path::Ellipse(150, 48, 1000).Phase(100.0f * float(i) / 6);
        round.mKind = 13;
        Quib::PhysObj* carrier = l.Carrier(centre, round);
        Quib::Ball* horse = l.Peg(centre);
        l.Move(horse, Path::UpDown(10, 140).Offset(i * 23));
        l.Ride(horse, carrier);
    }
    l.BrickBar({325, 335}, 36, 90, 12);
    // The platform and the crowd.
    const auto platform = PegsAt(l, LinePoints({160, 420}, {490, 420}, 10));
    for (size_t i = 1; i < platform.size(); i += 3)
        Crumbling(l, platform[i]);
    for (float side : {-1.0f, 1.0f}) {
        PegsAt(l, StaggeredBlock({side < 0 ? 35.0f : 545.0f, 280}, 3, 4, 35, 32));
        Quib::Poly* flag = l.Box({325 + side * 250, 120}, 60, 8);
        Painted(l, flag);
        l.Move(flag, Path::Spin(side < 0 ? 240 : -240));
        PegsAt(l, ArcPoints({325 + side * 250, 120}, 46, 0, 360 - 45, 8));
    }
    Quib::Ball* organ = l.Peg({325, 200});
    l.Fixed(organ, Quib::PEG_GOAL);
    Name(l, organ, "organ");
    Quib::Emitter* lights = Glow(l, {325, 210}, 380, 24, 0, false);
    l.Set(lights, "emitter_rate", CurveText(0.05, 0.6, {{0, 0}, {0.5f, 1}, {1, 0}}, 0.005));
    l.Set(lights, "emitter_scale", 0.35);
    Fading(l, lights, 0.8);
    LifeColours(l, lights, {{0, 1}, {1, 1}}, {{0, 0.9f}, {1, 0.4f}}, {{0, 0.5f}, {1, 0.2f}});
    Quib::Emitter* confetti = Glow(l, {325, 200}, 300, 40, 0, false);
    l.Set(confetti, "emitter_rate", CurveText(0, 3, {{0, 1}, {0.3f, 1}, {0.4f, 0}, {1, 0}}, 0.01));
    l.Set(confetti, "emitter_rateislooping", 0);
    l.Set(confetti, "emitter_max", 200);
    l.Set(confetti, "emitter_gravity", 0.02);
    l.Set(confetti, "emitter_velxrand", 1);
    l.Set(confetti, "emitter_rotationrand", 360);
    l.Set(confetti, "emitter_rotationvel", 4);
    l.Set(confetti, "emitter_scale", 0.3);
    Fading(l, confetti, 2.0);
    LifeColours(l, confetti, {{0, 1}, {0.5f, 0.3f}, {1, 1}}, {{0, 0.3f}, {0.5f, 1}, {1, 0.5f}},
                {{0, 0.6f}, {0.5f, 0.4f}, {1, 1}});
    TriggeredBy(l, confetti, "organ", true);
    CheckClearance(l);
}

void CoconutShy(Level& l)
{
    // Coconuts on three shelves, ducks paddling past below; the fountain
    // plays until the bell is rung.
    const float shelves[] = {190, 280, 370};
    for (int row = 0; row < 3; ++row) {
        const float y = shelves[row];
        const float half = 150 + 30 * float(row);
        const int nuts = 4 + row;
        for (int i = 0; i < nuts; ++i) {
            const float x = 325 - half + 2 * half * (float(i) + 0.5f) / float(nuts);
            // A board of the shelf under each pile, so a hit takes one away.
            l.BrickBar({x, y}, 2 * half / float(nuts) - 4, 0, 12);
            const auto pile = PegsAt(l, {{x - 11, y - 17}, {x + 11, y - 17}, {x, y - 36}});
            Crumbling(l, pile[2]);
            if ((i + row) % 3 == 0)
                l.Fixed(pile[0], Quib::PEG_GOAL);
        }
    }
    // Ducks: each slides across and jumps back to the start.
    for (int i = 0; i < 5; ++i) {
        Quib::Ball* duck = l.Peg({115, 422});
        Path paddle = Path::LeftRight(420, 1000).Offset(200 * i);
        paddle.mKind = 12;
        l.Move(duck, paddle);
    }
    Quib::Ball* bell = l.Peg({600, 150});
    l.Fixed(bell, Quib::PEG_GOAL);
    Name(l, bell, "bell");
    l.BrickBar({600, 190}, 60, 90, 10);
    Quib::Emitter* fountain = Glow(l, {50, 160}, 12, 6, 0.5, false);
    l.Set(fountain, "emitter_polarvel", 2.2);
    l.Set(fountain, "emitter_polarvelrand", 0.5);
    l.Set(fountain, "emitter_velrot", -80);
    l.Set(fountain, "emitter_velrotrand", 14);
    l.Set(fountain, "emitter_gravity", 0.05);
    l.Set(fountain, "emitter_scale", CurveText(0.15, 0.5, {{0, 0.3f}, {0.4f, 1}, {1, 0.5f}}));
    l.Set(fountain, "emitter_scalerand", 0.1);
    Fading(l, fountain, 1.2);
    LifeColours(l, fountain, {{0, 0.6f}, {1, 0.8f}}, {{0, 0.9f}, {1, 0.9f}}, {{0, 1}, {1, 1}});
    TriggeredBy(l, fountain, "bell", false);
    PegsAt(l, LinePoints({50, 200}, {50, 330}, 5));
    // The awning's fringe swings in the breeze.
    for (float x : {150.0f, 500.0f}) {
        Quib::Poly* sign = l.Box({x, 110}, 70, 10);
        Painted(l, sign);
        l.Move(sign, Path::Swing(20, 300).Phase(x < 325 ? 0 : 50));
    }
    CheckClearance(l);
}

void BigWheel(Level& l)
{
    // The wheel turns slowly and stops twice a turn to let riders on; the
    // gondolas hang level as they go round, one trailing sparkles.
    const Pt hub{325, 285};
    const int32_t period = 2600;
    auto turn = [&](int32_t radius, float phase) {
        return Path::Circle(radius, period).Phase(phase).Pauses(200, 25, 200, 75);
    };
    for (int i = 0; i < 12; ++i) {
        Quib::Ball* rim = l.Peg(hub);
        l.Move(rim, turn(80, 100.0f * float(i) / 12));
        if (i % 4 == 0)
            l.Fixed(rim, Quib::PEG_GOAL);
    }
    for (int i = 0; i < 6; ++i) {
        for (int32_t r : {32, 58}) {
            Quib::Ball* spoke = l.Peg(hub);
            l.Move(spoke, turn(r, 100.0f * float(i) / 6));
            if (r == 32)
                Crumbling(l, spoke);
        }
    }
    for (int i = 0; i < 6; ++i) {
        Quib::PhysObj* car = l.Carrier(hub, turn(128, 100.0f * (float(i) + 0.5f) / 6));
        // Two seats with room between: no ball rides round in a gondola.
        const auto cup = PegsAt(l, {{hub.x - 17, hub.y + 8}, {hub.x + 17, hub.y + 8}});
        for (Quib::Ball* peg : cup) {
            l.Ride(peg, car);
            l.Set(peg, "mover_type", 10);
        }
        if (i == 0) {
            Quib::Emitter* trail = Glow(l, {hub.x, hub.y + 10}, 20, 10, 0.3, false);
            l.Set(trail, "emitter_scale", 0.3);
            Fading(l, trail, 0.8);
            l.Ride(trail, car);
        }
    }
    l.BrickRing(hub, 12, 4, 10, 8);
    Quib::Emitter* lamp = Glow(l, hub, 50, 50, 0.35, true);
    l.Set(lamp, "emitter_spiralcount", 2);
    l.Set(lamp, "emitter_scale", CurveText(0.1, 0.45, {{0, 1}, {1, 0}}));
    Fading(l, lamp, 1.0);
    LifeColours(l, lamp, {{0, 1}, {1, 1}}, {{0, 1}, {1, 0.5f}}, {{0, 0.6f}, {1, 0.9f}});
    // Stalls either side, and the queue.
    for (float side : {-1.0f, 1.0f}) {
        PegsAt(l, StaggeredBlock({side < 0 ? 40.0f : 500.0f, 130}, 4, 4, 36, 32));
        PegsAt(l, LinePoints({325 + side * 205, 290}, {325 + side * 205, 380}, 4));
        Quib::Poly* flag = l.Box({325 + side * 240, 380}, 44, 8);
        Painted(l, flag);
        l.Move(flag, Path::Spin(side < 0 ? 200 : -200));
    }
    CheckClearance(l);
}

void LanternParade(Level& l)
{
    // Strings of lanterns sag across the fair; paper lanterns float up the
    // sides and start again; the parade dances along below, and lighting
    // the great lantern sets the strings glowing.
    const float strings[] = {175, 255};
    for (int s = 0; s < 2; ++s) {
        const float y = strings[s];
        const auto cord = PegsAt(l, ArcPoints({325, y - 330}, 380, -63 + 5 * float(s), -117 - 5 * float(s), 11 - s));
        for (size_t i = 0; i < cord.size(); ++i) {
            if (i % 3 == 1)
                l.Fixed(cord[i], Quib::PEG_GOAL);
            else if (i % 3 == 2 && s == 1)
                Crumbling(l, cord[i]);
            // Lanterns hang from the upper string.
            if (s == 0 && i % 2 == 1)
                PegsAt(l, {{cord[i]->GetXPos(), cord[i]->GetYPos() + 26}});
        }
    }
    // The great lantern in the middle.
    const Pt great{325, 362};
    PegsAt(l, RingPoints(great, 32, 8));
    Quib::Ball* wick = l.Peg(great);
    l.Fixed(wick, Quib::PEG_GOAL);
    Name(l, wick, "wick");
    Quib::Emitter* glow = Glow(l, {325, 220}, 460, 110, 0, false);
    l.Set(glow, "emitter_rate", CurveText(0.1, 1.2, {{0, 0.5f}, {0.25f, 1}, {0.75f, 0}, {1, 0.5f}}, 0.004));
    l.Set(glow, "emitter_scale", CurveText(0.1, 0.4, {{0, 0}, {0.3f, 1}, {1, 0.2f}}));
    Fading(l, glow, 1.5);
    LifeColours(l, glow, {{0, 1}, {1, 1}}, {{0, 0.8f}, {1, 0.4f}}, {{0, 0.3f}, {1, 0.1f}});
    TriggeredBy(l, glow, "wick", true);
    // Floating lanterns with their own light.
    for (float x : {80.0f, 570.0f}) {
        for (int k = 0; k < 2; ++k) {
            Path up = Path::Rise(220, 1400).Offset(700 * k + (x < 325 ? 0 : 350));
            Quib::PhysObj* paper = l.Carrier({x, 380}, up);
            const auto lamp = PegsAt(l, RingPoints({x, 380}, 16, 4, 45));
            for (Quib::Ball* peg : lamp)
                l.Ride(peg, paper);
            Quib::Emitter* flame = Glow(l, {x, 380}, 12, 12, 0.2, true);
            l.Set(flame, "emitter_attached", 1);
            l.Set(flame, "emitter_scale", CurveText(0.2, 0.6, {{0, 1}, {1, 0}}));
            l.Set(flame, "emitter_alpha", CurveText(0, 1, {{0, 1}, {0.5f, 0.8f}, {1, 0}}));
            l.Set(flame, "emitter_duration", 0.5);
            l.Ride(flame, paper);
        }
    }
    // Paper lanterns of brick over the corners, a candle in each.
    for (float x : {130.0f, 520.0f}) {
        l.BrickRing({x, 100}, 18, 4, 8, 10);
        Quib::Ball* candle = l.Peg({x, 100});
        l.Fixed(candle, Quib::PEG_GOAL);
    }
    // The parade dances past, each dancer jumping back to the start.
    for (int i = 0; i < 6; ++i) {
        Quib::Ball* dancer = l.Peg({520, 420});
        Path dance = Path::LeftRight(390, 1200).Offset(200 * i);
        dance.mKind = -12;
        l.Move(dancer, dance);
    }
    for (float side : {-1.0f, 1.0f}) {
        Quib::Poly* pinwheel = l.Polygon({325 + side * 165, 350}, {{0, -22}, {7, -7}, {22, 0}, {7, 7}, {0, 22}, {-7, 7}, {-22, 0}, {-7, -7}});
        Painted(l, pinwheel);
        l.Move(pinwheel, Path::Spin(side < 0 ? 180 : -180));
    }
    CheckClearance(l);
}

} // namespace

void AddFairLevels(LevelDescriptions& into)
{
    into["fireworks"] = Fireworks;
    into["carousel"] = Carousel;
    into["coconut_shy"] = CoconutShy;
    into["big_wheel"] = BigWheel;
    into["lantern_parade"] = LanternParade;
}

} // namespace Content
