#pragma once
// The painting kit of the content set: one palette and the shapes every image
// is built from (glossy balls, wood and stone, brass, glows, skies and stars,
// outlined lettering), so that the whole set shares one hand-painted look.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace Content {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(uint32_t rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double amount); // towards white
Rgb Darker(Rgb c, double amount);  // towards black

namespace Palette {
inline constexpr Rgb PegBlue = Hex(0x2D6BE0);
inline constexpr Rgb PegOrange = Hex(0xFF7A12);
inline constexpr Rgb PegPurple = Hex(0xA24CE0);
inline constexpr Rgb PegGreen = Hex(0x2FBF3A);
inline constexpr Rgb Night = Hex(0x121235);
inline constexpr Rgb NightHigh = Hex(0x28306E);
inline constexpr Rgb Dusk = Hex(0xE07A45);
inline constexpr Rgb DuskGold = Hex(0xF4B860);
inline constexpr Rgb Wood = Hex(0x7A4A28);
inline constexpr Rgb WoodLight = Hex(0xA56B3A);
inline constexpr Rgb WoodDark = Hex(0x3C220F);
inline constexpr Rgb Stone = Hex(0x7D8089);
inline constexpr Rgb StoneDark = Hex(0x4C4F58);
inline constexpr Rgb Brass = Hex(0xC0902E);
inline constexpr Rgb BrassLight = Hex(0xF2D27A);
inline constexpr Rgb BrassDark = Hex(0x6A4512);
inline constexpr Rgb Silver = Hex(0xC8CDD6);
inline constexpr Rgb Cream = Hex(0xF4E7C6);
inline constexpr Rgb Ink = Hex(0x2A1A10);
inline constexpr Rgb Teal = Hex(0x2A9C9A);
inline constexpr Rgb Leaf = Hex(0x3E8A36);
inline constexpr Rgb White = Hex(0xFFFFFF);
inline constexpr Rgb Black = Hex(0x000000);
inline constexpr Rgb Gold = Hex(0xFFD23A);
inline constexpr Rgb Red = Hex(0xD8322A);
} // namespace Palette

// A small fixed-seed generator: the set must come out the same every run.
class Rng {
public:
    explicit Rng(uint32_t seed) : mState(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    double Uniform(double lo = 0, double hi = 1) { return lo + (hi - lo) * (Next() / 4294967296.0); }
    int Int(int n) { return int(Next() % uint32_t(n)); }

private:
    uint32_t mState;
};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
// Vertical gradient between two colours over [y0, y1].
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alphaTop = 1,
                  double alphaBottom = 1);

// A soft round glow: colour at the centre fading to nothing at radius.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha = 1);
// A glossy ball: lit from the top left, a rim, a specular spot and bounce light.
void GlossyBall(cairo_t* cr, double cx, double cy, double r, Rgb base, double shine = 1);
// A four-pointed twinkle.
void Twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1);
// Scattered stars of varied size and brightness inside the rectangle.
void StarField(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed,
               double alpha = 1);
// Night sky fading towards a warm horizon glow at its bottom.
void NightSky(cairo_t* cr, double w, double h, double duskAmount);

// Materials filling the current clip over a rectangle.
void WoodFill(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb base = Palette::Wood,
              bool vertical = false);
void StoneFill(cairo_t* cr, double x, double y, double w, double h, uint32_t seed);
// Wood inside the current path, which stays current for an outline after.
void WoodInPath(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb base = Palette::Wood,
                bool vertical = false);
// A framed board: brass-rimmed wood (or stone) with a bevel and drop shadow.
void WoodPanel(cairo_t* cr, double x, double y, double w, double h, double radius, uint32_t seed);
void StonePanel(cairo_t* cr, double x, double y, double w, double h, double radius, uint32_t seed);
void BrassRim(cairo_t* cr, double x, double y, double w, double h, double radius, double width);
// A glossy pill button in a colour; state 0 normal, 1 hover (lighter), 2 pressed (darker, sunk).
void PillButton(cairo_t* cr, double x, double y, double w, double h, Rgb c, int state);

enum class Face { Sans, SansBold, SansCondensedBold, Serif, SerifBold, Mono, MonoBold };
enum class Align { Left, Centre, Right };
// Lettering in a DejaVu face: a dark outline, a two-colour vertical gradient
// fill and a soft shadow. y is the baseline.
struct TextStyle {
    Face mFace = Face::SansBold;
    double mSize = 16;
    Rgb mTop = Palette::White;
    Rgb mBottom = Palette::White;
    Rgb mOutline = Palette::Ink;
    double mOutlineWidth = 2;
    double mShadow = 0.5; // alpha of the drop shadow, 0 for none
    double mAlpha = 1;
};
void DrawText(cairo_t* cr, const std::string& utf8, double x, double y, Align align, const TextStyle& style);
double TextWidth(const std::string& utf8, const TextStyle& style);

// The font files the kit and the bitmap fonts use (DejaVu from Debian).
std::string FaceFile(Face face);
// Releases cairo's and FreeType's caches, so leak checkers see a clean exit.
void ShutdownPaint();

} // namespace Content
