// Ferry Crossing: riders. Boats, birds and buoys are invisible carriers on
// paths of their own, and everything aboard rides along with them, some
// pieces moving on their own paths as well; emitters, gates, paused paths,
// teleports, bricks, movers, spinners and the fixed and crumbling pegs of
// the stages before stay in play.
#include "LevelDescriptions.h"
#include "LevelExtras.h"

namespace Content {

namespace {

constexpr uint32_t kHull = 0x24384A;
constexpr uint32_t kHullEdge = 0xE8E0C8;
constexpr uint32_t kFunnel = 0xB03A22;
constexpr uint32_t kFunnelEdge = 0x1A1A1A;

void RideAll(Level& l, const std::vector<Quib::Ball*>& riders, Quib::PhysObj* carrier)
{
    for (Quib::Ball* rider : riders)
        l.Ride(rider, carrier);
}

// Riders that only follow their carrier: their own path stands still.
void RideStill(Level& l, const std::vector<Quib::Ball*>& riders, Quib::PhysObj* carrier)
{
    for (Quib::Ball* rider : riders) {
        l.Ride(rider, carrier);
        l.Set(rider, "mover_type", 10);
    }
}

// Smoke from a funnel: grey puffs rising, growing and thinning as they go,
// kept with the emitter as it moves.
Quib::Emitter* Smoke(Level& l, Pt at)
{
    Quib::Emitter* e = Glow(l, at, 10, 6, 0.25, false);
    l.Set(e, "emitter_additive", 0);
    l.Set(e, "emitter_attached", 1);
    l.Set(e, "emitter_polarvel", 0.5);
    l.Set(e, "emitter_velrot", -100);
    l.Set(e, "emitter_velrotrand", 20);
    l.Set(e, "emitter_scale", CurveText(0.2, 1.0, {{0, 0}, {1, 1}}));
    l.Set(e, "emitter_duration", 1.6);
    l.Set(e, "emitter_alphafadeat", 0.6);
    l.Set(e, "emitter_alpha", CurveText(0, 0.8, {{0, 1}, {1, 0.4f}}));
    LifeColours(l, e, {{0, 0.5f}, {1, 0.8f}}, {{0, 0.5f}, {1, 0.8f}}, {{0, 0.55f}, {1, 0.85f}});
    return e;
}

// A row of pegs bobbing on the swell, each a little behind the one before.
void Swell(Level& l, float x0, float x1, float y, int count, int32_t lag)
{
    int i = 0;
    for (Quib::Ball* peg : PegsAt(l, LinePoints({x0, y}, {x1, y}, count)))
        l.Move(peg, Path::UpDown(6, 240).Offset(lag * i++));
}

void MorningFerry(Level& l)
{
    // The ferry crosses from pier to pier and waits at each; its funnel
    // smokes as it goes.
    const Pt centre{325, 300};
    Quib::PhysObj* ferry = l.Carrier(centre, Path::UpDown(140, 900).Turn(90).Pauses(200, 25, 200, 75));
    Quib::Brick* keel = l.BrickBar({325, 336}, 170, 0, 14);
    l.Ride(keel, ferry);
    for (Quib::Brick* bow : l.BrickArc({410, 316}, 14, -90, 0, 1, 0, 12))
        l.Ride(bow, ferry);
    for (Quib::Brick* stern : l.BrickArc({240, 316}, 14, 180, 270, 1, 0, 12))
        l.Ride(stern, ferry);
    const auto cabin =
        PegsAt(l, PolylinePoints({{270, 312}, {270, 282}, {290, 264}, {360, 264}, {380, 282}, {380, 312}}, 24, false));
    l.Fixed(cabin[3], Quib::PEG_GOAL);
    RideAll(l, cabin, ferry);
    Quib::Poly* funnel = Ridged(l, {325, 232}, 16, 26);
    Colour(l, funnel, kFunnel, kFunnelEdge);
    l.Ride(funnel, ferry);
    l.Ride(Smoke(l, {325, 216}), ferry);
    // Piers at either side.
    for (float side : {-1.0f, 1.0f}) {
        const auto posts = PegsAt(l, LinePoints({325 + side * 290, 250}, {325 + side * 290, 380}, 5));
        for (Quib::Ball* post : posts)
            Crumbling(l, post);
        PegsAt(l, StaggeredBlock({side < 0 ? 70.0f : 504.0f, 110}, 3, 3, 38, 32));
    }
    Swell(l, 110, 540, 405, 12, 20);
    const auto clouds = PegsAt(l, ArcPoints({325, 30}, 165, -150, -30, 9));
    for (size_t i = 0; i < clouds.size(); i += 4)
        l.Fixed(clouds[i], Quib::PEG_GOAL);
    Quib::Emitter* sun = Glow(l, {560, 60}, 50, 50, 0.1, true);
    l.Set(sun, "emitter_scale", CurveText(0.5, 1.2, {{0, 0}, {1, 1}}));
    l.Set(sun, "emitter_alpha", CurveText(0, 0.6, {{0, 1}, {1, 0}}));
    l.Set(sun, "emitter_duration", 2.0);
    CheckClearance(l);
}

void GullFlight(Level& l)
{
    // A flock flies in a chevron of chevrons, each gull looping on a flight
    // of its own, over the rocks and the swell; clouds drift above.
    struct Gull {
        Pt at;
        int wings;
        float span;
        int32_t period;
    };
    const Gull gulls[] = {{{325, 215}, 3, 22, 900},
                          {{200, 280}, 2, 20, 1000},
                          {{450, 280}, 2, 20, 1100},
                          {{100, 335}, 2, 20, 800},
                          {{550, 335}, 2, 20, 850}};
    int n = 0;
    for (const Gull& g : gulls) {
        Path flight = Path::Ellipse(18, 12, g.period).Phase(float(n) * 23);
        flight.mKind = n % 2 == 0 ? 15 : -15;
        Quib::PhysObj* bird = l.Carrier(g.at, flight);
        std::vector<Pt> wings;
        for (int k = -g.wings; k <= g.wings; ++k)
            // Steep wings: a ball slides off a gull rather than riding it.
            wings.push_back({g.at.x + g.span * float(k), g.at.y + 20 * float(std::abs(k))});
        const auto chevron = PegsAt(l, wings);
        l.Fixed(chevron[size_t(g.wings)], Quib::PEG_GOAL);
        if (n > 2) {
            Crumbling(l, chevron.front());
            Crumbling(l, chevron.back());
        }
        RideStill(l, chevron, bird);
        ++n;
    }
    // Clouds drifting over the top corners.
    for (float side : {-1.0f, 1.0f}) {
        Quib::PhysObj* cloud = l.Carrier({325 + side * 230, 100}, Path::LeftRight(20, 1600).Phase(side < 0 ? 0 : 50));
        RideAll(l, PegsAt(l, StaggeredBlock({325 + side * 230 - 60, 72}, 4, 3, 40, 26)), cloud);
    }
    // Rocks and the swell below.
    for (float x : {190.0f, 460.0f})
        l.BrickArc({x, 432}, 30, 20, 160, 3, 4, 16);
    Swell(l, 240, 410, 405, 5, 30);
    // The fish they are after.
    const Pt fish{325, 350};
    const auto shoal = PegsAt(l, {Toward(fish, 90, 22), Toward(fish, 180, 22), Toward(fish, 0, 22), Toward(fish, 270, 22)});
    l.Fixed(shoal[0], Quib::PEG_GOAL);
    CheckClearance(l);
}

void BobbingBuoys(Level& l)
{
    // Buoys mark the channel, each bobbing in its own time and resting a
    // moment at the top of each swell, its bell swinging; the whirlpool in
    // the middle throws balls out at the harbour mouth.
    struct Buoy {
        Pt at;
        float lag;
    };
    const Buoy buoys[] = {{{120, 170}, 0},  {{530, 170}, 50}, {{215, 290}, 25},
                          {{435, 290}, 75}, {{125, 380}, 60}, {{525, 380}, 10}};
    for (const Buoy& b : buoys) {
        Path bob = Path::UpDown(10, 260).Pauses(60, 25);
        bob.mPostDelayPhase = b.lag;
        Quib::PhysObj* buoy = l.Carrier(b.at, bob);
        const auto ring = PegsAt(l, RingPoints(b.at, 26, 7, 90));
        l.Fixed(ring[0], Quib::PEG_GOAL);
        RideAll(l, ring, buoy);
        Quib::Poly* bell = l.RegularPolygon(b.at, 10, 3, 90);
        Colour(l, bell, kFunnel, kHullEdge);
        l.Move(bell, Path::Swing(30, 120));
        l.Ride(bell, buoy);
        for (Quib::Brick* collar : l.BrickArc(b.at, 38, 215, 325, 2, 4, 10))
            l.Ride(collar, buoy);
    }
    Quib::Hole* whirl = l.Teleport({325, 270}, {60, 90}, 60, 30);
    Colour(l, whirl, 0x0A2838, 0x70E0F0);
    Colour(l, whirl->mOutObject.Get(), 0x0A2838, 0x3080A0);
    const auto eddy = PegsAt(l, RingPoints({325, 270}, 48, 10, 72));
    for (size_t i = 0; i < eddy.size(); i += 2)
        Crumbling(l, eddy[i]);
    PegsAt(l, ArcPoints({325, 30}, 165, -150, -30, 9));
    Swell(l, 210, 440, 410, 8, 30);
    for (float side : {-1.0f, 1.0f}) {
        PegsAt(l, LinePoints({325 + side * 285, 220}, {325 + side * 285, 330}, 4));
    }
    CheckClearance(l);
}

void PaddleSteamer(Level& l)
{
    // The steamer churns across, waiting at each landing stage; its wheels
    // turn and its funnels smoke as it goes.
    const Pt centre{325, 300};
    Quib::PhysObj* steamer = l.Carrier(centre, Path::UpDown(100, 1100).Turn(90).Pauses(180, 25, 180, 75));
    l.Ride(l.BrickBar({325, 336}, 200, 0, 14), steamer);
    const auto deck = PegsAt(l, LinePoints({250, 306}, {400, 306}, 6));
    for (size_t i = 0; i < deck.size(); i += 2)
        l.Fixed(deck[i], Quib::PEG_GOAL);
    RideAll(l, deck, steamer);
    for (float x : {300.0f, 350.0f}) {
        Quib::Poly* funnel = Ridged(l, {x, 270}, 14, 34);
        Colour(l, funnel, kFunnel, kFunnelEdge);
        l.Ride(funnel, steamer);
        l.Ride(Smoke(l, {x, 250}), steamer);
    }
    for (float side : {-1.0f, 1.0f}) {
        const Pt axle{325 + side * 140, 326};
        for (int i = 0; i < 6; ++i) {
            Quib::Ball* blade = l.Peg(axle);
            l.Move(blade, Path::Circle(26, 240).Phase(100.0f * float(i) / 6));
            l.Ride(blade, steamer);
            if (i % 2 == 0)
                Crumbling(l, blade);
        }
        // Landing stages, their gates knocked open and shut.
        const float x = 325 + side * 295;
        PegsAt(l, LinePoints({x, 150}, {x, 230}, 4));
        Colour(l, SlidingGate(l, {x, 280}, 10, 40, 30, 90), kHull, kHullEdge);
        PegsAt(l, StaggeredBlock({side < 0 ? 70.0f : 470.0f, 110}, 4, 3, 37, 30));
    }
    Swell(l, 120, 530, 410, 10, 24);
    Quib::Hole* buoy = BoxTeleport(l, {325, 200}, 60, 14, {325, 420}, 40);
    Colour(l, buoy, 0x0A2838, 0x70E0F0);
    Colour(l, buoy->mOutObject.Get(), 0x0A2838, 0x3080A0);
    PegsAt(l, ArcPoints({325, 200}, 40, 20, 160, 5));
    CheckClearance(l);
}

void FishingFleet(Level& l)
{
    // Three boats rock at anchor over the shoals with their nets down; fish
    // dart past below, and the lobster pots send whatever falls in back up
    // over the fleet. Landing the catch sets the spray flying.
    struct Boat {
        Pt at;
        float lag;
    };
    const Boat boats[] = {{{160, 190}, 0}, {{490, 190}, 33}, {{325, 300}, 66}};
    int n = 0;
    for (const Boat& b : boats) {
        Path rock = Path::Swing(22, 420).Phase(b.lag).Turn(-45);
        rock.mKind = 14;
        rock.mRadius = 18;
        Quib::PhysObj* boat = l.Carrier(b.at, rock);
        // The hull is open at the keel, so no ball rocks in it for ever.
        for (Quib::Brick* plank : l.BrickArc(b.at, 44, 200, 340, 2, 22, 12))
            l.Ride(plank, boat);
        const auto mast = PegsAt(l, LinePoints({b.at.x, b.at.y - 2}, {b.at.x, b.at.y - 46}, 3));
        l.Fixed(mast.back(), Quib::PEG_GOAL);
        if (n == 2)
            Name(l, mast.back(), "catch");
        RideStill(l, mast, boat);
        const auto net = PegsAt(l, ArcPoints(b.at, 84, -150, -30, 5));
        for (size_t k = 0; k < net.size(); k += 2)
            Crumbling(l, net[k]);
        RideAll(l, net, boat);
        ++n;
    }
    // Fish dart across, each jumping back to the start.
    for (int i = 0; i < 4; ++i) {
        Quib::Ball* fish = l.Peg({140, 425});
        Path dart = Path::LeftRight(370, 700).Offset(175 * i);
        dart.mKind = 12;
        l.Move(fish, dart);
    }
    for (float side : {-1.0f, 1.0f}) {
        const Pt potAt{325 + side * 250, 330};
        Quib::Hole* pot = BoxTeleport(l, potAt, 40, 24, {325 + side * 90, 110}, 50);
        Colour(l, pot, 0x2A1A10, 0xE0A060);
        Colour(l, pot->mOutObject.Get(), 0x2A1A10, 0x906040);
        PegsAt(l, ArcPoints(potAt, 34, 20, 160, 4));
        const Pt shoal{325 + side * 140, 340};
        const auto fish = PegsAt(l, {shoal, Toward(shoal, 0, 22), Toward(shoal, 90, 22), Toward(shoal, 180, 22),
                                     Toward(shoal, 270, 22)});
        l.Fixed(fish[0], Quib::PEG_GOAL);
        Quib::Ball* jumper = l.Peg({325 + side * 200, 370});
        Path leap = Path::Ellipse(14, 18, 300);
        leap.mKind = side < 0 ? 5 : -5;
        l.Move(jumper, leap);
        PegsAt(l, StaggeredBlock({325 + side * 235 - 60, 70}, 4, 2, 40, 30));
    }
    Quib::Emitter* spray = Glow(l, {325, 405}, 420, 20, 0, false);
    l.Set(spray, "emitter_rate", CurveText(0, 2, {{0, 1}, {0.5f, 0.5f}, {0.8f, 0}, {1, 0}}, 0.008));
    l.Set(spray, "emitter_rateislooping", 0);
    l.Set(spray, "emitter_polarvel", 1.4);
    l.Set(spray, "emitter_velrotrand", 50);
    l.Set(spray, "emitter_velrot", -115);
    l.Set(spray, "emitter_gravity", 0.04);
    l.Set(spray, "emitter_scale", 0.3);
    l.Set(spray, "emitter_duration", 1.2);
    LifeColours(l, spray, {{0, 0.7f}, {1, 1}}, {{0, 0.9f}, {1, 1}}, {{0, 1}, {1, 1}});
    TriggeredBy(l, spray, "catch", true);
    CheckClearance(l);
}

} // namespace

void AddFerryLevels(LevelDescriptions& into)
{
    into["morning_ferry"] = MorningFerry;
    into["gull_flight"] = GullFlight;
    into["bobbing_buoys"] = BobbingBuoys;
    into["paddle_steamer"] = PaddleSteamer;
    into["fishing_fleet"] = FishingFleet;
}

} // namespace Content
