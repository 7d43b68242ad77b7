/*
 * Holds one board's floating texts in a list in creation order. AddText appends a default text
 * under a fresh id, and lookup and erasure scan for the first matching id. Update ticks each text
 * and drops those whose own Update returns false, and Draw shows only one layer's texts. SyncState
 * records the id counter, then the list.
 */
#include "game/effects/FloatingTextMgr.h"

#include <algorithm>

#include "orv/DataSync.h"

namespace Quib {

FloatingTextMgr::~FloatingTextMgr() = default;

FloatingText* FloatingTextMgr::AddText()
{
    // Ids wrap past the largest value and skip 0, which means none.
    mNextId = int32_t(uint32_t(mNextId) + 1);
    if (mNextId == 0)
        mNextId = 1;
    // std::list does not move its elements, so this pointer stays good until EraseText, Clear or
    // Update removes the text.
    FloatingText& text = mTexts.emplace_back();
    text.mId = mNextId;
    return &text;
}

FloatingText* FloatingTextMgr::GetTextById(int32_t id)
{
    auto found = std::find_if(mTexts.begin(), mTexts.end(), [id](const FloatingText& text) { return text.mId == id; });
    return found == mTexts.end() ? nullptr : &*found;
}

void FloatingTextMgr::EraseText(int32_t id)
{
    auto found = std::find_if(mTexts.begin(), mTexts.end(), [id](const FloatingText& text) { return text.mId == id; });
    if (found != mTexts.end())
        mTexts.erase(found);
}

void FloatingTextMgr::Clear()
{
    mTexts.clear();
}

void FloatingTextMgr::Update()
{
    for (auto it = mTexts.begin(); it != mTexts.end();)
        it = it->Update() ? std::next(it) : mTexts.erase(it);
}

void FloatingTextMgr::Draw(Graphics* g, int32_t layer)
{
    for (FloatingText& text : mTexts)
        if (text.mLayer == layer)
            text.Draw(g);
}

void FloatingTextMgr::SyncState(DataSync& sync)
{
    sync.SyncLong(mNextId);
    DataSync_SyncSTLListImpl(sync, mTexts, DataSyncFunc_SyncClass(), DataSyncFunc_AllocStack<FloatingText>());
}

} // namespace Quib
