/*
 * Builds the dialog that introduces a level and sizes it to fit its text. Draw both renders and
 * measures: it stores the wrapped text's height in mTextHeight. CalcHeight runs Draw once on a
 * Graphics with no destination and then grows the dialog to fit, so any layout change in Draw also
 * changes the height. Levels chosen by ShowsInstructions get a picture instead of the character
 * portrait. Ok gives focus back to the board and sets its delay.
 */
#include "game/screens/StageDialog.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/catalogue/LevelInfo.h"
#include "game/kit/BrambleCommon.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr const char* kHeader = "Wobbin Wisdom";
constexpr const char* kOk = "Ok";
// Levels 0, 1 and 2 of stage 0 show instructions; level 3 does not.
constexpr int kInstructionLevels = 3;

// The portrait and the text beside it.
constexpr int kPortraitX = 35;
constexpr int kPortraitY = 80;
constexpr int kFrameMargin = 8;
constexpr int kTextX = 110;
constexpr int kTextY = 75;

// The instruction picture, with the text centred over the same span.
constexpr int kInstructionTextX = 32;
constexpr int kInstructionTextExtra = 100;
constexpr int kPictureX = 82;
constexpr int kPictureY = 72;
const Color kPictureBack(0x000044);

} // namespace

StageDialog::StageDialog(Board* board, int32_t stage, bool openCharacterDialog)
    : BrambleDialog(kDialogId, false, kHeader, "", kOk, BUTTON_MODE_FOOTER),
      mApp(board->mApp),
      mBoard(board),
      mOpenCharacterDialog(openCharacterDialog),
      mStage(stage >= 0 || !board->mApp ? stage : board->mApp->mAdventureStage)
{
    mShowChain = true;
    if (LevelInfo* level = GetLevel(); level && !level->mDialogTitle.empty())
        mHeader = level->mDialogTitle;
    // The minimum height is set first so the dialog has a size when CalcHeight measures it;
    // CalcHeight keeps this position and width.
    Resize(0, 0, kWidth, kMinHeight);
    CalcHeight();
}

LevelInfo* StageDialog::GetLevel()
{
    return mApp ? mApp->GetCurLevelInfo() : nullptr;
}

bool StageDialog::ShowsInstructions()
{
    const LevelInfo* level = GetLevel();
    return level && level->mStageNum == 0 && level->mLevelNum >= 0 && level->mLevelNum < kInstructionLevels;
}

void StageDialog::CalcHeight()
{
    Graphics measure;
    Draw(&measure);
    // The height is the text plus the room around it, never below the minimum. Text 100 high gives
    // 260, and text 40 high gives 220.
    Resize(mX, mY, mWidth, std::max(mTextHeight + kHeightAroundText, kMinHeight));
}

void StageDialog::Draw(Graphics* g)
{
    BrambleDialog::Draw(g);
    const LevelInfo* level = GetLevel();
    const bool instructions = ShowsInstructions();
    if (!instructions)
        DrawCharacter(g);
    // Without a level or the font, only the frame and the portrait are drawn, and mTextHeight
    // keeps its last value.
    if (!level || !FONT_PLAINOUTLINE)
        return;
    g->SetFont(FONT_PLAINOUTLINE);
    g->SetColor(Color::White);
    const int lineSpacing = FONT_PLAINOUTLINE->GetLineSpacing();
    if (!instructions) {
        // Plain text runs from kTextX to the dialog's right edge with justification -1. The zero
        // height lets the wrapped text grow downward.
        const TRect<int> text(kTextX, kTextY, GetRight() - mX - kTextX, 0);
        mTextHeight = g->WriteWordWrapped(text, level->mDialogText, lineSpacing, -1);
        return;
    }
    // The span is the base instruction picture's width plus 100, starting at x 32. Without that
    // picture, the span is 100.
    const int pictureWidth = IMAGE_DLG_INSTRUCTIONS ? IMAGE_DLG_INSTRUCTIONS->GetWidth() : 0;
    const TRect<int> text(kInstructionTextX, kTextY, pictureWidth + kInstructionTextExtra, 0);
    mTextHeight = g->WriteWordWrapped(text, level->mDialogText, lineSpacing, 0);
    // Over the text: a text meant to be read starts below the picture.
    DrawInstructions(g, level->mLevelNum);
}

void StageDialog::DrawCharacter(Graphics* g)
{
    Image* characters = IMAGE_CHR_CHARACTERS;
    if (!characters)
        return;
    const TRect<int> cel = characters->GetCelRect(GetCharacterForStage(mStage));
    // The portrait is clipped to its cel's size on a copy of g, so g's own clipping is untouched.
    // The frame is drawn on g, 8 pixels out on each side.
    Graphics clipped(*g);
    clipped.ClipRect(kPortraitX, kPortraitY, cel.mWidth, cel.mHeight);
    clipped.DrawImageCel(characters, kPortraitX, kPortraitY, GetCharacterForStage(mStage));
    if (IMAGE_DLG_SELECTORFRAME)
        g->DrawImageBox(TRect<int>(kPortraitX - kFrameMargin, kPortraitY - kFrameMargin,
                                   cel.mWidth + 2 * kFrameMargin, cel.mHeight + 2 * kFrameMargin),
                        IMAGE_DLG_SELECTORFRAME);
}

void StageDialog::DrawInstructions(Graphics* g, int levelNum)
{
    // The pictures follow the base id in level order, so level 2 uses the id two past
    // IMAGE_DLG_INSTRUCTIONS_ID.
    Image* picture = GetImageById(IMAGE_DLG_INSTRUCTIONS_ID + levelNum);
    if (!picture)
        return;
    const int width = picture->GetWidth();
    const int height = picture->GetHeight();
    // A solid fill backs the picture before the picture is drawn over it.
    g->SetColor(kPictureBack);
    g->FillRect(kPictureX, kPictureY, width, height);
    g->DrawImage(picture, kPictureX, kPictureY);
    if (IMAGE_DLG_SELECTORFRAME)
        g->DrawImageBox(TRect<int>(kPictureX - kFrameMargin, kPictureY - kFrameMargin, width + 2 * kFrameMargin,
                                   height + 2 * kFrameMargin),
                        IMAGE_DLG_SELECTORFRAME);
    // Leaves the colour white, as Draw set it before drawing the text.
    g->SetColor(Color::White);
}

void StageDialog::Resize(int x, int y, int width, int height)
{
    Dialog::Resize(x, y, width, height);
}

void StageDialog::AddedToManager(WidgetManager* manager)
{
    Dialog::AddedToManager(manager);
}

void StageDialog::RemovedFromManager(WidgetManager* manager)
{
    Dialog::RemovedFromManager(manager);
}

void StageDialog::KeyChar(char) {}

int StageDialog::GetPreferredHeight(int)
{
    // The preferred height ignores the width and is whatever CalcHeight last set.
    return mHeight;
}

void StageDialog::ButtonDepress(int32_t id)
{
    // The application's hub slides the dialog away and deletes it afterwards.
    Dialog::ButtonDepress(id);
    // Only Ok goes further, after the base class has handled every button.
    if (id != DIALOG_BUTTON_ACCEPT)
        return;
    // Clears the board's character-dialog flag and sets its stage-dialog delay to kDelayAfterOk
    // before focus returns to the board.
    mBoard->mCharacterDialogUp = false;
    mBoard->mStageDialogDelay = kDelayAfterOk;
    if (mApp)
        mApp->mWidgetManager->SetFocus(mBoard);
    if (mOpenCharacterDialog)
        mBoard->DoCharacterDialog(true);
}

} // namespace Quib
