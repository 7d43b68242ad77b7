// Cursors: thirteen kinds, each the desktop's own cursor or, with custom
// cursors on, a picture of the application's with its hot spot in the middle.
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/Cursor.h"

namespace Quib {

namespace {

Platform::SystemCursor SystemCursorOfKind(int32_t kind)
{
    switch (kind) {
    case 1:
        return Platform::SystemCursor::PointingHand;
    case 2:
        return Platform::SystemCursor::OpenHand;
    case 3:
        return Platform::SystemCursor::IBeam;
    case 4:
        return Platform::SystemCursor::NotAllowed;
    case 11:
        return Platform::SystemCursor::None;
    default:
        return Platform::SystemCursor::Arrow;
    }
}

} // namespace

void QuibAppBase::SetCursor(int32_t cursorKind)
{
    // A kind outside the table would read past the cursor images.
    if (cursorKind < 0 || cursorKind >= kCursorKinds)
        return;
    mCursorNum = cursorKind;
    EnforceCursor();
}

void QuibAppBase::SetCursorImage(int32_t cursorKind, MemoryImage* image)
{
    if (cursorKind < 0 || cursorKind >= kCursorKinds)
        return;
    std::unique_ptr<Platform::ColorCursor> cursor;
    if (image && image->mWidth > 0 && image->mHeight > 0)
        cursor = Platform::CreateColorCursor(image->GetBits(), image->mWidth, image->mHeight, image->mWidth / 2,
                                             image->mHeight / 2);
    // The old picture may be on screen: show the new state before it goes.
    std::swap(mCursorImages[size_t(cursorKind)], cursor);
    EnforceCursor();
}

void QuibAppBase::EnableCustomCursors(bool enabled)
{
    mCustomCursorsEnabled = enabled;
    EnforceCursor();
}

void QuibAppBase::EnforceCursor()
{
    if (!mDDInterface)
        return;
    if (!mMouseIn || mMinimized) {
        Platform::ShowSystemCursor(Platform::SystemCursor::Arrow);
        return;
    }
    const Platform::ColorCursor* image = mCursorImages[size_t(mCursorNum)].get();
    if (image && mCustomCursorsEnabled)
        Platform::ShowColorCursor(image);
    else
        Platform::ShowSystemCursor(SystemCursorOfKind(mCursorNum));
}

} // namespace Quib
