#pragma once
// The adventure overview, always shown over a progress screen and only while
// a profile is current: the adventure high-score table, the profile's best
// adventure scores, its all-time statistics and those of the adventure in
// progress. The page does not change while it is up, so it is drawn once
// into a cache image that every frame copies.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class Graphics;
class HighScoreEntry;
class PlayerInfo;

class AdventureScreen : public Widget, public ButtonListener {
public:
    static constexpr int kTrophiesButtonId = 0;
    static constexpr int kMainMenuButtonId = 1;

    explicit AdventureScreen(BramblewickApp* app);
    ~AdventureScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::DrawOverlay;
    void DrawOverlay(Graphics* g) override;
    // Keys do nothing here; only the two buttons lead away.
    void KeyChar(char c) override;
    void ButtonDepress(int32_t id) override;

    void RefreshCacheImage();
    // A statistics row: the label at the left, the value (and " / outOf"
    // when outOf is above 0) right-aligned at rightX.
    static void DoDrawStat(Graphics* g, const std::string& label, int value, int leftX, int rightX, int baseline,
                           int outOf);

    BramblewickApp* mApp;
    PlayerInfo* mPlayerInfo;
    std::list<HighScoreEntry>* mHighScores = nullptr;
    BrambleButton* mMainMenuButton = nullptr; // a child widget
    BrambleButton* mTrophiesButton = nullptr; // a child widget
    std::unique_ptr<MemoryImage> mCacheImage;

private:
    static void DrawAdventureFrame(Graphics* g, int x, int y, int width, int height, const std::string& title);
    void DrawHighScores(Graphics* g, int x, int y);
    void DrawPersonalHighScores(Graphics* g, int x, int y);
    void DrawStats(Graphics* g, int x, int y, bool currentAdventure);
};

} // namespace Quib
