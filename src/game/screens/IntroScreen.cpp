/*
 * Plays the intro scene over the lounge. The constructor parks a hidden Continue button left of
 * the screen, turns decal hover off, enters the first greeting, renders the frame into
 * mBackgroundImage and builds the decals without announcing any. Each Update runs the lounge
 * offset by (mLoungeX, mLoungeY), slides the button in once it is visible and counts mStateTick:
 * 400 updates into the first greeting the second begins, and 500 into the second the application
 * is asked for the story screen. Clicks and the Continue button can cut these waits short. Draw
 * layers the border, the flash and the clipped lounge, then the cached frame and title over them.
 */
#include "game/screens/IntroScreen.h"

#include <algorithm>
#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/BramblewickApp.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/res/Res.h"
#include "game/screens/SpeechBubble.h"

namespace Quib {

namespace {

constexpr int kContinueId = 0;
constexpr int kScreenZOrder = 3;
constexpr int kButtonRestY = 538;
// The button waits this far left of the screen, beyond its own width, until it is revealed.
constexpr int kButtonOffLeft = -100;
constexpr int kButtonStepX = 30;
// Per-update slide steps; the rest y equals the y the button starts at, so in practice only x
// moves.
constexpr int kButtonStepY = 15;
constexpr int kBlinkPeriod = 120;
constexpr int kBlinkPeriods = 1000;

constexpr const char* kFirstGreeting =
    "Hi! Welcome to the Bramblewick Institute!\nWe don't often get visitors at this hour.";
constexpr const char* kSecondGreeting =
    "The Wobbin Masters are all asleep.\nIt's the perfect time to catch them dreaming!";
constexpr int kGreetingWidth = 300;
// The greetings hang lower than the lounge's tips.
constexpr int kGreetingDrop = 45;

constexpr const char* kTitle = "Welcome to the Institute";
constexpr int kTitleBaseline = 50;
constexpr int kBorder = 20;
constexpr int kBorderColor = 0x000080;
constexpr int kLoungeMargin = 120;
// The flashes peak at these lounge ticks and last 40 updates either side.
constexpr int32_t kFirstFlash = 40;
constexpr int32_t kSecondFlash = 740;
constexpr int32_t kFlashReach = 40;

// Sizes of a resource image, 0 when the image is missing so the layout arithmetic still runs.
int Width(Image* image)
{
    return image ? image->mWidth : 0;
}

int Height(Image* image)
{
    return image ? image->mHeight : 0;
}

} // namespace

IntroScreen::IntroScreen(BramblewickApp* app) : InstituteLounge(app)
{
    mZOrder = kScreenZOrder;
    mContinueButton = MakeBottomButton(kContinueId, this, "Continue");
    mButtonTargetY = kButtonRestY;
    mButtonTargetX = 400 - mContinueButton->mWidth / 2;
    mContinueButton->Move(mButtonTargetX, kButtonRestY);
    mContinueButton->SetVisible(false);
    // Parked at x = -100 - width: with a 200-pixel button that is -300, and SlideButton brings it
    // to its target x of 300 in 20 updates of 30 pixels.
    mContinueButton->Move(kButtonOffLeft - mContinueButton->mWidth, kButtonRestY);
    mBubbleMinWidth = 100;
    AddWidget(mContinueButton);

    mHoverEnabled = false;
    SetState(STATE_FIRST_GREETING);
    CacheBackgroundImage();
    // With announceNew false, no decal sparkles here and the profile is not told of any.
    RefreshDecals(false);
}

IntroScreen::~IntroScreen()
{
    mBackgroundImage.reset();
    // Removing the children also takes the Continue button and the lounge's user link, so both raw
    // pointers are cleared rather than left pointing at them.
    RemoveAllWidgets(true);
    mContinueButton = nullptr;
    mUserLink = nullptr;
}

void IntroScreen::SetState(int state)
{
    // Re-entering the current state is ignored, so the greeting is not rebuilt and mStateTick is
    // not reset.
    if (state == mState)
        return;
    mStateTick = 0;
    mState = state;
    const char* text = state == STATE_FIRST_GREETING    ? kFirstGreeting
                       : state == STATE_SECOND_GREETING ? kSecondGreeting
                                                        : nullptr;
    if (!text)
        return;
    // Forced with no delay, so the greeting replaces whatever bubble is up at once; a null return
    // means nothing was shown.
    SpeechBubble* bubble = SetCurBubble(TIP_TEXT, text, 0, true);
    if (!bubble)
        return;
    bubble->SetTextMaxWidth(kGreetingWidth);
    // mX + mTipX, mY + mTipY is the point the bubble currently hangs from; moving it there plus
    // kGreetingDrop lowers the bubble 45 pixels, with ARROW_KEEP.
    bubble->Move(int(float(bubble->mX) + bubble->mTipX), int(float(bubble->mY) + bubble->mTipY + kGreetingDrop),
                 SpeechBubble::ARROW_KEEP, 0, 0);
}

// --- update ---

void IntroScreen::Update()
{
    InstituteLounge::Update(mLoungeX, mLoungeY);
    if (mContinueButton->mVisible)
        SlideButton();
    ++mStateTick;
    // Exact equality is enough because mStateTick rises by one per update and SetState resets it
    // to 0.
    if (mState == STATE_FIRST_GREETING && mStateTick == kFirstGreetingUpdates) {
        SetState(STATE_SECOND_GREETING);
    } else if (mState == STATE_SECOND_GREETING && mStateTick == kSecondGreetingUpdates) {
        // The story screen takes this one's place.
        mApp->ShowStoryScreen(false, false);
        // Nothing more is done for this screen once the story screen has been requested.
        return;
    }
    MarkDirty();
}

void IntroScreen::SlideButton()
{
    int x = mContinueButton->mX;
    int y = mContinueButton->mY;
    if (y != mButtonTargetY)
        y = std::max(y - kButtonStepY, mButtonTargetY);
    if (x != mButtonTargetX)
        x = std::min(x + kButtonStepX, mButtonTargetX);
    mContinueButton->Move(x, y);
    MarkDirty();
}

// --- input ---

void IntroScreen::MouseDown(int x, int y, int clickCount)
{
    // Widget's handler rather than the lounge's, so a press here never opens a decal's screen.
    Widget::MouseDown(x, y, clickCount);
    if (!mContinueButton->mVisible)
        RevealContinue();
    else if (mState == STATE_FIRST_GREETING)
        SetState(STATE_SECOND_GREETING);
}

void IntroScreen::RevealContinue()
{
    mContinueButton->SetVisible(true);
    mContinueButton->mBlinkPeriod = kBlinkPeriod;
    mContinueButton->mPulseBlink = true;
    mContinueButton->Blink(kBlinkPeriods, true);
    mApp->PlaySample(SOUND_DIALOG_MOVE);
}

void IntroScreen::ButtonDepress(int32_t id)
{
    if (id != kContinueId)
        return;
    // In the second greeting, Continue skips the rest of the wait and goes straight to the story
    // screen.
    if (mState == STATE_FIRST_GREETING)
        SetState(STATE_SECOND_GREETING);
    else
        mApp->ShowStoryScreen(false, false);
}

// --- drawing ---

int IntroScreen::FlashAlpha(int32_t tick)
{
    // Two windows of lounge ticks: 0 to 79 peaking at 40, and 701 to 779 peaking at 740; outside
    // them there is no flash.
    int32_t peak = -1;
    if (tick >= 0 && tick < 2 * kFlashReach)
        peak = kFirstFlash;
    else if (tick > kSecondFlash - kFlashReach && tick < kSecondFlash + kFlashReach)
        peak = kSecondFlash;
    if (peak < 0)
        return 0;
    // A tent twice as tall as opaque: at tick 40 it is 512, clamped to 255; at tick 10 it is 512 -
    // 30*512/40 = 128; at tick 0 it is 0. Ticks 20 to 60 are fully black.
    const int32_t alpha = 512 - (std::abs(peak - tick) * 512) / kFlashReach;
    return std::min(alpha, int32_t(255));
}

void IntroScreen::Draw(Graphics* g)
{
    const int w = mWidth;
    const int h = mHeight;
    const int dw = Width(IMAGE_DLG_DIALOGBOX);
    const int dh = Height(IMAGE_DLG_DIALOGBOX);
    g->SetColor(Color(kBorderColor));
    g->FillRect(0, 0, w, kBorder);
    g->FillRect(0, h - kBorder, w, kBorder);
    g->FillRect(0, 0, kBorder, h);
    g->FillRect(w - kBorder, 0, kBorder, h);
    const int flash = FlashAlpha(mTick);
    if (flash > 0) {
        // Drawn before the lounge and the frame, which are painted over it.
        g->SetColor(Color(0, 0, 0, flash));
        g->FillRect(0, 0, w, h);
    }
    {
        // A copy, so the clip applies only to the lounge and g keeps its own clip for the frame
        // and title.
        Graphics lounge(*g);
        // The opening starts 120 pixels in from each side and a third of the box's height down
        // (shifted by mFrameOffsetY), and is h less two thirds of the box's height tall.
        lounge.ClipRect(kLoungeMargin, dh / 3 + mFrameOffsetY, w - 2 * kLoungeMargin, h - (2 * dh) / 3);
        InstituteLounge::Draw(&lounge, mLoungeX, mLoungeY);
    }
    // Set now for WriteCenteredLine below.
    g->SetFont(FONT_OVERLOAD24OUTLINE);
    g->SetColor(Color::White);
    if (mBackgroundImage)
        g->DrawImage(mBackgroundImage.get(), 0, 0);
    if (IMAGE_DLG_SELECTORFRAME)
        g->DrawImageBox(TRect<int>(dw / 3 + 32, dh / 3 + mFrameOffsetY - 8, w - (2 * dw) / 3 - 64,
                                   h - (2 * dh) / 3 + 16),
                        IMAGE_DLG_SELECTORFRAME);
    WriteCenteredLine(g, kTitleBaseline, kTitle);
    // Placed 32 pixels left of and 20 above the button, so it follows the button as it slides in.
    if (mContinueButton->mVisible && IMAGE_DLG_PLAYWIDGET1)
        g->DrawImage(IMAGE_DLG_PLAYWIDGET1, mContinueButton->mX - 32, mContinueButton->mY - 20);
}

// The dialog box's corners and edges stretched around the screen, and its
// sides repeated down both edges with an inner strip beside each.
void IntroScreen::CacheBackgroundImage()
{
    // Made even when the dialog box is missing, so Draw still finds a blank 800 x 600 picture.
    mBackgroundImage = std::make_unique<MemoryImage>();
    mBackgroundImage->Create(kWidth, kHeight);
    mBackgroundImage->SetImageMode(true, true);
    Image* box = IMAGE_DLG_DIALOGBOX;
    if (!box)
        return;
    const int w = kWidth;
    const int h = kHeight;
    const int dw = box->mWidth;
    const int dh = box->mHeight;
    // The box is cut in thirds: a and b are a third of its width and height, a2 two thirds of its
    // width.
    const int a = dw / 3;
    const int b = dh / 3;
    const int a2 = (2 * dw) / 3;
    // mFrameOffsetY (default -5) makes the top row that much shorter and starts the bottom row
    // that much higher, making it taller.
    const int oy = mFrameOffsetY;
    // Also keeps the side loop below from dividing by zero.
    if (a <= 0 || b <= 0)
        return;

    Graphics g(mBackgroundImage.get());
    // DrawImage takes the destination before the source rectangle.
    auto piece = [box](Graphics& to, TRect<int> source, TRect<int> dest) { to.DrawImage(box, dest, source); };
    piece(g, {0, 0, a, b + oy}, {0, 0, a, b + oy});
    piece(g, {a, 0, a, b + oy}, {a, 0, w - a2, b + oy});
    piece(g, {dw - a, 0, a, b + oy}, {w - a, 0, a, b + oy});
    piece(g, {0, dh - b + oy, a, b - oy}, {0, h - b + oy, a, b - oy});
    piece(g, {a, dh - b + oy, a, b - oy}, {a, h - b + oy, w - a2, b - oy});
    piece(g, {dw - a, dh - b + oy, a, b - oy}, {w - a, h - b + oy, a, b - oy});

    Graphics sides(g);
    // The side strips are clipped to the band between the top and bottom rows.
    sides.ClipRect(0, b + oy, w, h - (2 * dh) / 3);
    // One row per third of the box: with dh 90, b is 30 and k runs 1 to 19, giving rows at y = 30k
    // - 5; the last, at 565, falls outside the clip.
    for (int k = 1; k <= (h - b) / b; ++k) {
        const int yk = (k * dh) / 3 + oy;
        // Each row has an inner strip from the box's middle column at x 80, the left edge at 0,
        // another inner strip 40 pixels left of the right edge, and the right edge, cut from
        // column a2, at w - a.
        piece(sides, {a, b + oy, a, b}, {80, yk, a - 40, b});
        piece(sides, {0, b + oy, a, b}, {0, yk, a, b});
        piece(sides, {a, b + oy, a, b}, {w - a - 40, yk, a - 40, b});
        piece(sides, {a2, b + oy, a, b}, {w - a, yk, a, b});
    }
}

} // namespace Quib
