/*
 * Runs the loading screen as a timed sequence of phases: the maker's logo, an optional partner
 * logo, then either the live scene (with 3D acceleration) or the prebuilt dusk and night layers,
 * ending in the night. Each Update advances the phase, lights the progress bar from the loading
 * thread's count and a clock ramp, and moves the night fade, ball, particles and fireflies; the
 * draw methods read the same counters (mUpdateCount, mPhase, mPhaseCount, mNightFade). When
 * progress reaches 1, Complete shows the play button or starts the replay. A background thread can
 * read the level songs meanwhile, holding the lights below the end until it finishes.
 */
#include "game/screens/LoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "core/Common.h"
#include "core/OrvCommon.h"
#include "core/Thread.h"
#include "core/Win32Emulation.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Transform.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/BrambleCommon.h"
#include "game/res/Res.h"
#include "game/screens/LoadTimer.h"
#include "pak/PakInterface.h"

namespace Quib {

namespace {

constexpr float kPi = 3.14159265358979f;

constexpr int kLogoX = 116;
constexpr int kLogoY = 106;
// The title's second word under the logo; its trademark sign, a picture of
// the same size, lies over it at the same place.
constexpr int kTitleX = 119;
constexpr int kTitleY = 189;
constexpr int kPlayButtonX = 288;
constexpr int kPlayButtonY = 504;
// Length of the maker's logo phase. With the partner logo it is cut to 150, and the partner's 200
// follows, so the logos run 350 updates instead of 200.
constexpr int kMakerLogoLength = 200;
constexpr int kMakerLogoLengthWithPartner = 150;
// Night fade given on entering the live fade-in or dusk when the partner logo was shown. At
// 0.00115 a step it equals 150 updates of fading.
constexpr float kPartnerNightFade = 0.1725f;
// The partner's extra logo phase is taken back from the two long phases.
constexpr int kPartnerPhaseHeadStart = 100;

// --- progress ---
// The table counts as nothing until the logos are over.
constexpr int kLogoHold = 250;
// With the partner logo the loading count is ignored 300 updates longer.
constexpr int kLogoHoldWithPartner = 550;
// The lights follow a clock ramp from this update on, 0.001 per update.
constexpr int kRampStart = 250;
// The ramp reaches 1 at update 1250, that is 250 + 1000.
constexpr double kRampPerUpdate = 0.001;
// The lights gain at most this much each update, so going from 0 to 1 takes at least 794 updates.
constexpr float kProgressStep = 0.00126f;
// Ceiling on the clock ramp while the level-music thread exists and has not reported done.
constexpr float kMusicLoadCap = 0.99f;
// Limit used when the table says the load is over but the app has not yet set mLoaded, so progress
// cannot reach 1 and call Complete early.
constexpr float kLoadedButNotSeen = 0.9999f;

// --- the main loop's yielding and the timeline ---
constexpr int kYieldUpdate = 80;
// In the live phases, past this update the night is forced to full and the ball is started if it
// has not been.
constexpr int kLiveNightUpdate = 1280;
// Update on which PlayMusic is called with kOpeningMusicId.
constexpr int kOpeningMusicUpdate = 1500;
constexpr int kOpeningMusicId = 3000;
// The title appears after this update, its alpha taken from the title curve over (updates - 900) /
// 100.
constexpr int kTitleUpdate = 900;
// The trademark sign appears after this update and reaches full alpha kTrademarkFade updates
// later.
constexpr int kTrademarkUpdate = 1400;
constexpr int kTrademarkFade = 50;
// mLogoFlash counts from 1 after a bounce and returns to 0 once it passes this.
constexpr int kLogoFlashUpdates = 30;

// --- night ---
constexpr float kNightFadeStep = 0.00115f;
// Once the night fade passes this, mLogoDropCount starts counting. From a fade of 0 that takes 540
// updates.
constexpr float kLogoDropNight = 0.62f;
// The moon starts rising past this fade. At 0.0027 a step it then needs about 371 updates to
// finish rising.
constexpr float kMoonRiseNight = 0.8f;
constexpr float kMoonRiseStep = 0.0027f;
// The hills are fully risen once the night fade reaches about 0.69 (1 / 1.45).
constexpr float kHillRiseRate = 1.45f;
// In the live scene the moon replaces the sun from this night fade on.
constexpr float kMoonNight = 0.6f;
// Stars are drawn only above this night fade.
constexpr float kStarsNight = 0.45f;
constexpr int kLogoDropUpdates = 117; // the logo passes in front of the hills

// --- the ball ---
constexpr float kBallStartX = 205;
constexpr float kBallStartY = -20;
constexpr float kBallStartVX = 4.5f;
constexpr float kBallGravity = 0.2f;
// The ball bounces the first time its y passes this line. Worked example: from y = -20 with
// gravity 0.2, it passes on the 41st update (y is about 152), with x about 389 and vy 8.2, which
// the bounce turns into -6.15.
constexpr float kLogoLine = 150;
constexpr float kBounce = -0.75f;
// Past this x the ball is gone. The trail stops being spawned at kTrailEndX, a little earlier.
constexpr float kBallGoneX = 860;
constexpr float kTrailEndX = 840;

// --- fireflies ---
constexpr size_t kMaxFireFlies = 4;
// A firefly takes 25000 updates to go once round its path.
constexpr float kFlyCycleStep = 0.00004f;
// The mouse push loses 1% each update.
constexpr float kFlyPushDecay = 0.99f;
// A new firefly reaches full alpha in 100 updates.
constexpr float kFlyAlphaStep = 0.01f;
// Fireflies flee a mouse within 100 pixels (squared distance).
constexpr float kFleeRangeSq = 10000;
// A click within about 24.5 pixels (the square root of 600) catches a firefly.
constexpr float kCatchRangeSq = 600;
constexpr int kBurstParticles = 30;

// Curve definitions handed to SetCurve in ResetModVals. Each is read with GetOutVal at some count
// divided by 100.
constexpr const char* kLogoDropCurve = "b+-1,1,0.01,1.25,~###9~###       {J}1V kPZRD";
constexpr const char* kLogoScaleCurve = "b+0.75,1,0.01,1.25,####         ~~Tob";
constexpr const char* kTitleCurve = "b+0,1,0.01,3,####         ~~###";
constexpr const char* kGlowCurve =
    "b+0,1,0.01,0.8,####L####>a###Ya###@#### ]####Bn###Yn###6####  U####>R###  aR###";

// --- stars ---
constexpr int kStarPeriods[] = {91, 173, 137};
// Star positions. DrawTwinklingStars picks among all 28 entries; the big twinkles use entries 0
// and 1.
constexpr int kNumStars = 28;
constexpr int kStars[kNumStars][2] = {
    {313, 55},  {475, 68},  {758, 129}, {724, 30},  {709, 149}, {678, 193}, {636, 127},
    {624, 23},  {616, 26},  {594, 99},  {583, 65},  {515, 47},  {512, 102}, {509, 82},
    {505, 37},  {505, 125}, {504, 30},  {475, 74},  {443, 58},  {438, 38},  {348, 36},
    {314, 92},  {312, 36},  {270, 126}, {249, 66},  {154, 104}, {0, 0},     {0, 0},
};
// Updates at which stars 0 and 1 begin a big twinkle lasting kBigTwinkleLength updates.
constexpr int kBigTwinkleStarts[] = {1135, 1220};
constexpr int kBigTwinkleLength = 70;
// Over the prebuilt layers, the stars are drawn 2 pixels further left.
constexpr int kLayerStarShift = 2;

// --- the lights and the status line ---
constexpr int kLightsX = 287;
// Top-left of the first progress light; each further light is kLightSpacing pixels to the right.
constexpr int kLightsY = 506;
constexpr int kLightSpacing = 9;
constexpr int kStatusY = 583;
constexpr int kStatusColor = 0x91ECFF;

// The phase to enter and its length in updates. A length of -1 makes UpdatePhase stay in that
// phase for good.
struct PhaseChange {
    int32_t mPhase;
    int32_t mLength;
};

// What follows a phase that has run its length; false for the last phase.
bool NextPhase(int32_t phase, bool partner, bool is3D, PhaseChange* next)
{
    using S = LoadingScreen;
    // Without 3D the run is maker logo, dusk 100, dusk-to-night 572, moon 400, glow 200, then
    // night with no end. With 3D it is maker logo, live fade-in 100, then live.
    switch (phase) {
    case S::PHASE_MAKER_LOGO:
        *next = partner ? PhaseChange{S::PHASE_PARTNER_LOGO, 200}
                        : is3D ? PhaseChange{S::PHASE_LIVE_FADE_IN, 100} : PhaseChange{S::PHASE_DUSK, 100};
        return true;
    // The partner's 200 updates come after the maker's logo. The next phase is then given 125
    // (live fade-in) or 75 (dusk).
    case S::PHASE_PARTNER_LOGO:
        *next = is3D ? PhaseChange{S::PHASE_LIVE_FADE_IN, 125} : PhaseChange{S::PHASE_DUSK, 75};
        return true;
    case S::PHASE_LIVE_FADE_IN:
        *next = {S::PHASE_LIVE, 200};
        return true;
    // The live phase re-enters itself every 1000 updates, so EnterPhase runs again each time; with
    // the partner logo the count restarts at the head start.
    case S::PHASE_LIVE:
        *next = {S::PHASE_LIVE, 1000};
        return true;
    case S::PHASE_DUSK:
        *next = {S::PHASE_DUSK_TO_NIGHT, 572};
        return true;
    case S::PHASE_DUSK_TO_NIGHT:
        *next = {S::PHASE_MOON, 400};
        return true;
    case S::PHASE_MOON:
        *next = {S::PHASE_GLOW, 200};
        return true;
    case S::PHASE_GLOW:
        *next = {S::PHASE_NIGHT, -1};
        return true;
    // Reached for PHASE_NIGHT, whose length of -1 already keeps UpdatePhase from asking, and for
    // any other value.
    default:
        return false;
    }
}

bool IsLivePhase(int32_t phase)
{
    return phase == LoadingScreen::PHASE_LIVE_FADE_IN || phase == LoadingScreen::PHASE_LIVE;
}

bool IsScenePhase(int32_t phase)
{
    // Relies on the phases from PHASE_DUSK to PHASE_NIGHT being consecutive values.
    return IsLivePhase(phase) || (phase >= LoadingScreen::PHASE_DUSK && phase <= LoadingScreen::PHASE_NIGHT);
}

// Off-screen display images draw in software like memory images; without a
// display a memory image is all there is.
MemoryImage* NewDisplayImage()
{
    // A DDImage is made when the app has a display interface; otherwise a plain MemoryImage.
    if (gQuibAppBase && gQuibAppBase->mDDInterface)
        return new DDImage(gQuibAppBase->mDDInterface);
    return new MemoryImage();
}

// Images drawn while it lives are tinted with the colour, in the draw mode.
class Tint {
public:
    // Pushes the graphics state here and pops it in the destructor, so the tint lasts exactly as
    // long as the object's scope. Copying is deleted so the pop happens once.
    Tint(Graphics* g, const Color& color, int drawMode = DRAW_NORMAL) : mGraphics(g)
    {
        g->PushState();
        g->SetColorizeImages(true);
        g->SetColor(color);
        g->SetDrawMode(drawMode);
    }
    ~Tint() { mGraphics->PopState(); }
    Tint(const Tint&) = delete;
    Tint& operator=(const Tint&) = delete;

private:
    Graphics* mGraphics;
};

Color White(int alpha)
{
    // Alpha is clamped, so callers can pass fades that overshoot 0..255.
    return Color(255, 255, 255, std::clamp(alpha, 0, 255));
}

float Triangle(float f)
{
    // Maps 0..2 to a rise and fall: 0.5 gives 0.5, 1 gives 1, 1.5 gives 0.5.
    return f <= 1 ? f : 2 - f;
}

void DrawCentred(Graphics* g, Image* image, int width, int height, const Color& tint)
{
    Tint colored(g, tint);
    // Integer halves of the size difference; an odd difference puts the spare pixel right or
    // below.
    g->DrawImage(image, (width - image->GetWidth()) / 2, (height - image->GetHeight()) / 2);
}

// --- the level-music loader ---

bool IsLevelSongName(const std::string& name)
{
    // Compared in lower case, so the two excluded names match in any case.
    const std::string lower = StringToLower(name);
    if (lower == "feverfinale.ogg" || lower == "opening.ogg")
        return false;
    const size_t dot = lower.find('.');
    if (dot == std::string::npos)
        return false;
    // The extension is everything after the first dot, so "a.b.ogg" gives "b.ogg" and is rejected.
    const std::string extension = lower.substr(dot + 1);
    return extension == "ogg" || extension == "mp3" || extension == "it" || extension == "xm" || extension == "mo3";
}

// The whole file; false when it cannot be opened, measured or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    // The size comes from seeking to the end. An empty file succeeds with an empty vector and no
    // read.
    PFILE* file = p_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    p_fseek(file, 0, SEEK_END);
    const int length = p_ftell(file);
    p_fseek(file, 0, SEEK_SET);
    bool read = length >= 0;
    if (read) {
        bytes->resize(size_t(length));
        read = length == 0 || p_fread(bytes->data(), 1, size_t(length), file) == size_t(length);
    }
    p_fclose(file);
    return read;
}

// The listing goes through the pack interface when there is one (packs
// first, then the folder), else straight to the folder.
class SongListing {
public:
    // The pak pointer is taken once, so FindNext and FindClose always go to the interface that
    // opened the handle.
    explicit SongListing(const char* pattern) : mPak(GetPakPtr())
    {
        mHandle = mPak ? mPak->FindFirstFile(pattern, &mFound) : Win32Emulation::FindFirstFile(pattern, &mFound);
        // An invalid handle leaves More false, so the loop never runs and the destructor closes
        // nothing.
        mMore = mHandle != INVALID_HANDLE_VALUE;
    }
    ~SongListing()
    {
        if (mHandle == INVALID_HANDLE_VALUE)
            return;
        if (mPak)
            mPak->FindClose(mHandle);
        else
            Win32Emulation::FindClose(mHandle);
    }
    SongListing(const SongListing&) = delete;
    SongListing& operator=(const SongListing&) = delete;

    bool More() const { return mMore; }
    const WIN32_FIND_DATA& Entry() const { return mFound; }
    void Next() { mMore = mPak ? mPak->FindNextFile(mHandle, &mFound) : Win32Emulation::FindNextFile(mHandle, &mFound); }

private:
    PakInterface* mPak;
    WIN32_FIND_DATA mFound{};
    HANDLE mHandle;
    bool mMore;
};

} // namespace

// Both layer images exist before Reset, which clears them.
LoadingScreen::LoadingScreen(BramblewickApp* app)
    : mApp(app), mBrightLayer(NewDisplayImage()), mNightLayer(NewDisplayImage())
{
    Reset();
}

// Yielding is turned off and the music thread is told to stop and waited for before members go,
// since the thread reads mApp and mStopMusicLoad through this screen.
LoadingScreen::~LoadingScreen()
{
    RemoveAllWidgets(true);
    mPlayButton = nullptr;
    // The "Load" resource group is deleted and unbound only when a resource manager exists.
    if (mApp->mResourceManager) {
        mApp->mResourceManager->DeleteResources("Load");
        UnbindResourcesByName("Load");
    }
    SetYield(false);
    if (mMusicThread) {
        mStopMusicLoad.store(true, std::memory_order_release);
        mMusicThread->WaitFor();
        mMusicThread.reset();
    }
}

void LoadingScreen::ResetModVals()
{
    mLogoX = kLogoX;
    mLogoY = kLogoY;
    mLogoDropCurve.SetCurve(kLogoDropCurve);
    mLogoScaleCurve.SetCurve(kLogoScaleCurve);
    mTitleCurve.SetCurve(kTitleCurve);
    mGlowCurve.SetCurve(kGlowCurve);
}

// Puts every counter, fade, particle list and phase back to the start and builds a fresh, hidden
// play button.
void LoadingScreen::Reset()
{
    ResetModVals();

    mUpdateCount = 0;
    mProgress = 0;
    mDoneCount = 0;
    mNightFade = 0;
    mMoonRise = 0;
    mHillRise = 0;
    mStartDelay = 0;
    mBallState = BALL_NONE;
    mLogoFlash = 0;
    mBallX = mBallY = mBallVX = mBallVY = 0;
    mTimeLoading = false;
    mReady = false;
    mLogoDropCount = 0;
    mBounceTime = 0;
    mLitLights = 0;
    mStarFade = 0;
    mBrightLayer->Clear();
    mNightLayer->Clear();
    mGlowParticles.clear();
    mTrailParticles.clear();
    mFireFlies.clear();
    mPhase = PHASE_MAKER_LOGO;
    mPhaseCount = 0;

    // Any earlier button is removed and deleted first, so repeated Resets leave exactly one.
    if (mPlayButton) {
        RemoveWidget(mPlayButton);
        delete mPlayButton;
    }
    // Two cells one above the other: at rest on top, hovered and pressed below.
    Image* image = IMAGE_LOAD_PLAYNOW;
    // The image holds the two states stacked; for example, an image 80 high gives two cells 40
    // high.
    const int cellHeight = image->GetHeight() / 2;
    mPlayButton = new BrambleButton(image, kPlayButtonId, this);
    mPlayButton->mNormalRect = TRect<int>(0, 0, image->GetWidth(), cellHeight);
    mPlayButton->mOverRect = TRect<int>(0, cellHeight, image->GetWidth(), cellHeight);
    mPlayButton->mDownRect = mPlayButton->mOverRect;
    mPlayButton->Resize(kPlayButtonX, kPlayButtonY, image->GetWidth(), cellHeight);
    // Hidden until Complete shows it in a scene phase.
    mPlayButton->SetVisible(false);
    AddWidget(mPlayButton);

    // Read on every Reset; it decides both the first phase's length and the branches NextPhase
    // takes.
    mShowPartnerLogo = mApp->GetBoolean("DisplayPartnerLogo", false);
    mPhaseLength = mShowPartnerLogo ? kMakerLogoLengthWithPartner : kMakerLogoLength;
}

// --- update ---

void LoadingScreen::Update()
{
    // The phase is advanced before anything else reads mPhase in this update.
    MarkDirty();
    Widget::Update();
    UpdatePhase();

    // The loading thread's completed-task count, read once per update and turned into a fraction
    // by the measured table.
    const float loaded = GetLoadTime(mApp->mCompletedLoadingThreadTasks.load(std::memory_order_acquire));
    // Once Complete sets it to 1, it counts updates since completion; DrawOverlay flashes the play
    // button while it is between 1 and 49.
    if (mDoneCount != 0)
        ++mDoneCount;
    // Done on update 1 only: the backlog of updates is dropped and the opening sample plays.
    if (mUpdateCount == 1) {
        if (!mTimeLoading)
            SetYield(false);
        mApp->ClearUpdateBacklog(false);
        if (SOUND_MOONLIGHT >= 0)
            mApp->PlaySample(SOUND_MOONLIGHT);
    }
    // At update 80, the main thread starts yielding to the loading thread if loading is still
    // running and no ball is in flight.
    if (mUpdateCount == kYieldUpdate && !LoadThreadDone() && mBallState == BALL_NONE)
        SetYield(true);

    UpdateBall();
    UpdateParticles();
    if (mLogoFlash > 0 && ++mLogoFlash > kLogoFlashUpdates)
        mLogoFlash = 0;
    // False only after completion with a replay path, in which case the night, fireflies and start
    // countdown are skipped.
    if (!UpdateProgress(loaded))
        return;
    UpdateNight();
    UpdateFireFlies();
    CountDownStart();

    if (mUpdateCount == kOpeningMusicUpdate)
        mApp->mGameMusic.PlayMusic(kOpeningMusicId, true, 0);
    // mBounceTime holds the update of the first hit, so the buzz sounds once, on that update.
    if (mBounceTime > 0 && mBounceTime == mUpdateCount && SOUND_LOGO_BUZZ_ON >= 0)
        mApp->PlaySample(SOUND_LOGO_BUZZ_ON);
}

// The update that finds the count at the phase's length switches phase instead of counting, so a
// new phase's first update draws with count 0.
void LoadingScreen::UpdatePhase()
{
    PhaseChange next{};
    if (mPhaseLength != -1 && mPhaseCount >= mPhaseLength && NextPhase(mPhase, mShowPartnerLogo, Is3D(), &next))
        EnterPhase(next.mPhase, next.mLength);
    else
        ++mPhaseCount;
}

// Every phase change goes through here, so the per-phase side effects below happen once per entry.
void LoadingScreen::EnterPhase(int32_t phase, int32_t length)
{
    mPhase = phase;
    mPhaseLength = length;
    mPhaseCount = 0;
    // The layers are rebuilt on these entries, because the night layer includes the moon, logo and
    // title from the glow phase on, and the glow in the night phase.
    if (phase == PHASE_DUSK || phase == PHASE_GLOW || phase == PHASE_NIGHT)
        CheckGenerateMemLayers();
    // The fades restart when the scene begins, so logo time does not count toward the night.
    if (phase == PHASE_LIVE_FADE_IN || phase == PHASE_DUSK) {
        mNightFade = mShowPartnerLogo ? kPartnerNightFade : 0;
        mMoonRise = 0;
    }
    if ((phase == PHASE_LIVE || phase == PHASE_DUSK_TO_NIGHT) && mShowPartnerLogo)
        mPhaseCount = kPartnerPhaseHeadStart;
    // The glow phase is where the ball starts in the layered path. The live path starts it in
    // UpdateNight instead.
    if (phase == PHASE_GLOW)
        StartBall();
}

// Moves mProgress toward the smaller of the clock ramp and the load fraction, by at most
// kProgressStep. Worked example: at update 600 with the table at 0.5, the ramp is 0.35, so the
// lights creep toward 0.35. Returns false only on the update that completes with a replay.
bool LoadingScreen::UpdateProgress(float loaded)
{
    // During the logo hold the real count is ignored, so the target stays 0.
    if (mUpdateCount <= (mShowPartnerLogo ? kLogoHoldWithPartner : kLogoHold))
        loaded = 0;
    // From update 2, any pending level-music request starts the loader thread. DoLevelLoadMusic
    // blocks until the loader takes the request, so it is not seen pending again.
    if (mUpdateCount >= 2 && mApp->mGameMusic.mLevelMusicPending)
        DoLevelLoadMusic();

    // Loading that has ended counts only once the main loop has taken note.
    const float limit = mApp->mLoaded ? 1.0f : (loaded >= 1 ? kLoadedButNotSeen : loaded);
    // Negative before update 250; the max below then holds the target at 0.
    double ramp = double(mUpdateCount - kRampStart) * kRampPerUpdate;
    if (mMusicThread && !mMusicLoadDone.load(std::memory_order_acquire))
        ramp = std::min(ramp, double(kMusicLoadCap));
    const float target = std::max(0.0f, std::min(float(ramp), limit));
    // Progress never moves backwards; once it is 1, nothing larger can come, so Complete runs only
    // once.
    if (target <= mProgress)
        return true;
    mProgress = std::min(mProgress + kProgressStep, target);
    // Lights lit are the whole part of kNumLights times the progress.
    mLitLights = int(kNumLights * mProgress);
    if (mProgress < 1)
        return true;
    Complete();
    return mApp->mReplayFilePath.empty();
}

void LoadingScreen::Complete()
{
    // Starts the play-button flash count.
    mDoneCount = 1;
    // With a replay, it is shown at once if a player exists. Otherwise the hidden button is
    // disabled and the user dialog opens.
    if (!mApp->mReplayFilePath.empty()) {
        if (mApp->mPlayerInfo) {
            mApp->ShowReplay(false, nullptr);
        } else {
            mPlayButton->SetDisabled(true);
            mApp->DoCreateUserDialog();
        }
        return;
    }
    // The button only appears in a scene phase, but mReady is set either way.
    if (IsScenePhase(mPhase))
        mPlayButton->SetVisible(true);
    mReady = true;
}

// Runs every update that gets past UpdateProgress, whatever the phase.
void LoadingScreen::UpdateNight()
{
    mNightFade = std::min(1.0f, mNightFade + kNightFadeStep);
    if (mNightFade > kLogoDropNight)
        ++mLogoDropCount;
    if (mNightFade > kMoonRiseNight)
        mMoonRise = std::min(1.0f, mMoonRise + kMoonRiseStep);
    // In the live path the night ends at a fixed update rather than by fading.
    if (IsLivePhase(mPhase) && mUpdateCount > kLiveNightUpdate) {
        mNightFade = 1;
        if (mBallState == BALL_NONE)
            StartBall();
    }
    // In the night phase the main thread yields exactly while the loading thread runs.
    if (mPhase == PHASE_NIGHT)
        SetYield(!LoadThreadDone());
    // Hills rise faster than the night fades and reach the top at a fade of about 0.69.
    mHillRise = std::min(1.0f, kHillRiseRate * mNightFade);
}

// Only a positive delay counts down. The update that takes it to exactly zero starts the replay if
// there is a replay path, else the adventure game.
void LoadingScreen::CountDownStart()
{
    if (mStartDelay <= 0 || --mStartDelay != 0)
        return;
    if (!mApp->mReplayFilePath.empty())
        mApp->ShowReplay(false, nullptr);
    else
        mApp->StartAdventureGame();
}

void LoadingScreen::SetYield(bool yield)
{
    mApp->mYieldMainThread = yield;
}

bool LoadingScreen::LoadThreadDone() const
{
    return mApp->mLoadingThreadCompleted.load(std::memory_order_acquire);
}

bool LoadingScreen::Is3D() const
{
    return mApp->Is3DAccelerated();
}

// --- the ball and the particles ---

void LoadingScreen::StartBall()
{
    // The bounce time is cleared so the glow and the buzz wait for this ball's hit.
    mBounceTime = 0;
    mApp->ClearUpdateBacklog(false);
    if (!mTimeLoading)
        SetYield(false);
    mBallState = BALL_FALLING;
    mBallX = kBallStartX;
    mBallY = kBallStartY;
    mBallVX = kBallStartVX;
    mBallVY = 0;
    mLogoFlash = 0;
}

void LoadingScreen::UpdateBall()
{
    // Nothing moves before StartBall or after the ball is gone.
    if (mBallState != BALL_FALLING && mBallState != BALL_BOUNCED)
        return;
    mBallVY += kBallGravity;
    mBallX += mBallVX;
    mBallY += mBallVY;
    // Only the first crossing while falling bounces. After that the ball stays bounced and later
    // falls through the line.
    if (mBallY > kLogoLine && mBallState == BALL_FALLING) {
        if (mBounceTime == 0)
            mBounceTime = mUpdateCount;
        mLogoFlash = 1;
        mBallState = BALL_BOUNCED;
        mBallVY = kBounce * mBallVY;
        if (SOUND_PEGHIT_LOW >= 0)
            mApp->PlaySample(SOUND_PEGHIT_LOW);
    } else if (mBallX > kBallGoneX) {
        SetYield(!LoadThreadDone());
        mBallState = BALL_GONE;
    }
    // The trail stops a little before the ball is declared gone.
    if (mBallX < kTrailEndX)
        SpawnParticles();
}

// Spawns a row of particles across the ball's path, perpendicular to its heading: 15 in the live
// phases (b from -7 to 7), 8 otherwise (step 2). Each sits up to 30 pixels off the path plus
// jitter of -15..14, with a velocity opposite its offset.
void LoadingScreen::SpawnParticles()
{
    const int step = IsLivePhase(mPhase) ? 1 : 2;
    const float heading = std::atan2(mBallVY, mBallVX);
    const float normal = heading + kPi / 2;
    const float nx = std::cos(normal);
    const float ny = std::sin(normal);
    for (int b = -7; b <= 7; b += step) {
        TrailParticle particle;
        particle.mX = mBallX + 4.3f * float(b) * nx + float(random() % 30) - 15;
        particle.mY = mBallY + 4.3f * float(b) * ny + float(random() % 30) - 15;
        particle.mVX = -0.071f * float(b) * nx;
        particle.mVY = -0.071f * float(b) * ny;
        particle.mRightSide = b > 0;
        particle.mLife = 255;
        particle.mAngle = heading;
        mTrailParticles.push_back(particle);
    }
}

// A plain call adds one particle at the point. A burst adds 30 going outward at random angles in
// 0..2π with speeds below 1.
void LoadingScreen::SpawnFlyParticles(float x, float y, bool burst)
{
    TrailParticle particle;
    particle.mX = x;
    particle.mY = y;
    if (!burst) {
        mGlowParticles.push_back(particle);
        return;
    }
    for (int i = 0; i < kBurstParticles; ++i) {
        const float angle = float(random() % 1000) * 0.002f * kPi;
        const float speed = float(random() % 1000) * 0.001f;
        particle.mVX = speed * std::sin(angle);
        particle.mVY = speed * std::cos(angle);
        mGlowParticles.push_back(particle);
    }
}

namespace {

// Ages every particle; a spent one makes room for the last, which is then
// aged in its place.
template <class Move>
void AgeParticles(std::vector<TrailParticle>& particles, int decay, Move move)
{
    // Removal moves the last particle into the freed slot without advancing i, so that particle is
    // still aged in this pass. Order is not kept.
    for (size_t i = 0; i < particles.size();) {
        TrailParticle& particle = particles[i];
        particle.mLife -= decay;
        if (particle.mLife <= 0) {
            // When the spent particle is itself the last, it is assigned to itself and then
            // popped.
            particle = particles.back();
            particles.pop_back();
            continue;
        }
        move(particle);
        ++i;
    }
}

} // namespace

void LoadingScreen::UpdateParticles()
{
    // Glow particles lose 1 life per update and drift, with a faint downward pull.
    AgeParticles(mGlowParticles, 1, [](TrailParticle& p) {
        p.mY += p.mVY;
        p.mX += p.mVX;
        p.mVY += 0.0002f;
    });
    // Trail particles lose 6 life per update, so from 255 they last 43 updates. Their speed
    // squared stays below 0.25 (at most 0.497² ≈ 0.247), so the spread term always pushes them
    // along the ball's heading, by up to 0.75 a step.
    AgeParticles(mTrailParticles, 6, [](TrailParticle& p) {
        const float speedSq = p.mVX * p.mVX + p.mVY * p.mVY;
        const float spread = (0.25f - speedSq) * 3;
        p.mY += p.mVY + spread * std::sin(p.mAngle);
        p.mX += p.mVX + spread * std::cos(p.mAngle);
    });
}

void LoadingScreen::UpdateFireFlies()
{
    // Fireflies appear in the live phases once the hills are up, or in the moon phase.
    const bool spawning = (IsLivePhase(mPhase) && mHillRise >= 1) || mPhase == PHASE_MOON;
    // The size test runs before the push, so there can be up to five fireflies; each update has a
    // 1-in-100 chance of adding one.
    if (spawning && mFireFlies.size() <= kMaxFireFlies && random() % 100 == 0) {
        FireFly fly;
        fly.mCycle = float(random() % 1000) * 0.001f;
        mFireFlies.push_back(fly);
    }
    const float mouseX = float(mApp->mWidgetManager->mLastMouseX);
    const float mouseY = float(mApp->mWidgetManager->mLastMouseY);
    for (FireFly& fly : mFireFlies) {
        fly.mCycle += kFlyCycleStep;
        if (fly.mCycle > 1)
            fly.mCycle -= 1;
        const float t = 2 * kPi * fly.mCycle;
        // A fixed closed path around (400, 300), reaching out about 350 pixels across and 293
        // down.
        fly.mX = 400 + 280 * std::cos(4 * t) + 70 * std::cos(3 * t);
        fly.mY = 300 + 240 * std::sin(-3 * t) + 53.175f * std::sin(-4 * t);
        fly.mPushX *= kFlyPushDecay;
        fly.mPushY *= kFlyPushDecay;
        fly.mAlpha = std::min(1.0f, fly.mAlpha + kFlyAlphaStep);

        const float dx = fly.mX + fly.mPushX - mouseX;
        const float dy = fly.mY + fly.mPushY - mouseY;
        const float distanceSq = dx * dx + dy * dy;
        // The push grows by 100 / distance per update away from the mouse; for example, 2 pixels a
        // step at 50 pixels away. The lower bound avoids dividing by a near-zero distance.
        if (distanceSq > 1 && distanceSq < kFleeRangeSq) {
            fly.mPushX += 100 * dx / distanceSq;
            fly.mPushY += 100 * dy / distanceSq;
        }
        // One update in six leaves a sparkle at the firefly's whole-pixel position.
        if (random() % 6 == 0)
            SpawnFlyParticles(float(int(fly.mX + fly.mPushX)), float(int(fly.mY + fly.mPushY)), false);
    }
}

// --- input ---

void LoadingScreen::MouseDown(int x, int y, int)
{
    // Every firefly within range is caught by one click. After an erase, i stays put because the
    // next firefly has moved into that slot.
    for (size_t i = 0; i < mFireFlies.size();) {
        const float flyX = mFireFlies[i].mX + mFireFlies[i].mPushX;
        const float flyY = mFireFlies[i].mY + mFireFlies[i].mPushY;
        const float dx = flyX - float(x);
        const float dy = flyY - float(y);
        if (dx * dx + dy * dy >= kCatchRangeSq) {
            ++i;
            continue;
        }
        if (SOUND_FAIRY_POP >= 0)
            mApp->PlaySample(SOUND_FAIRY_POP);
        SpawnFlyParticles(flyX, flyY, true);
        mFireFlies.erase(mFireFlies.begin() + std::ptrdiff_t(i));
        ++mApp->mFirefliesCaught;
    }
}

void LoadingScreen::KeyChar(char) {}

void LoadingScreen::ButtonPress(int32_t)
{
    mApp->PlaySample(SOUND_BUTTON1);
}

// Goes to the main menu when there is a player. Otherwise the button is disabled and the user
// dialog opens.
void LoadingScreen::ButtonDepress(int32_t)
{
    if (mApp->mPlayerInfo) {
        mApp->ShowMainMenu();
        return;
    }
    mPlayButton->SetDisabled(true);
    mApp->DoCreateUserDialog();
}

// --- the level-music loader ---

void LoadingScreen::DoLevelLoadMusic()
{
    // Both flags are cleared before the thread starts, so UpdateProgress caps the ramp until this
    // load reports done.
    mStopMusicLoad.store(false, std::memory_order_release);
    mMusicLoadDone.store(false, std::memory_order_release);
    mMusicThread = std::make_unique<Thread>(&LevelLoadMusicThreadProc);
    mMusicThread->Run(this);
    // The loader's first act takes the request; a loader that could not be
    // started never will, and then there is nothing to wait for.
    while (mApp->mGameMusic.mLevelMusicPending && mMusicThread->IsRunning()) {
        Sleep(10);
        // Under the virtual clock the sleep returns at once; let the loader run.
        std::this_thread::yield();
    }
    // A loader that ended without taking the request will never take it, so the request is dropped
    // and the load marked done, which lifts the 0.99 cap.
    if (!mMusicThread->IsRunning() && mApp->mGameMusic.mLevelMusicPending) {
        mApp->mGameMusic.mLevelMusicPending = false;
        mMusicLoadDone.store(true, std::memory_order_release);
    }
}

// Runs on the loader thread. The stop flag is checked before each listing entry, so the
// destructor's wait ends after at most one more file.
void LoadingScreen::LevelLoadMusicThreadProc(void* arg)
{
    auto* screen = static_cast<LoadingScreen*>(arg);
    GameMusic& music = screen->mApp->mGameMusic;
    music.LoadLevelMusic();
    // The data folder's loose files are listed after the packs' entries; a
    // song in both is read once, from the pack, as opening it finds it there.
    std::set<std::string> read;
    for (SongListing listing("music/*.*"); listing.More() && !screen->mStopMusicLoad.load(std::memory_order_acquire);
         listing.Next()) {
        const WIN32_FIND_DATA& entry = listing.Entry();
        const std::string name = entry.cFileName;
        // Names are recorded in upper case, so "Song.OGG" and "song.ogg" are read only once.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsLevelSongName(name) ||
            read.count(StringToUpper(name)))
            continue;
        std::vector<uint8_t> song;
        // A file that cannot be read is not recorded, so a later entry of that name is still
        // tried.
        if (!ReadWholeFile("music/" + name, &song))
            continue;
        read.insert(StringToUpper(name));
        music.AddLevelSong(std::move(song));
    }
    OutputDebugStringA("Done with level music loading\r\n");
    // The release store pairs with the acquire in UpdateProgress, so the songs are added before
    // the cap lifts.
    screen->mMusicLoadDone.store(true, std::memory_order_release);
}

// --- drawing ---

int LoadingScreen::LogoDropY()
{
    // Before the drop starts, the logo stays at mLogoY. Afterwards it moves down by 400 times the
    // drop curve at count / 100.
    if (mLogoDropCount <= 0)
        return mLogoY;
    return int(float(mLogoY) + 400 * float(mLogoDropCurve.GetOutVal(double(mLogoDropCount) / 100)));
}

void LoadingScreen::DrawScaledLogo(Graphics* g)
{
    Image* logo = IMAGE_LOAD_LOGO;
    // Half size until the drop starts. The scaled logo stays centred on the full-size logo's box.
    const double scale = mLogoDropCount > 0 ? mLogoScaleCurve.GetOutVal(double(mLogoDropCount) / 100) : 0.5;
    const int width = int(logo->GetWidth() * scale);
    const int height = int(logo->GetHeight() * scale);
    g->DrawImage(logo,
                 TRect<int>(mLogoX + (logo->GetWidth() - width) / 2, LogoDropY() + (logo->GetHeight() - height) / 2,
                            width, height),
                 TRect<int>(0, 0, logo->GetWidth(), logo->GetHeight()));
}

void LoadingScreen::DrawMoon(Graphics* g)
{
    // The moon is not drawn at rise 0 and eases up quickly at first. Worked example: rise 0.5
    // gives p ≈ 0.242 and y = 68; rise 1 gives y = 14.
    const float p = 1 - std::pow(mMoonRise, 0.4f);
    if (p != 1)
        g->DrawImage(IMAGE_LOAD_MOON, 256, int(220 * p - 314) + 328);
}

void LoadingScreen::DrawSun(Graphics* g)
{
    // The sun sinks and darkens with the night. Both ways it is at y 786 at full night, starting
    // from -214, or from -414 with the partner logo.
    const int y = mShowPartnerLogo ? int(-414 + 1200 * mNightFade) : int(-214 + 1000 * mNightFade);
    const int grey = int(255 - 255 * mNightFade);
    Tint dusk(g, Color(grey, grey, grey));
    g->DrawImage(IMAGE_SUNGLOW, -36, y);
    g->DrawImage(IMAGE_LOAD_SUNHEAD, 283, y + 307);
}

void LoadingScreen::DrawTitle(Graphics* g, int dropY)
{
    if (mUpdateCount <= kTitleUpdate)
        return;
    // The title fades in by the title curve, starting at update 901.
    Tint fade(g, White(int(255 * mTitleCurve.GetOutVal(double(mUpdateCount - kTitleUpdate) / 100))));
    g->DrawImage(IMAGE_LOAD_TIDES, mLogoX + kTitleX, dropY + kTitleY);
}

void LoadingScreen::DrawGlow(Graphics* g, int dropY)
{
    // No glow before the ball's first hit. Afterwards the glow curve runs from that update.
    if (mBounceTime == 0)
        return;
    const int alpha = int(255 * mGlowCurve.GetOutVal(double(mUpdateCount - mBounceTime) / 100));
    if (alpha <= 0)
        return;
    Tint glow(g, White(alpha), DRAW_ADDITIVE);
    g->DrawImage(IMAGE_LOAD_GLOW, mLogoX + 28, dropY + 34);
}

void LoadingScreen::Draw(Graphics* g)
{
    // The logo phases draw only black here; their logos come from DrawLogoOverlay.
    if (IsLivePhase(mPhase)) {
        DrawLiveScene(g);
    } else if (IsScenePhase(mPhase)) {
        DrawLayerScene(g);
    } else {
        g->SetColor(Color::Black);
        g->FillRect(0, 0, mWidth, mHeight);
    }
    if (IsScenePhase(mPhase))
        DrawProgress(g);
    DeferOverlay();
    if (mUpdateCount > kTrademarkUpdate) {
        // The trademark is placed from mLogoY, not the dropped position.
        const float fade = std::min(1.0f, float(mUpdateCount - kTrademarkUpdate) / kTrademarkFade);
        Tint tm(g, White(int(255 * fade)));
        g->DrawImage(IMAGE_LOAD_TM, mLogoX + kTitleX, mLogoY + kTitleY);
    }
}

void LoadingScreen::DrawLiveScene(Graphics* g)
{
    const int grey = int(255 - 255 * mNightFade);
    // Full alpha up to a night fade of 0.25, gone at 0.75. For example, a fade of 0.5 gives grey
    // 127 at alpha 128.
    const int alpha = std::clamp(int(384 - 512 * mNightFade), 0, 255);
    const Color dusk(grey, grey, grey, alpha);

    g->SetColor(Color::Black);
    g->FillRect(0, 0, mWidth, mHeight);
    g->DrawImage(IMAGE_LOAD_BACK, 10, -30);
    {
        Tint tint(g, dusk);
        Image* sky = IMAGE_LOAD_BACKBRIGHT;
        g->DrawImage(sky, TRect<int>(0, 0, 800, 600), TRect<int>(0, 0, sky->GetWidth(), sky->GetHeight()));
    }
    DrawTwinklingStars(g, 0);
    if (mNightFade >= kMoonNight)
        DrawMoon(g);
    else
        DrawSun(g);

    // For the first 117 updates of the drop, the logo is drawn before the foreground layers, so
    // they cover it. After that it is drawn last.
    if (mLogoDropCount > 0 && mLogoDropCount <= kLogoDropUpdates)
        DrawScaledLogo(g);
    // The jolt of the ball's hit, shared by everything placed by the logo.
    if (mLogoFlash >= 1 && mLogoFlash <= 9)
        mLogoY += int(8 - 1.5f * float(mLogoFlash));
    {
        Tint tint(g, dusk);
        g->DrawImage(IMAGE_LOAD_BACKTUTE, 0, 200);
    }
    const Color brightFade = White(int(255 - 254 * mNightFade));
    // At full rise the hills reach y 315 and -9, the places CheckGenerateMemLayers gives them in
    // the layers.
    const int farHillsY = int(250 + 65 * mHillRise);
    const int nearHillY = int(110 * mHillRise - 119);
    g->DrawImage(IMAGE_LOAD_HILL2, 0, farHillsY);
    {
        Tint tint(g, brightFade);
        g->DrawImage(IMAGE_LOAD_HILL2BRIGHT, 0, farHillsY);
    }
    g->DrawImage(IMAGE_LOAD_HILL, 14, nearHillY);
    {
        Tint tint(g, brightFade);
        g->DrawImage(IMAGE_LOAD_HILLBRIGHT, 14, nearHillY);
    }
    {
        // The overlay only darkens to grey 195.
        const int overlayGrey = int(255 - 60 * mNightFade);
        Tint tint(g, Color(overlayGrey, overlayGrey, overlayGrey));
        g->DrawImage(IMAGE_LOAD_OVERLAY, 272, 493);
    }

    const int dropY = LogoDropY();
    if (mLogoDropCount > kLogoDropUpdates) {
        DrawScaledLogo(g);
        if (mLogoFlash != 0) {
            Tint flash(g, White(int(128 * InterpValF(mLogoFlash, 5, 25, 0, 1, 0))), DRAW_ADDITIVE);
            g->DrawImage(IMAGE_LOAD_LOGO, mLogoX, dropY);
        }
        DrawTitle(g, dropY);
    }
    DrawGlow(g, dropY);
}

// Draws from the layers CheckGenerateMemLayers made, adding the moving parts for each phase.
void LoadingScreen::DrawLayerScene(Graphics* g)
{
    switch (mPhase) {
    case PHASE_DUSK:
        g->DrawImage(mBrightLayer.get(), 0, 0);
        g->DrawImage(IMAGE_LOAD_LOGO, mLogoX, mLogoY);
        break;
    case PHASE_DUSK_TO_NIGHT: {
        // Yielding is set while drawing these phases and turned off in the glow phase.
        SetYield(true);
        g->DrawImage(IMAGE_LOAD_BACK, 7, -30);
        g->DrawImage(mNightLayer.get(), 0, 0);
        {
            // The bright layer fades over the night layer across the phase; for example, at count
            // 286 of 572 its alpha is 128.
            Tint fade(g, White(255 - int(255 * float(mPhaseCount) / float(mPhaseLength))));
            g->DrawImage(mBrightLayer.get(), 0, 0);
        }
        g->DrawImage(IMAGE_LOAD_LOGO, mLogoX, mLogoY);
        break;
    }
    case PHASE_MOON:
        SetYield(true);
        g->DrawImage(IMAGE_LOAD_BACK, 7, -30);
        g->DrawImage(mNightLayer.get(), 0, 0);
        g->PushState();
        // Only the moon's part above y 210 shows over the night layer.
        g->ClipRect(256, 0, IMAGE_LOAD_MOON->GetWidth(), 210);
        DrawMoon(g);
        g->PopState();
        g->DrawImage(IMAGE_LOAD_LOGO, mLogoX, mLogoY);
        DrawTwinklingStars(g, kLayerStarShift);
        DrawTitle(g, LogoDropY());
        break;
    case PHASE_GLOW:
        SetYield(false);
        g->DrawImage(mNightLayer.get(), 0, 0);
        DrawGlow(g, LogoDropY());
        DrawTwinklingStars(g, kLayerStarShift);
        break;
    // The night phase needs only the layer and the stars, because the moon, logo, title and glow
    // are in the layer.
    default:
        g->DrawImage(mNightLayer.get(), 0, 0);
        DrawTwinklingStars(g, kLayerStarShift);
        break;
    }
}

void LoadingScreen::DrawProgress(Graphics* g)
{
    // The lights disappear once loading is complete.
    if (mProgress < 1) {
        for (int light = 0; light < mLitLights; ++light)
            DrawLight(g, light);
    }
    // The replay text takes precedence. Without a replay, nothing is written after completion.
    const char* status = !mApp->mReplayFilePath.empty() ? "Loading Replay..." : mProgress < 1 ? "Loading..." : nullptr;
    if (!status)
        return;
    g->SetFont(FONT_OVERLOAD16OUTLINE);
    g->SetColor(Color(kStatusColor));
    g->DrawString(status, (mWidth - g->StringWidth(status)) / 2 + 4, kStatusY);
}

void LoadingScreen::DrawLight(Graphics* g, int light)
{
    // The end lights have caps of their own.
    int cel = 2;
    // Lights 0 and 1 and the last two use their own cels (4, 3, 1, 0); all others use cel 2.
    if (light == 0)
        cel = 4;
    else if (light == 1)
        cel = 3;
    else if (light == kNumLights - 2)
        cel = 1;
    else if (light == kNumLights - 1)
        cel = 0;
    Image* lights = IMAGE_LOAD_LIGHTS;
    TRect<int> source = lights->GetCelRect(cel);
    // One pixel is trimmed from the right of each cel.
    source.mWidth -= 1;
    g->DrawImage(lights, kLightsX + kLightSpacing * light, kLightsY, source);
}

void LoadingScreen::DrawTwinklingStars(Graphics* g, int shiftX)
{
    if (mNightFade <= kStarsNight)
        return;
    // Raised on each draw rather than each update, reaching 1 after 34 draws.
    mStarFade = std::min(1.0f, mStarFade + 0.03f);
    const int n = mUpdateCount;
    for (int period : kStarPeriods) {
        // Each period picks a new star every period updates. Worked example: at update 200 with
        // period 91, 1137 × 2 mod 28 = 6, so star (636, 127) shows, with a brightness factor of 2
        // × 18 / 91 ≈ 0.40.
        const int star = int((1137LL * (n / period)) % kNumStars);
        const float tri = Triangle(2 * float(n % period) / float(period));
        Tint twinkle(g, White(int(150 * tri * mStarFade)), DRAW_ADDITIVE);
        g->DrawImage(IMAGE_LOAD_STAR, kStars[star][0] - 5 - shiftX, kStars[star][1] - 5);
    }
    for (int star = 0; star < int(std::size(kBigTwinkleStarts)); ++star)
        DrawBigTwinkle(g, star, kBigTwinkleStarts[star], shiftX);
}

// From each start, the star swells to 1.75 times its size at the midpoint and shrinks back over 70
// updates, drawn twice additively.
void LoadingScreen::DrawBigTwinkle(Graphics* g, int star, int start, int shiftX)
{
    const int elapsed = mUpdateCount - start;
    if (elapsed < 0 || elapsed >= kBigTwinkleLength)
        return;
    const float tri = Triangle(2 * float(elapsed) / kBigTwinkleLength);
    Image* image = IMAGE_LOAD_STAR;
    const float scale = 1 + 0.75f * tri;
    const int width = int(float(image->GetWidth()) * scale);
    const int height = int(float(image->GetHeight()) * scale);
    const TRect<int> dest(kStars[star][0] - width / 2 - shiftX, kStars[star][1] - height / 2 - 1, width, height);
    Tint twinkle(g, Color(0x00FFFF, int(150 * tri)), DRAW_ADDITIVE);
    for (int pass = 0; pass < 2; ++pass)
        g->DrawImage(image, dest, TRect<int>(0, 0, image->GetWidth(), image->GetHeight()));
}

// The order is logos, then the button flash and ball, then fireflies, particles and the frame. The
// black fade-in goes last so it covers all of them.
void LoadingScreen::DrawOverlay(Graphics* g)
{
    DrawLogoOverlay(g);
    if (IsScenePhase(mPhase)) {
        // The flash rises over the first 24 counts and falls back by count 49, peaking at an
        // additive 96.
        if (mDoneCount >= 1 && mDoneCount <= 49 && mPlayButton->mVisible) {
            const int t = mDoneCount <= 24 ? mDoneCount : 50 - mDoneCount;
            const int k = int(100 * float(t) / 25);
            Tint flash(g, Color(k, k, k), DRAW_ADDITIVE);
            g->DrawImage(IMAGE_LOAD_PLAYNOW, mPlayButton->mX, mPlayButton->mY, mPlayButton->mNormalRect);
        }
        if (mBallState > BALL_NONE)
            g->DrawImageTransform(IMAGE_LOAD_BALL, Transform(), mBallX, mBallY);
    }
    // Relies on every phase after the partner logo having a larger value.
    if (mPhase > PHASE_PARTNER_LOGO) {
        DrawFireFlies(g);
        DrawParticles(g);
        DrawScreenFrame(g);
    }
    if (mPhase == PHASE_LIVE_FADE_IN || mPhase == PHASE_DUSK) {
        // Fully black at the phase's start, clear at its end.
        g->SetColor(Color(0, 0, 0, 255 - int(255 * float(mPhaseCount) / float(mPhaseLength))));
        g->FillRect(0, 0, mWidth, mHeight);
    }
}

void LoadingScreen::DrawLogoOverlay(Graphics* g)
{
    const int c = mPhaseCount;
    if (mPhase == PHASE_MAKER_LOGO) {
        // The maker's logo fades in over its first 50 updates and out over the last 50 of 200; for
        // example, at count 175 the alpha is 127.
        int alpha = 255;
        if (mUpdateCount <= 49)
            alpha = c * 255 / 50;
        else if (mUpdateCount > 150)
            alpha = (kMakerLogoLength - c) * 255 / 50;
        DrawCentred(g, IMAGE_LOAD_KESTRO, mWidth, mHeight, White(alpha));
    } else if (mPhase == PHASE_PARTNER_LOGO) {
        // The partner logo fades in over 35 updates and out over the phase's last 35.
        int alpha = c <= 34 ? std::min(255, c * 255 / 35) : 255;
        if (c > mPhaseLength - 35)
            alpha = (mPhaseLength - c) * 255 / 35;
        DrawCentred(g, IMAGE_PARTNER, mWidth, mHeight, White(alpha));
        // The maker's logo fades out over the partner's.
        if (c <= 34)
            DrawCentred(g, IMAGE_LOAD_KESTRO, mWidth, mHeight, White(255 - c * 255 / 35));
    }
}

void LoadingScreen::DrawFireFlies(Graphics* g)
{
    for (const FireFly& fly : mFireFlies) {
        // The picture is picked at random on each draw, so the firefly flickers.
        Image* image = random() % 2 == 0 ? IMAGE_LOAD_FLY0 : IMAGE_LOAD_FLY1;
        const int half = image->GetWidth() / 2;
        Tint glow(g, White(int(255 * fly.mAlpha)));
        g->DrawImage(image, int(fly.mX + fly.mPushX - float(half)), int(fly.mY + fly.mPushY - float(half)));
    }
}

void LoadingScreen::DrawParticles(Graphics* g)
{
    g->PushState();
    g->SetDrawMode(DRAW_ADDITIVE);
    for (const TrailParticle& p : mTrailParticles) {
        // Colours and sizes are random on each draw, so the trail shimmers.
        const int red = int(random() % 128);
        const int green = int(random() % 128);
        const int blue = int(random() % 128);
        g->SetColor(Color(red, green, blue, p.mLife));
        const int width = int(random() % 2) + 1;
        const int height = int(random() % 2) + 1;
        g->FillRect(int(p.mX - 1), int(p.mY - 1), width, height);
        // A software frame fills source-over whatever the draw mode, which
        // would turn this faint additive haze into black squares.
        if (random() % 255 < p.mLife && IsLivePhase(mPhase)) {
            g->SetColor(Color(0x020201));
            g->FillRect(int(p.mX - 4), int(p.mY - 4), 8, 8);
        }
    }
    // Glow particles are drawn in a greenish range.
    for (const TrailParticle& p : mGlowParticles) {
        const int red = int(random() % 32);
        const int green = 32 + int(random() % 32);
        const int blue = int(random() % 32);
        g->SetColor(Color(red, green, blue, p.mLife));
        const int width = int(random() % 2) + 1;
        const int height = int(random() % 2) + 1;
        g->FillRect(int(p.mX - 1), int(p.mY - 1), width, height);
    }
    g->PopState();
}

// Rebuilds both layers from scratch. What the night layer contains depends on the phase at the
// call.
void LoadingScreen::CheckGenerateMemLayers()
{
    mBrightLayer->Clear();
    mNightLayer->Clear();
    mBrightLayer->Create(mWidth, mHeight);
    mBrightLayer->SetImageMode(false, false);
    mNightLayer->Create(mWidth, mHeight);
    mNightLayer->SetImageMode(true, true);

    Graphics dusk(mBrightLayer.get());
    Image* sky = IMAGE_LOAD_BACKBRIGHT;
    dusk.DrawImage(sky, TRect<int>(0, 0, 800, 600), TRect<int>(0, 0, sky->GetWidth(), sky->GetHeight()));
    dusk.DrawImage(IMAGE_LOAD_BACKTUTE, 0, 200);
    // Hills sit at the places the live scene reaches at full rise.
    dusk.DrawImage(IMAGE_LOAD_HILL2BRIGHT, 0, 315);
    dusk.DrawImage(IMAGE_LOAD_HILLBRIGHT, 14, -9);
    dusk.DrawImage(IMAGE_LOAD_OVERLAY, 272, 493);

    Graphics night(mNightLayer.get());
    night.DrawImage(IMAGE_LOAD_BACK, 7, -30);
    night.DrawImage(IMAGE_LOAD_HILL2, 0, 315);
    night.DrawImage(IMAGE_LOAD_HILL, 14, -9);
    // The moon, logo and title are included from the glow phase on, and the glow only in the night
    // phase.
    if (mPhase == PHASE_GLOW || mPhase == PHASE_NIGHT) {
        DrawMoon(&night);
        night.DrawImage(IMAGE_LOAD_LOGO, mLogoX, mLogoY);
        DrawTitle(&night, LogoDropY());
    }
    if (mPhase == PHASE_NIGHT)
        DrawGlow(&night, LogoDropY());
    night.DrawImage(IMAGE_LOAD_OVERLAY, 272, 493);

    // Both layers are converted by Palletize only after all drawing into them.
    mBrightLayer->Palletize();
    mNightLayer->Palletize();
}

} // namespace Quib
