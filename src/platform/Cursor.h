#pragma once
// The mouse pointer's look: one of the desktop's own cursors, a picture of
// our own with its hot spot, or none; and relative mouse mode, in which the
// pointer is hidden and held while motion keeps arriving.
//
// The headless back end shows nothing and remembers what it was asked to show.
#include <cstdint>
#include <memory>

namespace Platform {

enum class SystemCursor { Arrow, PointingHand, OpenHand, IBeam, NotAllowed, None };

class ColorCursor {
public:
    virtual ~ColorCursor() = default;
    ColorCursor(const ColorCursor&) = delete;
    ColorCursor& operator=(const ColorCursor&) = delete;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }

protected:
    ColorCursor(int width, int height)
        : mWidth(width)
        , mHeight(height)
    {
    }

private:
    int mWidth;
    int mHeight;
};

// A cursor from width x height 0xAARRGGBB pixels, which are copied: the
// caller's picture is neither kept nor changed. Null when it cannot be made.
std::unique_ptr<ColorCursor> CreateColorCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY);

void ShowSystemCursor(SystemCursor cursor);
// The cursor must live until another one is shown.
void ShowColorCursor(const ColorCursor* cursor);

// What was shown last: a colour cursor, or else the system cursor.
struct ShownCursor {
    SystemCursor system = SystemCursor::Arrow;
    const ColorCursor* color = nullptr;
};
ShownCursor GetShownCursor();

// True when relative mode could be switched as asked.
bool SetRelativeMouseMode(bool relative);

} // namespace Platform
