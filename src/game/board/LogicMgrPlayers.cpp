// The players' set-up that the board hands the rules.
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"

namespace Quib {

void LogicMgr::SetCharacters(int32_t character0, int32_t character1, bool apply)
{
    mCharacter[0] = character0;
    mCharacter[1] = character1;
    if (apply && mBoard->mCharacterMgr)
        mBoard->mCharacterMgr->SetCurCharacter(mCharacter[mCurPlayer], false);
}

} // namespace Quib
