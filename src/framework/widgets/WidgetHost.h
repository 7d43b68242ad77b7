#pragma once
// What the widget toolkit needs of the application. The application base
// implements it; tests use a stand-in.
#include <cstdint>
#include <string>

namespace Quib {

class MemoryImage;

// Cursor kinds the toolkit and the game ask for; the application knows more.
enum CursorKind : int32_t {
    CURSOR_POINTER = 0,
    CURSOR_HAND = 1,
    CURSOR_DRAGGING = 2,
    CURSOR_TEXT = 3,
};

class WidgetHost {
public:
    virtual ~WidgetHost() = default;

    // Asked once per drawing pass; chooses between fast stretching and
    // linear blending for everything drawn in that pass.
    virtual bool Is3DAccelerated() = 0;
    // Prepares the screen image for a drawing pass (a display image locks its
    // surface); returns whether UnlockSurface must follow.
    virtual bool LockSurface(MemoryImage* screenImage) = 0;
    virtual void UnlockSurface(MemoryImage* screenImage) = 0;
    virtual void SetCursor(int32_t cursorKind) = 0;

    // Plain Latin-1 text; an empty string when the clipboard holds none.
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual std::string GetClipboard() = 0;
    // Whether edit fields accept character codes 128-255.
    virtual bool GetAllowExtendedChars() = 0;

    // One step of the application's main loop, for code that waits inside a
    // nested loop (a dialog waiting for its answer). updated, when not null,
    // receives whether an update ran; false means the application is
    // stopping and every nested loop must return.
    virtual bool UpdateAppStep(bool* updated) = 0;
    // Removes the dialog with that id from the manager and deletes it through
    // the safe-delete list; false when there is none.
    virtual bool KillDialog(int32_t dialogId) = 0;
};

} // namespace Quib
