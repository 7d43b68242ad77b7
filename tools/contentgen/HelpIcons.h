#pragma once
// The pictures beside the entries of the How to Play pages.
#include <cairo.h>

namespace Content {

// Draws the picture of one help entry into a w x h cel at the origin: column
// is the page's icon column (0 to 11), row the entry (0 to 3).
void HelpIcon(cairo_t* cr, int column, int row, double w, double h);

} // namespace Content
