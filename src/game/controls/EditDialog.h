#pragma once
// The one-line text-entry dialog (OK and CANCEL) used for names. Return in
// the field acts as OK. Outside user-name mode a text starts with a letter or
// digit and may go on with spaces, '_', '-' and parentheses; in user-name
// mode only letters, digits and spaces are typed, at most 12 characters.
#include <cstdint>
#include <string>

#include "framework/widgets/EditListener.h"
#include "game/controls/BrambleDialog.h"

namespace Quib {

class EditWidget;

class EditDialog : public BrambleDialog, public EditListener {
public:
    EditWidget* mEditWidget; // owned; a widget of the manager while the dialog is
    bool mUserNameMode;

    EditDialog(int32_t id, const std::string& header, bool userNameMode);
    ~EditDialog() override;

    void SetString(const std::string& text);
    std::string GetString();
    // The text with its spaces tidied: none in front or at the end, runs as one.
    std::string GetUserName();
    // The same tidying for any profile name typed elsewhere.
    static std::string TidyUserName(const std::string& text);
    // What a profile name may hold when typed: ASCII letters, digits and the space.
    static bool IsUserNameChar(char c);
    // What a plain name (a file name the player chooses) may take next in
    // the field as it stands: a letter or digit first, then also spaces,
    // '_', '-' and parentheses.
    static bool IsPlainNameChar(const EditWidget& field, char c);

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    bool AllowChar(int32_t id, char c) override;
    void EditWidgetText(int32_t id, const std::string& text) override;
};

} // namespace Quib
