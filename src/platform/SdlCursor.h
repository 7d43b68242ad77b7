#pragma once
// The sdl back end of the cursors.
#include "platform/Cursor.h"

namespace Platform {

std::unique_ptr<ColorCursor> CreateSdlColorCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY);
void ShowSdlSystemCursor(SystemCursor cursor);
void ShowSdlColorCursor(const ColorCursor* cursor);
bool SetSdlRelativeMouseMode(bool relative);
// Before the video subsystem closes.
void ReleaseSdlSystemCursors();

} // namespace Platform
