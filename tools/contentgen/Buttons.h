#pragma once
// Button looks shared by the button images and by the backdrops that carry
// the resting look of image-strip buttons (those buttons draw only their
// hovered and pressed cells; the screen behind them shows the resting one).
#include "Paint.h"

#include <cairo.h>
#include <string>

namespace Content {

enum class ButtonState { Rest, Hover, Pressed };

// A rounded enamel plaque with a brass rim and an engraved label.
void PlaqueButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour, const std::string& label,
                  double textSize, ButtonState state);
// A round brass-rimmed button with a symbol: "<", ">", "?", "ok", "menu", "replay".
void IconButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour, const std::string& symbol,
                ButtonState state);
// Draws a two-cell strip (hover above, pressed below) of a button look.
template <typename Look>
void HoverStrip(cairo_t* cr, double w, double cellHeight, Look look)
{
    for (int cell = 0; cell < 2; ++cell) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, cell * cellHeight, w, cellHeight);
        cairo_clip(cr);
        cairo_translate(cr, 0, cell * cellHeight);
        look(cell == 0 ? ButtonState::Hover : ButtonState::Pressed);
        cairo_restore(cr);
    }
}

} // namespace Content
