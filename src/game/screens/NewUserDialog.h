#pragma once
// The name of a profile, asked in one of two looks: a plain "Rename User"
// dialog, or the "New User" certificate with today's date and a stamp in
// place of OK. Once the application has made the profile it stamps the
// certificate "approved"; 75 updates later the certificate slides away
// and a waiting loading screen starts the game shortly after.
//
// The name field is not a child: it enters and leaves the widget manager
// with the dialog, which owns it.
#include <cstdint>
#include <ctime>
#include <string>

#include "framework/widgets/EditListener.h"
#include "game/controls/BrambleDialog.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class EditWidget;

class NewUserDialog : public BrambleDialog, public EditListener {
public:
    static constexpr int32_t kNewUserDialogId = 10;
    static constexpr int32_t kRenameDialogId = 20;
    static constexpr int32_t kStampUpdates = 75;

    NewUserDialog(BramblewickApp* app, bool rename, bool certificate, bool cancelAllowed);
    ~NewUserDialog() override;

    // The caret after the last character, nothing selected.
    void SetName(const std::string& name);
    // The typed name with its spaces tidied.
    std::string GetName();
    // Stamps the certificate; nothing outside certificate mode.
    void DoApproved();
    // "month / day / year", as the certificate is dated.
    static std::string FormatDate(const std::tm& date);

    bool AllowChar(int32_t id, char c) override;
    // Enter in the field answers like OK, until the certificate is stamped.
    void EditWidgetText(int32_t id, const std::string& text) override;

    void Update() override;
    void Draw(Graphics* g) override;
    using BrambleDialog::DrawOverlay;
    void DrawOverlay(Graphics* g) override;
    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void OrderInManagerChanged() override;

    BramblewickApp* mApp;
    EditWidget* mNameEdit; // owned
    BrambleButton* mStampButton = nullptr;
    bool mCertificate;
    std::string mDateText;
    // 0 until stamped, then counting updates from 1.
    int32_t mApprovedCount = 0;

private:
    void EndApproval();
};

} // namespace Quib
