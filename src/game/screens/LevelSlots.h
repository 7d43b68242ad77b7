#pragma once
// What the level screen and the challenge screen share: five picture slots
// (three above, two below) whose buttons draw nothing themselves, the hover
// that outlives a left slot by a few updates, the level thumbnails of a
// screen's own cache, shown brightened, and the slot drawing.
#include <array>
#include <cstdint>
#include <string>

#include "framework/graphics/Color.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class ButtonListener;
class Graphics;
class Image;
class ImageMgr;
class MemoryImage;
class Widget;

class LevelSlots {
public:
    static constexpr int kNumSlots = 5;
    static constexpr int kSlotWidth = 250;
    static constexpr int kSlotHeight = 215;
    static constexpr int kPictureWidth = 200;
    static constexpr int kPictureHeight = 177;
    // Updates a left slot's information stays.
    static constexpr int32_t kHoverHold = 10;
    static constexpr const char* kThumbnailFolder = "levels/cached_thumbnails/";

    using Buttons = std::array<BrambleButton*, kNumSlots>;

    // The five slot buttons (ids 0-4), hidden, added to the parent.
    static Buttons MakeButtons(Widget* parent, ButtonListener* listener);
    static bool IsSlot(int slot) { return slot >= 0 && slot < kNumSlots; }

    // Entering a slot shows it; leaving keeps it for kHoverHold updates;
    // CountDown runs once an update and forgets it when the hold runs out.
    static void Enter(int32_t slot, int32_t& hoverSlot, int32_t& hoverHold);
    static void Leave(int32_t slot, int32_t& hoverSlot, int32_t& hoverHold);
    static void CountDown(int32_t& hoverSlot, int32_t& hoverHold);

    // The picture of a level in the cache under kThumbnailFolder + name:
    // read on its first request, from the content's pictures or else from
    // those the board made (pack levels keep theirs apart). loadedNow tells
    // whether this request read it. Null when the level has no picture.
    static MemoryImage* GetThumbnail(BramblewickApp* app, ImageMgr& cache, const std::string& levelName,
                                     bool levelPack, bool* loadedNow);
    // The picture drawn over itself additively at (150, 150, 150).
    static void Brighten(MemoryImage* image);

    // The black frame 10 pixels around the slot and its picture at
    // 200 x 177 centred on it.
    static void DrawFrame(Graphics* g, const Widget* button, Image* picture);
    // The slot's name under its picture, bright while hovered; the selector
    // while the hover fades, in color at alpha x the fade.
    static void DrawNameAndSelector(Graphics* g, const BrambleButton* button, const std::string& name,
                                    const Color& selectorColor, int selectorAlpha);
};

} // namespace Quib
