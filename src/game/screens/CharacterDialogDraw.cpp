// The character dialog's pictures: the portrait grids with their frames,
// locks and question marks, the one-player information panel and the duel's
// names and joints, all faded together while the dialog is dragged.
#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/SimpleButton.h"
#include "game/kit/BrambleCommon.h"
#include "game/res/Res.h"
#include "game/screens/CharacterDialog.h"

namespace Quib {

namespace {

// The frame reaches 8 pixels left of and above a slot and 6 pixels right and below: a 61-pixel box
// gets a 75-pixel frame.
constexpr int kFrameOutset = 8;
constexpr int kFrameGrowth = 14;
// Out of 255, then scaled by the fade.
constexpr int kLockAlpha = 60;
constexpr int kPlayWidgetBottomGap = 6;
constexpr int kSoloPlayWidgetX = 185;
constexpr int kDuelPlayWidgetX = 172;
// Each joint piece overlaps the one above by 15 pixels.
constexpr int kJointOverlap = 15;
constexpr int kJointCount = 3;
constexpr int kNameBelowButton = 40;
constexpr int kPictureX = 180;
constexpr int kPictureY = 80;
constexpr int kBoxInset = 8;
// The name's and the power's baselines, below the picture's top by its
// height and these: the name rises and the power name drops a little from
// where they would touch, each keeping clear of the frame above and the
// description, which stays where it is.
constexpr int kNameBelowPicture = 106;
constexpr int kPowerBelowPicture = 125;
constexpr int kDescriptionX = 182;
constexpr int kDescriptionY = 330;
constexpr int kFirstCharacterPicture = IMAGE_CHR_CHARACTER1_ID;
constexpr int kLastPowerCharacter = 10;

int Alpha(float fraction)
{
    // For example, a 0.25 fade gives 63.
    return std::clamp(int(255.0f * fraction), 0, 255);
}

void SetTint(Graphics* g, int alpha)
{
    // Colorizing is on only below full opacity, so an opaque tint draws images plainly.
    g->SetColorizeImages(alpha < 255);
    g->SetColor(Color(255, 255, 255, alpha));
}

} // namespace

void CharacterDialog::Draw(Graphics* g)
{
    BrambleDialog::Draw(g);
    for (int player = 0; player < kNumPlayers; ++player) {
        for (int slot = 0; slot < kNumSlots; ++slot) {
            // Hidden slots, such as player 1's grid outside a duel, are not drawn.
            if (mCharacterRects[size_t(player)][size_t(slot)].mButton->mVisible)
                DrawSlot(g, player, slot);
        }
    }
    // Slot drawing leaves colorize on; it is reset before the panel and at the end so later
    // drawing is not tinted.
    g->SetColorizeImages(false);
    if (!mDuel) {
        DrawCharacterInfo(g, GetSelectedSlot(0));
        SetTint(g, Alpha(mFade));
        if (Image* widget = IMAGE_DLG_PLAYWIDGET1)
            g->DrawImage(widget, kSoloPlayWidgetX, mHeight - kPlayWidgetBottomGap - widget->GetHeight());
    } else {
        DrawDuelExtras(g);
    }
    g->SetColorizeImages(false);
}

void CharacterDialog::DrawSlot(Graphics* g, int player, int slot)
{
    const CharacterRect& rect = mCharacterRects[size_t(player)][size_t(slot)];
    BrambleButton* button = rect.mButton;
    const TRect<int> box = button->GetRect();
    // A slot shows bright while hovered or selected.
    const bool bright = button->mIsOver || rect.mSelected;
    const bool mirror = player == 1;
    const int fadeAlpha = Alpha(mFade);

    Image* brightImage = nullptr;
    Image* darkImage = nullptr;
    TRect<int> src;
    if (slot == kRandomSlot) {
        brightImage = IMAGE_DLG_RANDOM;
        darkImage = mDarkRandom.get();
        if (brightImage)
            src = TRect<int>(0, 0, brightImage->GetWidth(), brightImage->GetHeight());
    } else {
        brightImage = IMAGE_CHR_CHARACTERS;
        // A locked slot shows the shadow sheet instead of the dimmed portraits.
        darkImage = button->mDisabled ? mDarkShadows.get() : mDarkCharacters.get();
        if (brightImage)
            src = brightImage->GetCelRect(GetCharacterForStage(slot));
    }
    // A clipped copy keeps pictures, locks and question marks inside their button.
    Graphics clipped(*g);
    clipped.ClipRect(box);
    auto drawPicture = [&](Image* image, int alpha) {
        if (!image)
            return;
        SetTint(&clipped, alpha);
        clipped.DrawImageMirror(image, box.mX, box.mY, src, mirror);
    };
    const double hover = button->mOverAlpha;
    // During a hover fade on an unselected slot, the bright picture is laid over the dark one. For
    // example, hover 0.5 at full fade draws it at alpha 127.
    if (bright && !rect.mSelected && hover > 0 && hover < 1) {
        drawPicture(darkImage, fadeAlpha);
        drawPicture(brightImage, Alpha(float(hover) * mFade));
    } else {
        drawPicture(bright ? brightImage : darkImage, fadeAlpha);
    }
    if (button->mDisabled && IMAGE_LS_LOCK_SMALL) {
        // At full fade this gives alpha 60.
        SetTint(&clipped, Alpha(kLockAlpha / 255.0f * mFade));
        clipped.SetColorizeImages(true);
        Image* lock = IMAGE_LS_LOCK_SMALL;
        clipped.DrawImage(lock, box.mX + (box.mWidth - lock->GetWidth()) / 2,
                          box.mY + (box.mHeight - lock->GetHeight()) / 2);
    }
    // In a duel, each real slot of a grid set to Random shows a question mark, faded by
    // UpdateInfoFade's per-player alpha.
    if (mDuel && slot != kRandomSlot && GetSelectedSlot(player) == kRandomSlot && IMAGE_DLG_QUESTIONMARK) {
        Image* mark = IMAGE_DLG_QUESTIONMARK;
        SetTint(&clipped, Alpha(mInfoAlpha[size_t(player)] * mFade));
        clipped.SetColorizeImages(true);
        clipped.DrawImage(mark, box.mX + (box.mWidth - mark->GetWidth()) / 2,
                          box.mY + (box.mHeight - mark->GetHeight()) / 2);
    }
    Image* frame = rect.mSelected ? IMAGE_DLG_SELECTORFRAME : IMAGE_DLG_BLUEFRAME;
    if (frame) {
        // The frame is drawn unclipped, on g, because it reaches outside the button.
        SetTint(g, fadeAlpha);
        g->DrawImageBox(TRect<int>(box.mX - kFrameOutset, box.mY - kFrameOutset, box.mWidth + kFrameGrowth,
                                   box.mHeight + kFrameGrowth),
                        frame);
    }
}

void CharacterDialog::DrawCharacterInfo(Graphics* g, int slot)
{
    // No selection (-1) draws no panel.
    if (slot < 0 || slot >= kNumSlots)
        return;
    const int character = GetCharacterForStage(slot);
    Image* picture = nullptr;
    TRect<int> src;
    std::string name;
    std::string description;
    if (slot == kRandomSlot) {
        picture = IMAGE_LS_RANDOMLEVEL;
        name = "Random";
        description = "Choose a random character.";
        if (picture) {
            src = picture->GetCelRect(0);
            const int width = IMAGE_CHR_CHARACTER1 ? IMAGE_CHR_CHARACTER1->GetWidth() : src.mWidth;
            // A Random cel wider than a character picture is cut to that width and centred. For
            // example, 200 against 140 moves x by 30 and keeps 140.
            if (src.mWidth > width) {
                src.mX += (src.mWidth - width) / 2;
                src.mWidth = width;
            }
        }
    } else {
        picture = GetImageById(kFirstCharacterPicture + character);
        if (picture)
            src = TRect<int>(0, 0, picture->GetWidth(), picture->GetHeight());
        if (mCharacterMgr) {
            name = mCharacterMgr->GetCharacterName(character);
            description = mCharacterMgr->GetCharacterDesc(character);
        }
    }
    const int alpha = Alpha(mFade);
    SetTint(g, alpha);
    if (picture)
        g->DrawImage(picture, kPictureX, kPictureY, src);
    // The selector frame wraps the picture with an 8-pixel margin.
    const TRect<int> box(kPictureX - kBoxInset, kPictureY - kBoxInset, src.mWidth + 2 * kBoxInset,
                         src.mHeight + 2 * kBoxInset);
    if (IMAGE_DLG_SELECTORFRAME)
        g->DrawImageBox(box, IMAGE_DLG_SELECTORFRAME);
    g->SetColorizeImages(false);
    g->SetColor(Color(255, 255, 255, alpha));
    if (FONT_OVERLOAD16OUTLINE) {
        g->SetFont(FONT_OVERLOAD16OUTLINE);
        g->WriteString(name, box.mX, src.mHeight + kNameBelowPicture, box.mWidth, 0);
    }
    if (FONT_OVERLOAD12OUTLINE) {
        g->SetFont(FONT_OVERLOAD12OUTLINE);
        // Only characters 0 to 10 get a power line.
        if (slot != kRandomSlot && character >= 0 && character <= kLastPowerCharacter)
            g->WriteString(g_powerup_names[character], box.mX, src.mHeight + kPowerBelowPicture, box.mWidth, 0);
        g->WriteWordWrapped(TRect<int>(kDescriptionX, kDescriptionY, box.mWidth - 20, box.mHeight), description, -1,
                            -1);
    }
}

void CharacterDialog::DrawDuelExtras(Graphics* g)
{
    const int alpha = Alpha(mFade);
    SetTint(g, alpha);
    // The joint pieces link Play Computer down to its skill radios and show only while that radio
    // is checked.
    if (mComputerRadio->IsChecked() && IMAGE_DLG_LJOINT) {
        Image* joint = IMAGE_DLG_LJOINT;
        int y = mComputerRadio->mY + mComputerRadio->mHeight - kJointOverlap;
        for (int i = 0; i < kJointCount; ++i) {
            g->DrawImage(joint, mComputerRadio->mX + 8, y);
            // With a 40-pixel joint, each piece sits 25 pixels below the last.
            y += joint->GetHeight() - kJointOverlap;
        }
    }
    // Names are drawn only when there is a profile.
    if (mPlayerInfo && FONT_OVERLOAD16OUTLINE) {
        g->SetColorizeImages(false);
        g->SetFont(FONT_OVERLOAD16OUTLINE);
        g->SetColor(Color(255, 255, 255, alpha));
        Font* font = FONT_OVERLOAD16OUTLINE;
        for (int player = 0; player < kNumPlayers; ++player) {
            // A name stands above its grid: where its letters would reach
            // into the first row's frame, it rises clear of it.
            const int frameTop = mCharacterRects[size_t(player)][0].mButton->mY - kFrameOutset;
            // For example, a button at 60 gives 100, but a frame top of 105 - 8 = 97 with a
            // descent of 4 lifts the baseline to 92.
            const int baseline = std::min(mNameButtons[size_t(player)]->mY + kNameBelowButton,
                                          frameTop - font->GetDescent() - 1);
            g->DrawString(ShownName(player), mNameX[size_t(player)], baseline);
        }
    }
    SetTint(g, alpha);
    if (Image* widget = IMAGE_DLG_PLAYWIDGET2)
        g->DrawImage(widget, kDuelPlayWidgetX, mHeight - kPlayWidgetBottomGap - widget->GetHeight());
}

void CharacterDialog::DrawAll(ModalFlags* flags, Graphics* g)
{
    // At full opacity nothing is changed; otherwise the children are drawn with faded colours,
    // which are then restored.
    if (mFade >= 1.0f) {
        BrambleDialog::DrawAll(flags, g);
        return;
    }
    SetFadeColors(true);
    BrambleDialog::DrawAll(flags, g);
    SetFadeColors(false);
}

// While the dialog fades, its own colours and its controls' follow it; the
// controls' pictures fade a little faster so that the board shows through.
void CharacterDialog::SetFadeColors(bool on)
{
    // The controls fade by the square of the fade: 0.5 gives 0.25.
    const float controlAlpha = on ? mFade * mFade : 1.0f;
    if (auto* accept = dynamic_cast<BrambleButton*>(mAcceptButton))
        accept->mFontAlpha = controlAlpha;
    mFriendRadio->mFontAlpha = controlAlpha;
    mComputerRadio->mFontAlpha = controlAlpha;
    for (BrambleCheckbox* radio : mSkillRadios)
        radio->mFontAlpha = controlAlpha;
    // Turning off sets every alpha to 255, whatever it was before.
    const int alpha = on ? Alpha(mFade) : 255;
    for (size_t i = 0; i < mColors.size(); ++i) {
        Color color = mColors[i];
        color.mAlpha = alpha;
        mColors[i] = color;
    }
    for (SimpleButton* button : mNameButtons) {
        for (Color* color : {&button->mNormalColor, &button->mOverColor, &button->mDownColor})
            color->mAlpha = alpha;
    }
}

} // namespace Quib
