// The choice of cursor back end, and the record of what was shown.
#include "platform/Cursor.h"

#include <mutex>

#include "platform/Environment.h"
#include "platform/SdlCursor.h"
#include "platform/SdlEvents.h"

namespace Platform {

namespace {

std::mutex gShownLock;
ShownCursor gShown;

// Shared with GetShownCursor under gShownLock, so a reader never sees the system cursor from one
// call paired with the colour cursor from another.
void Record(SystemCursor system, const ColorCursor* color)
{
    std::lock_guard<std::mutex> lock(gShownLock);
    gShown.system = system;
    gShown.color = color;
}

// Keeps only the size; the pixels and the hot spot are dropped.
class HeadlessColorCursor final : public ColorCursor {
public:
    HeadlessColorCursor(int width, int height)
        : ColorCursor(width, height)
    {
    }
};

} // namespace

std::unique_ptr<ColorCursor> CreateColorCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY)
{
    if (!pixels || width <= 0 || height <= 0)
        return nullptr;
    if (IsHeadless())
        return std::make_unique<HeadlessColorCursor>(width, height);
    return CreateSdlColorCursor(pixels, width, height, hotX, hotY);
}

void ShowSystemCursor(SystemCursor cursor)
{
    Record(cursor, nullptr);
    if (!IsHeadless())
        ShowSdlSystemCursor(cursor);
}

void ShowColorCursor(const ColorCursor* cursor)
{
    if (!cursor) {
        // A null colour cursor means the plain arrow.
        ShowSystemCursor(SystemCursor::Arrow);
        return;
    }
    Record(SystemCursor::Arrow, cursor);
    if (!IsHeadless())
        ShowSdlColorCursor(cursor);
}

ShownCursor GetShownCursor()
{
    std::lock_guard<std::mutex> lock(gShownLock);
    return gShown;
}

bool SetRelativeMouseMode(bool relative)
{
    // Headless skips the device call and always succeeds; when SDL refuses the switch, the
    // acquired flag is left as it was.
    if (!IsHeadless() && !SetSdlRelativeMouseMode(relative))
        return false;
    SetSdlMouseAcquired(relative);
    return true;
}

} // namespace Platform
