#pragma once
// Puts the program-run state of the board and the rules back to its
// starting value: the duel starter, the last random characters, the
// stacking of style shots, the depth of space blasts, the spooky ball's
// test lists, the order of the level songs and the debug aid's call count.
// Whatever ran before (another game, a test) leaves nothing behind. The
// play field's own settings have ResetPlayfieldStatics.

namespace Quib {

void ResetBoardStatics();

} // namespace Quib
