/*
 * Builds the game's standard widgets by setting each framework widget's image cells, size, font,
 * colours and click sound from the resource bindings, and places dialogs on the 800 by 600 screen.
 * A missing image gives zero sizes through Width and Height rather than a failure. PositionDialog
 * reads the application's dialog table and the installed controls host to choose between stacking
 * a new dialog over an open one and placing it alone.
 */
#include "game/controls/WidgetFactories.h"

#include <algorithm>

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/ControlsHost.h"
#include "game/controls/SimpleButton.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr ButtonFontColor kButtonColors = 0;
constexpr ButtonFontColor kPurpleButtonColors = 16;
constexpr int kLabelOffsetY = 5;
constexpr int kBoxLabelX = 40;
constexpr int kBoxLabelRoom = 60;
constexpr int kButtonLabelRoom = 30;
constexpr int kEditHeight = 24;
constexpr int kNameMaxLength = 12;
constexpr int kNameMaxWidth = 190;
constexpr int kEditBoxMargin = 8;

// Rows of red, green and blue, passed to the list with a count of five.
const int kListColors[5][3] = {
    {0, 0, 80},      // background
    {128, 0, 0},     // outline
    {80, 255, 80},   // line text
    {255, 255, 255}, // hovered line text
    {51, 170, 170},  // selection
};
constexpr int kListLineHeight = 16;

// Dialog placement on the 800 x 600 screen.
constexpr int kDialogHeaderRoom = 20;
constexpr int kDialogTop = 150;
constexpr int kDialogBottom = 580;
constexpr int kDialogHighestTop = 10;
constexpr int kScreenCentreX = 400;
// Beside the main menu: tall dialogs stand at the right, small ones left of centre.
constexpr int kTallDialog = 300;
constexpr int kMenuTallRight = 550;
constexpr int kMenuTallTop = 50;
constexpr int kMenuCentreX = 290;
constexpr int kNewUserDialogId = 10;
constexpr int kBelowPicture = 140;

int Width(Image* image)
{
    return image ? image->GetWidth() : 0;
}

int Height(Image* image)
{
    return image ? image->GetHeight() : 0;
}

// Sizes without moving.
void SetSize(Widget* widget, int width, int height)
{
    widget->Resize(widget->mX, widget->mY, width, height);
}

// The open dialog with the lowest id, or null.
const Dialog* FirstOpenDialog()
{
    if (!gQuibAppBase || gQuibAppBase->mDialogMap.empty())
        return nullptr;
    return gQuibAppBase->mDialogMap.begin()->second;
}

bool IsMainMenuShown()
{
    ControlsHost* host = GetControlsHost();
    return host && host->IsMainMenuShown();
}

// Where a dialog goes when none is open: y first, then x.
void PlaceAlone(Dialog* dialog, int width, int height, bool centerOnScreen, int top, int& x, int& y)
{
    // A negative top puts the box's top edge at y 150 once its inset is taken off. A dialog too
    // tall for that is pulled up so its bottom sits at 580, but never above 10: a 500-high dialog
    // goes to 80, a 600-high one to 10.
    y = top < 0 ? kDialogTop - dialog->mBackgroundInsets.mTop : top;
    if (y + height > kDialogBottom) {
        y = kDialogBottom - height;
        if (y < kDialogHighestTop)
            y = kDialogHighestTop;
    }
    // Beside the main menu a dialog 300 or more high gets its right edge at 550 and its top at 50,
    // overriding the y above; a smaller one is centred on x 290.
    if (IsMainMenuShown() && !centerOnScreen) {
        if (height >= kTallDialog) {
            x = kMenuTallRight - width;
            y = kMenuTallTop;
        } else {
            x = kMenuCentreX - width / 2;
        }
        return;
    }
    x = kScreenCentreX - width / 2;
}

} // namespace

void SetupButton(DialogButton* button, bool horizontal)
{
    if (!button)
        return;
    // The picture holds three cells and integer division drops any leftover pixels, so a 100-wide
    // strip gives cells 33 wide starting at 0, 33 and 66.
    const int w = Width(button->mComponentImage);
    const int h = Height(button->mComponentImage);
    if (horizontal) {
        button->mNormalRect = TRect<int>(0, 0, w / 3, h);
        button->mOverRect = TRect<int>(w / 3, 0, w / 3, h);
        button->mDownRect = TRect<int>(2 * w / 3, 0, w / 3, h);
    } else {
        button->mNormalRect = TRect<int>(0, 0, w, h / 3);
        button->mOverRect = TRect<int>(0, h / 3, w, h / 3);
        button->mDownRect = TRect<int>(0, 2 * h / 3, w, h / 3);
    }
    if (FONT_BUTTON)
        button->SetFont(FONT_BUTTON);
    button->mTextOffsetY = kLabelOffsetY;
    button->SetColor(ButtonWidget::COLOR_LABEL, Color::White);
    button->SetColor(ButtonWidget::COLOR_LABEL_HILITE, Color::White);
}

BrambleButton* MakeButton(int id, ButtonListener* listener, const std::string& label, Image* image)
{
    if (!image)
        image = IMAGE_DLG_BUTTON3;
    auto* button = new BrambleButton(image, id, listener);
    button->mLabel = label;
    SetSize(button, Width(image), Height(image) / 3);
    button->mFontColor = kButtonColors;
    button->mClickSound = SOUND_BUTTON1;
    SetupButton(button, false);
    return button;
}

BrambleButton* MakeBottomButton(int id, ButtonListener* listener, const std::string& label)
{
    BrambleButton* button = MakeButton(id, listener, label);
    Image* image = IMAGE_DLG_PLAYBUTTON1;
    const int w = Width(image);
    const int h = Height(image);
    button->mComponentImage = image;
    // The play-button picture replaces the strip set by MakeButton; it has two stacked cells,
    // hover above and pressed below, so the button is half its height.
    SetSize(button, w, h / 2);
    // A rectangle that draws nothing: the bar behind shows through at rest.
    button->mNormalRect = TRect<int>(0, 0, 1, 0);
    button->mOverRect = TRect<int>(0, 0, w, h / 2);
    button->mDownRect = TRect<int>(0, h / 2, w, h / 2);
    return button;
}

BrambleButton* MakePurpleButton(int id, ButtonListener* listener, const std::string& label)
{
    BrambleButton* button = MakeButton(id, listener, label, IMAGE_DLG_PURPLEBUTTON);
    button->mFontColor = kPurpleButtonColors;
    button->mTextOffsetX = 0;
    button->mTextOffsetY = kLabelOffsetY;
    return button;
}

BrambleButton* MakeEmbeddedButton(int id, ButtonListener* listener, Image* image, bool toggle)
{
    auto* button = new BrambleButton(image, id, listener);
    const int w = Width(image);
    const int h = Height(image);
    // The cells default to two stacked halves. An image with more than one column is split into
    // left and right halves instead, and a toggle on a single-cell image uses the whole image for
    // both.
    const bool sideBySide = image && image->mCelColumns > 1;
    const bool oneCell = toggle && image && image->mCelRows == 1 && image->mCelColumns == 1;
    TRect<int> first(0, 0, w, h / 2);
    TRect<int> second(0, h / 2, w, h / 2);
    if (oneCell) {
        first = TRect<int>(0, 0, w, h);
        second = first;
    } else if (sideBySide) {
        first = TRect<int>(0, 0, w / 2, h);
        second = TRect<int>(w / 2, 0, w / 2, h);
    }
    SetSize(button, first.mWidth, first.mHeight);
    button->mFontColor = BUTTON_FONT_COLOR_NONE;
    button->mClickSound = SOUND_BUTTON1;
    button->mNormalRect = TRect<int>(0, 0, 1, 0);
    button->mOverRect = first;
    // A toggle shows its hover cell while pressed.
    button->mDownRect = toggle ? first : second;
    return button;
}

SimpleButton* MakeSimpleButton(int id, ButtonListener* listener, Image* image, int extraWidth, int extraHeight)
{
    auto* button = new SimpleButton(image, id, listener);
    // The extra width and height pad the button around its image, which SimpleButton draws
    // centred.
    SetSize(button, Width(image) + extraWidth, Height(image) + extraHeight);
    return button;
}

BrambleCheckbox* MakeCheckbox(int id, CheckboxListener* listener, int style)
{
    // Any style but 0 or 1 gives null, which MakeCheckbox2 and MakeRadioButton pass on.
    if (style != 0 && style != 1)
        return nullptr;
    Image* image = style == 0 ? IMAGE_DLG_BUTTON1 : IMAGE_DLG_BUTTON2;
    const int w = Width(image);
    // Style 0's picture has four stacked cells (unchecked, unchecked hovered, checked, checked
    // hovered); style 1's has three, so it gets no checked-hover cell.
    const int cell = Height(image) / (style == 0 ? 4 : 3);
    auto* box = new BrambleCheckbox(image, image, id, listener);
    box->mUncheckedRect = TRect<int>(0, 0, w, cell);
    box->mUncheckedOverRect = TRect<int>(0, cell, w, cell);
    box->mCheckedRect = TRect<int>(0, 2 * cell, w, cell);
    if (style == 0) {
        box->mCheckedOverRect = TRect<int>(0, 3 * cell, w, cell);
        box->mLabelX = kBoxLabelX;
    }
    box->mStyle = style;
    SetSize(box, w, cell);
    // Redrawing it redraws what lies beneath.
    box->mHasAlpha = true;
    box->mPartlyTransparent = true;
    box->mClickSound = SOUND_BUTTON2;
    return box;
}

BrambleCheckbox* MakeCheckbox2(int id, CheckboxListener* listener, const std::string& label, int style)
{
    BrambleCheckbox* box = MakeCheckbox(id, listener, style);
    if (!box)
        return nullptr;
    box->mLabel = label;
    const int labelWidth = box->mLabelFont ? box->mLabelFont->StringWidth(label) : 0;
    // The box is widened to the label's width in its label font, plus 60 for style 0 (whose label
    // starts 40 in) or plus 30 for style 1; the height stays one cell.
    SetSize(box, labelWidth + (style == 0 ? kBoxLabelRoom : kButtonLabelRoom), box->mHeight);
    return box;
}

BrambleCheckbox* MakeRadioButton(int id, CheckboxListener* listener, const std::string& label, int style)
{
    BrambleCheckbox* box = MakeCheckbox2(id, listener, label, style);
    if (box)
        box->mRadioMode = true;
    return box;
}

ListWidget* MakeListWidget(int id, ListListener* listener)
{
    auto* list = new ListWidget(id, FONT_PLAIN, listener);
    list->SetColors(kListColors, 5);
    list->mDrawOutline = false;
    list->mItemHeight = kListLineHeight;
    return list;
}

void SetupEditWidget(EditWidget* edit)
{
    if (FONT_PLAIN)
        edit->SetFont(FONT_PLAIN);
    // The transparent background and outline let the text box picture from DrawEditBox show behind
    // the black text.
    edit->SetColor(EditWidget::COLOR_BKG, Color(0, 0, 0, 0));
    edit->SetColor(EditWidget::COLOR_OUTLINE, Color(0, 0, 0, 0));
    edit->SetColor(EditWidget::COLOR_TEXT, Color(0, 0, 0));
    edit->SetColor(EditWidget::COLOR_HILITE, Color(0, 0, 128));
    edit->SetColor(EditWidget::COLOR_HILITE_TEXT, Color::White);
    // Only the height is fixed here, at 24; the width is left to the owner, as in EditDialog's
    // Resize.
    SetSize(edit, edit->mWidth, kEditHeight);
}

EditWidget* CreateEditWidget(int id, EditListener* listener)
{
    auto* edit = new EditWidget(id, listener);
    SetupEditWidget(edit);
    return edit;
}

void DoNameWidthEnforce(EditWidget* edit)
{
    edit->mMaxLength = kNameMaxLength;
    // The pixel limit applies only when the name font is loaded, while the 12-character limit
    // applies in every case.
    if (FONT_OVERLOAD24)
        edit->AddWidthCheckFont(FONT_OVERLOAD24, kNameMaxWidth);
}

void PositionDialog(Dialog* dialog, int minWidth, bool centerOnScreen, int top)
{
    // Width is the header's string width plus both the background and content insets and 20 more,
    // unless minWidth is larger: a 200-pixel header with insets of 10 on every side gives 260.
    const int headerWidth = dialog->mHeaderFont ? dialog->mHeaderFont->StringWidth(dialog->mHeader) : 0;
    const Insets& background = dialog->mBackgroundInsets;
    const Insets& content = dialog->mContentInsets;
    const int width = std::max(minWidth, headerWidth + background.mLeft + background.mRight + content.mLeft +
                                             content.mRight + kDialogHeaderRoom);
    const int height = dialog->GetPreferredHeight(width);
    int x = 0;
    int y = 0;
    if (const Dialog* under = FirstOpenDialog()) {
        x = under->mX + (under->mWidth - width) / 2;
        y = under->mY;
        auto* picture = dynamic_cast<const BrambleDialog*>(under);
        // Only the dialog of id 10, in its picture layout, pushes the new one 140 lower; the cast
        // gives null for a dialog that is not a BrambleDialog.
        if (under->mId == kNewUserDialogId && picture && picture->mPictureLayout)
            y += kBelowPicture;
    } else {
        PlaceAlone(dialog, width, height, centerOnScreen, top, x, y);
    }
    // Position and size are set in one Resize call, so a dialog that overrides Resize, such as
    // EditDialog, lays out its field here too.
    dialog->Resize(x, y, width, height);
}

void DrawEditBox(Graphics* g, EditWidget* edit)
{
    if (!IMAGE_DLG_TEXTBOX)
        return;
    // The field's position is in its parent's coordinates. Taking off the context's translation
    // and an 8-pixel margin gives the picture's corner in the context's space, and the box is 16
    // pixels larger each way.
    const int x = edit->mX - int(g->mTranslateX) - kEditBoxMargin;
    const int y = edit->mY - int(g->mTranslateY) - kEditBoxMargin;
    g->DrawImageBox(TRect<int>(x, y, edit->mWidth + 2 * kEditBoxMargin, edit->mHeight + 2 * kEditBoxMargin),
                    IMAGE_DLG_TEXTBOX);
}

} // namespace Quib
