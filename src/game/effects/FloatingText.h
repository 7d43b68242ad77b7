#pragma once
// One short animated text of a game (a peg score, "Free Ball!", a hint): its
// lines, font and colours, a lifetime with fades and blinking, position and
// scale keyframes, a spin, and an object it may follow. The rules fill in
// the fields after FloatingTextMgr::AddText; texts are counted in board ticks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/graphics/Image.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

class DataSync;
class Font;
class Graphics;

class FloatingText {
public:
    struct ScaleInfo {
        float mScale = 1;
        int32_t mTick = 0; // absolute tick of the text
        void SyncState(DataSync& sync);
    };
    struct PosInfo {
        float mX = 0;
        float mY = 0;
        int32_t mTick = 0; // absolute tick of the text
        void SyncState(DataSync& sync);
    };

    // Arrows drawn beside the text.
    enum { ARROW_NONE = 0, ARROW_TIP_TOP = 1, ARROW_TIP_BOTTOM = 2, ARROW_POINTER = 3 };

    FloatingText() = default;
    // Texts live in a list and never copy: the cached image is their own.
    FloatingText(FloatingText&&) = default;
    FloatingText& operator=(FloatingText&&) = default;
    virtual ~FloatingText();

    // Splits the text into lines and measures them with mFontId, which is
    // set first. A caret turns on colour markup.
    void SetText(const std::string& text);
    // A scale keyframe; one at tick 0 also sets the scale at once.
    void AddScale(float scale, int32_t tick);
    // A position keyframe ticks after the last one (or after now, when that
    // is later); the first call also keys the present position at now.
    void MoveTo(int32_t x, int32_t y, int32_t ticks);
    // Stays at the last keyframe's position for ticks.
    void HoldPos(int32_t ticks);
    // Follows the object from its present position on; null stops following.
    void SetRefObj(PhysObj* obj);
    void Reset();

    // One tick; false once the text has lived out its lifetime.
    bool Update();
    void Draw(Graphics* g);
    void UpdatePos();
    void UpdateScale();
    // Renders the text, unscaled and upright, into mTextImage.
    void CreateTextImage();

    // The text record of saved games and sync points, gated on the
    // enclosing board record's version. A record whose line widths do not
    // match its lines, or whose sizes lie outside 0..4096, is damaged.
    void SyncState(DataSync& sync);

    std::unique_ptr<Image> mTextImage; // made when the text is scaled or turned
    std::vector<std::string> mLines;
    std::vector<int32_t> mLineWidths;
    std::vector<ScaleInfo> mScales;
    std::vector<PosInfo> mPositions;
    int32_t mHeight = 0;               // lines x font height
    int32_t mWidth = 0;                // the widest line
    int32_t mHAlign = 0;               // 0 centred on mX, 1 ending at mX, else starting at mX
    int32_t mVAlign = 0;               // 0 centred on mY; -1 and 1 place the cached image's edge
    int32_t mId = 0;
    int32_t mFontId = 0;               // resource id of the font
    int32_t mColor = 0;                // 0xRRGGBB
    int32_t mShadowColor = 0;          // 0: no shadow
    int32_t mLifetime = 0;             // ticks to live; 0: until erased
    int32_t mTick = 0;                 // negative: waiting
    int32_t mBlink = 0;                // counts down; hidden while mBlink / 30 is even
    int32_t mFadeIn = 0;
    int32_t mFadeOut = 0;              // ticks of fading before the lifetime ends
    int32_t mLayer = 0;                // -1..3
    float mX = 0;
    float mY = 0;
    float mVX = 0;                     // used without position keyframes
    float mVY = 0;
    float mScale = 1;
    float mAngle = 0;                  // radians
    float mSpin = 0;                   // added to mAngle each tick
    bool mDrawBox = false;
    bool mColorCodes = false;          // caret colour markup in the lines
    int32_t mSpinTicks = 0;            // keeps spinning until this tick, then stops upright
    int32_t mArrow = ARROW_NONE;
    int32_t mPointerFrom = 0;          // the pointer's swing, from the text's left edge
    int32_t mPointerTo = 0;
    int32_t mPointerY = 0;             // the pointer's offset from the text's top
    SmartPtr<PhysObj> mRefObj;
    float mRefX = 0;                   // the object's position at the last update
    float mRefY = 0;

private:
    // The alpha of this tick, 0 or below when nothing is to be drawn.
    int32_t Alpha() const;
    // The lines from the font, placed by (x, y) and the alignments.
    void DrawDirect(Graphics* g, int32_t alpha, float x, float y, int32_t vAlign);
    void DrawCached(Graphics* g, int32_t alpha);
    // x0 is the block's left edge, top the first line's top.
    void DrawArrow(Graphics* g, float x, float x0, float top, int32_t alpha);
    void AddPosKey(float x, float y, int32_t ticks);
    // Refuses a damaged record and puts an unknown font right.
    void CheckRecord();
};

} // namespace Quib
