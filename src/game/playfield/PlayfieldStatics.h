#pragma once
// Puts every class-wide setting of the play field back to its starting value:
// gravity, the creation counter, the contact hook, the record variant and
// fast loading, slow motion, the editing switches, the colour-blind pegs,
// the grazing-contact allowance of segments, the radius of a new ball, the
// building of brick images and the dimming of polygons.
// Whatever ran before (another game, a test) leaves nothing behind.

namespace Quib {

void ResetPlayfieldStatics();

} // namespace Quib
