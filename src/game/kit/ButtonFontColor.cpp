/*
 * Recolours the shared layered button font from a flat colour table of three RGBA rows per set.
 * SetButtonFontColor walks the font's layers in order from row set × 3, one row per layer. Layer 2
 * is switched to an added colour with a fixed alpha and its multiplying alpha drops to 0; every
 * other layer takes the row as its multiplying colour. The walk stops at the table's end, so the
 * none value, one past the last set, changes nothing.
 */
#include "game/kit/ButtonFontColor.h"

#include "framework/graphics/ImageFont.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int kColorsPerSet = 3;
constexpr int kNumSets = 23;
// The layer that takes the set's colour as its added colour.
constexpr int kAddedLayer = 2;
// Alpha of layer 2's added colour before scaling; the table's fourth column is not used for that
// layer.
constexpr int kAddedAlpha = 90;

// Read as one row: a font with more than three layers goes on into the next set.
constexpr int kColors[kNumSets * kColorsPerSet][4] = {
    {0, 38, 76, 204},     {231, 255, 243, 255}, {25, 178, 76, 255},   // 0
    {0, 51, 102, 204},    {255, 255, 0, 255},   {51, 216, 102, 255},  // 1
    {0, 63, 127, 204},    {255, 255, 0, 255},   {76, 255, 127, 255},  // 2
    {0, 0, 86, 204},      {223, 160, 255, 255}, {153, 102, 255, 255}, // 3
    {0, 0, 127, 204},     {239, 176, 255, 255}, {191, 153, 255, 255}, // 4
    {0, 0, 196, 204},     {255, 208, 255, 255}, {229, 204, 255, 255}, // 5
    {86, 7, 0, 204},      {255, 186, 2, 255},   {252, 94, 0, 255},    // 6
    {76, 0, 12, 204},     {250, 200, 65, 255},  {255, 175, 0, 255},   // 7
    {196, 20, 0, 204},    {246, 253, 66, 255},  {244, 178, 20, 255},  // 8
    {130, 28, 1, 255},    {255, 243, 163, 255}, {255, 204, 0, 255},   // 9
    {179, 39, 2, 255},    {255, 250, 218, 255}, {255, 228, 0, 255},   // 10
    {229, 94, 4, 255},    {255, 255, 255, 255}, {255, 254, 172, 255}, // 11
    {15, 94, 20, 204},    {211, 246, 92, 255},  {10, 221, 40, 255},   // 12
    {15, 94, 20, 204},    {211, 246, 92, 255},  {10, 221, 40, 255},   // 13
    {81, 12, 114, 204},   {243, 177, 253, 255}, {221, 84, 255, 255},  // 14
    {84, 15, 81, 204},    {245, 179, 255, 255}, {209, 81, 234, 255},  // 15
    {91, 30, 84, 255},    {251, 84, 234, 255},  {204, 43, 183, 255},  // 16
    {96, 2, 86, 255},     {254, 148, 231, 255}, {224, 140, 239, 255}, // 17
    {229, 51, 204, 255},  {253, 182, 247, 255}, {255, 153, 255, 255}, // 18
    {19, 51, 216, 255},   {101, 243, 248, 255}, {76, 196, 247, 255},  // 19
    {26, 59, 214, 255},   {255, 255, 255, 255}, {210, 247, 255, 255}, // 20
    {10, 93, 204, 255},   {194, 246, 255, 255}, {127, 250, 255, 255}, // 21
    {0, 106, 41, 255},    {255, 253, 228, 255}, {246, 255, 0, 255},   // 22
};
constexpr int kNumColors = kNumSets * kColorsPerSet;

int ScaledAlpha(int alpha, float scale)
{
    // A scale of exactly 1 returns the alpha unchanged; any other scale truncates, e.g. 204 × 0.5
    // = 102 and 90 × 0.33 = 29.7 → 29.
    return scale == 1.0f ? alpha : int(float(alpha) * scale);
}

} // namespace

void SetButtonFontColor(ButtonFontColor set, float alpha)
{
    // A font of any other type fails the dynamic_cast and is left untouched.
    auto* font = dynamic_cast<ImageFont*>(FONT_BUTTON);
    if (!font || set < 0)
        return;
    // Set 1 starts at row 3: layer 0 multiplies by {0, 51, 102, 204 × alpha} and layer 2 adds {51,
    // 216, 102} at 90 × alpha. A fourth layer would take row 6, the first row of set 2. For set 22
    // the rows run 66..68, and a fourth layer stops the loop at 69.
    int index = set * kColorsPerSet;
    int layerIndex = 0;
    for (FontLayer& layer : font->mFontData->mLayers) {
        // Layers past the last set have no colour to take.
        if (index >= kNumColors)
            break;
        const int* c = kColors[index];
        if (layerIndex == kAddedLayer) {
            // With its multiplying alpha at 0, layer 2 contributes only through its added colour.
            layer.mColorMult.mAlpha = 0;
            layer.mColorAdd = Color(c[0], c[1], c[2], ScaledAlpha(kAddedAlpha, alpha));
        } else {
            layer.mColorMult = Color(c[0], c[1], c[2], ScaledAlpha(c[3], alpha));
        }
        ++index;
        ++layerIndex;
    }
}

} // namespace Quib
