#pragma once
// "How to Play": thirteen pages of rules, controls and style shots, browsed
// with Previous and Next (wrapping round) and closed with the green OK, shown
// over the main menu or over a game.
#include <cstdint>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
struct HelpEntry;

class HelpScreen : public Widget, public ButtonListener, public CheckboxListener {
public:
    enum ButtonId : int32_t { OK_BUTTON = 0, PREV_BUTTON = 1, NEXT_BUTTON = 2 };

    // fromGame: opened from the in-game menu of a duel; the pages are the same.
    HelpScreen(BramblewickApp* app, bool fromGame);
    ~HelpScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void DrawOverlay(Graphics* g) override;
    void ButtonDepress(int32_t id) override;

    // The baselines of an entry's first line on the two kinds of page.
    static int GetEntryBaseline(int row, bool twoLines);
    static int GetStyleShotBaseline(int row, bool twoLines);

    BramblewickApp* mApp;
    BrambleButton* mOkButton;
    BrambleButton* mPrevButton;
    BrambleButton* mNextButton;
    int32_t mPage = 1;

private:
    void DrawSummaryText(Graphics* g, const char* line1, const char* line2);
    void DrawPanelRect2(Graphics* g, int row, const HelpEntry& entry);
    void DrawStyleShotText(Graphics* g, int row, const HelpEntry& entry);
    void DrawHeader(Graphics* g);
    void DrawIcons(Graphics* g, int column);
};

} // namespace Quib
