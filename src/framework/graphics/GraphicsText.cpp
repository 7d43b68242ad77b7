// The drawing context's text operations: the only place where colour tags in
// texts are read. Pieces of text between tags are drawn and measured by the
// font one at a time, so kerning does not reach across a tag.
#include <algorithm>

#include "core/Saturate.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

namespace Quib {

namespace {

constexpr size_t kTagLength = 8; // a caret, six characters and a closing character

// Anything but a hexadecimal digit counts as 0.
uint32_t HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return uint32_t(c - '0');
    if (c >= 'A' && c <= 'F')
        return uint32_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return uint32_t(c - 'a' + 10);
    return 0;
}

// The 0xRRGGBB value of the tag whose caret is at pos.
uint32_t TagValue(const std::string& text, size_t pos, int oldColor) {
    // Any tag starting with 'o' that does not spell "oldclr" yields 0; other tags read six hex
    // digits high nibble first, so "^FF8000^" gives 0xFF8000. The caller has already checked that
    // all eight characters lie inside the range.
    if (text[pos + 1] == 'o')
        return text.compare(pos + 1, 6, "oldclr") == 0 ? uint32_t(oldColor) : 0;
    uint32_t value = 0;
    for (size_t i = pos + 1; i < pos + 7; ++i)
        value = value << 4 | HexDigit(text[i]);
    return value;
}

// Cuts the line at maxChars; -1 when nothing of it is left to draw.
int WriteWordWrappedHelper(Graphics* g, const std::string& text, int x, int y, int width, int justification,
                           bool drawString, int offset, int length, int oldColor, int maxChars) {
    // The sum is taken in 64 bits so a large offset cannot wrap. With maxChars 10, offset 8 and
    // length 5 the length becomes 2; with offset 12 it becomes -2 and the line is dropped.
    if (int64_t(offset) + length > maxChars) {
        length = maxChars - offset;
        if (length <= 0)
            return -1;
    }
    return g->WriteString(text, x, y, width, justification, drawString, offset, length, oldColor);
}

} // namespace

void Graphics::DrawString(const std::string& text, int x, int y) {
    if (mFont)
        mFont->DrawString(this, x, y, text, mColor, mClip);
}

int Graphics::StringWidth(const std::string& text) {
    return mFont ? mFont->StringWidth(text) : 0;
}

int Graphics::WriteString(const std::string& text, int x, int y, int width, int justification, bool drawString,
                          int offset, int length, int oldColor) {
    // -1 means "use the current colour", so an oldclr tag restores whatever colour was set when
    // the call began.
    if (oldColor == -1)
        oldColor = int(mColor.ToInt());
    // The range is cut to the text at both ends; it is never moved.
    const int64_t size = int64_t(text.size());
    // A negative length runs to the end of the text. With size 10, offset 3 and length 20, last is
    // 23 and end is clamped to 10.
    const int64_t last = length < 0 ? size : int64_t(offset) + length;
    size_t begin = size_t(std::clamp<int64_t>(offset, 0, size));
    size_t end = size_t(std::clamp<int64_t>(last, int64_t(begin), size));

    int64_t penX = x;
    // Justification 0 centres and 1 right-aligns: a non-drawing pass with justification -1
    // measures the range first. With width 100 and a measured 40, the pen moves 30 or 60 to the
    // right.
    if (drawString && (justification == 0 || justification == 1)) {
        int64_t measured = WriteString(text, x, y, width, -1, false, offset, length, oldColor);
        penX += justification == 0 ? (width - measured) / 2 : width - measured;
    }

    std::string piece;
    int64_t w = 0;
    size_t pos = begin;
    while (pos < end) {
        char c = text[pos];
        // With colour strings off, a caret is ordinary text.
        if (c != '^' || !mWriteColoredString) {
            piece += c;
            ++pos;
            continue;
        }
        // "^^" is an escaped caret that draws as one.
        if (pos + 1 < end && text[pos + 1] == '^') {
            piece += '^';
            pos += 2;
            continue;
        }
        if (pos + kTagLength > end)
            break; // a cut-short tag ends the text
        uint32_t value = TagValue(text, pos, oldColor);
        // The piece before the tag is drawn in the old colour; only red, green and blue change,
        // and alpha is kept.
        if (drawString) {
            DrawString(piece, SaturateToInt32(penX + w), y);
            mColor = Color(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), mColor.mAlpha);
        }
        // A measuring pass adds the same widths but leaves the colour alone.
        w += StringWidth(piece);
        piece.clear();
        pos += kTagLength;
    }
    if (drawString)
        DrawString(piece, SaturateToInt32(penX + w), y);
    return SaturateToInt32(w + StringWidth(piece));
}

int Graphics::DrawStringColor(const std::string& text, int x, int y, int oldColor) {
    // Draws the whole text left-aligned from x; the width argument is not read when justification
    // is -1.
    return WriteString(text, x, y, -1, -1, true, 0, -1, oldColor);
}

int Graphics::WriteWordWrapped(const TRect<int>& rect, const std::string& text, int lineSpacing, int justification,
                               int* maxWidth, int maxChars, int* lastWidth, Color* lastColor) {
    if (!mFont)
        return 0;
    const Color saved = mColor;
    uint32_t packed = saved.ToInt();
    if (saved.mAlpha == 255)
        packed &= 0x00FFFFFF; // so that opaque white is not taken for "the current colour"
    const int oldColor = int(packed);
    const int64_t length = int64_t(text.size());
    // A negative maxChars allows the whole text.
    if (maxChars < 0)
        maxChars = SaturateToInt32(length);
    if (lineSpacing == -1)
        lineSpacing = mFont->GetLineSpacing();

    // yOff starts at the first line's baseline, relative to rect.mY.
    int64_t yOff = int64_t(mFont->GetAscent()) - mFont->GetAscentPadding();
    // A caller continuing an earlier line passes its end in lastWidth, so only the first line
    // starts that far in.
    int64_t xOff = lastWidth ? *lastWidth : 0;
    int64_t running = xOff;
    int64_t lineStart = 0;
    int64_t breakPos = -1;
    int64_t largest = 0;
    char prev = 0;
    char c = 0;
    // Draws text[from, from + count) on the current line; returns -1 once maxChars leaves nothing
    // of that range.
    auto helper = [&](int64_t from, int64_t count) {
        return WriteWordWrappedHelper(this, text, SaturateToInt32(xOff + rect.mX), SaturateToInt32(rect.mY + yOff),
                                      rect.mWidth, justification, true, SaturateToInt32(from),
                                      SaturateToInt32(count), oldColor, maxChars);
    };
    // Lines whose baseline lies outside the clip (widened by one line below)
    // are laid out but not drawn.
    auto inBand = [&]() {
        float baseline = float(SaturateToInt32(rect.mY + yOff)) + mTranslateY;
        int64_t row = SaturateToInt32(double(baseline));
        return row >= mClip.mY && row < int64_t(mClip.mY) + mClip.mHeight + lineSpacing;
    };

    int64_t i = 0;
    while (i < length) {
        c = text[size_t(i)];
        // Tags are skipped whole and add no width, even a tag cut short by the end of the text; a
        // caret that is the last character is measured as a caret.
        if (c == '^' && mWriteColoredString && i + 1 < length) {
            if (text[size_t(i + 1)] != '^') {
                i += int64_t(kTagLength);
                continue;
            }
            ++i; // "^^" is measured as one caret
        }
        // A space records where the line may break; a newline forces a break by pushing the
        // running width past the rectangle.
        if (c == ' ') {
            breakPos = i;
        } else if (c == '\n') {
            breakPos = i;
            ++i;
            running = int64_t(rect.mWidth) + 1;
        }
        running += mFont->CharWidthKern(c, prev);
        // The character fits, so it stays on this line and becomes the kerning partner of the
        // next.
        if (running <= rect.mWidth) {
            prev = c;
            ++i;
            continue;
        }

        int64_t lineWidth = 0;
        // The line is cut at the last space or newline, which is not drawn; after a space, further
        // spaces are skipped so the next line does not start with them.
        if (breakPos >= 0) {
            if (inBand())
                helper(lineStart, breakPos - lineStart);
            lineWidth = xOff + running;
            i = breakPos + 1;
            if (c != '\n')
                while (i < length && text[size_t(i)] == ' ')
                    ++i;
        } else {
            // With no break point the line is cut before the overflowing character, but at least
            // one character is taken so an over-wide glyph cannot stall the loop. A negative
            // result means maxChars is used up.
            if (i == lineStart)
                i = lineStart + 1;
            int result = helper(lineStart, i - lineStart);
            if (result < 0)
                break;
            lineWidth = result;
            if (lastWidth)
                *lastWidth = result;
        }
        // The widest line so far feeds maxWidth; state for the next line starts at the left edge
        // with no kerning partner.
        largest = std::max(largest, lineWidth);
        yOff += lineSpacing;
        lineStart = i;
        running = 0;
        breakPos = -1;
        xOff = 0;
        prev = 0;
    }

    // The remaining text is the last line; it is drawn whether or not it fits.
    if (lineStart < length) {
        int result = helper(lineStart, length - lineStart);
        if (result >= 0) {
            largest = std::max<int64_t>(largest, result);
            if (lastWidth)
                *lastWidth = result;
            yOff += lineSpacing;
        }
    } else if (c == '\n') {
        yOff += lineSpacing;
        if (lastWidth)
            *lastWidth = 0;
    }

    // lastColor receives the colour left by the last tag, then the caller's colour is put back.
    if (lastColor)
        *lastColor = mColor;
    mColor = saved;
    if (maxWidth)
        *maxWidth = SaturateToInt32(largest);
    // yOff is one line past the last baseline. With ascent 20, padding 2, spacing 25, descent 5
    // and one line: yOff is 18 + 25 = 43, and the height is 5 + 43 - 25 = 23.
    return SaturateToInt32(int64_t(mFont->GetDescent()) + yOff - lineSpacing);
}

// Lays the text out in a separate context that holds only this font, with a zero-height rectangle,
// and returns the height and optionally the widest line.
int Graphics::GetWordWrappedHeight(int width, const std::string& text, int lineSpacing, int* maxWidth) {
    Graphics measure;
    measure.SetFont(mFont);
    return measure.WriteWordWrapped(TRect<int>(0, 0, width, 0), text, lineSpacing, -1, maxWidth, -1, nullptr,
                                    nullptr);
}

} // namespace Quib
