#include "framework/graphics/Quantize.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Quib {

bool Quantize8Bit(const uint32_t* pixels, int width, int height, uint8_t* indices, uint32_t* table) {
    size_t count = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    std::fill(table, table + 256, count > 0 ? pixels[0] : 0u);
    // Distinct values sorted as unsigned numbers, each with its table index.
    std::vector<std::pair<uint32_t, uint8_t>> seen;
    seen.reserve(256);
    auto byValue = [](const std::pair<uint32_t, uint8_t>& entry, uint32_t value) { return entry.first < value; };
    // Neighbouring pixels mostly share a colour (clear borders, flat fills),
    // so the last one found is tried before the search.
    uint32_t lastValue = 0;
    uint8_t lastIndex = 0;
    bool haveLast = false;
    for (size_t i = 0; i < count; ++i) {
        uint32_t value = pixels[i];
        if (haveLast && value == lastValue) {
            indices[i] = lastIndex;
            continue;
        }
        auto it = std::lower_bound(seen.begin(), seen.end(), value, byValue);
        if (it != seen.end() && it->first == value) {
            indices[i] = it->second;
            lastValue = value;
            lastIndex = it->second;
            haveLast = true;
            continue;
        }
        if (seen.size() == 256)
            return false;
        uint8_t index = uint8_t(seen.size());
        seen.insert(it, {value, index});
        table[index] = value;
        indices[i] = index;
        lastValue = value;
        lastIndex = index;
        haveLast = true;
    }
    return true;
}

} // namespace Quib
