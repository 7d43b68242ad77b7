// The trophy room's states: what each step does, how a presentation chains
// its portraits and trophies, and where Continue leads.
#include "game/screens/ProgressScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/CharacterInfo.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/BrambleCommon.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int kProgressMusic = 5000;
constexpr int kButtonRestY = 533;
// The first state's timer starts this far back, so that a click does not
// bring the Continue button in at once.
constexpr int kFirstStateTimer = -150;
// After a presentation the Continue button shows up once the timer passes this.
constexpr int kButtonDelay = 20;
// A click shows the Continue button once the timer passes this.
constexpr int kClickDelay = 5;
constexpr int kButtonStepX = 30;
constexpr int kButtonStepY = 15;
// In the closing state the button leaves until it is off the screen.
constexpr int kButtonGoneX = 899;
constexpr int kFastForwardSteps = 4;
constexpr int kRevealDuration = 200;
constexpr int kAwardDuration = 400;
// Fractions of the spotlight's travel after which the reveal or award begins.
constexpr double kPortraitRevealAt = 0.7;
constexpr double kTrophyAwardAt = 0.8;
constexpr int kAwardIntroTick = 2;
constexpr int kApplauseLongTick = 20;
constexpr int kTrophySpeechTick = 375;
// A trophy's glow comes and goes over this many updates.
constexpr float kGlowSteps = 50;

// The award sounds come later for the adventure trophy, which rises slowly.
int AwardTick(int trophy)
{
    return trophy == TROPHY_ADVENTURE ? 270 : 200;
}

int ApplauseTick(int trophy)
{
    return trophy == TROPHY_ADVENTURE ? 305 : 230;
}

} // namespace

ProgressScreen::ProgressScreen(BramblewickApp* app, ECloseTo closeTo)
    : mApp(app),
      mIdleLineOrder(kNumPortraits),
      mIdleCountdown(int32_t(random() % 1000 + 150)),
      mCloseTo(closeTo),
      mTrophyGlow(NUM_TROPHIES, 0.0f),
      mBubbles(kNumPortraits)
{
    mCurtainCurve.SetCurve("b+0,1,0.01,1.5,~###        D#>E]##### ]#P##");
    mApp->mGameMusic.StopMusic(-1);

    mContinueButton = MakeBottomButton(kContinueButtonId, this, "Continue");
    mButtonTargetY = kButtonRestY;
    mButtonTargetX = 400 - mContinueButton->mWidth / 2;
    mContinueButton->Move(-100 - mContinueButton->mWidth, mContinueButton->mY);
    AddWidget(mContinueButton);
    mContinueButton->SetVisible(false);

    if (PlayerInfo* profile = Profile()) {
        mNextTrophy = profile->GetNextTrophyToDisplay();
        profile->RefreshTrophyWins(mApp->GetCatalogueCounts());
        const int shown = GetShownPortraits();
        if (shown < profile->mStage && shown < kNumPortraits) {
            SetState(STATE_SPOTLIGHT_PORTRAIT);
            mUpdateCount = kFirstStateTimer;
        } else {
            mNextTrophy = profile->GetNextTrophyToDisplay();
            if (mNextTrophy != -1) {
                SetState(STATE_SPOTLIGHT_TROPHY);
                mUpdateCount = kFirstStateTimer;
            } else {
                SetState(STATE_IDLE_PLACED);
            }
        }
    } else {
        SetState(STATE_IDLE_PLACED);
    }

    if (mCloseTo == CLOSE_TO_ADVENTURE)
        mApp->mGameMusic.PlayMusic(kProgressMusic, true, 0);
}

ProgressScreen::~ProgressScreen()
{
    mBubbles.clear();
    mFadingBubbles.clear();
    RemoveAllWidgets(true);
}

PlayerInfo* ProgressScreen::Profile() const
{
    return mApp->mPlayerInfo;
}

// The count comes from the profile file; a negative one would point before
// the first portrait.
int ProgressScreen::GetShownPortraits() const
{
    const PlayerInfo* profile = Profile();
    return profile ? std::max(profile->mProgressStage, 0) : 0;
}

bool ProgressScreen::IsAdventureScreenShown() const
{
    return mApp->mAdventureScreen != nullptr;
}

void ProgressScreen::Update()
{
    mTrophyRiseCurve.SetCurve("b+0,1,0.01,1,####   o;]d* tV3HE    <~P##");
    if (!mApp->mStoryScreen && mManager)
        mManager->SetFocus(this);
    // Holding the right button fast-forwards a presentation and the curtain.
    const bool fast = mManager && mManager->IsRightButtonDown() && mState != STATE_INITIAL &&
                      mState != STATE_IDLE && mState != STATE_IDLE_PLACED;
    const int steps = fast ? kFastForwardSteps : 1;
    for (int i = 0; i < steps; ++i) {
        DoSingleUpdate();
        // Once the screen has left (into the credits) there is nothing more to step.
        if (!mManager)
            break;
    }
}

void ProgressScreen::DoSingleUpdate()
{
    bool spawn = false;
    mSpotlight.Update();
    Widget::Update();
    mAreaEffect.Update();
    MarkDirty();
    if (mContinueButton->mVisible)
        SlideContinueButton();
    UpdateTrophySparkles();

    switch (mState) {
    case STATE_IDLE:
        if (mUpdateCount > kButtonDelay)
            mContinueButton->SetVisible(true);
        UpdateIdle();
        break;
    case STATE_IDLE_PLACED:
        UpdateIdle();
        break;
    case STATE_SPOTLIGHT_PORTRAIT:
        if (SpotlightTravelledPast(kPortraitRevealAt))
            SetState(STATE_PORTRAIT_REVEAL);
        break;
    case STATE_PORTRAIT_REVEAL:
        UpdatePortraitReveal();
        break;
    case STATE_SPOTLIGHT_TROPHY:
        if (SpotlightTravelledPast(kTrophyAwardAt))
            SetState(STATE_TROPHY_AWARD);
        break;
    case STATE_TROPHY_AWARD:
        spawn = UpdateTrophyAward();
        break;
    case STATE_CLOSING:
        UpdateClosing();
        break;
    case STATE_INITIAL:
        break;
    }

    UpdateBubbles();
    mHelix.Update(spawn);
}

void ProgressScreen::SlideContinueButton()
{
    int x = mContinueButton->mX;
    int y = mContinueButton->mY;
    if (y != mButtonTargetY)
        y = std::max(y - kButtonStepY, mButtonTargetY);
    if (mState == STATE_CLOSING) {
        if (x <= kButtonGoneX)
            x += kButtonStepX;
    } else if (x != mButtonTargetX) {
        x = std::min(x + kButtonStepX, mButtonTargetX);
    }
    mContinueButton->Move(x, y);
    MarkDirty();
}

bool ProgressScreen::SpotlightTravelledPast(double fraction) const
{
    if (mSpotlight.mState != SpotlightEffect::STATE_TRAVEL)
        return false;
    return mSpotlight.mStateTicks / 100.0 / mSpotlight.mTravelCurve.mInMax > fraction;
}

bool ProgressScreen::SpotlightHolds() const
{
    return mSpotlight.mState == SpotlightEffect::STATE_HOLD;
}

// The room is at rest: the characters chat, the won trophies sparkle and
// glow under the mouse. All of it waits while the adventure overview covers
// the room.
void ProgressScreen::UpdateIdle()
{
    if (IsAdventureScreenShown())
        return;
    TryAddIdleSpeech();
    CheckAddRandomTrophySparkle();
    UpdateTrophyGlows();
}

void ProgressScreen::UpdateTrophyGlows()
{
    const PlayerInfo* profile = Profile();
    for (int trophy = 0; trophy < NUM_TROPHIES; ++trophy) {
        const TRect<int> rect = GetTrophyHoverRect(trophy);
        const int x = mManager ? mManager->mLastMouseX : -1;
        const int y = mManager ? mManager->mLastMouseY : -1;
        const bool hovered = profile && profile->mTrophyShown[size_t(trophy)] != 0 && x >= rect.mX &&
                             x < rect.mX + rect.mWidth && y >= rect.mY && y < rect.mY + rect.mHeight;
        // Counted in whole steps: fifty additions of 0.02 in floats stop
        // just short of full.
        float& glow = mTrophyGlow[size_t(trophy)];
        const float steps = std::round(glow * kGlowSteps) + (hovered ? 1.0f : -1.0f);
        glow = std::clamp(steps, 0.0f, kGlowSteps) / kGlowSteps;
    }
}

// Once the portrait has faded in and the spot holds, its character speaks,
// the step is saved, and the next portrait, the first trophy or the idle
// room follows.
void ProgressScreen::UpdatePortraitReveal()
{
    MarkDirty();
    if (!SpotlightHolds() || mUpdateCount <= mStateDuration)
        return;
    PlayerInfo* profile = Profile();
    if (!profile) {
        SetState(STATE_IDLE);
        return;
    }
    const int shown = GetShownPortraits();
    if (shown < profile->mStage) {
        if (const CharacterInfo* info = GetCharacter(GetCharacterForStage(shown)))
            ShowSpeech(shown, info->mTrophyWin, -1, 0, true);
    }
    profile->mProgressStage = shown + 1;
    profile->SaveDetails();

    if (shown + 1 < profile->mStage && shown + 1 < kNumPortraits) {
        SetState(STATE_SPOTLIGHT_PORTRAIT);
    } else if (profile->GetNextTrophyToDisplay() != -1) {
        SetState(STATE_SPOTLIGHT_TROPHY);
        showNextTrophy(true);
    } else {
        mSpotlight.setState(SpotlightEffect::STATE_FADE_OUT);
        mApp->mGameMusic.PlayMusic(kProgressMusic, true, -1);
        SetState(STATE_IDLE);
    }
}

// Returns whether the helix spawns: while the adventure trophy rises.
bool ProgressScreen::UpdateTrophyAward()
{
    MarkDirty();
    PlayerInfo* profile = Profile();
    if (!profile)
        return false;
    const int trophy = profile->GetNextTrophyToDisplay();
    if (mUpdateCount == kAwardIntroTick)
        mApp->PlaySample(SOUND_TROPHY_WIN_INTRO);
    if (mUpdateCount == AwardTick(trophy))
        mApp->PlaySample(SOUND_AWARD);
    else if (mUpdateCount == ApplauseTick(trophy))
        mApp->PlaySample(SOUND_APPLAUSE);
    else if (mUpdateCount == kTrophySpeechTick)
        TrophySpeech(trophy);

    if (!SpotlightHolds())
        return false;
    if (mUpdateCount <= mStateDuration)
        return trophy == TROPHY_ADVENTURE;
    if (trophy != -1) {
        profile->mTrophyShown[size_t(trophy)] = 1;
        profile->SaveDetails();
    }
    if (profile->GetNextTrophyToDisplay() != -1) {
        SetState(STATE_SPOTLIGHT_TROPHY);
        showNextTrophy(true);
    } else {
        mSpotlight.setState(SpotlightEffect::STATE_FADE_OUT);
        SetState(STATE_IDLE);
    }
    return false;
}

void ProgressScreen::UpdateClosing()
{
    mApp->mGameMusic.StopMusic(-1);
    if (mUpdateCount == kApplauseLongTick)
        mApp->PlaySample(SOUND_APPLAUSE_LONG);
    mCurtainCurve.IncInVal();
    if (mCurtainCurve.HasBeenTriggered()) {
        const PlayerInfo* profile = Profile();
        // The credits replace this screen at once, without a slide.
        mApp->ShowCreditsScreen(mNextTrophy, profile ? profile->GetTrophyWinCount() : 0, true);
    }
}

// A bubble leaves its slot once hidden; one taken out of its slot is hidden
// as soon as it can be (it may still be fading in) and deleted once it is.
void ProgressScreen::UpdateBubbles()
{
    for (std::unique_ptr<SpeechBubble>& bubble : mBubbles) {
        if (!bubble)
            continue;
        bubble->Update();
        if (bubble->mState == SpeechBubble::STATE_HIDDEN && bubble->mPendingDelay <= 0)
            bubble.reset();
    }
    for (auto it = mFadingBubbles.begin(); it != mFadingBubbles.end();) {
        SpeechBubble& bubble = **it;
        bubble.Update();
        if (bubble.mState != SpeechBubble::STATE_HIDDEN || bubble.mPendingDelay > 0) {
            bubble.Hide(0);
            ++it;
        } else {
            it = mFadingBubbles.erase(it);
        }
    }
}

void ProgressScreen::SetState(EState state)
{
    mState = state;
    mUpdateCount = 0;
    mShake = false;
    switch (state) {
    case STATE_IDLE_PLACED:
        mContinueButton->Move(mButtonTargetX, mButtonTargetY);
        mContinueButton->SetVisible(true);
        break;
    case STATE_SPOTLIGHT_PORTRAIT: {
        mApp->mGameMusic.StopMusic(-1);
        mApp->PlaySample(SOUND_DRUMROLL);
        const PlayerInfo* profile = Profile();
        const int shown = GetShownPortraits();
        if (profile && profile->mStage != shown) {
            int x = 0;
            int y = 0;
            GetPortraitCenterLoc(shown, x, y);
            AimSpotlight(QuibVector2(float(x), float(y)), GetPortraitSpotlightScale(shown));
        }
        break;
    }
    case STATE_PORTRAIT_REVEAL:
        mApp->PlaySample(SOUND_TROPHY_PHOTO_IN);
        mStateDuration = kRevealDuration;
        SetUpPortraitBurst(GetShownPortraits());
        MarkDirty();
        break;
    case STATE_SPOTLIGHT_TROPHY:
        mCloseTo = CLOSE_TO_CREDITS;
        mApp->mGameMusic.StopMusic(-1);
        mApp->PlaySample(SOUND_DRUMROLL);
        showNextTrophy(false);
        break;
    case STATE_TROPHY_AWARD:
        mNextTrophy = Profile() ? Profile()->GetNextTrophyToDisplay() : -1;
        mStateDuration = kAwardDuration;
        mCloseTo = CLOSE_TO_CREDITS;
        SetUpTrophyBurst(mNextTrophy);
        MarkDirty();
        break;
    case STATE_INITIAL:
    case STATE_IDLE:
    case STATE_CLOSING:
        break;
    }
}

void ProgressScreen::AimSpotlight(const QuibVector2& target, float scale)
{
    if (SpotlightHolds()) {
        mSpotlight.mTargetPos = target;
        mSpotlight.mTargetScale = scale;
        mSpotlight.setState(SpotlightEffect::STATE_TRAVEL);
    } else {
        mSpotlight.Start(target, scale);
    }
}

void ProgressScreen::KeyChar(char) {}

void ProgressScreen::MouseDown(int x, int y, int)
{
    if (mUpdateCount > kClickDelay)
        mContinueButton->SetVisible(true);
    for (int stage = kNumPortraits - 1; stage >= 0; --stage) {
        SpeechBubble* bubble = mBubbles[size_t(stage)].get();
        if (!bubble)
            continue;
        const TRect<int> extents = bubble->GetExtents();
        if (x >= extents.mX && x < extents.mX + extents.mWidth && y >= extents.mY &&
            y < extents.mY + extents.mHeight) {
            HideBubble(stage);
            return;
        }
    }
}

void ProgressScreen::HideBubble(int stage)
{
    std::unique_ptr<SpeechBubble>& slot = mBubbles[size_t(stage)];
    slot->Hide(0);
    mFadingBubbles.push_back(std::move(slot));
}

// Continue counts everything as presented, then leaves by the close target;
// once the curtain falls it is too late.
void ProgressScreen::ButtonDepress(int32_t id)
{
    if (IsAdventureScreenShown() || id != kContinueButtonId || mState == STATE_CLOSING)
        return;
    if (PlayerInfo* profile = Profile()) {
        profile->mTrophyShown = profile->mTrophyWins;
        profile->mProgressStage = profile->mStage;
    }
    for (int stage = 0; stage < kNumPortraits; ++stage) {
        if (mBubbles[size_t(stage)])
            HideBubble(stage);
    }
    switch (mCloseTo) {
    case CLOSE_TO_ADVENTURE:
        mApp->ShowAdventureScreen();
        break;
    case CLOSE_TO_STORY:
        mApp->EndProgressScreen();
        break;
    case CLOSE_TO_MAIN_MENU:
        mApp->ShowMainMenu();
        break;
    case CLOSE_TO_CREDITS:
        SetState(STATE_CLOSING);
        break;
    }
}

} // namespace Quib
