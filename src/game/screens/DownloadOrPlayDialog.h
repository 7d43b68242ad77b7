#pragma once
// The "Extra Levels" question of the main menu: play the level packs that
// are installed, look on the web for more, or neither. The answer goes to
// the application.
#include <cstdint>

#include "game/controls/BrambleDialog.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;

class DownloadOrPlayDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 44;
    enum ButtonId : int32_t { DOWNLOAD_BUTTON = 0, PLAY_BUTTON = 1, CANCEL_BUTTON = 2 };
    static constexpr int kHeight = 290;

    // Starts sliding in from above.
    explicit DownloadOrPlayDialog(BramblewickApp* app);
    ~DownloadOrPlayDialog() override;

    // The same for every width.
    int GetPreferredHeight(int width) override;
    using BrambleDialog::ButtonDepress;
    void ButtonDepress(int32_t id) override;

    BramblewickApp* mApp;
    BrambleButton* mDownloadButton = nullptr;
    BrambleButton* mPlayButton = nullptr;
    BrambleButton* mCancelButton = nullptr;
};

} // namespace Quib
