// The dialog hub: how the game's message dialogs are made, slid in and slid
// away.
#include "game/app/BramblewickApp.h"

#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/controls/WidgetMover.h"

namespace Quib {

namespace {

constexpr int kMessageDialogWidth = 350;
constexpr int kFromAbove = 1;

} // namespace

Dialog* BramblewickApp::NewDialog(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                                  const std::string& footer, int32_t buttonMode)
{
    auto* dialog = new BrambleDialog(id, isModal, header, lines, footer, buttonMode);
    PositionDialog(dialog, kMessageDialogWidth, false, -1);
    return dialog;
}

Dialog* BramblewickApp::DoDialogScroll(int32_t id, bool isModal, const std::string& header,
                                       const std::string& lines, const std::string& footer, int32_t buttonMode)
{
    Dialog* dialog = DoDialog(id, isModal, header, lines, footer, buttonMode);
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
        game->DoScroll(kFromAbove);
    return dialog;
}

void BramblewickApp::DoScrollOff(int32_t id)
{
    if (auto* dialog = dynamic_cast<BrambleDialog*>(GetDialog(id)))
        dialog->DoScrollOff(true);
}

bool BramblewickApp::IsMainMenuShown()
{
    return mMainMenu != nullptr;
}

bool BramblewickApp::AreWidgetsMoving()
{
    return mWidgetMover && mWidgetMover->IsMoving();
}

} // namespace Quib
