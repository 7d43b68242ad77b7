#pragma once
// The font every text operation draws and measures with. The base keeps the
// four metrics and answers zero widths and draws nothing; ImageFont is the
// real one.
#include <string>

#include "core/Saturate.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Quib {

class Graphics;

class Font {
public:
    Font() = default;
    Font(const Font& other) = default;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;

    virtual int GetAscent() { return mAscent; }
    virtual int GetAscentPadding() { return mAscentPadding; }
    virtual int GetDescent() { return mHeight - mAscent; }
    virtual int GetHeight() { return mHeight; }
    virtual int GetLineSpacingOffset() { return mLineSpacingOffset; }
    virtual int GetLineSpacing() { return SaturateToInt32(int64_t(mHeight) + mLineSpacingOffset); }
    virtual int StringWidth(const std::string& text);
    virtual int CharWidth(char c);
    // The width of c when it follows prev; prev 0 means no predecessor.
    virtual int CharWidthKern(char c, char prev);
    // y is the baseline.
    virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                            const TRect<int>& clip);
    // A new font of the same kind, owned by the caller.
    virtual Font* Duplicate() = 0;

    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
};

} // namespace Quib
