// Extra levels: the question of the main menu's bonus buttons, and stepping
// aside for the browser that shows the download page.
#include "game/app/BramblewickApp.h"

#include "framework/widgets/WidgetManager.h"
#include "game/controls/WidgetFactories.h"
#include "game/screens/DownloadOrPlayDialog.h"
#include "platform/Window.h"

namespace Quib {

namespace {

constexpr int kDownloadOrPlayWidth = 440;
constexpr int kFromAbove = 1;
constexpr const char* kDownloadUrlProperty = "LevelDownloadUrl";

} // namespace

void BramblewickApp::DoDownloadOrPlayDialog()
{
    PauseBoard(true);
    auto* dialog = new DownloadOrPlayDialog(this);
    PositionDialog(dialog, kDownloadOrPlayWidth, false, -1);
    dialog->DoScroll(kFromAbove);
    AddDialog(DIALOG_DOWNLOAD_OR_PLAY, dialog);
}

void BramblewickApp::FinishConfirmDownloadLevelsDialog(bool accepted)
{
    DoScrollOff(DIALOG_DOWNLOAD_LEVELS);
    if (!accepted)
        return;
    const std::string url = GetString(kDownloadUrlProperty, "");
    // Without an address there is no page to step aside for.
    if (url.empty())
        return;
    HideApp(true);
    OpenURL(url, false);
}

void BramblewickApp::FinishConfirmDownloadOrPlayLevelsDialog(bool download, bool play)
{
    DoScrollOff(DIALOG_DOWNLOAD_LEVELS);
    const std::string url = download ? GetString(kDownloadUrlProperty, "") : std::string();
    if (!url.empty()) {
        // The board was paused when the question opened.
        HideApp(false);
        OpenURL(url, false);
    }
    if (play)
        StartStageSelect(mStageSelectStage);
    DoScrollOff(DIALOG_DOWNLOAD_OR_PLAY);
}

void BramblewickApp::HideApp(bool pauseBoard)
{
    if (pauseBoard)
        PauseBoard(true);
    mWidgetManager->MarkAllDirty();
    Mute(true);
    if (mWindow)
        mWindow->Minimize();
    mMinimized = true;
    mActive = false;
}

} // namespace Quib
