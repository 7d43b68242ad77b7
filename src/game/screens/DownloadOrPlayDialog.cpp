/*
 * Builds the "Extra Levels" dialog with three buttons and forwards the button that is pressed to
 * the application as a pair of flags. The constructor lays out and adds the buttons, then starts
 * the slide-in from above; ButtonDepress maps each button id to its answer.
 */
#include "game/screens/DownloadOrPlayDialog.h"

#include "game/app/BramblewickApp.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"

namespace Quib {

namespace {

constexpr const char* kLines = "Would you like to play downloaded levels or check for more ^00FF00^FREE^oldclr^ "
                               "Bramblewick Tides levels?\n\n(This requires an active internet connection)\n\n\n";
constexpr int kFromAbove = 1;
constexpr int kCancelWidth = 360;
// "Download More" is wider than the button picture in the button font: the
// two buttons above Cancel share its span instead.
constexpr int kUpperWidth = 170;

} // namespace

DownloadOrPlayDialog::DownloadOrPlayDialog(BramblewickApp* app)
    : BrambleDialog(kDialogId, true, "Extra Levels", kLines, "", BUTTON_MODE_NONE), mApp(app)
{
    mPlayButton = Quib::MakeButton(PLAY_BUTTON, this, "Play");
    // Download More spans x 40 to 210 and Play spans 230 to 400, so together they fill the same 40
    // to 400 span as Cancel on the row below.
    mPlayButton->Resize(230, 180, kUpperWidth, mPlayButton->mHeight);
    AddWidget(mPlayButton);
    mDownloadButton = Quib::MakeButton(DOWNLOAD_BUTTON, this, "Download More");
    mDownloadButton->Resize(40, 180, kUpperWidth, mDownloadButton->mHeight);
    AddWidget(mDownloadButton);
    mCancelButton = Quib::MakeButton(CANCEL_BUTTON, this, "Cancel");
    mCancelButton->Resize(40, 220, kCancelWidth, mCancelButton->mHeight);
    AddWidget(mCancelButton);
    mShowChain = true;
    DoScroll(kFromAbove);
}

DownloadOrPlayDialog::~DownloadOrPlayDialog()
{
    RemoveAllWidgets(true);
}

int DownloadOrPlayDialog::GetPreferredHeight(int)
{
    return kHeight;
}

void DownloadOrPlayDialog::ButtonDepress(int32_t id)
{
    switch (id) {
    case PLAY_BUTTON:
        // The arguments are (download, play); Cancel sends both as false, and any other id is
        // ignored.
        mApp->FinishConfirmDownloadOrPlayLevelsDialog(false, true);
        break;
    case DOWNLOAD_BUTTON:
        mApp->FinishConfirmDownloadOrPlayLevelsDialog(true, false);
        break;
    case CANCEL_BUTTON:
        mApp->FinishConfirmDownloadOrPlayLevelsDialog(false, false);
        break;
    default:
        break;
    }
}

} // namespace Quib
