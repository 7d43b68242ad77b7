#pragma once
// The name field of a file browser. The click that gives it the focus
// selects the whole name and is swallowed with its drag and release, so a
// player can type a new name at once; every key lets the list follow the
// typed name; the mouse wheel scrolls the list. The browser owns the field
// and implements FileNameEditHost; MyReplayEdit and MyLevelEdit are this
// field under the names of their two browsers.
#include <cstdint>

#include "framework/widgets/EditWidget.h"

namespace Quib {

class BrambleButton;
class FileNameEditHost;
class Graphics;
class Widget;

class FileNameEdit : public EditWidget {
public:
    FileNameEdit(int32_t id, FileNameEditHost* dialog);

    void Update() override;
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char c) override;
    void KeyDown(KeyCode key) override;
    using EditWidget::MouseDown;
    void MouseDown(int x, int y, int button, int clickCount) override;
    using EditWidget::MouseUp;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseWheel(int delta) override;

    FileNameEditHost* mDialog;
    // Set from the focus until the end of that update.
    bool mJustFocused = false;
    // The press that came with the focus, until its release.
    bool mSwallowingMouse = false;
};

// The browsers' "Name" label, level with the field's baseline above the
// accept button, and the field's box.
void DrawNameField(Graphics* g, const Widget& dialog, const Widget& accept, FileNameEdit* edit);

// Gives Open Folder its label and clicks back once the folder's thread ended.
void RestoreOpenFolderButton(BrambleButton* button);

} // namespace Quib
