#pragma once
// The first screen, shown while the resource-loading thread loads the rest
// of the game: the maker's logo (and a partner's, when the properties ask for
// it), then a dusk-to-night scene with hills, sun and moon, twinkling stars, a
// ball that drops onto the logo, fireflies that flee the pointer and can be
// caught, and 25 lights that fill with the loading. When they are full the
// play button appears, or a replay the program was opened with starts.
//
// The scene is drawn live from its pictures while the display runs the
// hardware renderer (phases 3 and 4); otherwise its still parts are drawn
// once into a dusk and a night layer at the phase changes (phases 7 to 11),
// so that a software frame blits at most two full-screen layers.
//
// On its second update the screen starts a thread that reads every level
// song into memory for the game's music. The screen owns that thread and
// stops and joins it when it goes. Everything else runs on the main thread.
//
// Times are screen updates (mUpdateCount, 1 on the first update).
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/screens/FireFly.h"
#include "game/screens/TrailParticle.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class MemoryImage;
class Thread;

class LoadingScreen : public Widget, public ButtonListener {
public:
    enum Phase {
        PHASE_MAKER_LOGO = 0,
        PHASE_PARTNER_LOGO = 1,
        PHASE_LIVE_FADE_IN = 3, // live layers, fading in from black
        PHASE_LIVE = 4,         // live layers, for ever
        PHASE_DUSK = 7,         // the dusk layer, fading in from black
        PHASE_DUSK_TO_NIGHT = 8,
        PHASE_MOON = 9,         // night, the moon rising and the title
        PHASE_GLOW = 10,        // night, the ball and the logo's glow
        PHASE_NIGHT = 11,
    };
    enum BallState { BALL_NONE = 0, BALL_FALLING = 1, BALL_BOUNCED = 2, BALL_GONE = 3 };
    static constexpr int kNumLights = 25;
    // The play button's id.
    static constexpr int32_t kPlayButtonId = 0;

    explicit LoadingScreen(BramblewickApp* app);
    ~LoadingScreen() override;

    void Reset();
    void ResetModVals();

    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::DrawOverlay;
    void DrawOverlay(Graphics* g) override;
    using Widget::MouseDown;
    // Catches every firefly within reach of the click.
    void MouseDown(int x, int y, int clickCount) override;
    // Swallows every character.
    void KeyChar(char c) override;

    void ButtonPress(int32_t id) override;
    void ButtonDepress(int32_t id) override;

    // Starts the level-music loader and waits until it has taken the
    // application's request.
    void DoLevelLoadMusic();
    // The loader's procedure; arg is the screen.
    static void LevelLoadMusicThreadProc(void* arg);

    BramblewickApp* mApp;
    BrambleButton* mPlayButton = nullptr; // a child
    float mProgress = 0;                  // 0..1, shown by the lights
    int32_t mDoneCount = 0;               // 0 until mProgress is 1, then 1 and one more per update
    float mNightFade = 0;                 // 0..1, dusk to night
    float mMoonRise = 0;                  // 0..1
    float mHillRise = 0;                  // min(1, 1.45 * mNightFade)
    int32_t mStartDelay = 0;              // updates until the game starts by itself; 0: none
    int32_t mBallState = BALL_NONE;
    int32_t mLogoFlash = 0; // 1..30: updates since the ball hit the logo; 0: none
    float mBallX = 0;
    float mBallY = 0;
    float mBallVX = 0;
    float mBallVY = 0;
    // Lets the loading thread time the load into "LoadTime.h". Nothing in the
    // game sets it.
    bool mTimeLoading = false;
    std::vector<TrailParticle> mGlowParticles;
    std::vector<TrailParticle> mTrailParticles;
    std::vector<FireFly> mFireFlies;
    bool mReady = false; // the play button has been offered
    std::unique_ptr<MemoryImage> mBrightLayer; // the pre-rendered dusk layer
    std::unique_ptr<MemoryImage> mNightLayer;  // the pre-rendered night layer
    std::unique_ptr<Thread> mMusicThread;      // null when no loader was started
    std::atomic<bool> mStopMusicLoad{false};
    std::atomic<bool> mMusicLoadDone{false};   // the loader's last act
    int32_t mLogoDropCount = 0;                // updates since mNightFade passed 0.62
    bool mShowPartnerLogo = false;
    int32_t mPhase = PHASE_MAKER_LOGO;
    int32_t mPhaseCount = 0;  // updates spent in the phase
    int32_t mPhaseLength = 0; // -1: for ever
    int32_t mLogoX = 0;
    int32_t mLogoY = 0;
    CurvedVal mLogoDropCurve;
    CurvedVal mLogoScaleCurve;
    CurvedVal mTitleCurve;
    CurvedVal mGlowCurve;
    int32_t mBounceTime = 0; // the update of the ball's bounce; 0 before
    int32_t mLitLights = 0;  // int(25 * mProgress)
    float mStarFade = 0;     // 0..1, the stars' fade-in

private:
    void UpdatePhase();
    void EnterPhase(int32_t phase, int32_t length);
    // The steps of an update; false when the screen handed over to a replay
    // or the new-user dialog and the update ends there.
    bool UpdateProgress(float loaded);
    void Complete();
    void UpdateNight();
    void StartBall();
    void UpdateBall();
    void SpawnParticles();
    void SpawnFlyParticles(float x, float y, bool burst);
    void UpdateParticles();
    void UpdateFireFlies();
    void CountDownStart();
    void SetYield(bool yield);
    bool LoadThreadDone() const;
    bool Is3D() const;

    // Drawing.
    int LogoDropY();
    void DrawScaledLogo(Graphics* g);
    void DrawMoon(Graphics* g);
    void DrawSun(Graphics* g);
    void DrawTitle(Graphics* g, int dropY);
    void DrawGlow(Graphics* g, int dropY);
    void DrawLiveScene(Graphics* g);
    void DrawLayerScene(Graphics* g);
    void DrawProgress(Graphics* g);
    void DrawLight(Graphics* g, int light);
    void DrawTwinklingStars(Graphics* g, int shiftX);
    void DrawBigTwinkle(Graphics* g, int star, int start, int shiftX);
    void DrawParticles(Graphics* g);
    void DrawLogoOverlay(Graphics* g);
    void DrawFireFlies(Graphics* g);
    void CheckGenerateMemLayers();
};

} // namespace Quib
