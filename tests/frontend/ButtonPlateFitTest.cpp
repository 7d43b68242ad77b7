// Generated pictures that screens lay over or under one another: the plates
// under the Continue buttons keep the same margin on every side of the
// button, the character dialog's Play Now! plates stay inside the dialog,
// and a new character's portrait covers the story portrait it is drawn
// over, frame and all.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "framework/graphics/Image.h"
#include "game/res/Res.h"

namespace {

TEST(GeneratedPicturesFit, ContinuePlatesFrameTheButtonAndNewPortraitsCoverTheOldOnes)
{
    Driver::GameDriver game;
    Quib::Image* button = Quib::IMAGE_DLG_PLAYBUTTON1;
    ASSERT_NE(button, nullptr);
    const int buttonWidth = button->mWidth;
    const int buttonHeight = button->mHeight / 2; // two stacked cells
    struct Plate {
        const char* mName;
        Quib::Image* mImage;
        int mLeft; // drawn this far left of the button
        int mAbove; // and this far above it
    };
    const Plate plates[] = {
        {"intro and story", Quib::IMAGE_DLG_PLAYWIDGET1, 32, 20},
        {"trophy room", Quib::IMAGE_TROPHY_EXIT_BUTTON, 32, 16},
    };
    for (const Plate& plate : plates) {
        SCOPED_TRACE(plate.mName);
        ASSERT_NE(plate.mImage, nullptr);
        EXPECT_EQ(plate.mImage->mWidth, buttonWidth + 2 * plate.mLeft);
        EXPECT_EQ(plate.mImage->mHeight, buttonHeight + 2 * plate.mAbove);
    }
    // The character dialog draws its plates at fixed places: 185 into the
    // one-player dialog's 400 pixels, 172 into the duel's 520, each with its
    // bottom 6 above the dialog's; the duel's 112-wide button starts 90
    // above that bottom and is centred on its plate.
    const int frameInset = 12; // the dialog's own frame
    EXPECT_LE(185 + Quib::IMAGE_DLG_PLAYWIDGET1->mWidth, 400 - frameInset);
    Quib::Image* duelPlate = Quib::IMAGE_DLG_PLAYWIDGET2;
    Quib::Image* duelButton = Quib::IMAGE_DLG_PLAYBUTTON2;
    ASSERT_NE(duelPlate, nullptr);
    ASSERT_NE(duelButton, nullptr);
    EXPECT_LE(172 + duelPlate->mWidth, 520 - frameInset);
    EXPECT_LE(duelButton->mWidth, duelPlate->mWidth);
    EXPECT_EQ(6 + duelPlate->mHeight / 2, 90 - duelButton->mHeight / 4) << "the button sits mid-plate";
    for (int c = 0; c < 11; ++c) {
        SCOPED_TRACE(c);
        Quib::Image* fresh = Quib::GetImageById(Quib::IMAGE_CHR_CHARACTER_NEW1_ID + c);
        Quib::Image* story = Quib::GetImageById(Quib::IMAGE_CHR_CHARACTER_ADV1_ID + c);
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(fresh->mWidth, story->mWidth);
        EXPECT_EQ(fresh->mHeight, story->mHeight);
    }
}

} // namespace
