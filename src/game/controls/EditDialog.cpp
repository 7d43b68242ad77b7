/*
 * Implements the name-entry dialog. It owns an edit field that joins and leaves the widget manager
 * along with the dialog, lays that field out inside its content area, filters typed characters
 * through the field's listener hook, and turns Return into an OK press. The length limit is fixed
 * at construction from the mode.
 */
#include "game/controls/EditDialog.h"

#include <cctype>

#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/controls/WidgetFactories.h"

namespace Quib {

namespace {

constexpr int kUserNameLength = 12;
constexpr int kTextLength = 32;
constexpr int kFieldX = 20;
constexpr int kFieldY = 10;
constexpr int kFieldMargin = 40;
constexpr int kFieldRoom = 60;

// Letters and digits of the C locale: ASCII only, whatever the byte.
bool IsLetterOrDigit(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

} // namespace

EditDialog::EditDialog(int32_t id, const std::string& header, bool userNameMode)
    : BrambleDialog(id, true, header, "", "", BUTTON_MODE_OK_CANCEL),
      mEditWidget(CreateEditWidget(0, this)),
      mUserNameMode(userNameMode)
{
    mEditWidget->mMaxLength = userNameMode ? kUserNameLength : kTextLength;
}

EditDialog::~EditDialog()
{
    delete mEditWidget;
}

void EditDialog::SetString(const std::string& text)
{
    mEditWidget->SetText(text, true);
}

std::string EditDialog::GetString()
{
    return mEditWidget->mText;
}

std::string EditDialog::GetUserName()
{
    return TidyUserName(mEditWidget->mText);
}

std::string EditDialog::TidyUserName(const std::string& text)
{
    // A space is written only when a non-space follows it, and only once the name has begun: "  ab
    // c " becomes "ab c".
    std::string name;
    bool pendingSpace = false;
    for (char c : text) {
        if (c == ' ') {
            pendingSpace = !name.empty();
            continue;
        }
        if (pendingSpace)
            name += ' ';
        pendingSpace = false;
        name += c;
    }
    return name;
}

bool EditDialog::IsUserNameChar(char c)
{
    return IsLetterOrDigit(c) || c == ' ';
}

void EditDialog::AddedToManager(WidgetManager* manager)
{
    // The dialog joins the manager first, then its field, and focus moves to the field so typing
    // reaches it at once.
    BrambleDialog::AddedToManager(manager);
    manager->AddWidget(mEditWidget);
    manager->SetFocus(mEditWidget);
}

void EditDialog::RemovedFromManager(WidgetManager* manager)
{
    BrambleDialog::RemovedFromManager(manager);
    manager->RemoveWidget(mEditWidget);
}

void EditDialog::Draw(Graphics* g)
{
    BrambleDialog::Draw(g);
    DrawEditBox(g, mEditWidget);
}

void EditDialog::Resize(int x, int y, int width, int height)
{
    BrambleDialog::Resize(x, y, width, height);
    // The field keeps its own height and is inset 20 pixels on each side of the content area, 10
    // pixels below the header.
    mEditWidget->Resize(GetLeft() + kFieldX, GetTop() + kFieldY, GetWidth() - kFieldMargin, mEditWidget->mHeight);
}

int EditDialog::GetPreferredHeight(int width)
{
    return BrambleDialog::GetPreferredHeight(width) + kFieldRoom;
}

bool EditDialog::IsPlainNameChar(const EditWidget& field, char c)
{
    const bool first = field.mText.empty() || field.mCaret == 0 || field.mSelectionAnchor == 0;
    if (first)
        return IsLetterOrDigit(c);
    return IsLetterOrDigit(c) || c == ' ' || c == '_' || c == '-' || c == '(' || c == ')';
}

bool EditDialog::AllowChar(int32_t, char c)
{
    if (mUserNameMode)
        return IsUserNameChar(c);
    return IsPlainNameChar(*mEditWidget, c);
}

void EditDialog::EditWidgetText(int32_t, const std::string&)
{
    // Return in the field reports its text here, and that report is passed on as a press of the
    // accept button when the dialog has one.
    if (mAcceptButton)
        ButtonDepress(mAcceptButton->mId);
}

} // namespace Quib
