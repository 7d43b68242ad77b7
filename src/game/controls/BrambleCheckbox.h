#pragma once
// The game's check box and radio button: every state is a cell of one image
// strip drawn as a nine-part box, a hover highlight that fades in and out,
// and a label in the button font, coloured from the button colour sets.
#include <cstdint>
#include <string>

#include "framework/graphics/Rect.h"
#include "framework/widgets/Checkbox.h"

namespace Quib {

class Font;

class BrambleCheckbox : public Checkbox {
public:
    Font* mLabelFont; // not owned
    std::string mLabel;
    int32_t mClickSound = -1; // -1: none
    // A checked radio button ignores presses.
    bool mRadioMode = false;
    int32_t mLabelX = 0;
    int32_t mLabelY = 0;
    // 0: a box with the label mLabelX from the left; 1: button-like, label centred.
    int32_t mStyle = 0;
    // Hover cells in the strip; an empty one means no highlight.
    TRect<int> mUncheckedOverRect;
    TRect<int> mCheckedOverRect;
    double mHoverAlpha = 0; // highlight strength, 0 to 1
    double mHoverFadeOutSpeed = 0.08; // per update; 0 switches off at once
    double mHoverFadeInSpeed = 0.2;   // per update; 0 switches on at once
    float mFontAlpha = 1.0f;

    // The least room between a label's end and the plate's: no layout makes
    // the control narrower than its label plus this.
    static constexpr int32_t kLabelEndRoom = 10;

    BrambleCheckbox(Image* uncheckedImage, Image* checkedImage, int32_t id, CheckboxListener* listener);

    // The narrowest the control may be: the label measured in its font, its
    // offset, and kLabelEndRoom after it (on both sides when it is centred);
    // 0 without a label.
    int32_t LeastWidth() const;

    using Checkbox::Resize;
    // Widens to LeastWidth when asked for less, so that a label never ends
    // on or past its plate's edge, whatever the layout's width.
    void Resize(int x, int y, int width, int height) override;

    using Checkbox::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    using Checkbox::MouseUp;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Update() override;
    void Draw(Graphics* g) override;

private:
    int LabelColorSet() const;
    void DrawLabel(Graphics* g);
};

} // namespace Quib
