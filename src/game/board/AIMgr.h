#pragma once
// The computer opponent of a board. It plays the computer's shots and serves
// the zen and helper shots by searching them in a private copy of the field;
// the board calls Update once per tick unless a replayed shot runs. This is
// its idle form: it never thinks, so it never steers the launcher.
#include <cstdint>

#include "framework/graphics/QuibVector.h"

namespace Quib {

class Board;
class Graphics;

class AIMgr {
public:
    explicit AIMgr(Board* board);
    virtual ~AIMgr() = default;
    AIMgr(const AIMgr&) = delete;
    AIMgr& operator=(const AIMgr&) = delete;

    // One board tick of the search.
    void Update();
    // Forgets the search.
    void Clear(bool all);
    // What the opponent draws over the field, and its debug view: nothing.
    void Draw(Graphics* g);
    void DrawDebug(Graphics* g);
    // True and the point the opponent aims at, or false when it has none.
    bool GetEyePos(QuibVector2& pos);

    Board* mBoard;
    // A search runs: the board passes no mouse moves to the rules meanwhile.
    bool mThinking = false;

    // Starts a search for the current player's shot; the rules set the
    // budgets and the skill first. Idle: it starts none.
    void BeginThinking(bool resimulate, float angle, int32_t helperMode, int32_t lookAhead);
    int32_t mFireDelay = 30;   // ticks from the found aim to the shot
    int32_t mFrameBudget = 10; // simulated frames a tick
    // The skill of the player being served.
    static inline int32_t mSkillLevel = 0;
};

} // namespace Quib
