#pragma once
// The credits scene. Closed stage curtains rise, a spotlight flickers on over
// a trophy (or a bust) on its pedestal, the room lights up, and the credit
// pages of the stage catalogue's script then play on a dot-matrix display
// while ticker tape falls in front of and behind the trophy. The programme
// starts again each time it has played out, until the player leaves: a
// single left click brings in "Continue", which ends the screen. Right and
// middle clicks paint single dots of the display.
//
// Every count is in updates (100 a second). It sizes itself to the screen.
// The ticker tape and the dots' flicker draw from random(), not from the
// game's generator: they are decoration.
#include <cstdint>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "framework/graphics/Color.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/PixelizedScroller.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class Image;

class CreditsScreen : public Widget, public ButtonListener {
public:
    // The paint state of one dot of the display.
    enum EPixelState : uint8_t {
        PIXEL_OFF = 0,
        PIXEL_DARK = 1,
        PIXEL_LIT = 2,
        PIXEL_FLICKER = 3, // dark, with an alpha drawn afresh every frame
    };

    // One piece of ticker tape.
    struct TickerParticle {
        int mAge = 0;
        double mX = 0;   // horizontal centre on the screen
        int mLife = 500; // updates; 500 to 799
        double mScale = 1;
        double mRotation = 0; // radians, fixed
        Image* mImage = nullptr;
        Color mColor;
        bool mBehind = false; // behind the pedestal and the curtains
    };

    static constexpr int kContinueId = 0;
    // The update of the scene from which a left click brings in Continue.
    static constexpr int kFirstContinueUpdate = 76;
    static constexpr int kMusicUpdate = 700;

    // trophy picks the picture on the pedestal (4 and above: the bust); with
    // count it selects pages of the script.
    CreditsScreen(BramblewickApp* app, ETrophy trophy, int32_t count);
    ~CreditsScreen() override;

    // Restarts the scene and the programme; without full the curtain, the
    // light and the room keep their state, so a finished intro stays so.
    void Reset(bool full);
    // Normally one step of the scene; the first update after a script's
    // "jumpTo" runs the scene forward to that count at once.
    void Update() override;
    void updateSingle();
    void Draw(Graphics* g) override;
    void drawParticles(Graphics* g, bool behind);
    void updateParticles(bool spawn);
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    // Developer keys: r reloads the script and restarts, n reloads it and
    // restarts after the intro, d and i switch the display's debug drawing.
    void KeyChar(char c) override;
    void ButtonDepress(int32_t id) override;
    // Renders the script's pages and schedules them on the display.
    void populateScroller();

    // [column][row], sized once from the display's first rectangle.
    std::vector<std::vector<EPixelState>> mPixelGrid;
    std::vector<TickerParticle> mParticles;
    double mParticleRate = 0.08; // particles per update
    double mParticleAccum = 0;
    int32_t mTrophyCount;
    int32_t mJumpTo = 0;
    PixelizedScroller mScroller;
    // The scene's step counter is the widget's own mUpdateCount: this screen
    // counts its steps itself, not through the base Update.
    CurvedVal mWindCurve;
    BrambleButton* mContinueButton = nullptr; // a child, deleted with the screen
    BramblewickApp* mApp;
    CurvedVal mCurtainCurve;
    CurvedVal mLightCurve;
    CurvedVal mRoomCurve;
    ETrophy mTrophy;
    int32_t mButtonTargetX = 0;
    int32_t mButtonTargetY = 0;

private:
    TickerParticle NewParticle() const;
    void MoveButton();
    void PaintDot(int x, int y, bool right);
    void DrawRoom(Graphics* g);
    void DrawDots(Graphics* g);
    void DrawTrophy(Graphics* g);
};

} // namespace Quib
