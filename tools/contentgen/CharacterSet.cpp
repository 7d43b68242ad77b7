// characters/: the board strips of the masters, turning their heads from
// side to side, their masks (opaque but for the eye holes), the socket masks
// of a few, the pupils, and characters/characters.cfg that ties them up.
#include "CharacterSet.h"

#include "Canvas.h"
#include "Cast.h"
#include "Output.h"

#include <cmath>
#include <sstream>

namespace Content {

namespace {

// One frame fills the board's portrait window (91 x 88 at 352, 24).
constexpr int kFrameW = 96;
constexpr int kFrameH = 88;

struct BoardSet {
    const char* mFile;
    int mFrames;
    // The widest turn of the strip; the frames spread evenly over it.
    double mTurn;
    // A last frame the strip carries but the game does not use.
    bool mSpare;
    bool mSockets;
    const char* mPupils; // eyeimage words
    int mTweenSpeed;     // 0 keeps the default
    int mTurnLine;
};

const BoardSet kSets[kCastSize] = {
    {"sedge", 5, 1.0, false, false, "pupil", 0, 0},
    {"tumble", 5, 0.8, false, false, "pupil", 4, 0},
    {"oldcairn", 3, 0.6, false, false, "pupil", 10, 70},
    {"lumen", 3, 0.7, false, true, "pupilbig", 0, 0},
    {"flumm", 5, 0.8, false, false, "pupil", 0, 0},
    {"gloaming", 1, 0.0, false, false, "pupilember", 0, 0},
    {"thistledown", 3, 0.7, false, false, "pupil", 0, 0},
    {"glint", 6, 1.0, true, false, "pupil, pupilgold", 5, 0},
    {"cinderwick", 5, 0.8, false, false, "pupil", 0, 0},
    {"drift", 1, 0.0, false, true, "pupilbig", 0, 0},
    {"sparrel", 3, 0.7, false, false, "pupil", 0, 40},
    {"tidewell", 3, 0.6, false, true, "pupil", 8, 0},
};

// Flumm's last frame is drawn this far left in its strip and moved back by
// the file, so that her ball stays clear of the window's edge.
constexpr int kFlummShift = 2;

double TurnOf(const BoardSet& set, int frame)
{
    int turning = set.mFrames - (set.mSpare ? 1 : 0);
    if (frame >= turning || turning < 2)
        return 0;
    return set.mTurn * (-1 + 2.0 * frame / (turning - 1));
}

Pose FramePose(int id, const BoardSet& set, int frame)
{
    Pose pose;
    pose.mX = kFrameW / 2.0;
    pose.mY = frame * kFrameH + 46;
    pose.mRadius = 27;
    pose.mTurn = TurnOf(set, frame);
    pose.mEyes = EyeStyle::Sockets;
    if (id == 4 && frame == set.mFrames - 1)
        pose.mX -= kFlummShift;
    return pose;
}

void WriteCanvas(Output& output, const std::string& name, const Canvas& canvas)
{
    output.WritePng("characters/" + name + ".png", canvas.StraightPixels(), canvas.Width(), canvas.Height());
}

void WriteStrips(Output& output, int id, const BoardSet& set)
{
    int h = kFrameH * set.mFrames;
    Canvas strip(kFrameW, h), mask(kFrameW, h), sockets(kFrameW, h);
    for (Canvas* c : {&mask, &sockets}) {
        SetColor(c->Cr(), Palette::White);
        cairo_paint(c->Cr());
    }
    for (int i = 0; i < set.mFrames; ++i) {
        CastBackdrop(strip.Cr(), id, 0, i * kFrameH, kFrameW, kFrameH, 1);
        cairo_save(strip.Cr());
        cairo_rectangle(strip.Cr(), 0, i * kFrameH, kFrameW, kFrameH);
        cairo_clip(strip.Cr());
        DrawCharacter(strip.Cr(), id, FramePose(id, set, i));
        cairo_restore(strip.Cr());
        PunchEyes(mask.Cr(), id, FramePose(id, set, i), 1.0);
        PunchEyes(sockets.Cr(), id, FramePose(id, set, i), 0.7);
    }
    WriteCanvas(output, set.mFile, strip);
    WriteCanvas(output, std::string(set.mFile) + "mask", mask);
    if (set.mSockets)
        WriteCanvas(output, std::string(set.mFile) + "mask2", sockets);
}

void WritePupil(Output& output, const std::string& name, int size, Rgb iris, Rgb core)
{
    Canvas c(size, size);
    cairo_t* cr = c.Cr();
    double r = size / 2.0;
    cairo_arc(cr, r, r, r, 0, 2 * M_PI);
    SetColor(cr, iris);
    cairo_fill(cr);
    cairo_arc(cr, r, r, r * 0.6, 0, 2 * M_PI);
    SetColor(cr, core);
    cairo_fill(cr);
    cairo_arc(cr, r * 0.7, r * 0.7, std::max(0.8, r * 0.28), 0, 2 * M_PI);
    SetColor(cr, Palette::White, 0.85);
    cairo_fill(cr);
    WriteCanvas(output, name, c);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A word as the file wants it: quoted when it holds a blank.
std::string Word(const std::string& text)
{
    return text.find(' ') == std::string::npos ? text : Quoted(text);
}

void WriteEyes(std::ostringstream& cfg, int id, const BoardSet& set)
{
    for (int i = 0; i < set.mFrames; ++i) {
        Pose pose = FramePose(id, set, i);
        // Strip lines give strip coordinates; a single frame its own.
        double lift = set.mFrames > 1 ? 0 : pose.mY - 46;
        std::vector<EyeSpot> eyes = EyesOf(id, pose);
        cfg << "\teyes: ";
        for (size_t e = 0; e < 2; ++e) {
            int x = eyes[e].mShown ? int(std::lround(eyes[e].mX)) : -1;
            cfg << (e ? ", " : "") << x << ", " << std::lround(eyes[e].mY - lift);
        }
        cfg << "\n";
    }
}

void WriteCharacter(std::ostringstream& cfg, int id, const BoardSet& set)
{
    const CastMember& m = Cast(id);
    cfg << "\nCharacter " << Word(m.mName) << "\n{\n";
    cfg << "\tdesc: " << Quoted(m.mDesc) << "\n";
    cfg << "\tPowerup: " << m.mPower << "\n";
    cfg << "\timage: " << set.mFile;
    if (set.mFrames > 1)
        cfg << ", " << set.mFrames;
    cfg << "\n";
    WriteEyes(cfg, id, set);
    if (id == 4)
        cfg << "\tcharoff: " << kFlummShift << ", 0\n";
    if (set.mSpare)
        cfg << "\tdeleteframe: " << set.mFrames - 1 << "\n";
    cfg << "\teyeimage: " << set.mPupils << "\n";
    if (set.mTweenSpeed)
        cfg << "\ttweenspeed: " << set.mTweenSpeed << "\n";
    if (set.mTurnLine)
        cfg << "\tturnline: " << set.mTurnLine << "\n";
    for (const char* tip : m.mTips)
        cfg << "\ttip: " << Quoted(tip) << "\n";
    cfg << "\tTrophyWin: " << Quoted(m.mTrophyWin) << "\n";
    for (const char* idle : m.mTrophyIdle)
        cfg << "\tTrophyIdle: " << Quoted(idle) << "\n";
    cfg << "\tTrophyWinAdventure: " << Quoted(m.mTrophyWinAdventure) << "\n";
    cfg << "\tTrophyWinAce: " << Quoted(m.mTrophyWinAce) << "\n";
    cfg << "\tTrophyWinAllClear: " << Quoted(m.mTrophyWinAllClear) << "\n";
    cfg << "\tTrophyWinChallenge: " << Quoted(m.mTrophyWinChallenge) << "\n";
    cfg << "}\n";
}

} // namespace

void MakeCharacters(Output& output)
{
    WritePupil(output, "pupil", 6, Hex(0x3A2A20), Hex(0x0E0A08));
    WritePupil(output, "pupilbig", 8, Hex(0x3A2A6A), Hex(0x100C20));
    WritePupil(output, "pupilgold", 6, Hex(0xC89020), Hex(0x2A1800));
    WritePupil(output, "pupilember", 7, Hex(0xC8400A), Hex(0x401000));

    std::ostringstream cfg;
    cfg << "// The masters of Bramblewick, one group each, in id order. Written by\n"
           "// contentgen; the names are keys of saved games and must not change.\n"
           "//\n"
           "// Defaults for every character: the board portrait sits on the\n"
           "// portrait window, a position that each group offsets once more.\n"
           "pos: -402, -72\n"
           "tweenspeed: 6\n"
           "turnline: 50\n";
    for (int id = 0; id < kCastSize; ++id) {
        WriteStrips(output, id, kSets[id]);
        WriteCharacter(cfg, id, kSets[id]);
    }
    output.WriteFile("characters/characters.cfg", cfg.str());
}

} // namespace Content
