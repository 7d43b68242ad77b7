#pragma once
// The dialog box: a nine-part box (or a drawn frame), a centred header, a
// word-wrapped body, a centred footer and up to two buttons with the fixed
// ids 1000 (accept) and 1001 (decline). The buttons are top-level widgets of
// their own, kept in front of the dialog and placed in manager coordinates.
// The whole surface drags the dialog. Button presses go to a DialogListener
// as (dialog id, button id); WaitForResult waits for one in a nested loop.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Insets.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class DialogButton;
class DialogListener;
class Image;

enum DialogButtonMode : int32_t {
    BUTTON_MODE_NONE = 0, // as is any value not below
    BUTTON_MODE_YES_NO = 1,
    BUTTON_MODE_OK_CANCEL = 2,
    BUTTON_MODE_FOOTER = 3, // one accept button captioned with the footer
};

enum DialogButtonId : int32_t {
    DIALOG_BUTTON_ACCEPT = 1000,
    DIALOG_BUTTON_DECLINE = 1001,
};

// Captions read when a dialog is constructed; changing them affects later dialogs.
extern std::string DIALOG_YES_STRING;
extern std::string DIALOG_NO_STRING;
extern std::string DIALOG_OK_STRING;
extern std::string DIALOG_CANCEL_STRING;

// Shared and changeable: a dialog constructed without a button image turns
// rows 3 and 4 (the button labels) black for every later dialog.
extern int gDialogColors[7][3];

// The listener new dialogs report to: the application's, installed by it.
DialogListener* GetAppDialogListener();
void SetAppDialogListener(DialogListener* listener);

class Dialog : public Widget, public ButtonListener {
public:
    enum ColorIndex {
        COLOR_HEADER = 0,
        COLOR_LINES = 1,
        COLOR_FOOTER = 2,
        COLOR_BUTTON_TEXT = 3,
        COLOR_BUTTON_TEXT_HILITE = 4,
        COLOR_BKG = 5,
        COLOR_OUTLINE = 6,
    };
    static constexpr int32_t kNoResult = INT32_MAX;

    DialogListener* mDialogListener;
    Image* mComponentImage; // not owned; null draws the frame
    DialogButton* mAcceptButton = nullptr;  // owned
    DialogButton* mDeclineButton = nullptr; // owned
    std::string mHeader;
    std::string mFooter;
    std::string mLines; // may hold colour tags
    int32_t mButtonMode;
    std::unique_ptr<Font> mHeaderFont; // also the footer's
    std::unique_ptr<Font> mLinesFont;
    int32_t mTextAlign = 0; // -1 left, 0 centred, 1 right
    int32_t mLineSpacingOffset = 0;
    int32_t mButtonHeight;
    Insets mBackgroundInsets;
    Insets mContentInsets{24, 24, 24, 24};
    int32_t mSpaceAfterHeader = 10;
    bool mDragging = false;
    int32_t mDragX = 0;
    int32_t mDragY = 0;
    int32_t mId;
    bool mIsModal;
    int32_t mResult = kNoResult; // the button released last
    int32_t mButtonSpacing = 8;
    int32_t mButtonSidePadding = 0;

    Dialog(Image* componentImage, Image* buttonComponentImage, int32_t id, bool isModal, const std::string& header,
           const std::string& lines, const std::string& footer, int32_t buttonMode);
    // Must be out of the manager (which takes the buttons out too).
    ~Dialog() override;

    // Each button keeps its own copy; the dialog keeps copies of the others.
    virtual void SetButtonFont(Font* font);
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    virtual int GetPreferredHeight(int width);
    // The width the lines are wrapped to at the dialog's present width.
    int GetLinesWidth() const;
    virtual bool IsModal();
    // Runs the application's loop until a button is released, the dialog
    // leaves the manager or the application stops; with autoKill the
    // application then closes the dialog. Returns the button id, or
    // kNoResult without an answer.
    virtual int WaitForResult(bool autoKill);
    using ButtonListener::ButtonPress;
    void ButtonPress(int32_t id) override;
    void ButtonDepress(int32_t id) override;
    void ButtonDownTick(int32_t id) override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void OrderInManagerChanged() override;
    void SetColor(int index, const Color& color) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int button, int clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

private:
    DialogButton* MakeButton(Image* componentImage, int32_t id, const std::string& label);
    void PlaceButtons();
    void DrawFrame(Graphics* g);
    int ContentWidth(int width) const;
};

} // namespace Quib
