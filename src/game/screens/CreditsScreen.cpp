/*
 * Runs the credits scene on a step counter. updateSingle moves the curtain, light and room curves
 * forward one at a time, each starting only after the one before has triggered. After that it
 * keeps the wind curve, the dot-matrix scroller and the ticker particles running, and refills the
 * scroller from the script whenever it finishes. Draw stacks room, display, painted dots,
 * spotlight, rear particles, trophy, curtains, front particles, frame and the button backdrop in
 * that order. Mouse clicks bring in the Continue button or paint dots in mPixelGrid. Reset and
 * populateScroller rebuild the programme, and Update can fast-forward to a count set by the
 * script.
 */
#include "game/screens/CreditsScreen.h"

#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/QuibMatrix.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/StageMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/BrambleCommon.h"
#include "game/kit/ImageMgr.h"
#include "game/res/Res.h"
#include "game/screens/CreditsScript.h"

namespace Quib {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kCreditsMusic = 2000;
constexpr int kCurtainSoundUpdate = 80;
constexpr int kIntroEnd = 100; // the curtain starts rising after this update
constexpr int kSpotlightSoundUpdate = 332;
constexpr int kFanfareUpdate = 410;
constexpr int kButtonY = 533;
constexpr int kButtonStepX = 30;
constexpr int kButtonStepY = 15;
// Reserved ahead of time so that spawning rarely has to grow the particle vector.
constexpr int kReservedParticles = 256;
constexpr double kParticleRate = 0.08;
// The display's rectangle until the script places it: one undotted page.
const TRect<int> kFirstDisplay(200, 100, 125, 129);
constexpr int kDotSize = 2;
constexpr int kTickerCels = 7;
constexpr int kTickerFrameDelay = 5;
constexpr float kPi = 3.1415927f;

constexpr const char* kCurtainCurve = "b+0,1,0.01,1.5,#&z(         ~~`m0";
constexpr const char* kLightCurve = "b+0,1,0.01,1.2,####        n#####~###^y###S~###";
constexpr const char* kRoomCurve = "b+0,1,0.01,2,####  .####      _~### 7~###";
constexpr const char* kWindCurve =
    "b+-0.05,0.5,0.01,10,+###84eNIL6524?<kHo81}&&L:+<j7C7UX;R3y6<P###4R###>I###FL@:JPT###?P###NX###MH###YO###"
    "kA###]S###WM###DT###]D###7H###9;###?J###S+###";

constexpr uint32_t kDarkDot = 0x210000;
constexpr uint32_t kLitDot = 0xFF6221;

// Holds a pointer to the image global, so the image is read when it is drawn rather than when the
// place is chosen.
struct TrophyPlace {
    Image** mImage;
    int mX;
    int mY;
};

// Kinds 0 to 3 are the master trophies; any other kind shows the bust.
TrophyPlace PlaceOfTrophy(ETrophy trophy)
{
    switch (trophy) {
    case TROPHY_ADVENTURE:
        return {&IMAGE_CREDITS_TROPHY_ADV, 100, 405};
    case TROPHY_ALLCLEAR:
        return {&IMAGE_CREDITS_TROPHY_ALLCLEAR, 99, 378};
    case TROPHY_CHALLENGE:
        return {&IMAGE_CREDITS_TROPHY_CHAL, 91, 388};
    case TROPHY_ACE:
        return {&IMAGE_CREDITS_TROPHY_ACE, 133, 423};
    default:
        return {&IMAGE_CREDITS_BUST, 106, 333};
    }
}

// Equal channels give a neutral grey used to dim colourised images.
Color Grey(int level)
{
    return Color(level, level, level);
}

// A right click lights a dot, then sets it flickering, then puts it out; a
// middle click darkens it, then sets it flickering, then puts it out.
CreditsScreen::EPixelState NextDotState(CreditsScreen::EPixelState state, bool right)
{
    switch (state) {
    case CreditsScreen::PIXEL_OFF:
        return right ? CreditsScreen::PIXEL_LIT : CreditsScreen::PIXEL_DARK;
    case CreditsScreen::PIXEL_DARK:
        return right ? CreditsScreen::PIXEL_LIT : CreditsScreen::PIXEL_FLICKER;
    case CreditsScreen::PIXEL_LIT:
        return right ? CreditsScreen::PIXEL_FLICKER : CreditsScreen::PIXEL_DARK;
    default:
        return CreditsScreen::PIXEL_OFF;
    }
}

// Gives a ticker image a ping-pong animation over its cels, creating the animation info if the
// image has none; a null image is skipped.
void AnimateTicker(Image* ticker)
{
    if (!ticker)
        return;
    if (!ticker->mAnimInfo)
        ticker->mAnimInfo = std::make_unique<AnimInfo>();
    ticker->mAnimInfo->mAnimType = ANIM_PINGPONG;
    ticker->mAnimInfo->mFrameDelay = kTickerFrameDelay;
    ticker->mAnimInfo->Compute(kTickerCels, 0, 0);
}

double RandomFraction()
{
    // random() returns 0 to 2147483647, so this yields a fraction from 0 to 1, both ends included.
    return double(random()) / 2147483647.0;
}

} // namespace

CreditsScreen::CreditsScreen(BramblewickApp* app, ETrophy trophy, int32_t count)
    : mTrophyCount(count), mScroller(kFirstDisplay, kDotSize), mApp(app), mTrophy(trophy)
{
    // Every dot starts off; with the first rectangle the grid is 125 columns by 129 rows.
    mPixelGrid.assign(size_t(mScroller.mRect.mWidth),
                      std::vector<EPixelState>(size_t(mScroller.mRect.mHeight), PIXEL_OFF));
    AnimateTicker(GetImageById(IMAGE_CREDITS_TICKER1_ID));
    AnimateTicker(GetImageById(IMAGE_CREDITS_TICKER2_ID));

    mContinueButton = MakeBottomButton(kContinueId, this, "Continue");
    // Centres the button horizontally: a 200-wide button targets x = 400 - 100 = 300.
    mButtonTargetX = kScreenWidth / 2 - mContinueButton->mWidth / 2;
    mButtonTargetY = kButtonY;
    // The button starts hidden, off-screen to the left and already at its target row, so
    // MoveButton only has to slide it right.
    mContinueButton->Move(-mContinueButton->mWidth - 100, mButtonTargetY);
    AddWidget(mContinueButton);
    mContinueButton->SetVisible(false);

    Resize(0, 0, kScreenWidth, kScreenHeight);
    Reset(true);
}

CreditsScreen::~CreditsScreen()
{
    RemoveAllWidgets(true, false);
}

void CreditsScreen::Reset(bool full)
{
    mJumpTo = 0;
    if (full) {
        mCurtainCurve.SetCurve(kCurtainCurve);
        mLightCurve.SetCurve(kLightCurve);
        mRoomCurve.SetCurve(kRoomCurve);
    }
    // Even without full the count restarts at zero, so the curtain sound at 80 and the music at
    // 700 play again. Past update 100 the kept, triggered curves send every step straight to the
    // display branch.
    mUpdateCount = 0;
    mParticleAccum = 0;
    mParticleRate = kParticleRate;
    mParticles.clear();
    mParticles.reserve(kReservedParticles);
    // Wrap mode lets the wind cycle for as long as the scene runs.
    mWindCurve.SetMode(CurvedVal::MODE_WRAP);
    mWindCurve.SetCurve(kWindCurve);
    populateScroller();
}

void CreditsScreen::populateScroller()
{
    // Without a profile "%user%" shows nothing.
    const std::string user = mApp->mPlayerInfo ? mApp->mPlayerInfo->mName : std::string();
    // The script renders pages into mScroller, and it loads their images through the app by means
    // of a lambda that captures this.
    CreditsScript script(mScroller, mTrophy, mTrophyCount, user,
                         [this](const std::string& path) { return mApp->GetImage(path, false); });
    script.Run(mApp->mStageMgr->mCredits, mJumpTo);
}

void CreditsScreen::Update()
{
    // Computed wide: the target may be far below the count.
    const int64_t ahead = int64_t(mJumpTo) - mUpdateCount;
    // A jump target of 900 at count 100 runs 800 steps in this one update. A target at or behind
    // the count, or only one step ahead, runs a single step.
    const int64_t steps = ahead < 2 ? 1 : ahead;
    for (int64_t i = 0; i < steps; ++i)
        updateSingle();
}

void CreditsScreen::updateSingle()
{
    // Focus is taken on every step so that the developer keys reach this screen.
    mApp->mWidgetManager->SetFocus(this);
    MarkDirty();
    if (mUpdateCount == kMusicUpdate)
        mApp->mGameMusic.PlayMusic(kCreditsMusic, true, 0);

    // Up to update 100 nothing moves but the curtain sound. After that only the first untriggered
    // curve advances each step, so the curtain, the light and the room run one after another.
    if (mUpdateCount == kCurtainSoundUpdate) {
        mApp->PlaySample(SOUND_TROPHY_CURTAINS);
    } else if (mUpdateCount > kIntroEnd) {
        if (!mCurtainCurve.HasBeenTriggered()) {
            mCurtainCurve.IncInVal();
        } else if (!mLightCurve.HasBeenTriggered()) {
            // The spotlight and fanfare sounds play only if their curve is still running when the
            // count reaches them.
            if (mUpdateCount == kSpotlightSoundUpdate)
                mApp->PlaySample(SOUND_CREDITS_SPOTLIGHT_ON);
            mLightCurve.IncInVal();
        } else if (!mRoomCurve.HasBeenTriggered()) {
            if (mUpdateCount == kFanfareUpdate)
                mApp->PlaySample(SOUND_FANFARE);
            mRoomCurve.IncInVal();
            mScroller.Update();
        } else {
            mWindCurve.IncInVal();
            mScroller.Update();
            // A finished display is filled again from the script, so the programme repeats until
            // the player leaves.
            if (mScroller.IsDone())
                populateScroller();
            updateParticles(true);
        }
    }

    // The button slides in only after a left click has made it visible.
    if (mContinueButton->mVisible)
        MoveButton();
    ++mUpdateCount;
}

void CreditsScreen::MoveButton()
{
    int x = mContinueButton->mX;
    int y = mContinueButton->mY;
    // Each step moves the button up by 15 and right by 30, clamped to the target. From x = -300 to
    // 300 it takes 20 steps.
    if (y != mButtonTargetY) {
        y -= kButtonStepY;
        if (y < mButtonTargetY)
            y = mButtonTargetY;
    }
    if (x != mButtonTargetX) {
        x += kButtonStepX;
        if (x > mButtonTargetX)
            x = mButtonTargetX;
    }
    mContinueButton->Move(x, y);
    MarkDirty();
}

CreditsScreen::TickerParticle CreditsScreen::NewParticle() const
{
    TickerParticle particle;
    particle.mAge = 0;
    // Starts anywhere from -100 to 799, so tape can enter from just past either edge.
    particle.mX = double(random() % 900 - 100);
    particle.mImage = random() % 2 == 0 ? IMAGE_CREDITS_TICKER1 : IMAGE_CREDITS_TICKER2;
    // Lives 500 to 799 updates.
    particle.mLife = int(random() % 300) + 500;
    const double size = RandomFraction();
    // Scale runs from 0.4 to 0.7, and the smaller half of the pieces falls behind the trophy and
    // curtains.
    particle.mScale = size * 0.3 + 0.4;
    particle.mBehind = size < 0.5;
    particle.mRotation = RandomFraction() * kPi * 2;
    // Each channel level is 200 to 254, used in one of six primary or secondary hues.
    const int c = int(random() % 55) + 200;
    const Color colors[] = {Color(c, 0, 0), Color(0, c, 0), Color(0, 0, c),
                            Color(0, c, c), Color(c, c, 0), Color(c, 0, c)};
    particle.mColor = colors[random() % 6];
    return particle;
}

void CreditsScreen::updateParticles(bool spawn)
{
    if (spawn) {
        // Fractional rate builds up: at 0.08 a step the running total first passes 1 on the 13th
        // step, and that step spawns one particle.
        const int first = int(mParticleAccum);
        mParticleAccum += mParticleRate;
        for (int i = first; i < int(mParticleAccum); ++i)
            mParticles.push_back(NewParticle());
    }
    for (size_t i = 0; i < mParticles.size();) {
        TickerParticle& particle = mParticles[i];
        // When a piece reaches its life it is erased, and i stays where it is because the next
        // piece has moved into slot i.
        if (particle.mAge == particle.mLife) {
            mParticles.erase(mParticles.begin() + std::ptrdiff_t(i));
            continue;
        }
        const float along = float(particle.mAge) / float(particle.mLife);
        // The wind is sampled ahead of its current input by three times the fraction of life used,
        // so pieces of different ages drift by different amounts.
        particle.mX += mWindCurve.GetOutVal(double(along) * 3 + mWindCurve.GetInVal());
        ++particle.mAge;
        ++i;
    }
}

void CreditsScreen::Draw(Graphics* g)
{
    g->ClearClipRect();
    DrawRoom(g);
    mScroller.Draw(g);
    // The painted dots show only once the room is lit, the same condition under which clicks can
    // paint them.
    if (mRoomCurve.HasBeenTriggered())
        DrawDots(g);
    const double light = mLightCurve.GetOutVal();
    if (mCurtainCurve.HasBeenTriggered()) {
        g->SetColorizeImages(true);
        // The spotlight's alpha follows the light curve, from 0 to 255.
        g->SetColor(Color(0xFFFFFF, int(light * 255)));
        g->DrawImage(IMAGE_CREDITS_LIGHT, 5, 0);
        g->SetColor(Color::White);
        g->SetColorizeImages(false);
    }
    drawParticles(g, true);
    DrawTrophy(g);
    if (!mCurtainCurve.HasBeenTriggered())
        g->DrawImage(IMAGE_TROPHY_CURTAIN, 0, int(mCurtainCurve.GetOutVal() * -635 + 10));
    g->DrawImage(IMAGE_TROPHY_CURTAIN_L, 0, 0);
    g->DrawImage(IMAGE_TROPHY_CURTAIN_R, kScreenWidth - IMAGE_TROPHY_CURTAIN_R->mWidth, 0);
    drawParticles(g, false);
    DrawScreenFrame(g);
    if (mContinueButton->mVisible)
        g->DrawImage(IMAGE_TROPHY_EXIT_BUTTON, mContinueButton->mX - 30, mContinueButton->mY - 16);
    g->SetColor(Color::White);
    if (mScroller.mShowDebugInfo)
        mScroller.DrawDebug(g);
}

void CreditsScreen::DrawRoom(Graphics* g)
{
    const double room = mRoomCurve.GetOutVal();
    // A fully lit room is drawn uncoloured. An output of 0 greys it to 50, and 0.5 greys it to
    // 152.
    if (room != 1.0) {
        g->SetColorizeImages(true);
        g->SetColor(Grey(int(room * 205 + 50)));
    }
    g->DrawImage(IMAGE_CREDITS_ROOM, 0, 0);
    g->SetColorizeImages(false);
    g->SetColor(Color::White);
}

void CreditsScreen::DrawDots(Graphics* g)
{
    const int n = mScroller.mDotSize;
    const TRect<int>& display = mScroller.mRect;
    for (size_t i = 0; i < mPixelGrid.size(); ++i) {
        for (size_t j = 0; j < mPixelGrid[i].size(); ++j) {
            switch (mPixelGrid[i][j]) {
            case PIXEL_OFF:
                continue;
            case PIXEL_DARK:
                g->SetColor(Color(int(kDarkDot)));
                break;
            case PIXEL_LIT:
                g->SetColor(Color(int(kLitDot)));
                break;
            case PIXEL_FLICKER:
                // Flickering dots get a fresh alpha from 0 to 254 every frame.
                g->SetColor(Color(int(kDarkDot), int(random() % 255)));
                break;
            }
            // Dots sit on a stride of twice their size: with n = 2, dot (3, 1) fills a 2-by-2
            // square at offset (12, 4).
            g->FillRect(display.mX + int(i) * 2 * n, display.mY + int(j) * 2 * n, n, n);
        }
    }
    g->SetColor(Color::White);
}

void CreditsScreen::DrawTrophy(Graphics* g)
{
    g->SetColorizeImages(true);
    // The pedestal and trophy brighten from grey 90 to 255 as the light comes on.
    g->SetColor(Grey(int(mLightCurve.GetOutVal() * 165 + 90)));
    g->DrawImage(IMAGE_CREDITS_PEDISTAL, 84, 528);
    const TrophyPlace place = PlaceOfTrophy(mTrophy);
    g->DrawImage(*place.mImage, place.mX, place.mY);
    g->SetColorizeImages(false);
    g->SetColor(Color::White);
}

void CreditsScreen::drawParticles(Graphics* g, bool behind)
{
    g->SetColorizeImages(true);
    for (const TickerParticle& particle : mParticles) {
        if (particle.mBehind != behind || !particle.mImage)
            continue;
        QuibTransform2D transform;
        transform.RotateRad(float(particle.mRotation));
        transform.Scale(float(particle.mScale), float(particle.mScale));
        g->SetColor(particle.mColor);
        // Each piece falls from y = -50 at birth to y = 620 at the end of its life.
        const int y = int(double(particle.mAge) / particle.mLife * 670) - 50;
        Image* image = particle.mImage;
        const int celWidth = image->GetCelWidth();
        // The source rectangle is the animation's cel for the particle's age, taken from the
        // horizontal strip of cels.
        const TRect<int> cel(image->GetAnimCel(particle.mAge) * celWidth, 0, celWidth, image->mHeight);
        g->DrawImageMatrix(image, transform, cel, float(particle.mX), float(y));
    }
    g->SetColor(Color::White);
    g->SetColorizeImages(false);
}

void CreditsScreen::MouseDown(int x, int y, int clickCount)
{
    // A single left click only reveals Continue, and only from update 76 on; it never paints.
    if (clickCount == 1) {
        if (mUpdateCount >= kFirstContinueUpdate)
            mContinueButton->SetVisible(true);
        return;
    }
    // A click count of -1 is a right click and 3 a middle click, and they paint only once the room
    // is lit.
    if ((clickCount == -1 || clickCount == 3) && mRoomCurve.HasBeenTriggered())
        PaintDot(x, y, clickCount == -1);
}

void CreditsScreen::PaintDot(int x, int y, bool right)
{
    const TRect<int>& display = mScroller.mRect;
    if (x < display.mX || x >= display.mX + display.mWidth || y < display.mY || y >= display.mY + display.mHeight)
        return;
    const int n = mScroller.mDotSize;
    const int dx = x - display.mX;
    const int dy = y - display.mY;
    // With n = 2, dx = 5 gives 5 % 4 = 1, which lands in dot column 1; dx = 6 gives 2, which is in
    // the gap and is ignored.
    if (dx % (2 * n) >= n || dy % (2 * n) >= n)
        return; // the gap between dots
    const size_t column = size_t(dx / n / 2);
    const size_t row = size_t(dy / n / 2);
    // Guards against clicks that fall inside the display but outside the grid.
    if (column >= mPixelGrid.size() || row >= mPixelGrid[column].size())
        return;
    mPixelGrid[column][row] = NextDotState(mPixelGrid[column][row], right);
}

void CreditsScreen::KeyChar(char c)
{
    switch (c) {
    case 'r':
    case 'n':
        mApp->mStageMgr->Load(nullptr);
        // 'r' restarts the whole scene; 'n' keeps the finished intro.
        Reset(c == 'r');
        break;
    case 'd':
        mScroller.mShowDebugRects = !mScroller.mShowDebugRects;
        break;
    case 'i':
        mScroller.mShowDebugInfo = !mScroller.mShowDebugInfo;
        break;
    default:
        break;
    }
}

void CreditsScreen::ButtonDepress(int32_t id)
{
    // Only the Continue button ends the screen; any other id is ignored.
    if (id == kContinueId)
        mApp->EndCreditsScreen();
}

} // namespace Quib
