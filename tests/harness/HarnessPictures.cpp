/*
 * Writes a picture of the game for the harness. Headless, the driver writes its own screen; in a
 * window, the widget tree is drawn, the presented frame is captured and its pixels are written as
 * PNG. Random draws stay forbidden for the whole picture.
 */
#include "HarnessPictures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "GameDriver.h"
#include "core/MTRand.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/ImageLib.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "platform/Environment.h"

namespace Harness {

namespace {

// Random draws are forbidden while a picture is drawn, as in the main loop's
// drawing.
class NoRandomDraws {
public:
    // The destructor allows draws again, so a picture that returns early or throws still leaves
    // them allowed.
    NoRandomDraws() { Quib::MTRand::SetRandAllowed(false); }
    ~NoRandomDraws() { Quib::MTRand::SetRandAllowed(true); }
    NoRandomDraws(const NoRandomDraws&) = delete;
    NoRandomDraws& operator=(const NoRandomDraws&) = delete;
};

bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height)
{
    // A 2 by 3 frame must bring exactly 6 pixels; any other count, or a zero side, writes nothing.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        return false;
    Quib::ImageLib::Image file;
    file.mWidth = width;
    file.mHeight = height;
    file.mBits.reset(new uint32_t[pixels.size()]);
    std::copy(pixels.begin(), pixels.end(), file.mBits.get());
    return Quib::ImageLib::WritePNGImage(path, &file, 0);
}

} // namespace

bool HasWindow(Quib::BramblewickApp& app)
{
    // A headless platform counts as windowless even when the interface holds a window.
    return !Platform::IsHeadless() && app.mDDInterface && app.mDDInterface->mWindow;
}

bool TakePicture(Driver::GameDriver& game, const std::string& path)
{
    const NoRandomDraws noRandom;
    Quib::BramblewickApp& app = game.mApp;
    if (!HasWindow(app))
        return game.WriteScreen(path);
    // The frame as the window shows it: drawn whole, presented and read back.
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    // Every widget is marked dirty so that DrawScreen draws all of them, not only those that
    // changed.
    app.mWidgetManager->MarkAllDirty();
    app.mWidgetManager->DrawScreen();
    // The capture is asked for before Redraw presents, so the frame read back is the one just
    // drawn.
    app.mDDInterface->CaptureNextFrame(&pixels, &width, &height);
    app.Redraw(nullptr);
    return WritePng(path, pixels, width, height);
}

} // namespace Harness
