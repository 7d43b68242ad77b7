#pragma once
// The floating texts of one board, in creation order, addressed by id (0
// means none). The board updates them once per tick and draws them layer
// by layer; the rules make, fill in, find and erase them.
#include <cstdint>
#include <list>

#include "game/effects/FloatingText.h"

namespace Quib {

class DataSync;
class Graphics;

class FloatingTextMgr {
public:
    FloatingTextMgr() = default;
    FloatingTextMgr(const FloatingTextMgr&) = delete;
    FloatingTextMgr& operator=(const FloatingTextMgr&) = delete;
    virtual ~FloatingTextMgr();

    // A default text with the next id (never 0), for the caller to fill in.
    FloatingText* AddText();
    // The first text with the id, or null.
    FloatingText* GetTextById(int32_t id);
    void EraseText(int32_t id);
    void Clear();
    // One tick of every text; those past their lifetime are erased.
    void Update();
    // The texts of the layer, in creation order.
    void Draw(Graphics* g, int32_t layer);
    // The texts' record, nested in the board's record.
    void SyncState(DataSync& sync);

    int32_t mNextId = 0; // the last id given out
    std::list<FloatingText> mTexts;
};

} // namespace Quib
