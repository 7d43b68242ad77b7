#pragma once
// The trophy room: a wall of eleven portraits, one for each adventure stage
// 0 to 10, and the four master trophies. What the player has completed or
// won since the room was last shown is presented under a wandering
// spotlight, portraits first, in stage order, then trophies: the spot
// settles on it, it fades or rises into view, sounds play and the
// characters speak. Each step is saved in the profile at once. Afterwards
// the room idles, the characters chatting now and then, until Continue
// leads on by the close target, or the curtain falls into the credits.
//
// Every count is in updates; the state timer is the widget's own update
// counter. Idle order, shuffles and effects draw from random(): the room is
// cosmetic and leaves the game's generator alone.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "framework/graphics/QuibVector.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/effects/AreaParticleEffect.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/HelixEffect.h"
#include "game/screens/SpeechBubble.h"
#include "game/screens/SpotlightEffect.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class Graphics;
class Image;
struct CharacterInfo;

class ProgressScreen : public Widget, public ButtonListener {
public:
    // Where the Continue button leads.
    enum ECloseTo : int32_t {
        CLOSE_TO_ADVENTURE = 0, // the adventure overview, over this screen
        CLOSE_TO_STORY = 1,
        CLOSE_TO_MAIN_MENU = 2,
        CLOSE_TO_CREDITS = 4, // the curtain falls first
    };
    enum EState : int32_t {
        STATE_INITIAL = 0,
        STATE_IDLE = 1,        // the Continue button comes in after a while
        STATE_IDLE_PLACED = 2, // the Continue button is in place at once
        STATE_SPOTLIGHT_PORTRAIT = 3,
        STATE_PORTRAIT_REVEAL = 4,
        STATE_SPOTLIGHT_TROPHY = 5,
        STATE_TROPHY_AWARD = 6,
        STATE_CLOSING = 7,
    };
    static constexpr int kNumPortraits = 11;
    static constexpr int kContinueButtonId = 0;

    ProgressScreen(BramblewickApp* app, ECloseTo closeTo);
    ~ProgressScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::DrawOverlay;
    void DrawOverlay(Graphics* g) override;
    // Typed characters are ignored.
    void KeyChar(char c) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    void ButtonDepress(int32_t id) override;

    void DoSingleUpdate();
    void SetState(EState state);
    // Puts a new bubble into the stage's slot; null, changing nothing, while
    // the bubble there is not fully shown. autoHide -1 stays until clicked.
    SpeechBubble* ShowSpeech(int stage, const std::string& text, int autoHide, int delay, bool sound);
    // Once per update in the idle states; whether a line was said.
    bool TryAddIdleSpeech();
    // (character id, line) of every character 0 to 10 with a line about the trophy.
    void getTrophyWinDialogue(int trophy, std::vector<std::pair<int, std::string>>& lines);
    // The portraits revealed so far, as the profile counts them; a count
    // below 0 is taken as 0. 0 without a profile.
    int GetShownPortraits() const;

    // --- the room: geometry, drawing, sparkles and bursts ---
    // Points the spotlight at the next trophy to present: travelling from
    // where it stands (fromHere), or wandering first.
    void showNextTrophy(bool fromHere);
    static void GetPortraitCenterLoc(int stage, int& x, int& y, int* burstX = nullptr, int* burstY = nullptr,
                                     int* burstWidth = nullptr, int* burstHeight = nullptr,
                                     bool* elliptical = nullptr);
    static void GetPortraitSpeechInfo(int stage, int& x, int& y, SpeechBubble::EArrowPlacement& placement);
    // How much the spot grows to frame the stage's portrait.
    static float GetPortraitSpotlightScale(int stage);
    // Where the mouse makes a trophy glow.
    static TRect<int> GetTrophyHoverRect(int trophy);
    void DrawPortraitPre(Graphics* g, int stage);
    void DrawPortraitPost(Graphics* g, int stage, float alpha);
    void DrawTrophy(Graphics* g, ETrophy trophy, bool inAward);
    void CheckAddRandomTrophySparkle();
    void UpdateTrophySparkles();
    void DrawTrophySparkles(Graphics* g);
    // The particle burst around the portrait of a stage or a trophy.
    void SetUpPortraitBurst(int stage);
    void SetUpTrophyBurst(int trophy);

    BramblewickApp* mApp;
    BrambleButton* mContinueButton = nullptr; // a child widget
    bool mShake = false;
    std::vector<int> mIdleStageOrder;
    std::vector<std::vector<int>> mIdleLineOrder;
    std::vector<std::pair<int, std::string>> mTrophyLines;
    int32_t mTrophyLinesTrophy = -1;
    HelixEffect mHelix;
    int32_t mNextTrophy = -1; // an ETrophy or -1
    int32_t mButtonTargetX = 0;
    int32_t mButtonTargetY = 533;
    int32_t mStateDuration = 100;
    CurvedVal mCurtainCurve;
    int32_t mIdleCountdown = 0;
    std::vector<std::pair<QuibVector2, int32_t>> mSparkles; // position, age
    CurvedVal mSparkleScaleCurve;
    CurvedVal mSparkleAlphaCurve;
    EState mState = STATE_INITIAL;
    ECloseTo mCloseTo;
    CurvedVal mTrophyRiseCurve;
    std::vector<float> mTrophyGlow;
    AreaParticleEffect mAreaEffect;
    SpotlightEffect mSpotlight;
    std::vector<std::unique_ptr<SpeechBubble>> mBubbles; // a slot per stage
    std::vector<std::unique_ptr<SpeechBubble>> mFadingBubbles;

private:
    PlayerInfo* Profile() const;
    // Null for a character the catalogue lacks.
    CharacterInfo* GetCharacter(int character) const;
    bool IsAdventureScreenShown() const;
    bool SpotlightTravelledPast(double fraction) const;
    bool SpotlightHolds() const;
    void SlideContinueButton();
    // The parts of a step by state.
    void UpdateIdle();
    void UpdateTrophyGlows();
    void UpdatePortraitReveal();
    bool UpdateTrophyAward();
    void UpdateClosing();
    void UpdateBubbles();
    // Sends the spot to a point: on from where it holds, else wandering first.
    void AimSpotlight(const QuibVector2& target, float scale);
    // Takes a bubble out of its slot and lets it fade out.
    void HideBubble(int stage);
    // The characters' lines about a trophy just presented.
    void TrophySpeech(int trophy);
    bool SayTrophyLine(int trophy);
    bool SayIdleLine();
    void DrawAdventureTrophyRise(Graphics* g, Image* image);
    void SetUpBurst(int centerX, int centerY, int width, int height, bool elliptical, const char* curve,
                    int duration);
};

} // namespace Quib
