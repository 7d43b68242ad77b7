/*
 * Holds the game's fixed lookup tables and small stateless helpers: style-shot points for single
 * play and duels, the pairing of adventure stages and characters in both directions, a random
 * float drawn from the shared generator, screen-to-board shifts taken from the current board
 * placement, and the four-piece screen frame. Each table lookup checks its index against the table
 * size and gives 0 outside it, so callers may pass any value.
 */
#include "game/kit/BrambleCommon.h"

#include "core/MTRand.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "game/kit/BoardPlacement.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

struct StylePoints {
    int32_t mSingle;
    int32_t mDuel;
};

// Indexed by StyleShot, so the rows must stay in the enum's order; the three duel-only kinds give
// nothing in single play.
constexpr StylePoints kStylePoints[NUM_STYLESHOTS] = {
    {25000, 5000},   // LongShot
    {25000, 5000},   // FlipperManiac
    {50000, 5000},   // ExtremeSlide
    {50000, 5000},   // OrangeAttack
    {50000, 5000},   // CoolClear
    {25000, 5000},   // MultiballMadness
    {10000, 2500},   // HatTrick
    {25000, 5000},   // HotStuff
    {100000, 10000}, // FreeballFrenzy
    {5000, 2500},    // SkillShot
    {25000, 2500},   // DoublePowerup
    {25000, 5000},   // BucketFever
    {25000, 2500},   // LuckyBounce
    {25000, 5000},   // MadSkills
    {100000, 10000}, // CrazyMadSkills
    {50000, 10000},  // ExtraLongShot
    {10000, 5000},   // PyramidShot
    {0, 2500},       // DuelShot
    {0, 2500},       // DuelShotBonus
    {0, 2500},       // MegaShot
    {10000, 5000},   // PyramidEyeShot
    {25000, 10000},  // DoubleLongShot
    {25000, 5000},   // WallShot
    {25000, 5000},   // ShockItToMe
};

constexpr int kNumAdventureStages = 12;
// kStageCharacters and kCharacterStages are inverse permutations: stage 2 gives character 5 and
// character 5 gives stage 2, so a change to one needs the matching change in the other.
constexpr int kStageCharacters[kNumAdventureStages] = {0, 1, 5, 2, 3, 4, 6, 8, 7, 9, 10, 11};
constexpr int kCharacterStages[kNumAdventureStages] = {0, 1, 3, 4, 5, 2, 6, 8, 7, 9, 10, 11};

constexpr float kAngleConstraint = 83.0f;

} // namespace

void SetAppTitle(const std::string& text)
{
    if (!gQuibAppBase)
        return;
    std::string title = "Bramblewick Tides 1.0.2";
    if (!text.empty())
        title += " - " + text;
    gQuibAppBase->SetTitle(title);
}

int GetStyleShotScore(StyleShot kind, bool duel)
{
    // Also rejects negative or cast-in values, so nothing reads outside kStylePoints.
    if (kind < 0 || kind >= NUM_STYLESHOTS)
        return 0;
    return duel ? kStylePoints[kind].mDuel : kStylePoints[kind].mSingle;
}

int GetCharacterForStage(int stage)
{
    return stage < 0 || stage >= kNumAdventureStages ? 0 : kStageCharacters[stage];
}

int GetStageForCharacter(int character)
{
    return character < 0 || character >= kNumAdventureStages ? 0 : kCharacterStages[character];
}

float GetRandFloat()
{
    // Rand() % 1000 is 0..999, so step is -500..499; for example, a draw ending in 250 gives -250
    // and returns -0.5.
    const int step = int(Rand() % 1000) - 500;
    return float(step) / 500.0f;
}

float GetAngleConstraint()
{
    return kAngleConstraint;
}

int ScreenToBoardX(int x)
{
    BoardPlacement* board = GetBoardPlacement();
    // Subtracts the board's draw offset: with the board drawn at x offset 100, screen x 250
    // becomes board x 150.
    return board ? x - board->GetDrawOffsetX() : x;
}

int ScreenToBoardY(int y)
{
    BoardPlacement* board = GetBoardPlacement();
    return board ? y - board->GetDrawOffsetY() : y;
}

int MouseToBoardX()
{
    WidgetManager* manager = gQuibAppBase ? gQuibAppBase->mWidgetManager : nullptr;
    // Without an app or a widget manager the position is 0, which is then shifted like any other
    // screen position.
    return ScreenToBoardX(manager ? manager->mLastMouseX : 0);
}

int MouseToBoardY()
{
    WidgetManager* manager = gQuibAppBase ? gQuibAppBase->mWidgetManager : nullptr;
    return ScreenToBoardY(manager ? manager->mLastMouseY : 0);
}

void DrawScreenFrame(Graphics* g)
{
    Image* left = IMAGE_SCREENFRAMELEFT;
    Image* top = IMAGE_SCREENFRAMETOP;
    Image* bottom = IMAGE_SCREENFRAMEBOTTOM;
    Image* right = IMAGE_SCREENFRAMERIGHT;
    // The frame belongs to the first resource group; nothing to draw before it is bound.
    if (!left || !top || !bottom || !right)
        return;
    g->DrawImage(left, 0, 0);
    // The top piece starts where the left piece ends. The bottom piece's lower edge lines up with
    // the left piece's lower edge. The right piece follows the left and top widths; with a left
    // piece 40 wide and a top piece 720 wide, it starts at x 760.
    g->DrawImage(top, left->GetWidth(), 0);
    g->DrawImage(bottom, left->GetWidth(), left->GetHeight() - bottom->GetHeight());
    g->DrawImage(right, left->GetWidth() + top->GetWidth(), 0);
}

} // namespace Quib
