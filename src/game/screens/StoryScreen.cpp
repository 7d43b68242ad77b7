/*
 * Runs the story page as a small typing machine driven by Update. InitText resets the counters,
 * and DoUpdate then counts down a pause and opens a box through OpenNextBox. It waits on the new
 * character's entrance curves, then reveals one character at a time, with PaceAfter choosing the
 * delay after each. DrawPage reads the same counters every frame: DrawBoxes fades the newest box
 * in by mFadeStep, and DoDrawText reveals exactly mCharsShown characters across texts 2 and 3. A
 * click jumps every counter to its end state, and FinishTyping brings Continue in from the left.
 * StartDreamTransition freezes a snapshot that DrawDream waves and fades by the seconds since it
 * began.
 */
#include "game/screens/StoryScreen.h"

#include <algorithm>
#include <string>

#include "core/Common.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/effects/MiscEffectUtil.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Both Continue controls share this id, so ButtonDepress treats the button and the final page's
// link alike.
constexpr int kContinueId = 0;
constexpr const char* kContinueLabel = "Continue";
// The plate round Continue reaches 20 pixels above and below it; resting
// here, the whole plate lies between box 2 and the page's bottom frame.
constexpr int kButtonRestY = 520;
// InitText parks the button at this x minus its width, wholly off the left edge, and Update slides
// it in from there.
constexpr int kButtonOffLeft = -100;
// Each update moves the button 30 pixels right and 15 up until it reaches its target. Its y
// already rests at kButtonRestY, so only x moves: a 100-pixel button runs from -200 to 350 in 19
// updates.
constexpr int kButtonStepX = 30;
constexpr int kButtonStepY = 15;
// Passed to the button's blink when FinishTyping shows it.
constexpr int kBlinkPeriod = 120;
constexpr int kBlinkPeriods = 1000;
// The link sits below the button's rest line, centred on x 400 like the button, and is 18 pixels
// taller than its font.
constexpr int kLinkY = 565;
constexpr int kLinkExtraHeight = 18;

// Highest stage with its own story text. InitText clamps to it, so the final page reads this
// stage's texts.
constexpr int kLastStoryStage = 11;
// GetSpeaker caps speakers here, and DrawNewCharacterPlusFrame treats stages above it as the last
// story stage.
constexpr int kLastSpeaker = 10;
// Played on the final page unless keepMusic asks to leave the current tune.
constexpr int kFinalMusic = 2000;
// The story pages play the calmest part of the eighth level song.
constexpr int kStoryMusic = 49;

// Timings count updates. The first box waits 20; a text's last character is followed by 50; a box
// opening or an element ending waits 20; single characters wait by punctuation.
constexpr int32_t kFirstPause = 20;
constexpr int32_t kTextPause = 50;
constexpr int32_t kBoxOpenDelay = 20;
constexpr int32_t kElementDelay = 20;
constexpr int32_t kCommaDelay = 10;
constexpr int32_t kExclaimDelay = 20;
constexpr int32_t kLetterDelay = 2;
// mFadeStep climbs from 1 to 19 and then returns to 0. DrawBoxes divides by kFadeSteps, so step 10
// gives an alpha of 10 * 255 / 20 = 127.
constexpr int32_t kLastFadeStep = 19;
constexpr int32_t kFadeSteps = 20;

// Width of the navy frame DrawPage paints along each edge.
constexpr int kBorder = 20;
constexpr int kBorderColor = 0x000080;
constexpr int kTitleColor = 0xDDDDFF;
constexpr int kTitleBaseline = 45;
// Top-left of the portrait in box 1 and of the new character in box 2; their frames reach
// kFramePad beyond the image.
constexpr int kPortraitX = 70;
constexpr int kPortraitY = 120;
constexpr int kFramePad = 8;
constexpr int kBoxPad = 10;
// Full heights of the two box backdrops; the text areas are these minus kBoxPad on each side.
constexpr int kBox1Height = 190;
constexpr int kBox2Height = 170;
constexpr int kHeaderLineSpacing = 30;

// Wave parameters for MiscEffectUtil::DrawDreamImage: first the new character's entrance, then the
// full-screen dream.
constexpr double kNewCharPhaseScale = 25;
constexpr double kNewCharAmpScale = 20;
constexpr int kNewCharStrip = 2;
constexpr float kNewCharWaves = 2.5f;
constexpr double kDreamPhaseScale = 15;
constexpr double kDreamAmpScale = 120;
constexpr int kDreamStrip = 2;
constexpr float kDreamWaves = 6;
// DrawDream turns the updates since the dream began into seconds, so 150 updates give 1.5.
constexpr double kUpdatesPerSecond = 100;

// Curve descriptions handed to CurvedVal::SetCurve by the constructor and SetupParticles.
constexpr const char* kNewCharFadeCurve = "b+0,1,0.01,2,#/k@         ~~###";
constexpr const char* kNewCharWaveCurve = "b+0,1,0.01,2,~###       ^=oz^  C#H}8";
constexpr const char* kNewCharPhaseCurve = "b+0,1,0.01,2,#0ik         ~~###";
constexpr const char* kDreamFadeCurve = "b+0,1,0.01,1,~###   ?~###      M####7####";
constexpr const char* kDreamWaveCurve = "b+0,1,0.01,1,#)9*   H7.c%      X~b$h";
constexpr const char* kDreamPhaseCurve = "b+0,1,0.01,1,~xDn   :bnTt      g#F+7";
constexpr const char* kSparkleEmitCurve = "b+0,1,0,1,.### %g5cC R~###     IPjAg  &#C<v";
constexpr const char* kSparkleAlphaCurve = "b+0,1,0.01,0.7,f###    Y~###     G####";
constexpr const char* kSparkleSizeCurve = "b+0,1,0.01,0.7,####    `i###     AM###";

// Sparkles along the frame of the new character's portrait.
constexpr float kSparkleCenterX = 162;
// The sparkle area is a 182-pixel square centred on the portrait frame, and is given to
// AreaParticleEffect with its edge, spread, density and duration.
constexpr float kSparkleCenterY = 212;
constexpr int32_t kSparkleSize = 182;
constexpr int32_t kSparkleEdge = 5;
constexpr int32_t kSparkleSpread = 200;
constexpr double kSparkleDensity = 0.00006;
constexpr int32_t kSparkleDuration = 200;

// By character.
constexpr int32_t kCharacterColors[] = {0x88FFFF, 0x88FF88, 0xFFFF88, 0xA080FF, 0x88CCFF,
                                        0xFFAA44, 0xFF88FF, 0xFF4444, 0x00FF00, 0xB6BCD6};
// Colour for any character index outside kCharacterColors.
constexpr int32_t kOtherColor = 0xFFFFFF;

// Stage words by index, so StageTitle(0) gives "Stage One".
const char* const kStageWords[] = {"One", "Two",   "Three", "Four",   "Five",   "Six",
                                   "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve"};

// A static empty list that GetText returns by reference, so the reference outlives the call.
const std::vector<StoryData> kNoText;

// Outside the twelve words the title falls back to the number plus one, so 12 gives "Stage 13".
std::string StageTitle(int stage)
{
    if (stage >= 0 && stage < int(std::size(kStageWords)))
        return StrFormat("Stage %s", kStageWords[stage]);
    return StrFormat("Stage %d", stage + 1);
}

// Width and Height give 0 for a null image, so layout sums still work without it.
int Width(Image* image)
{
    return image ? image->mWidth : 0;
}

int Height(Image* image)
{
    return image ? image->mHeight : 0;
}

// Skips the draw when the box image is null.
void DrawBox(Graphics* g, const TRect<int>& rect, Image* image)
{
    if (image)
        g->DrawImageBox(rect, image);
}

} // namespace

// Builds the curves, sparkles and both Continue controls before InitText, which needs
// mContinueButton in order to hide and park it.
StoryScreen::StoryScreen(BramblewickApp* app, bool forceFinal, bool keepMusic)
    : mApp(app), mKeepMusic(keepMusic), mForceFinal(forceFinal)
{
    mNewCharFade.SetCurve(kNewCharFadeCurve);
    mNewCharWave.SetCurve(kNewCharWaveCurve);
    mNewCharPhase.SetCurve(kNewCharPhaseCurve);
    mDreamFade.SetCurve(kDreamFadeCurve);
    mDreamWave.SetCurve(kDreamWaveCurve);
    mDreamPhase.SetCurve(kDreamPhaseCurve);
    SetupParticles();

    mContinueButton = MakeBottomButton(kContinueId, this, kContinueLabel);
    // Centres the button on x 400; a 100-pixel button gets x 350.
    mButtonTargetX = 400 - mContinueButton->mWidth / 2;
    mButtonTargetY = kButtonRestY;
    mContinueButton->Move(mButtonTargetX, kButtonRestY);

    // The link starts hidden; only InitText shows it, and only on the final page.
    mContinueLink = new HyperlinkWidget(kContinueId, this);
    mContinueLink->mColor = Color(0xFFFF88);
    mContinueLink->mOverColor = Color(0x88FF88);
    mContinueLink->mShowFinger = true;
    mContinueLink->mLabel = kContinueLabel;
    mContinueLink->mUnderlineSize = 0;
    // Without the font the link keeps its default size.
    if (Font* font = FONT_OVERLOAD24OUTLINE) {
        mContinueLink->SetFont(font);
        const int width = font->StringWidth(kContinueLabel);
        mContinueLink->Resize(400 - width / 2, kLinkY, width, font->GetHeight() + kLinkExtraHeight);
    }
    mContinueLink->SetVisible(false);
    AddWidget(mContinueButton);
    AddWidget(mContinueLink);

    const PlayerInfo* profile = mApp->mPlayerInfo;
    // A profile stage of -1, or no profile at all, starts at stage 0.
    mStage = profile && profile->mStage != -1 ? profile->mStage : 0;
    InitText();
}

StoryScreen::~StoryScreen()
{
    // The snapshot is released before the child widgets are removed.
    mDreamImage.reset();
    RemoveAllWidgets(true);
}

// Sparkles use the trophy particle images, drawn additively and not as a ring.
void StoryScreen::SetupParticles()
{
    mParticles.mCenterX = kSparkleCenterX;
    mParticles.mCenterY = kSparkleCenterY;
    mParticles.mWidth = kSparkleSize;
    mParticles.mHeight = kSparkleSize;
    mParticles.mEdgeX = kSparkleEdge;
    mParticles.mEdgeY = kSparkleEdge;
    mParticles.mSpreadX = kSparkleSpread;
    mParticles.mSpreadY = kSparkleSpread;
    mParticles.mDensity = kSparkleDensity;
    mParticles.mDuration = kSparkleDuration;
    mParticles.mRing = false;
    mParticles.mAdditive = true;
    mParticles.mAlpha = 1.0f;
    // Takes every id from PARTICLE1 to PARTICLE6 in order, so those ids must be consecutive.
    for (int id = IMAGE_TROPHY_PARTICLE1_ID; id <= IMAGE_TROPHY_PARTICLE6_ID; ++id)
        mParticles.mImageIds.push_back(id);
    mParticles.mEmitCurve.SetCurve(kSparkleEmitCurve);
    mParticles.mAlphaCurve.SetCurve(kSparkleAlphaCurve);
    mParticles.mSizeCurve.SetCurve(kSparkleSizeCurve);
}

void StoryScreen::InitText()
{
    // Forced final pages read stage 11; otherwise mStage is clamped to 0..11, so the final stage
    // 12 also reads stage 11's story.
    const int textStage = mForceFinal ? kLastStoryStage : std::clamp(mStage, 0, kLastStoryStage);
    mStageInfo = mApp->mStageMgr->GetStageInfo(textStage);
    mIsFinalPage = mStage == kFinalStage || mForceFinal;
    if (mIsFinalPage) {
        // Only a real final page, not a forced one, restarts the adventure.
        if (!mForceFinal && mApp->mPlayerInfo)
            mApp->mPlayerInfo->RestartAdventure();
        if (!mKeepMusic)
            mApp->mGameMusic.PlayMusic(kFinalMusic, true, 0);
    } else {
        mApp->mGameMusic.PlayMusic(kStoryMusic, true, 0);
    }
    mTypingDone = false;
    mCharsShown = 0;
    mFadeStep = 0;
    mBoxCount = 0;
    mCharDelay = 0;
    // The first box opens after kFirstPause updates.
    mPause = kFirstPause;
    mContinueButton->SetVisible(false);
    // Parks the button off the left edge at its current y, so Update can slide it in once
    // FinishTyping shows it.
    mContinueButton->Move(kButtonOffLeft - mContinueButton->mWidth, mContinueButton->mY);
    mContinueLink->SetVisible(mIsFinalPage);
}

// --- texts ---

const std::vector<StoryData>& StoryScreen::GetText(int num) const
{
    // Text numbers start at 1: text 1 is the header, 2 fills box 1 and 3 fills box 2. Numbers out
    // of range, or no stage, give kNoText.
    if (!mStageInfo || num < 1 || num > StageInfo::kNumStoryTexts)
        return kNoText;
    return mStageInfo->mStoryData[num - 1];
}

// Sums the characters over the text's elements, capped at kAllShown so the result fits int32_t.
int32_t StoryScreen::CharCount(int num) const
{
    size_t count = 0;
    for (const StoryData& element : GetText(num))
        count += element.mText.size();
    return int32_t(std::min(count, size_t(kAllShown)));
}

int32_t StoryScreen::GetSpeaker(int num) const
{
    const StoryData* data = mStageInfo ? mStageInfo->GetStoryData(num) : nullptr;
    // A story element's own stage names its speaker. A stage of -1, or no element, means the
    // current stage, and either is then capped at kLastSpeaker.
    const int32_t speaker = data && data->mStage != -1 ? data->mStage : mStage;
    return std::min(speaker, int32_t(kLastSpeaker));
}

int32_t StoryScreen::GetColorForCharacter(int stage)
{
    // Maps the stage to a character index, then the index to kCharacterColors.
    const int character = GetCharacterForStage(stage);
    if (character < 0 || character >= int(std::size(kCharacterColors)))
        return kOtherColor;
    return kCharacterColors[character];
}

// --- update ---

void StoryScreen::Update()
{
    Widget::Update();
    // During the dream only the base widget update runs; typing and sliding stop.
    if (mDreaming)
        return;
    if (mContinueButton->mVisible) {
        int x = mContinueButton->mX;
        int y = mContinueButton->mY;
        // Each axis steps toward its target and is clamped there, so it never overshoots.
        if (y != mButtonTargetY)
            y = std::max(y - kButtonStepY, mButtonTargetY);
        if (x != mButtonTargetX)
            x = std::min(x + kButtonStepX, mButtonTargetX);
        mContinueButton->Move(x, y);
        MarkDirty();
    }
    DoUpdate();
}

void StoryScreen::DoUpdate()
{
    // Sparkles run only once box 2 is open, and never on the plain-entrance stage.
    if (mBoxCount == 2 && mStage != kPlainEntranceStage)
        mParticles.Update();
    // Keeps the page above its siblings on every update.
    if (mParent)
        mParent->BringToFront(this);
    if (mTypingDone)
        return;
    // A pause blocks everything else, and its last tick opens the next box.
    if (mPause != 0) {
        if (--mPause == 0)
            OpenNextBox();
        MarkDirty();
        return;
    }
    // The typing waits for the new character's entrance.
    if (mBoxCount > 1 && mNewCharFade.IncInVal() && mNewCharWave.IncInVal() && mNewCharPhase.IncInVal()) {
        MarkDirty();
        return;
    }
    // The newest box fades in alongside the typing and the character delays, one step per update
    // until the step wraps to 0.
    if (mFadeStep != 0) {
        MarkDirty();
        mFadeStep = mFadeStep >= kLastFadeStep ? 0 : mFadeStep + 1;
    }
    if (mCharDelay != 0) {
        --mCharDelay;
        return;
    }
    // An empty newest text is skipped by a 50-update pause, which then opens the next box.
    if (NewestTextIsEmpty()) {
        mPause = kTextPause;
        return;
    }
    // After a skip, mCharsShown stays at kAllShown and nothing more is typed.
    if (mCharsShown < kAllShown) {
        ++mCharsShown;
        MarkDirty();
        mApp->PlaySample(SOUND_TYPING);
    }
    // A page without its stage has nothing to type and still lets the player on.
    if (!mStageInfo) {
        FinishTyping();
        return;
    }
    // PaceAfter sets the delay after the character just revealed, and typing ends when there is
    // none. After text 3's last character, the 50-update pause opens box 3; the next index then
    // finds no character, so FinishTyping runs.
    if (!PaceAfter(mCharsShown - 1) && mCharDelay == 0)
        FinishTyping();
}

// Every box starts its fade at step 1 and waits 20 updates before typing. Box 3 is only a counter
// and draws nothing.
void StoryScreen::OpenNextBox()
{
    mFadeStep = 1;
    mCharDelay = kBoxOpenDelay;
    ++mBoxCount;
    if (mBoxCount != 2)
        return;
    // Box 2 starts the new character's entrance with its sound. The plain-entrance stage instead
    // ends the entrance at once, with no delay or fade.
    if (mStage != kPlainEntranceStage) {
        mApp->PlaySample(SOUND_STAGE_DREAMY_IN);
        return;
    }
    mCharDelay = 0;
    mFadeStep = 0;
    EndNewCharEntrance();
}

void StoryScreen::EndNewCharEntrance()
{
    // Jumps each entrance curve to the end of its input range.
    for (CurvedVal* curve : {&mNewCharFade, &mNewCharWave, &mNewCharPhase})
        curve->SetInVal(curve->mInMax);
}

bool StoryScreen::NewestTextIsEmpty() const
{
    // Only boxes 1 and 2 have texts to test, and a skip or a missing stage never counts as empty.
    if (mCharsShown >= kAllShown || !mStageInfo || mBoxCount < 1 || mBoxCount > 2)
        return false;
    return CharCount(mBoxCount + 1) == 0;
}

bool StoryScreen::PaceAfter(int32_t index)
{
    // index counts over texts 2 and 3 together, and subtracting element sizes walks it into the
    // right element. Take elements "Hi," and "Go!" in text 2. Index 2 is ',' at an element's end,
    // so the comma delay of 10 yields to the element delay of 20. Index 5 is '!' at the last
    // element's end, so the delay is 20 and mPause becomes 50.
    for (int num = 2; num <= 3; ++num) {
        const std::vector<StoryData>& text = GetText(num);
        for (size_t e = 0; e < text.size(); ++e) {
            const std::string& element = text[e].mText;
            if (size_t(index) >= element.size()) {
                index -= int32_t(element.size());
                continue;
            }
            const char c = element[size_t(index)];
            if (c == ',' || c == '.')
                mCharDelay = kCommaDelay;
            else if (c == '!' || c == '?')
                mCharDelay = kExclaimDelay;
            else
                mCharDelay = kLetterDelay;
            if (size_t(index) + 1 == element.size()) {
                if (e + 1 == text.size())
                    mPause = kTextPause;
                else
                    mCharDelay = kElementDelay;
            }
            return true;
        }
    }
    return false;
}

// Shows the button, which Update then slides in from its parked place, and sets it blinking.
void StoryScreen::FinishTyping()
{
    mTypingDone = true;
    mContinueButton->SetVisible(true);
    mContinueButton->mBlinkPeriod = kBlinkPeriod;
    mContinueButton->mPulseBlink = true;
    mContinueButton->Blink(kBlinkPeriods, true);
    mApp->PlaySample(SOUND_DIALOG_MOVE);
}

// --- input ---

void StoryScreen::KeyChar(char) {}

void StoryScreen::KeyDown(KeyCode) {}

void StoryScreen::MouseDown(int x, int y, int clickCount)
{
    Widget::MouseDown(x, y, clickCount);
    if (clickCount <= 0)
        return;
    // Skips to the end: all text is shown, every wait is cleared, and box 2 is open with its
    // character fully in.
    mCharsShown = kAllShown;
    mPause = 0;
    mCharDelay = 0;
    mFadeStep = 0;
    // The dreamy sound plays here only if box 2 had not opened yet, because OpenNextBox plays it
    // otherwise.
    if (mBoxCount < 2 && mStage != kPlainEntranceStage)
        mApp->PlaySample(SOUND_STAGE_DREAMY_IN);
    EndNewCharEntrance();
    mBoxCount = 2;
    mParticles.mEmitCurve.SetOutRange(0, 0);
    MarkDirty();
}

// Both Continue controls arrive here, since they share one id.
void StoryScreen::ButtonDepress(int32_t)
{
    if (mIsFinalPage)
        mApp->ShowMainMenu();
    else
        mApp->ShowBoard(true, true, mApp->Is3DAccelerated());
}

// --- the dream transition ---

void StoryScreen::StartDreamTransition()
{
    // The snapshot is taken only on the first call; later calls just resume the dream and replay
    // its sound.
    if (!mDreamImage) {
        WidgetManager* manager = mApp->mWidgetManager;
        auto image = std::make_unique<DDImage>(mApp->mDDInterface);
        image->SetImageMode(false, false);
        image->Create(manager->mWidth, manager->mHeight);
        Graphics g(image.get());
        // Draws every widget, this page included, into the image. The controls are hidden only
        // afterwards, so the snapshot still shows them.
        manager->DrawWidgetsTo(&g);
        mDreamImage = std::move(image);
        mDreamStart = mApp->mUpdateCount;
        mContinueLink->SetVisible(false);
        mContinueButton->SetVisible(false);
    }
    mDreaming = true;
    mApp->PlaySample(SOUND_STAGE_DREAMY_OUT);
}

double StoryScreen::GetDreamLength() const
{
    // Measured in seconds, since DrawDream feeds the curve updates divided by 100.
    return mDreamFade.mInMax;
}

// --- drawing ---

void StoryScreen::Draw(Graphics* g)
{
    Widget::Draw(g);
    if (mDreaming)
        DrawDream(g);
    else
        DrawPage(g);
}

void StoryScreen::DrawDream(Graphics* g)
{
    // Subtracting as unsigned keeps the elapsed count right if the update counter wraps.
    const int32_t updates = int32_t(uint32_t(mApp->mUpdateCount) - uint32_t(mDreamStart));
    const double t = updates / kUpdatesPerSecond;
    // Past the fade curve's end the dream draws nothing.
    if (t > mDreamFade.mInMax)
        return;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(mDreamFade.GetOutVal(t) * 255)));
    MiscEffectUtil::DrawDreamImage(g, mDreamImage.get(), kDreamPhaseScale, kDreamAmpScale, t, 0, 0, mDreamWave,
                                   mDreamPhase, kDreamStrip, kDreamWaves);
    g->SetColor(Color::White);
    g->SetColorizeImages(false);
}

void StoryScreen::DrawPage(Graphics* g)
{
    const int w = mWidth;
    const int h = mHeight;
    g->SetColor(Color(kBorderColor));
    g->FillRect(0, 0, w, kBorder);
    g->FillRect(0, h - kBorder, w, kBorder);
    g->FillRect(0, 0, kBorder, h);
    g->FillRect(w - kBorder, 0, kBorder, h);
    g->SetColor(Color::White);
    // The dialog box image overhangs the widget by 2 pixels at the left and right and 4 at the top
    // and bottom.
    DrawBox(g, TRect<int>(-2, -4, w + 4, h + 8), IMAGE_DLG_DIALOGBOX);
    // The plate sits 32 pixels left of the button and 20 above it.
    if (mContinueButton->mVisible && IMAGE_DLG_PLAYWIDGET1)
        g->DrawImage(IMAGE_DLG_PLAYWIDGET1, mContinueButton->mX - 32, mContinueButton->mY - 20);
    // Without stage info the page shows only its frame and the button.
    if (!mStageInfo)
        return;

    g->SetFont(FONT_OVERLOAD24OUTLINE);
    g->SetColor(Color(kTitleColor));
    WriteCenteredLine(g, kTitleBaseline, StageTitle(mStage));
    DrawBoxes(g);
    DrawTexts(g);
    // Sparkles draw only on 3-D graphics.
    if (g->mIs3D) {
        mParticles.Draw(g);
        mParticles.DrawOverlay(g);
    }
}

void StoryScreen::DrawBoxes(Graphics* g)
{
    // pw, the width of the adventure portrait, places box 1 to the portrait's right and sizes box
    // 2.
    const int pw = Width(IMAGE_CHR_CHARACTER_ADV1);
    const TRect<int> areas[] = {TRect<int>(pw + 90, 130, mWidth - pw - 170, kBox1Height - 2 * kBoxPad),
                                TRect<int>(80, 335, mWidth - pw + 24, kBox2Height - 2 * kBoxPad)};
    const int boxHeights[] = {kBox1Height, kBox2Height};
    // At most two boxes draw, so mBoxCount 3 looks the same as 2.
    for (int i = 0; i < 2 && i < mBoxCount; ++i) {
        // Only the newest box fades, and only while mFadeStep is nonzero; the others draw at 255.
        const bool newest = i == mBoxCount - 1 && mFadeStep > 0;
        const int alpha = newest ? mFadeStep * 255 / kFadeSteps : 255;
        const TRect<int>& area = areas[i];
        g->SetColorizeImages(true);
        // The backdrop is black at half the box's alpha.
        g->SetColor(Color(0, 0, 0, alpha / 2));
        DrawBox(g, TRect<int>(area.mX - kBoxPad, area.mY - kBoxPad, area.mWidth + 2 * kBoxPad, boxHeights[i]),
                IMAGE_DLG_TEXTRECT);
        if (i == 0) {
            g->SetColor(Color(255, 255, 255, alpha));
            // The last story stage shows its own portrait; other pages show the speaker of text 2.
            const int speaker = mStage == kLastStoryStage ? kLastStoryStage : GetSpeaker(1);
            Image* portrait = GetImageById(IMAGE_CHR_CHARACTER_ADV1_ID + GetCharacterForStage(speaker));
            if (portrait) {
                g->DrawImage(portrait, kPortraitX, kPortraitY);
                DrawBox(g,
                        TRect<int>(kPortraitX - kFramePad, kPortraitY - kFramePad, portrait->mWidth + 2 * kFramePad,
                                   portrait->mHeight + 2 * kFramePad),
                        IMAGE_DLG_BLUEFRAME);
            }
        } else {
            // The new character's alpha follows the entrance fade curve.
            g->SetColor(Color(255, 255, 255, int(mNewCharFade.GetOutVal() * 255)));
            // A copy of the graphics clipped to the portrait area keeps the wave inside it.
            Graphics clipped(*g);
            clipped.ClipRect(kPortraitX, kPortraitY, pw, Height(IMAGE_CHR_CHARACTER1));
            // The wave is used only on 3-D graphics, and never on the plain-entrance stage.
            DrawNewCharacterPlusFrame(&clipped, GetSpeaker(2), kPortraitX, kPortraitY,
                                      g->mIs3D && mStage != kPlainEntranceStage);
        }
    }
    g->SetColor(Color::White);
    g->SetColorizeImages(false);
}

// The portraits of new characters stop before the last character, who is
// never new: a stage outside the family shows no portrait.
void StoryScreen::DrawNewCharacterPlusFrame(Graphics* g, int stage, int x, int y, bool dream)
{
    // Stages outside 0..10 show the last story stage's character.
    if (stage > kLastSpeaker || stage < 0)
        stage = kLastStoryStage;
    const int id = IMAGE_CHR_CHARACTER_NEW1_ID + GetCharacterForStage(stage);
    // Ids past NEW11 draw nothing.
    if (id > IMAGE_CHR_CHARACTER_NEW11_ID)
        return;
    Image* image = GetImageById(id);
    if (!image)
        return;
    if (dream)
        MiscEffectUtil::DrawDreamImage(g, image, kNewCharPhaseScale, kNewCharAmpScale, mNewCharFade.GetInVal(), x, y,
                                       mNewCharWave, mNewCharPhase, kNewCharStrip, kNewCharWaves);
    else
        g->DrawImage(image, x, y);
    DrawBox(g, TRect<int>(x - kFramePad, y - kFramePad, image->mWidth + 2 * kFramePad, image->mHeight + 2 * kFramePad),
            IMAGE_DLG_BLUEFRAME);
}

void StoryScreen::DrawTexts(Graphics* g)
{
    const int pw = Width(IMAGE_CHR_CHARACTER_ADV1);
    g->SetFont(FONT_STAGE);
    // Reset every frame, so DoDrawText counts characters across texts 2 and 3 together and reveals
    // exactly mCharsShown of them.
    mCharsDrawn = 0;
    // Each text takes its speaker's colour.
    g->SetColor(Color(GetColorForCharacter(GetSpeaker(1))));
    DoDrawText(g, TRect<int>(pw + 90, 130, mWidth - pw - 170, kBox1Height - 2 * kBoxPad), GetText(2));
    g->SetColor(Color(GetColorForCharacter(GetSpeaker(2))));
    // Box 2's text is inset 10 pixels from its backdrop on each side.
    DoDrawText(g, TRect<int>(90, 335, mWidth - pw + 4, kBox2Height - 2 * kBoxPad), GetText(3));

    // Text 1 is a header: only its first element is drawn, and it is drawn whole rather than
    // typed.
    const std::vector<StoryData>& header = GetText(1);
    if (header.empty())
        return;
    g->SetFont(FONT_OVERLOAD24OUTLINE);
    g->WriteWordWrapped(TRect<int>(80, 58, mWidth - 160, 0), header[0].mText, kHeaderLineSpacing, 0);
}

void StoryScreen::DoDrawText(Graphics* g, TRect<int> rect, const std::vector<StoryData>& text)
{
    Font* font = g->GetFont();
    for (const StoryData& element : text) {
        // With 5 characters shown and elements of 3 and 4 characters, the first element draws
        // fully and then 2 characters of the second.
        const int32_t left = mCharsShown - mCharsDrawn;
        if (left < 1)
            return;
        // An empty element still moves down one font line.
        int used = font ? font->GetHeight() : 0;
        if (!element.mText.empty())
            used = g->WriteWordWrapped(rect, element.mText, -1, -1, nullptr, left);
        rect.mY += used;
        // A 64-bit sum, then the clamp, keeps the count from overflowing.
        mCharsDrawn = int32_t(std::min(int64_t(mCharsDrawn) + int64_t(element.mText.size()), int64_t(kAllShown)));
    }
}

} // namespace Quib
