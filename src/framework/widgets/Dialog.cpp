/*
 * A dialog that owns up to two DialogButtons, made in the constructor according to the button
 * mode. The buttons follow it into and out of the widget manager, stay in front of it and are
 * placed along its bottom on each Resize. A button release sets mResult, which WaitForResult polls
 * while running application steps. GetPreferredHeight and Draw lay out the same stack: header,
 * wrapped lines, footer and button row. A single-click drag moves the dialog, kept within a margin
 * of the manager's area.
 */
#include "framework/widgets/Dialog.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

namespace Quib {

// Read when the buttons are made, so a change affects only dialogs built afterwards.
std::string DIALOG_YES_STRING = "YES";
std::string DIALOG_NO_STRING = "NO";
std::string DIALOG_OK_STRING = "OK";
std::string DIALOG_CANCEL_STRING = "CANCEL";

// One row per Dialog colour index; a dialog built without a button image zeroes the button text
// rows here, and they stay black for every dialog built after it.
int gDialogColors[7][3] = {
    {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {80, 80, 80}, {255, 255, 255},
};

namespace {

// Each dialog takes this listener when it is constructed; setting a new one later leaves existing
// dialogs unchanged.
DialogListener* gAppDialogListener = nullptr;

// Button height used when there is no button image to take it from.
constexpr int kDefaultButtonHeight = 24;
// Gaps above the footer and the buttons, and below the buttons.
constexpr int kGap = 8;
// How far a dragged dialog may leave the screen, and how far the grab point
// stays from the dialog's edges.
constexpr int kDragMargin = 8;
// The drawn frame's fixed geometry.
constexpr int kFrameInset = 12;
// The shadow strips start this far from the top and left, so the shadow falls down and to the
// right.
constexpr int kShadowOffset = 24;
const Color kShadow(0, 0, 0, 128);

bool IsDialogButton(int32_t id) {
    return id == DIALOG_BUTTON_ACCEPT || id == DIALOG_BUTTON_DECLINE;
}

// Lower bound last: when both cannot hold, the dialog's left or top edge stays in reach.
int ClampKeepLow(int value, int low, int high) {
    // Manager width 100 and dialog width 136 give high −28 and low −8, so any value yields −8 and
    // the left edge stays in reach.
    return std::max(std::min(value, high), low);
}

} // namespace

DialogListener* GetAppDialogListener() {
    return gAppDialogListener;
}

void SetAppDialogListener(DialogListener* listener) {
    gAppDialogListener = listener;
}

Dialog::Dialog(Image* componentImage, Image* buttonComponentImage, int32_t id, bool isModal,
               const std::string& header, const std::string& lines, const std::string& footer, int32_t buttonMode)
    : mDialogListener(GetAppDialogListener()),
      mComponentImage(componentImage),
      mHeader(header),
      mFooter(footer),
      mLines(lines),
      mButtonMode(buttonMode),
      mButtonHeight(buttonComponentImage ? buttonComponentImage->GetHeight() : kDefaultButtonHeight),
      mId(id),
      mIsModal(isModal) {
    mHasAlpha = true;
    mPartlyTransparent = true;
    mOverlayPriority = 1;
    // Yes/no and OK/cancel make two buttons; footer mode makes one button labelled with the
    // footer, which is then not drawn as text; other modes make none.
    switch (buttonMode) {
    case BUTTON_MODE_YES_NO:
        mAcceptButton = MakeButton(buttonComponentImage, DIALOG_BUTTON_ACCEPT, DIALOG_YES_STRING);
        mDeclineButton = MakeButton(buttonComponentImage, DIALOG_BUTTON_DECLINE, DIALOG_NO_STRING);
        break;
    case BUTTON_MODE_OK_CANCEL:
        mAcceptButton = MakeButton(buttonComponentImage, DIALOG_BUTTON_ACCEPT, DIALOG_OK_STRING);
        mDeclineButton = MakeButton(buttonComponentImage, DIALOG_BUTTON_DECLINE, DIALOG_CANCEL_STRING);
        break;
    case BUTTON_MODE_FOOTER:
        mAcceptButton = MakeButton(buttonComponentImage, DIALOG_BUTTON_ACCEPT, footer);
        break;
    default:
        break;
    }
    if (!buttonComponentImage) {
        // Labels on the drawn bevel need to be dark.
        for (int row : {COLOR_BUTTON_TEXT, COLOR_BUTTON_TEXT_HILITE})
            std::fill(std::begin(gDialogColors[row]), std::end(gDialogColors[row]), 0);
    }
    SetColors(gDialogColors, 7);
}

Dialog::~Dialog() {
    // The dialog owns its buttons.
    delete mAcceptButton;
    delete mDeclineButton;
}

DialogButton* Dialog::MakeButton(Image* componentImage, int32_t id, const std::string& label) {
    // The dialog listens to its own buttons, so their presses come back to ButtonPress and
    // ButtonDepress.
    auto* button = new DialogButton(componentImage, id, this);
    button->mLabel = label;
    return button;
}

void Dialog::SetButtonFont(Font* font) {
    // Each button keeps its own duplicate; font must be non-null whenever a button exists.
    for (DialogButton* button : {mAcceptButton, mDeclineButton}) {
        if (button)
            button->SetFont(font);
    }
}

void Dialog::SetHeaderFont(Font* font) {
    // A null font drops the header from both layout and drawing.
    mHeaderFont.reset(font ? font->Duplicate() : nullptr);
}

void Dialog::SetLinesFont(Font* font) {
    mLinesFont.reset(font ? font->Duplicate() : nullptr);
}

int Dialog::ContentWidth(int width) const {
    // The 4 is two pixels of padding on each side, matching the +2 in Draw; width 300 with insets
    // 10+10 and 5+5 gives 266.
    return width - mContentInsets.mLeft - mContentInsets.mRight - mBackgroundInsets.mLeft -
           mBackgroundInsets.mRight - 4;
}

int Dialog::GetLinesWidth() const {
    return ContentWidth(mWidth);
}

int Dialog::GetPreferredHeight(int width) {
    int height = mContentInsets.mTop + mContentInsets.mBottom + mBackgroundInsets.mTop + mBackgroundInsets.mBottom;
    bool contentSoFar = false;
    if (!mHeader.empty() && mHeaderFont) {
        height += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
        contentSoFar = true;
    }
    if (!mLines.empty() && mLinesFont) {
        if (contentSoFar)
            height += mSpaceAfterHeader;
        Graphics measure;
        measure.SetFont(mLinesFont.get());
        height += GetWordWrappedHeight(&measure, ContentWidth(width), mLines,
                                       mLinesFont->GetLineSpacing() + mLineSpacingOffset);
        contentSoFar = true;
    }
    // The footer is drawn in the header font, so it takes no space without one.
    if (!mFooter.empty() && mButtonMode != BUTTON_MODE_FOOTER && mHeaderFont) {
        if (contentSoFar)
            height += kGap;
        height += mHeaderFont->GetLineSpacing();
        contentSoFar = true;
    }
    if (mAcceptButton) {
        if (contentSoFar)
            height += kGap;
        // The button row plus the gap below it.
        height += mButtonHeight + kGap;
    }
    return height;
}

bool Dialog::IsModal() {
    return mIsModal;
}

int Dialog::WaitForResult(bool autoKill) {
    WidgetHost* app = GetApp();
    // With no app there is no loop, and the current result comes back at once.
    if (!app)
        return mResult;
    // Stops when a button sets a result, when the dialog leaves its manager, or when the step
    // returns false.
    while (mManager && mResult == kNoResult && app->UpdateAppStep(nullptr)) {
        // The buttons set mResult from inside the step.
    }
    const int result = mResult;
    // Closing may delete this dialog.
    if (autoKill)
        app->KillDialog(mId);
    return result;
}

void Dialog::ButtonPress(int32_t id) {
    if (IsDialogButton(id) && mDialogListener)
        mDialogListener->DialogButtonPress(mId, id);
}

void Dialog::ButtonDepress(int32_t id) {
    if (!IsDialogButton(id))
        return;
    // The result is the button id, which ends the WaitForResult loop.
    mResult = id;
    if (mDialogListener)
        mDialogListener->DialogButtonDepress(mId, id);
}

// Holding a button does nothing.
void Dialog::ButtonDownTick(int32_t) {}

void Dialog::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    for (DialogButton* button : {mAcceptButton, mDeclineButton}) {
        if (button)
            manager->AddWidget(button);
    }
}

void Dialog::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    for (DialogButton* button : {mAcceptButton, mDeclineButton}) {
        if (button)
            manager->RemoveWidget(button);
    }
}

void Dialog::OrderInManagerChanged() {
    Widget::OrderInManagerChanged();
    if (!mManager)
        return;
    for (DialogButton* button : {mAcceptButton, mDeclineButton}) {
        if (button)
            mManager->PutInfront(button, this);
    }
}

void Dialog::SetColor(int index, const Color& color) {
    Widget::SetColor(index, color);
    int buttonIndex = -1;
    // Only the two button text colours are copied to the buttons, as their label colours.
    if (index == COLOR_BUTTON_TEXT)
        buttonIndex = ButtonWidget::COLOR_LABEL;
    else if (index == COLOR_BUTTON_TEXT_HILITE)
        buttonIndex = ButtonWidget::COLOR_LABEL_HILITE;
    if (buttonIndex < 0)
        return;
    for (DialogButton* button : {mAcceptButton, mDeclineButton}) {
        if (button)
            button->SetColor(buttonIndex, color);
    }
}

void Dialog::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    PlaceButtons();
}

void Dialog::PlaceButtons() {
    if (!mAcceptButton)
        return;
    const int left = mContentInsets.mLeft + mBackgroundInsets.mLeft;
    const int right = mContentInsets.mRight + mBackgroundInsets.mRight;
    const int bottom = mContentInsets.mBottom + mBackgroundInsets.mBottom;
    // Manager coordinates, because the buttons are the dialog's siblings in the manager.
    const int top = mY + mHeight - bottom - mButtonHeight;
    if (!mDeclineButton) {
        // A single button spans the full content width, with no side padding.
        mAcceptButton->Resize(mX + left, top, mWidth - left - right, mButtonHeight);
        return;
    }
    // Width 300, side insets 15 each, padding 10 and spacing 20 give buttons 115 wide, at x+25 and
    // x+160.
    const int width = (mWidth - left - right - 2 * mButtonSidePadding - mButtonSpacing) / 2;
    const int acceptX = mX + left + mButtonSidePadding;
    mAcceptButton->Resize(acceptX, top, width, mButtonHeight);
    mDeclineButton->Resize(acceptX + width + mButtonSpacing, top, width, mButtonHeight);
}

void Dialog::DrawFrame(Graphics* g) {
    // Falls back to the table row when no colour is set at that index.
    g->SetColor(GetColor(COLOR_OUTLINE, Color(gDialogColors[COLOR_OUTLINE])));
    g->DrawRect(kFrameInset, kFrameInset, mWidth - 2 * kFrameInset - 1, mHeight - 2 * kFrameInset - 1);
    g->SetColor(GetColor(COLOR_BKG, Color(gDialogColors[COLOR_BKG])));
    g->FillRect(kFrameInset + 1, kFrameInset + 1, mWidth - 2 * kFrameInset - 2, mHeight - 2 * kFrameInset - 2);
    g->SetColor(kShadow);
    // Right strip from y 24 down to the frame's bottom inset; bottom strip from x 24 to the right
    // edge.
    g->FillRect(mWidth - kFrameInset, kShadowOffset, kFrameInset, mHeight - kShadowOffset - kFrameInset);
    g->FillRect(kShadowOffset, mHeight - kFrameInset, mWidth - kShadowOffset, kFrameInset);
}

void Dialog::Draw(Graphics* g) {
    if (mComponentImage) {
        g->DrawImageBox(TRect<int>(mBackgroundInsets.mLeft, mBackgroundInsets.mTop,
                                   mWidth - mBackgroundInsets.mLeft - mBackgroundInsets.mRight,
                                   mHeight - mBackgroundInsets.mTop - mBackgroundInsets.mBottom),
                        mComponentImage);
    } else {
        DrawFrame(g);
    }
    int y = mContentInsets.mTop + mBackgroundInsets.mTop;
    if (!mHeader.empty() && mHeaderFont) {
        // The header's first baseline sits one ascent, less its padding, below the top inset.
        const int baseline = y + mHeaderFont->GetAscent() - mHeaderFont->GetAscentPadding();
        g->SetFont(mHeaderFont.get());
        g->SetColor(GetColor(COLOR_HEADER));
        WriteCenteredLine(g, baseline, mHeader);
        // The lines start below the header's descent plus the space after it.
        y = baseline + mHeaderFont->GetHeight() - mHeaderFont->GetAscent() + mSpaceAfterHeader;
    }
    if (mLinesFont) {
        g->SetFont(mLinesFont.get());
        g->SetColor(GetColor(COLOR_LINES));
        const TRect<int> body(mContentInsets.mLeft + mBackgroundInsets.mLeft + 2, y, ContentWidth(mWidth), 0);
        y += WriteWordWrapped(g, body, mLines, mLinesFont->GetLineSpacing() + mLineSpacingOffset, mTextAlign);
    }
    if (!mFooter.empty() && mButtonMode != BUTTON_MODE_FOOTER && mHeaderFont) {
        // The footer baseline sits a gap plus one line spacing below the wrapped lines.
        const int baseline = y + kGap + mHeaderFont->GetLineSpacing();
        g->SetFont(mHeaderFont.get());
        g->SetColor(GetColor(COLOR_FOOTER));
        WriteCenteredLine(g, baseline, mFooter);
    }
}

void Dialog::MouseDown(int x, int y, int, int clickCount) {
    // Double clicks do not start a drag.
    if (clickCount != 1)
        return;
    SetAppCursor(CURSOR_DRAGGING);
    mDragging = true;
    // The grab point, in dialog coordinates.
    mDragX = x;
    mDragY = y;
}

void Dialog::MouseDrag(int x, int y) {
    if (!mDragging || !mManager)
        return;
    // The pointer, in manager coordinates.
    const int pointerX = x + mX;
    const int pointerY = y + mY;
    // Manager width 800 and dialog width 300 keep x within −8..508.
    const int newX = ClampKeepLow(pointerX - mDragX, -kDragMargin, mManager->mWidth + kDragMargin - mWidth);
    const int newY = ClampKeepLow(pointerY - mDragY, -kDragMargin, mManager->mHeight + kDragMargin - mHeight);
    // Re-anchored where the pointer now is on the dialog, so a drag back from
    // past an edge moves it at once.
    mDragX = ClampKeepLow(pointerX - newX, kDragMargin, mWidth - kDragMargin - 1);
    // A dialog 200 high keeps the grab point's y within 8..191.
    mDragY = ClampKeepLow(pointerY - newY, kDragMargin, mHeight - kDragMargin - 1);
    Move(newX, newY);
}

void Dialog::MouseUp(int, int, int, int) {
    if (!mDragging)
        return;
    // Restores the pointer cursor set while dragging.
    SetAppCursor(CURSOR_POINTER);
    mDragging = false;
}

} // namespace Quib
