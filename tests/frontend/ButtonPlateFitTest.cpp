// Generated pictures that screens lay over or under one another: the plates
// under the Continue buttons keep the same margin on every side of the
// button, and a new character's portrait covers the story portrait it is
// drawn over, frame and all.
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
