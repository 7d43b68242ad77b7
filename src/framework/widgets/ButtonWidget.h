#pragma once
// The push button: a label, an owned copy of a font, four state images (or
// rectangles of one sheet) or a drawn bevel, and an over-highlight that can
// fade in and out, one step per update. Reports to a ButtonListener.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class ButtonListener;
class Image;

// Rows of (red, green, blue) by colour index; see ButtonWidget.
extern const int gButtonWidgetColors[6][3];

class ButtonWidget : public Widget {
public:
    enum ColorIndex {
        COLOR_LABEL = 0,
        COLOR_LABEL_HILITE = 1, // while hovered or pressed
        COLOR_DARK_OUTLINE = 2,
        COLOR_LIGHT_OUTLINE = 3,
        COLOR_MEDIUM_OUTLINE = 4, // inner shadow
        COLOR_BKG = 5,            // face
    };

    int32_t mId;
    std::string mLabel;
    int32_t mLabelJustify = 0; // 0 centred, 1 right-aligned, else left-aligned
    std::unique_ptr<Font> mFont;
    // Not owned.
    Image* mButtonImage = nullptr;
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    // Source rectangles; a width of 0 means the whole image.
    TRect<int> mNormalRect;
    TRect<int> mOverRect;
    TRect<int> mDownRect;
    TRect<int> mDisabledRect;
    bool mInverted = false; // swaps the pressed and released looks
    bool mNoDraw = false;
    bool mNoFrame = false; // the drawn look shows the label only
    ButtonListener* mListener;
    double mOverAlpha = 0;
    double mOverAlphaFadeOutSpeed = 0; // per update; 0 switches the highlight off at once
    double mOverAlphaFadeInSpeed = 0;  // per update; 0 means no fade-in

    ButtonWidget(int32_t id, ButtonListener* listener);

    // With a source width of 0 the whole image; otherwise that rectangle of
    // mButtonImage (of image while mButtonImage is null), so that every state
    // can come from one sheet.
    virtual void DrawButtonImage(Graphics* g, Image* image, const TRect<int>& srcRect, int x, int y);
    // Keeps a duplicate; the caller keeps its font.
    virtual void SetFont(Font* font);
    virtual bool IsButtonDown();

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;

protected:
    bool HasNormal() const { return mButtonImage || mNormalRect.mWidth != 0; }
    bool HasOver() const { return mOverImage || mOverRect.mWidth != 0; }
    bool HasDown() const { return mDownImage || mDownRect.mWidth != 0; }
    bool HasDisabled() const { return mDisabledImage || mDisabledRect.mWidth != 0; }
    // The highlight strength as an alpha for image colouring.
    int OverAlphaByte() const { return int(255 * mOverAlpha); }
    void DrawLabel(Graphics* g, int colorIndex, int x, int y);

private:
    void DrawImageLook(Graphics* g, bool pressed, int labelX, int labelY);
    void DrawBevelLook(Graphics* g, bool pressed, int labelX, int labelY);
};

} // namespace Quib
