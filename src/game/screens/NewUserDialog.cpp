/*
 * Asks for a profile's name, either in a plain dialog or on a certificate picture, with the name
 * field kept outside the dialog's children and added to, ordered in and removed from the widget
 * manager alongside it. In certificate mode a stamp button takes OK's place. After DoApproved,
 * DrawOverlay lets the imprint fall onto the paper while Update counts updates in mApprovedCount.
 * At kStampUpdates, EndApproval closes the user dialog, delays the loading screen and slides the
 * certificate off. Until the stamp lands, Enter in the field answers as OK does.
 */
#include "game/screens/NewUserDialog.h"

#include <algorithm>

#include "core/Common.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/EditDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/res/Res.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/UserDialog.h"

namespace Quib {

namespace {

constexpr int kPlainWidth = 300;
constexpr int kPlainExtraHeight = 40;
constexpr int kPlainEditX = 48;
constexpr int kPlainEditY = 105;
constexpr int kPlainEditHeight = 24;
// The text box drawn around the field reaches this far above it.
constexpr int kEditBoxClearance = 12;

// Where things sit on the certificate picture.
constexpr int kStampButtonX = 210;
constexpr int kStampButtonY = 263;
constexpr int kEditX = 145;
constexpr int kEditY = 180;
constexpr int kEditWidth = 300;
constexpr int kEditHeight = 32;
constexpr int kCancelX = 310;
constexpr int kCancelY = 365;
constexpr int kCancelWidth = 150;
constexpr int kDateCentreX = 134;
constexpr int kDateBaseline = 388;
const Color kDateColor(0x000080);
constexpr float kStampX = 250;
constexpr float kStampY = 305;
// The stamp comes down from three times its size over this many updates.
constexpr int kStampFallUpdates = 20;

const Color kNameColor(0x000060);
const Color kNameHiliteColor(0x000080);

// The loading screen waits this long after the certificate leaves.
constexpr int32_t kStartDelayAfterStamp = 20;

// Today's local date as the certificate prints it; if the local time can't be had, the text is
// empty.
std::string TodayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return "";
    return NewUserDialog::FormatDate(local);
}

} // namespace

NewUserDialog::NewUserDialog(BramblewickApp* app, bool rename, bool certificate, bool cancelAllowed)
    : BrambleDialog(rename ? kRenameDialogId : kNewUserDialogId, true, rename ? "Rename User" : "New User",
                    "Please enter your name.", "", BUTTON_MODE_OK_CANCEL),
      mApp(app),
      mNameEdit(CreateEditWidget(0, this)),
      mCertificate(certificate)
{
    // The picture replaces the frame and the stamp replaces OK; Cancel stays only when it may be
    // used.
    if (certificate) {
        mPictureLayout = true;
        mDateText = TodayText();
        if (FONT_PLAIN2BIG)
            mNameEdit->SetFont(FONT_PLAIN2BIG);
        if (mDeclineButton && !cancelAllowed)
            mDeclineButton->SetVisible(false);
        if (mAcceptButton)
            mAcceptButton->SetVisible(false);
        // It answers as OK does. Its picture holds its resting look below
        // the hovered one.
        mStampButton = MakeEmbeddedButton(DIALOG_BUTTON_ACCEPT, this, IMAGE_MM_CERTIFICATEOK, true);
        // The resting look is the hovered rectangle moved down by its own height, the lower half
        // of the picture.
        mStampButton->mNormalRect = mStampButton->mOverRect;
        mStampButton->mNormalRect.mY += mStampButton->mOverRect.mHeight;
        AddWidget(mStampButton);
        mNameEdit->SetColor(EditWidget::COLOR_TEXT, kNameColor);
        mNameEdit->SetColor(EditWidget::COLOR_HILITE, kNameHiliteColor);
        mNameEdit->SetColor(EditWidget::COLOR_HILITE_TEXT, Color::White);
    }
    DoNameWidthEnforce(mNameEdit);
    // The certificate's width comes from its picture, the plain dialog's is 300; the height stays
    // as the base dialog set it.
    const int width = certificate && IMAGE_MM_CERTIFICATE ? IMAGE_MM_CERTIFICATE->GetWidth() : kPlainWidth;
    Resize(mX, mY, width, mHeight);
}

NewUserDialog::~NewUserDialog()
{
    // The name field isn't a child, so it is deleted here on its own.
    RemoveAllWidgets(true);
    delete mNameEdit;
}

void NewUserDialog::SetName(const std::string& name)
{
    mNameEdit->SetText(name, true);
    mNameEdit->mSelectionAnchor = -1;
}

std::string NewUserDialog::GetName()
{
    return EditDialog::TidyUserName(mNameEdit->mText);
}

std::string NewUserDialog::FormatDate(const std::tm& date)
{
    // tm_mon counts months from 0 and tm_year counts years from 1900, hence the added 1 and 1900.
    return StrFormat("%d / %d / %d", date.tm_mon + 1, date.tm_mday, date.tm_year + 1900);
}

void NewUserDialog::DoApproved()
{
    if (!mStampButton)
        return;
    // The imprint lands where the stamp was pressed and takes its place.
    mStampButton->SetDisabled(true);
    mStampButton->SetVisible(false);
    if (mDeclineButton)
        mDeclineButton->SetDisabled(true);
    // Starting at 1 lets Update, Draw and EditWidgetText tell a stamped certificate by
    // mApprovedCount > 0.
    mApprovedCount = 1;
    mApp->PlaySample(SOUND_STAMP);
}

bool NewUserDialog::AllowChar(int32_t, char c)
{
    return EditDialog::IsUserNameChar(c);
}

void NewUserDialog::EditWidgetText(int32_t, const std::string&)
{
    if (mApprovedCount > 0)
        return;
    mApp->DialogButtonDepress(mId, DIALOG_BUTTON_ACCEPT);
}

void NewUserDialog::Update()
{
    BrambleDialog::Update();
    // The count is compared before it rises: DoApproved sets 1, so EndApproval runs on the 75th
    // update after the stamp, and the count then passes kStampUpdates and never matches again.
    if (mApprovedCount > 0 && mApprovedCount++ == kStampUpdates)
        EndApproval();
}

void NewUserDialog::EndApproval()
{
    // With no profile yet the count goes back to 0: the imprint stops drawing and Enter answers as
    // OK again, though the stamp button stays hidden.
    if (!mApp->mPlayerInfo) {
        mApprovedCount = 0;
        return;
    }
    mApp->KillDialog(UserDialog::kDialogId);
    if (mApp->mLoadingScreen)
        mApp->mLoadingScreen->mStartDelay = kStartDelayAfterStamp;
    DoScrollOff(true);
    if (mApp->mMainMenu)
        mApp->mWidgetManager->SetFocus(mApp->mMainMenu);
}

void NewUserDialog::Draw(Graphics* g)
{
    if (!mCertificate) {
        BrambleDialog::Draw(g);
        DrawEditBox(g, mNameEdit);
        return;
    }
    if (IMAGE_MM_CERTIFICATE)
        g->DrawImage(IMAGE_MM_CERTIFICATE, 0, 0);
    if (FONT_PLAIN) {
        g->SetFont(FONT_PLAIN);
        g->SetColor(kDateColor);
        // The date is centred on kDateCentreX by starting it half its drawn width to the left.
        g->DrawString(mDateText, kDateCentreX - g->StringWidth(mDateText) / 2, kDateBaseline);
    }
    // Cancel stands on the bare paper: the picture keeps that corner clear,
    // and a patch of any flat colour would show as a box on its shading.
    if (mApprovedCount > 0)
        DeferOverlay();
}

void NewUserDialog::DrawOverlay(Graphics* g)
{
    if (mApprovedCount <= 0 || !IMAGE_MM_APPROVEDSTAMP)
        return;
    Transform transform;
    // Scale 1 + 2 × (1 − n/20) shrinks from nearly three times the size: n = 1 gives 2.9 and n =
    // 10 gives 2, and from n = 20 on no scale is applied, so the imprint rests at its own size.
    if (mApprovedCount < kStampFallUpdates) {
        const float scale = 1 + 2 * (1 - float(mApprovedCount) / kStampFallUpdates);
        transform.Scale(scale, scale);
    }
    g->DrawImageTransform(IMAGE_MM_APPROVEDSTAMP, transform, kStampX, kStampY);
}

void NewUserDialog::Resize(int x, int y, int width, int height)
{
    BrambleDialog::Resize(x, y, width, height);
    if (!mCertificate) {
        // Below the line of text however tall the fonts draw it.
        int textBottom = mContentInsets.mTop + mBackgroundInsets.mTop + mSpaceAfterHeader;
        if (mHeaderFont)
            textBottom += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
        if (mLinesFont)
            textBottom += mLinesFont->GetLineSpacing();
        // If the text ends at 100 the field sits at 112; it never sits above 105. A 300-wide
        // dialog leaves it 300 − 96 = 204 wide.
        const int editY = std::max(kPlainEditY, textBottom + kEditBoxClearance);
        mNameEdit->Resize(mX + kPlainEditX, mY + editY, mWidth - 2 * kPlainEditX, kPlainEditHeight);
        return;
    }
    // The stamp, a child, is placed by its offset in the dialog; the name field, not a child, is
    // placed at the dialog's position plus its offset.
    if (mStampButton)
        mStampButton->Move(kStampButtonX, kStampButtonY);
    mNameEdit->Resize(mX + kEditX, mY + kEditY, kEditWidth, kEditHeight);
    if (mDeclineButton)
        mDeclineButton->Resize(mX + kCancelX, mY + kCancelY, kCancelWidth, mDeclineButton->mHeight);
}

int NewUserDialog::GetPreferredHeight(int width)
{
    if (mCertificate && IMAGE_MM_CERTIFICATE)
        return IMAGE_MM_CERTIFICATE->GetHeight();
    return BrambleDialog::GetPreferredHeight(width) + kPlainExtraHeight;
}

void NewUserDialog::AddedToManager(WidgetManager* manager)
{
    BrambleDialog::AddedToManager(manager);
    // Added after the dialog, the field comes in front of it and takes the keyboard focus.
    manager->AddWidget(mNameEdit);
    manager->SetFocus(mNameEdit);
}

void NewUserDialog::RemovedFromManager(WidgetManager* manager)
{
    BrambleDialog::RemovedFromManager(manager);
    manager->RemoveWidget(mNameEdit);
}

void NewUserDialog::OrderInManagerChanged()
{
    BrambleDialog::OrderInManagerChanged();
    // The field stays in front of the dialog it belongs to.
    if (mManager && mNameEdit->mManager)
        mManager->PutInfront(mNameEdit, this);
}

} // namespace Quib
