#pragma once
// What the widget toolkit needs of the application. The application base
// implements it; tests use a stand-in.
#include <cstdint>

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
};

} // namespace Quib
