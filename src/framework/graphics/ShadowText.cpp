/*
 * Draws text with a drop shadow by drawing the string twice.
 */
#include "framework/graphics/ShadowText.h"

#include "framework/graphics/Graphics.h"

namespace Quib {

void DrawStringWithShadow(Graphics* g, const std::string& text, int x, int y, int shadowColor, int offset, int) {
    // The colour is saved and restored, so the second draw and the caller keep it.
    Color color = g->GetColor();
    g->SetColor(Color(shadowColor));
    g->DrawString(text, x + offset, y + offset);
    g->SetColor(color);
    g->DrawString(text, x, y);
}

} // namespace Quib
