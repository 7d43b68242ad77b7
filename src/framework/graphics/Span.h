#pragma once

namespace Quib {

// One horizontal run of a scan-converted polygon.
struct Span {
    int mY;
    int mX;
    int mWidth;
};

} // namespace Quib
