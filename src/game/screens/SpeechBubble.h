#pragma once
// A framed text balloon with a pointer arrow. Frame, arrow and word-wrapped
// text are rendered once into a cached image, which is then drawn with the
// alpha, scale and vertical offset of the show or hide curves. It is not a
// widget: its owner updates it once per update, draws it, hit-tests it
// against GetExtents and deletes it once it is hidden. Every count is in
// updates.
#include <memory>
#include <string>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Quib {

class Font;
class Graphics;
class Image;
class MemoryImage;

class SpeechBubble {
public:
    enum EState { STATE_HIDDEN = 0, STATE_SHOWING = 1, STATE_SHOWN = 2, STATE_HIDING = 3 };
    enum EArrowPlacement {
        ARROW_NONE = 0,
        ARROW_LEFT_UPPER = 1,
        ARROW_LEFT_LOWER = 2,
        ARROW_RIGHT_UPPER = 3,
        ARROW_RIGHT_LOWER = 4,
        ARROW_TOP_LEFT = 5,
        ARROW_TOP_RIGHT = 6,
        ARROW_BOTTOM_LEFT = 7,
        ARROW_BOTTOM_RIGHT = 8,
        // Only as an argument of Move: keep the stored placement.
        ARROW_KEEP = 9,
    };
    // The frame and arrow pieces in mImages.
    enum EPiece {
        PIECE_BR = 0,
        PIECE_BL,
        PIECE_B,
        PIECE_TL,
        PIECE_T,
        PIECE_TR,
        PIECE_L,
        PIECE_R,
        PIECE_C,
        PIECE_BP,
        PIECE_LP,
        PIECE_RP,
        PIECE_TP,
        PIECE_COUNT
    };

    SpeechBubble();
    ~SpeechBubble();
    SpeechBubble(const SpeechBubble&) = delete;
    SpeechBubble& operator=(const SpeechBubble&) = delete;

    // The bubble keeps a pointer to the font.
    void SetText(const std::string& text, Font& font, const Color& color);
    void SetTextMaxWidth(int width);
    void SetFontPadding(int x, int y);
    // Lays the bubble out again; owners call it after assigning the minimums,
    // the line spacing or the justification.
    void refreshTextBounds();
    // Puts the arrow's tip on (x, y). ARROW_KEEP with zero offsets only moves.
    void Move(int x, int y, EArrowPlacement placement, int offsetX, int offsetY);
    // Both answer false, changing nothing, unless the bubble is hidden (Show)
    // or fully shown (Hide).
    bool Show(int delay);
    bool Hide(int delay);
    void Update();
    void Draw(Graphics* g, int offsetX, int offsetY);
    // The frame without the arrow, in the owner's coordinates.
    TRect<int> GetExtents();
    double GetAlpha();
    void RefreshImage();

    void ensureMins();
    void refreshAttachPoint();
    void setState(EState state, int delay);

    CurvedVal mShowAlpha;
    CurvedVal mShowScale;
    CurvedVal mShowOffsetY; // its end ends the show fade
    CurvedVal mHideAlpha;
    CurvedVal mHideScale; // its end ends the hide fade
    CurvedVal mHideOffsetY;
    std::vector<Image*> mImages; // PIECE_COUNT pieces, not owned
    // Where the arrow's tip lies, relative to the frame's top-left corner.
    float mTipX = 0;
    float mTipY = 0;
    EArrowPlacement mArrowPlacement = ARROW_NONE;
    int mShowSound = -1; // -1 plays nothing
    std::unique_ptr<MemoryImage> mImage;
    bool mDirty = false;
    int mAutoHideCount = -1; // -1 stays shown
    EState mPendingState = STATE_HIDDEN;
    int mPendingDelay = 0; // 0 when nothing is pending
    int mTextWidth = 0;
    int mTextHeight = 0;
    int mMinWidth = 0;
    int mMinHeight = 0;
    int mTextMaxWidth = 200;
    int mArrowOffsetX = 0;
    int mArrowOffsetY = 0;
    int mJustification = -1;
    int mX = 0; // the frame's top-left corner
    int mY = 0;
    EState mState = STATE_HIDDEN;
    std::string mText; // may hold colour tags and line breaks
    int mLineSpacing = 25;
    Font* mFont = nullptr;
    Color mColor;
    // While set, an existing cached image is never rebuilt, so that an owner
    // may draw onto it.
    bool mKeepImage = false;
    int mPaddingX = -5;
    int mPaddingY = -5;

private:
    int PieceWidth(EPiece piece) const;
    int PieceHeight(EPiece piece) const;
    void DrawFrame(Graphics& g, int ox, int oy);
    void DrawArrow(Graphics& g, int ox, int oy);
};

} // namespace Quib
