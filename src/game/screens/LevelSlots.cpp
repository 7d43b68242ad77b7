/*
 * Provides the helpers the level screen uses for its five slot buttons. MakeButtons places them at
 * fixed spots, three on top and two below. A slot and hold-count pair owned by the caller tracks
 * which slot's panel is up. Thumbnails come from the image cache, or else from a picture the board
 * wrote, and are brightened once. Each slot's black frame, picture, name and selector glow are
 * drawn from these helpers.
 */
#include "game/screens/LevelSlots.h"

#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "game/app/BramblewickApp.h"
#include "game/board/LevelThumbnail.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/ImageMgr.h"
#include "game/kit/TextFit.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int kSlotX[LevelSlots::kNumSlots] = {14, 276, 540, 13, 539};
constexpr int kSlotY[LevelSlots::kNumSlots] = {62, 62, 62, 312, 312};
// The hover glow fades in five times as fast as it fades out.
constexpr double kHoverFadeIn = 0.2;
constexpr double kHoverFadeOut = 0.04;
constexpr int kFrameBorder = 10;
constexpr int kBrighten = 150;
constexpr int kNameDrop = 26;
constexpr int kNameMargin = 8;
constexpr int kSelectorInset = 4;
constexpr int kNameColor = 0x93C814;
constexpr int kNameHoverColor = 0xFFF600;

} // namespace

// Buttons are labelled "Level 1" to "Level 5" and start hidden until a level fills them. The
// parent owns them once AddWidget has run.
LevelSlots::Buttons LevelSlots::MakeButtons(Widget* parent, ButtonListener* listener)
{
    Buttons buttons{};
    for (int slot = 0; slot < kNumSlots; ++slot) {
        auto* button = new BrambleButton(nullptr, slot, listener);
        button->mLabel = StrFormat("Level %d", slot + 1);
        // The screen draws the slot.
        button->mShown = false;
        button->mOverAlphaFadeInSpeed = kHoverFadeIn;
        button->mOverAlphaFadeOutSpeed = kHoverFadeOut;
        button->Resize(kSlotX[slot], kSlotY[slot], kSlotWidth, kSlotHeight);
        button->SetVisible(false);
        parent->AddWidget(button);
        buttons[size_t(slot)] = button;
    }
    return buttons;
}

// A hold of 0 means the slot stays shown with no countdown running.
void LevelSlots::Enter(int32_t slot, int32_t& hoverSlot, int32_t& hoverHold)
{
    hoverSlot = slot;
    hoverHold = 0;
}

// The slot stays as the hover slot and kHoverHold counts down before it is cleared.
void LevelSlots::Leave(int32_t slot, int32_t& hoverSlot, int32_t& hoverHold)
{
    hoverSlot = slot;
    hoverHold = kHoverHold;
}

// The slot clears only on the step where the hold falls from 1 to 0. A hold already at 0 never
// clears it.
void LevelSlots::CountDown(int32_t& hoverSlot, int32_t& hoverHold)
{
    if (hoverHold > 0 && --hoverHold == 0)
        hoverSlot = -1;
}

// An image counts as freshly loaded only when the cache had not already found it and still
// produced one. A picture loaded from the board's files goes into the cache, so later calls find
// it and report it as not new.
MemoryImage* LevelSlots::GetThumbnail(BramblewickApp* app, ImageMgr& cache, const std::string& levelName,
                                      bool levelPack, bool* loadedNow)
{
    const std::string key = kThumbnailFolder + levelName;
    bool found = false;
    MemoryImage* image = cache.GetImage(key, &found, true);
    *loadedNow = !found && image;
    if (found || image || !app)
        return image;
    // The board writes the pictures it makes into the application-data
    // folder, and those of pack levels into a folder of their own; the
    // content's own pictures were looked for above.
    const std::string path = LevelThumbnail::FindPicture(levelName, levelPack);
    if (path.empty())
        return nullptr;
    image = app->GetImage(path);
    cache.PutImage(key, image, true);
    *loadedNow = image != nullptr;
    return image;
}

// The pixels are drawn from a copy, not from the image being changed. The copy is added back in
// grey 150, so each channel gains about 150/255 of itself: 100 becomes about 159.
void LevelSlots::Brighten(MemoryImage* image)
{
    if (!image)
        return;
    MemoryImage copy;
    copy.SetBits(image->GetBits(), image->mWidth, image->mHeight);
    Graphics g(image);
    g.SetDrawMode(DRAW_ADDITIVE);
    g.SetColorizeImages(true);
    g.SetColor(Color(kBrighten, kBrighten, kBrighten));
    g.DrawImage(&copy, 0, 0);
}

// The black frame reaches 10 pixels past the button on each side. The picture is drawn at the
// fixed thumbnail size, centred on the button.
void LevelSlots::DrawFrame(Graphics* g, const Widget* button, Image* picture)
{
    g->SetColor(Color(0, 0, 0));
    g->FillRect(button->mX - kFrameBorder, button->mY - kFrameBorder, button->mWidth + 2 * kFrameBorder,
                button->mHeight + 2 * kFrameBorder);
    if (!picture)
        return;
    g->DrawImage(picture, button->mX + (button->mWidth - kPictureWidth) / 2,
                 button->mY + (button->mHeight - kPictureHeight) / 2, kPictureWidth, kPictureHeight);
}

void LevelSlots::DrawNameAndSelector(Graphics* g, const BrambleButton* button, const std::string& name,
                                     const Color& selectorColor, int selectorAlpha)
{
    if (Font* font = FONT_OVERLOAD16OUTLINE2) {
        // The name's baseline sits 26 pixels below the font's ascent, measured from the button's
        // top.
        const int baseline = button->mY + font->GetAscent() + kNameDrop;
        // A name too long for the picture drops to the smaller lettering, on the
        // same line, and is cut short if even that is too long, rather than
        // run past the picture's frame.
        const int room = kPictureWidth - kNameMargin;
        if (FONT_OVERLOAD12OUTLINE && font->StringWidth(name) > room)
            font = FONT_OVERLOAD12OUTLINE;
        const std::string shown = CutToWidth(font, name, room);
        g->SetFont(font);
        g->SetColor(Color(button->mIsOver ? kNameHoverColor : kNameColor));
        g->DrawString(shown, button->mX + (button->mWidth - font->StringWidth(shown)) / 2, baseline);
    }
    // The selector is drawn only while the button's hover alpha is above zero. Its alpha scales by
    // that fade: 250 at half fade gives 125.
    if (button->mOverAlpha <= 0 || !IMAGE_LS_LEVELSELECTOR)
        return;
    g->SetColorizeImages(true);
    g->SetColor(Color(selectorColor.mRed, selectorColor.mGreen, selectorColor.mBlue,
                      int(selectorAlpha * button->mOverAlpha)));
    g->DrawImage(IMAGE_LS_LEVELSELECTOR, button->mX + kSelectorInset, button->mY);
    // Colouring is switched off again so later image draws are not tinted.
    g->SetColorizeImages(false);
}

} // namespace Quib
