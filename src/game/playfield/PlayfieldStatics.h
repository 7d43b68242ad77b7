#pragma once
// Puts every class-wide setting of the play field back to its starting value:
// gravity, the creation counter, the contact hook, the record variant and
// fast loading, slow motion, the editing switches and the colour-blind pegs.
// Whatever ran before (another game, a test) leaves nothing behind.

namespace Quib {

void ResetPlayfieldStatics();

} // namespace Quib
