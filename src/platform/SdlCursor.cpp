// The sdl back end of the cursors. SDL copies a colour cursor's pixels when
// it is made; the system cursors are made once and kept.
#include "platform/SdlCursor.h"

#include <SDL.h>

#include <array>
#include <vector>

namespace Platform {

namespace {

class SdlColorCursor final : public ColorCursor {
public:
    SdlColorCursor(SDL_Cursor* cursor, int width, int height)
        : ColorCursor(width, height)
        , mCursor(cursor)
    {
    }
    ~SdlColorCursor() override { SDL_FreeCursor(mCursor); }

    SDL_Cursor* Get() const { return mCursor; }

private:
    SDL_Cursor* mCursor;
};

SDL_SystemCursor ToSdl(SystemCursor cursor)
{
    switch (cursor) {
    case SystemCursor::PointingHand:
        return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::OpenHand:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::NotAllowed:
        return SDL_SYSTEM_CURSOR_NO;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// Made on first use; they belong to SDL's video subsystem and go with it.
std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> gSystemCursors{};

SDL_Cursor* SystemCursorFor(SystemCursor cursor)
{
    SDL_SystemCursor id = ToSdl(cursor);
    if (!gSystemCursors[id])
        gSystemCursors[id] = SDL_CreateSystemCursor(id);
    return gSystemCursors[id];
}

} // namespace

std::unique_ptr<ColorCursor> CreateSdlColorCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return nullptr;
    // SDL takes the pixels from a surface; ours is a private copy.
    std::vector<uint32_t> copy(pixels, pixels + size_t(width) * size_t(height));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (!cursor)
        return nullptr;
    return std::make_unique<SdlColorCursor>(cursor, width, height);
}

void ShowSdlSystemCursor(SystemCursor cursor)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (cursor == SystemCursor::None) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    if (SDL_Cursor* sdlCursor = SystemCursorFor(cursor))
        SDL_SetCursor(sdlCursor);
    SDL_ShowCursor(SDL_ENABLE);
}

void ShowSdlColorCursor(const ColorCursor* cursor)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_SetCursor(static_cast<const SdlColorCursor*>(cursor)->Get());
    SDL_ShowCursor(SDL_ENABLE);
}

void ReleaseSdlSystemCursors()
{
    for (SDL_Cursor*& cursor : gSystemCursors) {
        if (cursor)
            SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
}

bool SetSdlRelativeMouseMode(bool relative)
{
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) == 0;
}

} // namespace Platform
