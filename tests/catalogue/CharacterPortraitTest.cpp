// The portrait on a board in a fixed state: where it looks, the power state
// it shows, and what it draws where.
#include <cmath>
#include <numbers>

#include "PortraitBoardSupport.h"
#include "game/effects/InterfaceMgr.h"
#include "game/kit/BrambleCommon.h"

namespace PortraitTest {
namespace {

using Quib::QuibVector2;

class PortraitLook : public PortraitFixture {};

// Each case sets the logic state, replay, computer player and game mode, then checks where
// CalcLookPos puts the look point. A ball at (100, 200) becomes (175, 240). The tracked last ball
// at (500, 300) becomes (575, 340). The mouse is taken as it lies on the screen.
TEST_F(PortraitLook, TheLookPointFollowsTheBallTheRulesTheComputerOrTheMouse)
{
    // The mouse at (600, 450) on the screen; the ball and the last ball
    // position in play-field coordinates, which lie 75, 40 off the screen's.
    mGame.MoveMouse(600, 450);
    const QuibVector2 mouse(600, 450);
    const QuibVector2 unchanged(1, 1);
    struct Case {
        const char* what;
        Quib::LogicState state;
        bool ball;
        bool replaying;
        bool computer;
        Quib::GameMode mode;
        bool force;
        QuibVector2 look;
        // The value mCrossEyeFix must hold afterwards: 0 or 1, or -1 when the call must leave it
        // alone.
        int crossEyeFix; // -1: left as it was
    };
    using enum Quib::LogicState;
    const Case cases[] = {
        {"ball in flight", LOGIC_SHOT, true, false, false, Quib::GAMEMODE_QUICKPLAY, false, {175, 240}, 0},
        {"shot without a ball: last ball", LOGIC_SHOT, false, false, false, Quib::GAMEMODE_QUICKPLAY, false,
         {575, 340}, 0},
        {"after the shot: last ball", LOGIC_POST_SHOT, true, false, false, Quib::GAMEMODE_QUICKPLAY, false,
         {575, 340}, 0},
        {"total miss: last ball", LOGIC_TOTAL_MISS, false, true, true, Quib::GAMEMODE_DEMO, false, {575, 340}, 0},
        {"aiming: the mouse", LOGIC_PRE_SHOT, false, false, false, Quib::GAMEMODE_QUICKPLAY, false, mouse, 0},
        {"replay", LOGIC_PRE_SHOT, false, true, false, Quib::GAMEMODE_QUICKPLAY, false, unchanged, -1},
        {"replay, forced", LOGIC_PRE_SHOT, false, true, false, Quib::GAMEMODE_QUICKPLAY, true, mouse, 0},
        {"computer without aim point", LOGIC_PRE_SHOT, false, false, true, Quib::GAMEMODE_QUICKPLAY, false,
         unchanged, -1},
        {"computer without aim point, forced", LOGIC_PRE_SHOT, false, false, true, Quib::GAMEMODE_QUICKPLAY, true,
         mouse, 0},
        {"demo with the mouse", LOGIC_PRE_SHOT, false, false, false, Quib::GAMEMODE_DEMO, false, mouse, 1},
        {"zen-shot search", LOGIC_ZEN_SEARCH, true, false, false, Quib::GAMEMODE_QUICKPLAY, true, unchanged, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mLogic.mState = c.state;
        mLogic.mBallTrackX = 500;
        mLogic.mBallTrackY = 300;
        mLogic.mReplaying = c.replaying;
        mLogic.mIsComputer[0] = c.computer;
        mBoard.mGameMode = c.mode;
        // Only cases with a ball in play get one, so the others fall back to the tracked position
        // or the mouse.
        if (c.ball)
            Driver::AddBall(mBoard, 100, 200, 0, 0);
        // Each case runs once with mCrossEyeFix false and once with it true. This tells a value
        // that is set apart from one that is left as it was.
        for (const bool before : {false, true}) {
            mMgr.mLookPos = unchanged;
            mMgr.mCrossEyeFix = before;
            mMgr.CalcLookPos(&mBoard, c.force);
            EXPECT_FLOAT_EQ(mMgr.mLookPos.x, c.look.x);
            EXPECT_FLOAT_EQ(mMgr.mLookPos.y, c.look.y);
            EXPECT_EQ(mMgr.mCrossEyeFix, c.crossEyeFix < 0 ? before : c.crossEyeFix == 1);
        }
        // Balls are removed so the next case starts without one.
        mBoard.KillAllBalls();
    }
}

// As the cases trace it, mCrossEyeFix is set in two places. One is the frame's top row or above it
// (y 8 or less) from x 190 to 490 inclusive. The other is the eye box itself, inclusive on all
// four edges. Just outside, at 189, 491, 17.5 and 109, it is cleared.
TEST_F(PortraitLook, TheEyesCentreAboveTheFrameAndCloseToTheEyes)
{
    // The frame's corner is at (340, 8); the eye box spans 340..460 across
    // and 18..108 down.
    struct Case {
        float x, y;
        bool fix;
    };
    const Case cases[] = {
        {190, 8, true},    {490, 8, true},    {189, 8, false},  {491, 8, false},  {300, 9, false},
        {300, -50, true},  {340, 18, true},   {339, 18, false}, {460, 108, true}, {461, 108, false},
        {400, 109, false}, {400, 17.5f, false}, {400, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        mMgr.mLookPos = QuibVector2(c.x, c.y);
        // Starting from the opposite value makes each case show that the check writes the flag.
        mMgr.mCrossEyeFix = !c.fix;
        mMgr.CheckCrossEyeFix();
        EXPECT_EQ(mMgr.mCrossEyeFix, c.fix);
    }
}

class PortraitPower : public PortraitFixture {};

// The cases show the rules. A guide shows one charge less once the shot is under way, and it turns
// inactive at 0. Chain lightning drops by one after the shot, while flippers and spooky ball keep
// their count. Powers without a counter show -1, with multiball and flower power active on a green
// hit. Zen ball is active only with corner text. Lucky spin shows the smallest held prize among
// guide, pyramid and flippers, with the guide counted one less in the shot: for example 3 and 2
// show 2, and 1 in the shot shows 0.
TEST_F(PortraitPower, EachPowerShowsItsCounterAndWhetherItIsInEffect)
{
    using enum Quib::PowerupType;
    struct Case {
        const char* what;
        Quib::PowerupType power;
        bool aiming;
        int guide, pyramid, flippers, own;
        bool green;
        bool corner;
        int counter;
        bool active;
    };
    const Case cases[] = {
        {"guide, aiming", POWERUP_GUIDE, true, 3, 0, 0, 3, false, false, 3, true},
        {"guide, in the shot", POWERUP_GUIDE, false, 3, 0, 0, 3, false, false, 2, true},
        {"guide, the last one in the shot", POWERUP_GUIDE, false, 1, 0, 0, 1, false, false, 0, false},
        {"chain lightning, after the shot", POWERUP_CHAINLIGHTNING, false, 0, 0, 0, 2, false, false, 1, true},
        {"flippers, in the shot", POWERUP_FLIPPERS, false, 0, 0, 2, 2, false, false, 2, true},
        {"pyramid, none left", POWERUP_PYRAMID, true, 0, 0, 0, 0, false, false, 0, false},
        {"spooky ball", POWERUP_SPOOKYBALL, false, 0, 0, 0, 1, false, false, 1, true},
        {"multiball, green hit", POWERUP_MULTIBALL, true, 0, 0, 0, 5, true, false, -1, true},
        {"space blast, no green hit", POWERUP_SPACEBLAST, true, 0, 0, 0, 5, false, true, -1, false},
        {"flower power, green hit", POWERUP_FLOWERPOWER, false, 0, 0, 0, 0, true, false, -1, true},
        {"zen ball with its corner text", POWERUP_ZENBALL, false, 0, 0, 0, 2, false, true, 1, true},
        {"fireball without corner text", POWERUP_FIREBALL, true, 0, 0, 0, 1, false, false, 1, false},
        {"lucky spin: the smallest prize", POWERUP_LUCKYSPIN, true, 3, 2, 0, 0, false, false, 2, true},
        {"lucky spin: the guide spent in the shot", POWERUP_LUCKYSPIN, false, 3, 4, 5, 0, false, false, 2, true},
        {"lucky spin: the last guide", POWERUP_LUCKYSPIN, false, 1, 4, 0, 0, false, false, 0, false},
        {"lucky spin: flippers only", POWERUP_LUCKYSPIN, true, 0, 0, 7, 0, false, false, 7, true},
        {"lucky spin: no prize", POWERUP_LUCKYSPIN, true, 0, 0, 0, 0, true, true, -1, false},
        {"none", POWERUP_NONE, true, 3, 3, 3, 3, true, true, -1, false},
        {"shot extender", POWERUP_SHOTEXTENDER, true, 0, 0, 0, 3, true, true, -1, false},
        {"nudge", POWERUP_NUDGE, true, 0, 0, 0, 3, true, true, -1, false},
        {"time bomb", POWERUP_TIMEBOMB, true, 0, 0, 0, 3, true, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int player : {0, 1}) {
            mLogic.mCurPlayer = player;
            mLogic.mPowerup[player] = c.power;
            // The other player holds a guide, so its count staying at -2 shows that only the
            // current player's counter is computed.
            mLogic.mPowerup[1 - player] = POWERUP_GUIDE;
            // Every power starts with 9 charges, so reading the wrong power's charges would show
            // up as a 9.
            for (auto& charges : mLogic.mPowerupCharges)
                charges[0] = charges[1] = 9;
            mLogic.mPowerupCharges[POWERUP_GUIDE][player] = c.guide;
            mLogic.mPowerupCharges[POWERUP_PYRAMID][player] = c.pyramid;
            mLogic.mPowerupCharges[POWERUP_FLIPPERS][player] = c.flippers;
            // The guide, pyramid and flippers rows are already set above; any other power gets its
            // own count here.
            if (c.power != POWERUP_GUIDE && c.power != POWERUP_PYRAMID && c.power != POWERUP_FLIPPERS)
                mLogic.mPowerupCharges[c.power][player] = c.own;
            mLogic.mState = c.aiming ? Quib::LOGIC_PRE_SHOT : Quib::LOGIC_SHOT;
            mLogic.mHitPowerupThisShot = c.green;
            mLogic.mCornerText = c.corner ? "Zen" : "";
            // Clearing before each case leaves both counters at -2 until CalcPowerupActive sets
            // the current player's.
            mMgr.Clear(false);
            mMgr.CalcPowerupActive(&mBoard);
            EXPECT_EQ(mMgr.mLastPowerCount[player], c.counter) << "player " << player;
            EXPECT_EQ(mMgr.mLastPowerCount[1 - player], -2) << "player " << player;
            EXPECT_EQ(mMgr.mPowerActive, c.active) << "player " << player;
            // The first counter shown does not blink.
            EXPECT_EQ(mMgr.mCounterBlink, 0);
        }
    }
}

// Sets up solid images and cel sheets whose cels each draw in their own colour, so what lands on
// the screen can be told apart by colour alone. Player 0 holds a guide with 2 charges.
class PortraitDraw : public PortraitFixture {
protected:
    PortraitDraw()
    {
        mYinYang = mImages.BindSolid(Quib::IMAGE_CHR_YINYANGEYE, 6, 6);
        BindCels(Quib::IMAGE_IP_SHOOTERBACK, kBackBase, 60, 50, 1, 10);
        BindCels(Quib::IMAGE_IP_ORBGLOW, kGlowBase, 20, 20, 1, 10);
        BindCels(Quib::IMAGE_IP_POWERUPBANNER, kBannerBase, 40, 12, 2, 11);
        mCounter = mImages.BindSolid(Quib::IMAGE_INT_COUNTER, 36, 20);
        mBoard.mInterfaceMgr->mFlairStage = 2;
        mMgr.mShooterImage = Cels(kShooterBase, 82, 64, 1, 3);
        // An angle of minus a half turn points the barrel straight down, which places the launcher
        // portrait under its pivot.
        mBoard.mGun->SetAngle(-std::numbers::pi_v<float> / 2, true);
        mLogic.mGunLoadLock = 5; // no loaded ball drawn
        mLogic.mPowerup[0] = Quib::POWERUP_GUIDE;
        SetGuides(2);
    }
    void SetGuides(int count) { mLogic.mPowerupCharges[Quib::POWERUP_GUIDE][0] = count; }
    // The eyes as the tick leaves them: on their centres.
    void CentreEyes()
    {
        mMgr.mEyePos1 = QuibVector2(kOriginX + kEye1X, kOriginY + kEyeY);
        mMgr.mEyePos2 = QuibVector2(kOriginX + kEye2X, kOriginY + kEyeY);
    }
    // True when no screen pixel comes within the tolerance of the colour, since BoundsOf then
    // gives an empty rectangle.
    bool None(uint32_t color, int tolerance = 3)
    {
        return TestSupport::BoundsOf(*mScreen, color, tolerance) == Quib::TRect<int>();
    }
    // The counter's digits are the only pure white drawn, so zero tolerance finds just them.
    bool CounterTextShown() { return !None(0xFFFFFFFFu, 0); }
    // Blits may round a channel by one.
    bool Near(int x, int y, uint32_t color) { return TestSupport::IsNear(Pixel(x, y), color); }
    // The colour over the ground at alpha out of 255.
    static uint32_t Mix(uint32_t over, uint32_t ground, int alpha)
    {
        // Takes a weighted average per channel in integers and keeps the result opaque. For
        // example, a channel of 255 over 0 at alpha 127 gives 255 × 127 / 255 = 127.
        uint32_t mixed = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = int(over >> shift & 0xFF);
            const int b = int(ground >> shift & 0xFF);
            mixed |= uint32_t((a * alpha + b * (255 - alpha)) / 255) << shift;
        }
        return mixed;
    }

    uint32_t mYinYang = 0;
    uint32_t mCounter = 0;
};

// The face's colour must stay inside its window. The pupils show through the holes, and past a
// hole's edge they are covered by skin.
TEST_F(PortraitDraw, TheFaceStaysInItsWindowWithThePupilsUnderTheCutOut)
{
    CentreEyes();
    // Eye 2 at its hole's right edge (the hole's last column is x 416).
    mMgr.mEyePos2.x = 416;
    Quib::MemoryImage& screen = DrawFrame();
    EXPECT_EQ(TestSupport::BoundsOf(screen, FrameColor(0)), Quib::TRect<int>(352, 24, 91, 88));
    EXPECT_TRUE(Near(390, 68, PupilColor()));
    EXPECT_TRUE(Near(389, 67, PupilColor()));
    EXPECT_TRUE(Near(387, 68, FrameColor(0))); // the eye hole beside the pupil
    EXPECT_TRUE(Near(416, 68, PupilColor()));
    EXPECT_TRUE(Near(417, 68, SkinColor())); // the rest of the pupil, under the skin
    EXPECT_TRUE(Near(380, 58, SkinColor()));

    // An eye with a negative x has no pupil.
    Frame().mEye1.x = -1;
    // Eye 1 loses its pupil while eye 2 keeps its own.
    DrawFrame();
    EXPECT_TRUE(Near(390, 68, FrameColor(0)));
    EXPECT_TRUE(Near(416, 68, PupilColor()));
}

// Drawing three times must leave the caller's clip, the eye positions, the target, the look point
// and the frame as they were. Any movement comes from Update, not from Draw.
TEST_F(PortraitDraw, DrawingClipsOnlyItsOwnCopyAndChangesNothingTheGameReads)
{
    CentreEyes();
    mMgr.mLookPos = QuibVector2(700, 300);
    auto screen = std::make_unique<Quib::MemoryImage>();
    screen->Create(800, 600);
    Quib::Graphics g(screen.get());
    g.ClipRect(10, 10, 700, 500);
    const Quib::TRect<int> clip = g.mClip;
    const QuibVector2 eyes[] = {mMgr.mEyePos1, mMgr.mEyePos2, mMgr.mEyeTarget1, mMgr.mLookPos};
    for (int frame = 0; frame < 3; ++frame)
        mMgr.Draw(&g, &mBoard);
    EXPECT_EQ(g.mClip, clip);
    const QuibVector2 after[] = {mMgr.mEyePos1, mMgr.mEyePos2, mMgr.mEyeTarget1, mMgr.mLookPos};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(after[i].x, eyes[i].x) << i;
        EXPECT_EQ(after[i].y, eyes[i].y) << i;
    }
    EXPECT_EQ(mMgr.mCharacters[0].mCurFrame, 0);
}

// At fade 0.5 the yin-yang eye is blended at 127 of 255 over the pupil in both eyes. At full fade
// no pupil colour is left anywhere.
TEST_F(PortraitDraw, YinYangEyesReplaceThePupilsOnceFadedIn)
{
    CentreEyes();
    mMgr.SetYinYangEye(true);
    mMgr.mYinYangFade = 0.5f;
    DrawFrame();
    // Half faded: the eye at half strength over the pupil.
    EXPECT_TRUE(TestSupport::IsNear(Pixel(390, 68), Mix(mYinYang, PupilColor(), 127), 3));
    EXPECT_TRUE(TestSupport::IsNear(Pixel(410, 68), Mix(mYinYang, PupilColor(), 127), 3));
    mMgr.mYinYangFade = 1;
    DrawFrame();
    EXPECT_TRUE(None(PupilColor()));
    EXPECT_TRUE(Near(390, 68, mYinYang));
    EXPECT_TRUE(Near(410, 68, mYinYang));
}

TEST_F(PortraitDraw, TheShooterBackOrbGlowAndLauncherRow)
{
    // The back and glow cels drawn are picked by this index, so the expected colours use it.
    const int stage = Quib::GetCharacterForStage(2);
    // Without its strip the face leaves the window clear to see behind it.
    Frame().mImage = nullptr;
    DrawFrame();
    // The back's cel less its bottom row, and the glow while the power is on.
    EXPECT_EQ(TestSupport::BoundsOf(*mScreen, CelColor(kBackBase, stage)), Quib::TRect<int>(333, 25, 60, 49));
    EXPECT_EQ(TestSupport::BoundsOf(*mScreen, CelColor(kGlowBase, stage)), Quib::TRect<int>(359, 31, 20, 20));
    SetGuides(0);
    DrawFrame();
    EXPECT_TRUE(None(CelColor(kGlowBase, stage)));

    // The launcher's portrait hangs 72 below the pivot (400, 70 on the
    // screen) with the barrel pointing down: centred on (400, 142). Its row
    // follows the shot.
    struct Case {
        const char* what;
        Quib::LogicState state;
        bool pressed;
        int shotTicks;
        bool replaying;
        int replayDelay;
        int row;
    };
    using enum Quib::LogicState;
    // Row 1 shows while fire is pressed. Row 2 shows at 3 shot ticks and is back to 0 at 4. In a
    // replay, row 2 shows once the start delay is down to 9, and row 0 while it is 10.
    const Case cases[] = {
        {"aiming", LOGIC_PRE_SHOT, false, 0, false, 0, 0},
        {"fire pressed", LOGIC_PRE_SHOT, true, 0, false, 0, 1},
        {"just fired", LOGIC_SHOT, false, 3, false, 0, 2},
        {"fired a while ago", LOGIC_SHOT, false, 4, false, 0, 0},
        {"replay about to start", LOGIC_SHOT, false, 0, true, 10, 0},
        {"replay started", LOGIC_SHOT, false, 0, true, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mLogic.mState = c.state;
        mLogic.mFireRequested = c.pressed;
        mLogic.mShotTicks = c.shotTicks;
        mLogic.mReplaying = c.replaying;
        mBoard.mReplayStartDelay = c.replayDelay;
        DrawFrame();
        // Only the expected row's colour may appear. Its centre must be within a pixel of (400,
        // 142) and its size within two of the cel's 82 by 64.
        for (int row = 0; row < 3; ++row) {
            const Quib::TRect<int> bounds = TestSupport::BoundsOf(*mScreen, CelColor(kShooterBase, row));
            if (row != c.row) {
                EXPECT_EQ(bounds, Quib::TRect<int>()) << row;
                continue;
            }
            // Its edges are blended where the turn samples them.
            EXPECT_NEAR(bounds.mX + bounds.mWidth / 2, 400, 1);
            EXPECT_NEAR(bounds.mY + bounds.mHeight / 2, 142, 1);
            EXPECT_NEAR(bounds.mWidth, 82, 2);
            EXPECT_NEAR(bounds.mHeight, 64, 2);
        }
    }
}

TEST_F(PortraitDraw, TheBannerCelFollowsTheCharacterAndThePower)
{
    // Twelve copies make ids up to 11 valid.
    mMgr.mCharacters.assign(12, mCharacter.mInfo);
    struct Case {
        int character;
        int guides;
        int blink;
        int cel;
    };
    // The cel is twice the character's row plus one when lit. Row 3 gives 7; character 11 gives
    // 21, twice 10 plus one, so the row stops at 10. A blink of 39 draws lit and 19 draws dark.
    const Case cases[] = {
        {0, 2, 0, 1},  // lit
        {0, 0, 0, 0},  // power spent
        {3, 2, 0, 7},  // row 3
        {11, 2, 0, 21}, // the last row for any later character
        {0, 2, 39, 1}, // blinking, lit phase
        {0, 2, 19, 0}, // blinking, dark phase
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << " " << c.guides << " " << c.blink);
        mMgr.mCurCharacter = c.character;
        SetGuides(c.guides);
        mMgr.mPowerupBlink = c.blink;
        DrawFrame();
        EXPECT_TRUE(Near(345, 3, CelColor(kBannerBase, c.cel)));
    }
    // The fireball and zen ball blink slowly all the time.
    mLogic.mPowerup[0] = Quib::POWERUP_FIREBALL;
    mLogic.mCornerText = "Fire";
    mMgr.mCurCharacter = 0;
    mMgr.mPowerupBlink = 0;
    mMgr.mTick = 29;
    DrawFrame();
    EXPECT_TRUE(Near(345, 3, CelColor(kBannerBase, 0)));
    // With a fireball the cel changes between tick 29 and tick 30, with no blink set.
    mMgr.mTick = 30;
    DrawFrame();
    EXPECT_TRUE(Near(345, 3, CelColor(kBannerBase, 1)));
}

TEST_F(PortraitDraw, TheCounterShowsUsesLeftAndBlinksWhenTheyChange)
{
    SetGuides(3);
    DrawFrame();
    // The counter's box is 36 by 20 at (382, 17), and its digits centre on x 400.
    EXPECT_EQ(TestSupport::BoundsOf(*mScreen, mCounter), Quib::TRect<int>(382, 17, 36, 20));
    const Quib::TRect<int> text = TestSupport::BoundsOf(*mScreen, 0xFFFFFFFFu, 0);
    EXPECT_EQ(text.mX + text.mWidth / 2, 400);
    EXPECT_EQ(text.mWidth, 6);

    // One used: the number blinks for 239 ticks, hidden while (ticks left / 30) is even.
    SetGuides(2);
    DrawFrame();
    // Dropping from 3 guides to 2 starts the 239-tick blink.
    EXPECT_EQ(mMgr.mCounterBlink, 239);
    EXPECT_TRUE(CounterTextShown());
    int hidden = 0;
    for (int tick = 0; tick < 239; ++tick) {
        mMgr.Update();
        DrawFrame();
        hidden += CounterTextShown() ? 0 : 1;
    }
    EXPECT_EQ(hidden, 119); // at 180..209, 120..149, 60..89 and 1..29 ticks left
    // Once the blink has run out, the number stays shown.
    EXPECT_TRUE(CounterTextShown());

    // No counter above 99, nor for a power without one.
    SetGuides(100);
    DrawFrame();
    EXPECT_TRUE(None(mCounter));
    // Multiball has no counter, so its box is not drawn either.
    mLogic.mPowerup[0] = Quib::POWERUP_MULTIBALL;
    DrawFrame();
    EXPECT_TRUE(None(mCounter));
}

TEST_F(PortraitDraw, NothingShowsBeforeTheCharacterOptionsInTheLevelIntro)
{
    mLogic.mState = Quib::LOGIC_LEVEL_INTRO;
    mBoard.mCharacterOptionsSet = false;
    struct Case {
        Quib::GameMode mode;
        int stage;
        int starts;
        bool shown;
    };
    // In the level intro before the character options are set, the demo shows the portrait, and
    // adventure stage 3 does so only from its second start. Quickplay and adventure stage 10 stay
    // hidden.
    const Case cases[] = {
        {Quib::GAMEMODE_QUICKPLAY, 0, 2, false}, {Quib::GAMEMODE_DEMO, 0, 0, true},
        {Quib::GAMEMODE_ADVENTURE, 3, 2, true},  {Quib::GAMEMODE_ADVENTURE, 3, 1, false},
        {Quib::GAMEMODE_ADVENTURE, 10, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.stage << " " << c.starts);
        mBoard.mGameMode = c.mode;
        mGame.mApp.mAdventureStage = c.stage;
        mBoard.mLevelStarts = c.starts;
        DrawFrame();
        // mDrawn must agree with what reached the screen: the frame colour and the banner.
        EXPECT_EQ(mMgr.mDrawn, c.shown);
        EXPECT_EQ(None(FrameColor(0)), !c.shown);
        // Without the portrait, no banner either.
        EXPECT_EQ(None(CelColor(kBannerBase, 1)), !c.shown);
    }
    mBoard.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    // Once the options are set, quickplay shows the portrait during the intro.
    mBoard.mCharacterOptionsSet = true;
    DrawFrame();
    EXPECT_TRUE(mMgr.mDrawn);
}

} // namespace
} // namespace PortraitTest
