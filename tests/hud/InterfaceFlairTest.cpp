// The decoration: the stage it is chosen by, the pieces painted into the
// five panel images in the cel of the stage's character, the launcher's
// portrait, the meter's corner cut-outs and the fading of the old look.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/kit/BrambleCommon.h"

namespace HudTest {
namespace {

using TestSupport::PixelAt;

// An opaque blit may round a channel by one.
testing::AssertionResult Shows(Quib::MemoryImage& image, int x, int y, uint32_t color)
{
    // Reads one pixel and accepts it through TestSupport::IsNear rather than equality; on failure
    // it reports the pixel found and the colour wanted in hex, with the coordinates in decimal.
    const uint32_t pixel = PixelAt(image, x, y);
    if (TestSupport::IsNear(pixel, color))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hex << "0x" << pixel << " at (" << std::dec << x << ", " << y
                                       << ") instead of 0x" << std::hex << color;
}

// Colour bases for the four many-celled pictures. Each picture has at most twelve cels, so
// CelColor(base, n) never reaches the next base and a pixel's colour tells which picture and cel
// it came from.
constexpr int kTlcBase = 100;
constexpr int kBottomBase = 200;
constexpr int kSeamsBase = 300;
constexpr int kShooterBase = 400;

class InterfaceFlairTest : public InterfaceTest {
protected:
    InterfaceFlairTest()
    {
        // Pieces placed as the content places them, apart from one another.
        BindCels(Quib::IMAGE_IP_TLC, kTlcBase, 130, 150, 4, 3);
        // The bottom picture is one column of twelve 608 by 9 cels, so cel n fills rows 9n to 9n+8
        // of the picture.
        BindCels(Quib::IMAGE_IP_B, kBottomBase, 608, 9, 1, 12);
        // A solid picture returns its one colour; the fields keep it to recognise the orb, the
        // meter housing and the tube in the panels.
        mOrb = mImages.BindSolid(Quib::IMAGE_IP_SHOOTERORB, 176, 128);
        mFeverHousing = mImages.BindSolid(Quib::IMAGE_IP_FEVERMETER, 86, 437);
        mTube = mImages.BindSolid(Quib::IMAGE_IP_BALLOTRON, 88, 437);
        BindCels(Quib::IMAGE_IP_SEAMS, kSeamsBase, 82, 63, 4, 3);
        BindCels(Quib::IMAGE_IP_SHOOTER, kShooterBase, 62, 60, 1, 3);
        // The mask's 14 by 16 size is the size the meter's top-left cut-out takes.
        mImages.BindSolid(Quib::IMAGE_INT_BALLOMASKTL, 14, 16);
        for (int i = 0; i < 12; ++i)
            mCharacters.mCharacters.emplace_back();
        mBoard.mCharacterMgr = &mCharacters;
    }

    // Shows the decoration of a character's stage.
    void ShowCharacter(int character, bool noFade)
    {
        // Only the current character is set here; SyncCharacterFlair works out the stage and cel
        // itself.
        mCharacters.mCurCharacter = character;
        mPanels.SyncCharacterFlair(noFade);
    }

    Quib::CharacterMgr mCharacters;
    uint32_t mOrb = 0;
    uint32_t mFeverHousing = 0;
    uint32_t mTube = 0;
};

TEST_F(InterfaceFlairTest, PiecesLandInAllFivePanelsInTheCelOfTheStagesCharacter)
{
    // Character 5 falls on stage 2, and the TLC and bottom cels used are those of that stage's own
    // character.
    ShowCharacter(5, true);
    const int stage = Quib::GetStageForCharacter(5);
    ASSERT_EQ(stage, 2);
    EXPECT_EQ(mPanels.mFlairStage, stage);
    const uint32_t tlc = CelColor(kTlcBase, Quib::GetCharacterForStage(stage));
    const uint32_t bottom = CelColor(kBottomBase, Quib::GetCharacterForStage(stage));

    EXPECT_TRUE(Shows(*mPanels.mLeftImage, 10, 10, tlc));
    // Down the left panel the TLC piece is at the top, the tube is at y 300, and y 550 stays
    // clear.
    EXPECT_TRUE(Shows(*mPanels.mLeftImage, 10, 300, mTube));
    EXPECT_EQ(PixelAt(*mPanels.mLeftImage, 10, 550), 0u);
    // The screen notes place the panels: top at x 88, centre at (345, 74), right at x 712 and
    // bottom at y 586.
    EXPECT_TRUE(Shows(*mPanels.mTopImage, 10, 10, tlc));     // screen (98, 10)
    EXPECT_TRUE(Shows(*mPanels.mTopImage, 300, 10, mOrb));   // screen (388, 10)
    EXPECT_TRUE(Shows(*mPanels.mCenterImage, 50, 10, mOrb)); // screen (395, 84)
    EXPECT_TRUE(Shows(*mPanels.mRightImage, 10, 100, mFeverHousing));
    EXPECT_EQ(PixelAt(*mPanels.mRightImage, 1, 100), 0u);     // screen (713, 100)
    // The bottom piece covers row 7 of the bottom panel but not row 4.
    EXPECT_TRUE(Shows(*mPanels.mBottomImage, 50, 7, bottom)); // screen (138, 593)
    EXPECT_EQ(PixelAt(*mPanels.mBottomImage, 50, 4), 0u);

    // The meter's top-left corner is cut from the left panel where the mask shows.
    Quib::MemoryImage& corner = *mPanels.mMeterCutouts[2];
    // Both opposite corners of the cut-out show tube, so the solid mask lets the left panel
    // through everywhere.
    ASSERT_EQ(corner.mWidth, 14);
    ASSERT_EQ(corner.mHeight, 16);
    EXPECT_TRUE(Shows(corner, 0, 0, mTube));
    EXPECT_TRUE(Shows(corner, 13, 15, mTube));
}

TEST_F(InterfaceFlairTest, TheLaunchersPortraitIsBuiltOnTheHousingOfTheStage)
{
    ShowCharacter(5, true);
    Quib::MemoryImage* shooter = mCharacters.mShooterImage.get();
    ASSERT_NE(shooter, nullptr);
    // The portrait is 82 wide and 192 high, three rows of 64. Each row has a clear first line, the
    // stage's seam cel from y 1, and that row's launcher cel at x 12, y 3.
    EXPECT_EQ(shooter->mWidth, 82);
    EXPECT_EQ(shooter->mHeight, 192);
    EXPECT_EQ(shooter->mCelRows, 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(PixelAt(*shooter, 2, row * 64), 0u);
        EXPECT_TRUE(Shows(*shooter, 2, row * 64 + 1, CelColor(kSeamsBase, 2)));
        EXPECT_TRUE(Shows(*shooter, 12, row * 64 + 3, CelColor(kShooterBase, row)));
    }

    ShowCharacter(3, true);
    // A new stage repaints the same portrait object rather than making another; its seams now
    // carry the cel of character 3's stage.
    EXPECT_EQ(mCharacters.mShooterImage.get(), shooter);
    EXPECT_TRUE(Shows(*shooter, 2, 1, CelColor(kSeamsBase, Quib::GetStageForCharacter(3))));
}

TEST_F(InterfaceFlairTest, TheStageShownAlreadyChangesNothing)
{
    // Acceleration is on, so a fade would be possible. The marked pixels show that when the stage
    // is the one already shown, neither the panels nor the portrait are repainted, with or without
    // fade.
    mHost.mAccelerated = true;
    ShowCharacter(5, true);
    mPanels.mLeftImage->GetBits()[0] = 0x12345678;
    mCharacters.mShooterImage->GetBits()[0] = 0x12345678;
    for (bool noFade : {true, false}) {
        ShowCharacter(5, noFade);
        EXPECT_EQ(PixelAt(*mPanels.mLeftImage, 0, 0), 0x12345678u);
        EXPECT_EQ(PixelAt(*mCharacters.mShooterImage, 0, 0), 0x12345678u);
        EXPECT_TRUE(mPanels.mFadeLayers.empty());
    }
}

TEST_F(InterfaceFlairTest, TheOldLookFadesOutOnlyOnAnAcceleratedDisplay)
{
    // The TLC colour of stage 2, taken before the switch away from it.
    const uint32_t before = CelColor(kTlcBase, Quib::GetCharacterForStage(2));
    ShowCharacter(5, true);
    ShowCharacter(3, false);
    EXPECT_TRUE(mPanels.mFadeLayers.empty()) << "headless there are no fade layers";

    // With acceleration, the first switch uses noFade and makes no layer. The second switch keeps
    // the old look in one layer while the panels already show the new one.
    mHost.mAccelerated = true;
    ShowCharacter(5, true);
    EXPECT_TRUE(mPanels.mFadeLayers.empty());
    ShowCharacter(3, false);
    ASSERT_EQ(mPanels.mFadeLayers.size(), 1u);
    const Quib::InterfaceMgr::InterfaceLayer& layer = *mPanels.mFadeLayers[0];
    EXPECT_TRUE(Shows(*layer.mLeftImage, 10, 10, before));
    EXPECT_TRUE(Shows(*layer.mTopImage, 300, 10, mOrb));
    EXPECT_FALSE(Shows(*mPanels.mLeftImage, 10, 10, before));

    // The layer lasts 25 updates: it is still there after 24 and gone after the 25th.
    Tick(24);
    EXPECT_EQ(mPanels.mFadeLayers.size(), 1u);
    Tick();
    EXPECT_TRUE(mPanels.mFadeLayers.empty());
}

TEST_F(InterfaceFlairTest, WithoutCharactersTheLevelsCatalogueStageIsShown)
{
    // With no character manager, the stage comes from the level catalogue, looked up under the
    // level file's name without folder or extension, here "reef".
    mBoard.mCharacterMgr = nullptr;
    Quib::StageMgr stages(nullptr, nullptr);
    mBoard.mStageMgr = &stages;
    mBoard.mLevelPath = "levels/reef.dat";
    struct Case {
        int32_t mCatalogueStage; // -2: the level is not in the catalogue
        int32_t mShown;
    };
    // The catalogue value is not always shown as it is: 3 stays 3 and 12 shows as 10, while 11, -1
    // and a missing level all show 0.
    for (const Case& c : {Case{3, 3}, Case{11, 0}, Case{12, 10}, Case{-1, 0}, Case{-2, 0}}) {
        SCOPED_TRACE(c.mCatalogueStage);
        stages.mLevelMap.clear();
        if (c.mCatalogueStage != -2) {
            Quib::SmartPtr<Quib::LevelInfo> level(new Quib::LevelInfo());
            level->mStageNum = c.mCatalogueStage;
            stages.mLevelMap["reef"] = level;
        }
        // Reset before each case so the catalogue stage differs from the one shown; a stage that
        // is already shown is skipped, as the third test checks.
        mPanels.mFlairStage = -1;
        mPanels.SyncCharacterFlair(true);
        EXPECT_EQ(mPanels.mFlairStage, c.mShown);
    }
}

} // namespace
} // namespace HudTest
