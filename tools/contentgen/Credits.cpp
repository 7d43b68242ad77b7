// The credits name the project, the tools and libraries it is built with and
// the masters of Bramblewick. Pages follow one another on a keyframe; the
// pages for a master trophy or a trophy count add their time only on the
// screen they are meant for, so no screen waits through a page it skips.
#include "Credits.h"

#include "Canvas.h"
#include "Cast.h"
#include "Output.h"
#include "Paint.h"
#include "Scenery.h"

#include <cmath>

namespace Content {

namespace {

constexpr const char* kPictures = "images/credits/pages/";
// The credits screen's right curtain hides the last pixels of a 125-pixel
// page: centred lines and pictures stay within 110 pixels, and a whole-page
// picture within 116.
// Updates between the starts of two pages: a second to come in, three to
// stay, and a little room.
constexpr int kPageTime = 450;

class Script {
public:
    // A new page, started one keyframe after the last.
    Script& Page(const std::string& name)
    {
        Line("newPage");
        Line("keyframeAdd=" + std::to_string(kPageTime));
        Line("timeStartKeyframe=0");
        return Line("name=" + name);
    }
    Script& Line(const std::string& line)
    {
        mLines.push_back(line);
        return *this;
    }
    Script& Text(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            Line(line);
        return *this;
    }
    std::vector<std::string> mLines;
};

void TitlePages(Script& s)
{
    s.Line("newPage")
        .Line("timeStart=-1")
        .Line("jumpTo=0")
        .Line("name=title")
        .Line("transInAlpha=toRight")
        .Line("timePause=300")
        .Line("blank=14")
        .Line("image=" + std::string(kPictures) + "logo")
        .Line("blank=16")
        .Line("font=argontight9")
        .Line("color=FFD23A")
        .Line("Bramblewick")
        .Line("font=arcade")
        .Line("color=C8F0FF")
        .Line("Tides")
        .Line("font=mini7")
        .Line("color=FFFFFF")
        .Line("blank=4")
        .Line("played by %user%");
    s.Page("thanks").Line("transInAlpha=emptyNone").Line("transInAlpha=full").Line("transInX=fromLeft");
    s.Text({"font=silk", "color=FFFF88", "blank=20", "Thank you,", "%user%,", "for playing!", "font=mini7",
            "color=FFFFFF", "blank=8", "The bay is calm", "again."});
}

// One page for each kind of master trophy and one for the secret tune;
// each adds its keyframe only on its own screen.
void TrophyPages(Script& s)
{
    const char* const kinds[5][3] = {
        {"The Adventure", "is complete!", "Bramblewick is yours."},
        {"Every peg", "of every level", "is cleared!"},
        {"Every challenge", "is beaten!", "The trials bow to you."},
        {"Every level", "is aced!", "Not a shot wasted."},
        {"You found", "the secret tune!", "Play it again?"},
    };
    for (int kind = 0; kind < 5; ++kind) {
        s.Line("newPage").Line("trophyId=" + std::to_string(kind));
        s.Line("keyframeAdd=" + std::to_string(kPageTime)).Line("timeStartKeyframe=0");
        s.Line("name=trophy" + std::to_string(kind)).Line("transInY=fromRight").Line("transInYMult=0.5");
        s.Line("blank=12");
        s.Line("image=" + std::string(kPictures) + (kind < 4 ? "trophy" + std::to_string(kind) : "notes"));
        s.Text({"font=mini7bold", "color=FFD23A", "blank=10", kinds[kind][0], kinds[kind][1], "font=mini76",
                "color=FFFFFF", kinds[kind][2]});
    }
    s.Line("newPage").Line("trophyId=-1").Line("transInY=none").Line("transInYMult=1").Line("timeEnd=0");
    // How many of the four master trophies the player holds; five stands
    // for the secret tune.
    const char* const counts[5] = {"One trophy won.", "Two trophies won.", "Three trophies won.",
                                   "All four trophies!", "A tune for the tide."};
    for (int count = 1; count <= 5; ++count) {
        if (count > 1)
            s.Line("newPage");
        s.Line("trophyCount=" + std::to_string(count));
        s.Line("keyframeAdd=" + std::to_string(kPageTime)).Line("timeStartKeyframe=0");
        s.Line("name=count" + std::to_string(count)).Line("transInX=fromLeft").Line("transInXMult=-1");
        s.Text({"font=silkscreen7", "color=88FF88", "blank=40", counts[count - 1], "font=mini7", "color=FFFFFF",
                "blank=6", "Well done,", "%user%!"});
    }
    s.Line("newPage").Line("trophyCount=-1").Line("transInXMult=1");
    s.Line("keyframeAdd=" + std::to_string(kPageTime));
}

void ProjectPages(Script& s)
{
    s.Line("timeStartKeyframe=0").Line("name=project").Line("transInX=fromRight");
    // The game's whole name, on two lines: on one it would run under the
    // curtain. The gaps below are narrow enough for the page to keep its
    // last line.
    s.Text({"font=argontight9", "color=FFD23A", "Bramblewick", "Tides", "font=mini7", "color=FFFFFF",
            "an arcade game of", "pegs and tides,", "written in C++20", "for Linux.", "blank=2", "color=C8F0FF",
            "Everything you see", "and hear was made", "by its own tools."});
    s.Page("libraries").Line("transInX=fromLeft").Line("centered=0").Line("addOffsetX=2");
    s.Text({"font=mini7bold", "color=FFD23A", "Built on", "font=mini7", "color=FFFFFF", "SDL2", "OpenGL by Mesa",
            "zlib", "libpng", "libjpeg", "Ogg Vorbis", "libopenmpt", "mpg123"});
    s.Page("tools").Line("centered=1").Line("addOffsetX=-2").Line("transInX=fromRight");
    s.Text({"font=mini7bold", "color=FFD23A", "Made with", "font=mini7", "color=FFFFFF", "GCC and CMake",
            "GoogleTest", "contentgen:", "cairo and FreeType", "DejaVu fonts", "our xm writer", "our pak writer",
            "blank=4", "image=" + std::string(kPictures) + "tools"});
}

void MasterPages(Script& s)
{
    for (int page = 0; page < 4; ++page) {
        s.Page("masters" + std::to_string(page + 1)).Line(page % 2 ? "transInX=fromLeft" : "transInX=fromRight");
        if (page == 0)
            s.Text({"font=mini7bold", "color=FFD23A", "The Masters", "font=mini7", "color=FFFFFF"});
        else
            s.Line("blank=10");
        s.Line("image=" + std::string(kPictures) + "masters" + std::to_string(page + 1)).Line("blank=10");
        for (int i = 0; i < 3; ++i)
            s.Line(Cast(page * 3 + i).mName);
    }
    // A narrow page, centred by its offset, then back to full width.
    s.Page("host").Line("imageWidth=105").Line("offsetX=10").Line("offsetY=4").Line("transInX=none");
    s.Line("transInAlpha=b#0,1,0.01,1,#         ~~");
    s.Text({"font=mini76", "color=FFAA44", "blank=20", "and the tide-lamp,", "kept by", "Grandmother",
            "Tidewell."});
    s.Page("thanks-all").Line("imageWidth=125").Line("imageHeight=129").Line("offsetX=0").Line("offsetY=0");
    s.Line("addOffsetY=0").Line("transInAlpha=full").Line("transInX=fromRight").Line("timePause=400");
    s.Line("frameRate=0").Line("imageOnly=" + std::string(kPictures) + "lamp");
    s.Line("=the picture replaces the page");
}

void Logo(cairo_t* cr, double w, double h)
{
    Moon(cr, w * 0.78, h * 0.32, h * 0.2, 0.8);
    for (int i = 0; i < 3; ++i) {
        double y = h * (0.62 + 0.12 * i);
        cairo_move_to(cr, 4, y);
        for (double x = 4; x <= w - 4; x += 2)
            cairo_line_to(cr, x, y + 3 * std::sin(x / 8 + i));
        SetColor(cr, Mix(Hex(0x88CCFF), Palette::Teal, i / 2.0));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    BrambleVine(cr, {{6, h * 0.5}, {w * 0.25, h * 0.2}, {w * 0.45, h * 0.35}}, 2.5, 5);
}

void Heads(cairo_t* cr, double w, double h, int first)
{
    for (int i = 0; i < 3; ++i) {
        CastBackdrop(cr, first + i, w * (i + 0.5) / 3 - 18, 2, 36, h - 4, 0.8);
        Pose pose;
        pose.mX = w * (i + 0.5) / 3;
        pose.mY = h * 0.52;
        pose.mRadius = h * 0.34;
        pose.mTurn = 0.2 * (i - 1);
        pose.mBody = false;
        DrawCharacter(cr, first + i, pose);
    }
}

void Tools(cairo_t* cr, double w, double h)
{
    // A brush, a cog and a note: pictures, code and sound.
    cairo_move_to(cr, 8, h - 6);
    cairo_line_to(cr, 26, 8);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Palette::WoodLight);
    cairo_stroke(cr);
    cairo_arc(cr, 27, 7, 4, 0, 2 * M_PI);
    SetColor(cr, Palette::PegOrange);
    cairo_fill(cr);
    StarPath(cr, w / 2, h / 2, h * 0.42, h * 0.3, 8, 0);
    SetColor(cr, Palette::Silver);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h / 2, h * 0.12, 0, 2 * M_PI);
    SetColor(cr, Palette::StoneDark);
    cairo_fill(cr);
    cairo_arc(cr, w - 26, h - 9, 5, 0, 2 * M_PI);
    SetColor(cr, Palette::Gold);
    cairo_fill(cr);
    cairo_rectangle(cr, w - 22, 5, 2.5, h - 14);
    cairo_fill(cr);
    cairo_move_to(cr, w - 22, 5);
    cairo_line_to(cr, w - 12, 11);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void Notes(cairo_t* cr, double w, double h)
{
    for (int i = 0; i < 2; ++i) {
        double x = w * (0.3 + 0.4 * i), y = h * (0.7 - 0.1 * i);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.3, 1);
        cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, Palette::Gold);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 4.5, y - h * 0.5, 2, h * 0.5);
        cairo_fill(cr);
    }
    cairo_move_to(cr, w * 0.3 + 5.5, h * 0.2);
    cairo_line_to(cr, w * 0.7 + 5.5, h * 0.1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void Lamp(cairo_t* cr, double w, double h)
{
    NightSky(cr, w, h, 0.4);
    StarField(cr, 0, 0, w, h * 0.55, 30, 77);
    Moon(cr, w * 0.75, h * 0.2, 9, 0.8);
    Sea(cr, 0, h * 0.62, w, h * 0.38, Hex(0x1A3A6A), Hex(0x0A1430), w * 0.75, Hex(0xBFD4FF), 78);
    // The lamp on its post at the water's edge.
    cairo_rectangle(cr, w * 0.28 - 2, h * 0.38, 4, h * 0.5);
    SetColor(cr, Palette::WoodDark);
    cairo_fill(cr);
    Glow(cr, w * 0.28, h * 0.36, 24, Hex(0xFFC060), 0.8);
    RoundedRect(cr, w * 0.28 - 6, h * 0.3, 12, 14, 3);
    SetColor(cr, Hex(0xFFE8A8));
    cairo_fill(cr);
    TextStyle style;
    style.mFace = Face::SerifBold;
    style.mSize = 14;
    style.mTop = Palette::Gold;
    style.mBottom = Palette::DuskGold;
    style.mOutlineWidth = 1.5;
    DrawText(cr, "The End", w / 2, h - 14, Align::Centre, style);
}

template <typename Draw>
void Picture(Output& output, const std::string& name, int w, int h, Draw draw)
{
    Canvas canvas(w, h);
    draw(canvas.Cr(), double(w), double(h));
    output.WritePng(kPictures + name + ".png", canvas.StraightPixels(), w, h);
}

} // namespace

std::vector<std::string> CreditLines()
{
    Script s;
    TitlePages(s);
    TrophyPages(s);
    ProjectPages(s);
    MasterPages(s);
    return s.mLines;
}

void WriteCreditPictures(Output& output)
{
    Picture(output, "logo", 110, 46, Logo);
    for (int page = 0; page < 4; ++page)
        Picture(output, "masters" + std::to_string(page + 1), 110, 40,
                [page](cairo_t* cr, double w, double h) { Heads(cr, w, h, page * 3); });
    Picture(output, "tools", 110, 34, Tools);
    for (int kind = 0; kind < 4; ++kind) {
        Picture(output, "trophy" + std::to_string(kind), 40, 48, [kind](cairo_t* cr, double w, double h) {
            // The lounge's trophies: cup, crown, zen stone and torch.
            TrophyShape(cr, w, h, kind == 2 ? Palette::Silver : Palette::Gold, kind);
        });
    }
    Picture(output, "notes", 40, 40, Notes);
    Picture(output, "lamp", 116, 129, Lamp);
}

} // namespace Content
