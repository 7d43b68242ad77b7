#include "game/board/AIMgr.h"

namespace Quib {

AIMgr::AIMgr(Board* board) : mBoard(board)
{
    Clear(true);
}

void AIMgr::Update() {}

void AIMgr::Clear(bool)
{
    mThinking = false;
}

bool AIMgr::GetEyePos(QuibVector2&)
{
    return false;
}

void AIMgr::Draw(Graphics*) {}

void AIMgr::DrawDebug(Graphics*) {}

void AIMgr::BeginThinking(bool, float, int32_t, int32_t) {}

} // namespace Quib
