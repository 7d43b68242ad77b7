/*
 * Converts between Latin-1 and UTF-8. Each byte from 0x80 becomes a two-byte sequence, and any
 * decoded code point above 0xFF becomes the replacement or is dropped.
 */
#include "platform/SdlText.h"

#include <cstdint>

namespace Platform {

std::string Latin1ToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += char(c);
        } else {
            // For example, 0xE9 becomes 0xC3 0xA9, which is 0xC0|3 followed by 0x80|0x29.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf8ToLatin1(const std::string& text, char replacement)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
        // A lead byte that is invalid, or whose sequence would run past the end, is skipped on its
        // own.
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            ++i;
            continue;
        }
        // The lead byte keeps its low 0x1F, 0x0F or 0x07 bits when one, two or three continuation
        // bytes follow.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = code << 6 | (next & 0x3F);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
        // possible lead.
        if (!valid) {
            ++i;
            continue;
        }
        if (code <= 0xFF)
            out += char(code);
        else if (replacement != 0)
            out += replacement;
        i += size_t(extra) + 1;
    }
    return out;
}

} // namespace Platform
