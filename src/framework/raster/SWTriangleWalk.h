#pragma once
// The set-up and scanline walk shared by every member of the DrawTriangle
// family, 32-bit and 16-bit alike. The walk sorts the corners, steps the long
// edge (top to bottom) and the two short edges row by row, carries every
// interpolant along the long edge only, and hands each non-empty span to the
// member with the interpolants at its first pixel and their per-pixel steps.
#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/raster/SWFixed.h"

namespace Quib::SWWalk {

// A corner as the walk sees it: position and N interpolants, all 16.16.
template <int N>
struct Corner {
    int32_t x = 0;
    int32_t y = 0;
    std::array<int32_t, N> k{};
};

template <int N>
using Values = std::array<uint32_t, N>;

// span(rowAddress, firstColumn, count, startValues, steps) is called once for
// every row whose span holds at least one pixel, top to bottom. rowAddress is
// the row's first byte as an integer so that rows outside any buffer are never
// formed as pointers.
template <int N, class SpanFn>
inline void WalkTriangle(const Corner<N>& c0, const Corner<N>& c1, const Corner<N>& c2, uintptr_t bits,
                         uintptr_t rowBytes, SpanFn&& span)
{
    using namespace SWFixed;

    // Strict comparisons: corners of equal height keep their input order.
    const Corner<N>* t = &c0;
    const Corner<N>* m = &c1;
    if (t->y > m->y)
        std::swap(t, m);
    const Corner<N>* b = &c2;
    if (m->y > b->y)
        std::swap(m, b);
    if (t->y > m->y)
        std::swap(t, m);

    const int32_t yT = CeilWhole(t->y);
    const int32_t yM = CeilWhole(m->y);
    const int32_t yB = CeilWhole(b->y);
    if (yT == yB)
        return;

    const int64_t rTB = Reciprocal(Sub(b->y, t->y));
    const int32_t sTB = HighProduct(rTB, Sub(b->x, t->x));
    const int32_t dyTM = Sub(m->y, t->y);
    const int32_t xLM = Add(t->x, FixMul(sTB, dyTM));
    if (xLM == m->x)
        return; // the middle corner lies on the long edge: no width
    const bool longOnLeft = xLM < m->x;

    const int32_t pT = Sub(WholeToFixed(yT), t->y);

    Values<N> edgeStep{};
    Values<N> grad{};
    Values<N> edge{};
    if constexpr (N > 0) {
        const int64_t rH = Reciprocal(Sub(m->x, xLM));
        for (int i = 0; i < N; ++i) {
            const int32_t step = HighProduct(rTB, Sub(b->k[i], t->k[i]));
            const int64_t onLongAtM = int64_t(t->k[i]) + ((int64_t(dyTM) * step) >> 16);
            edgeStep[i] = uint32_t(step);
            grad[i] = uint32_t(HighProduct(rH, int64_t(m->k[i]) - onLongAtM));
            edge[i] = uint32_t(Add(t->k[i], FixMul(step, pT)));
        }
    }

    // Slopes of 32768 pixels per row or more wrap; keeping every span inside
    // the triangle's own horizontal extent keeps such rows inside the clip
    // rectangle the corners were clipped to. Elsewhere it drops only a pixel
    // that the rounded slope of a long, nearly vertical edge carries past the
    // corner at the triangle's far left or right.
    const int32_t spanMin = CeilFixed(std::min({t->x, m->x, b->x}));
    const int32_t spanMax = CeilFixed(std::max({t->x, m->x, b->x}));

    int32_t xL = Add(t->x, FixMul(sTB, pT));
    uintptr_t row = bits + uintptr_t(int64_t(yT) * int64_t(rowBytes));

    auto walkRows = [&](int64_t rows, int32_t xS, int32_t sS) {
        for (; rows > 0; --rows) {
            const int32_t left = longOnLeft ? xL : xS;
            const int32_t right = longOnLeft ? xS : xL;
            const int32_t x0 = std::max(CeilFixed(left), spanMin);
            const int32_t x1 = std::min(CeilFixed(right), spanMax);
            const int64_t count = (int64_t(x1) - int64_t(x0)) >> 16;
            if (count > 0) {
                Values<N> start;
                const int32_t fromLong = Sub(x0, xL);
                for (int i = 0; i < N; ++i)
                    start[i] = edge[i] + uint32_t(FixMul(fromLong, int32_t(grad[i])));
                span(row, x0 >> 16, int32_t(count), start, grad);
            }
            xL = Add(xL, sTB);
            xS = Add(xS, sS);
            for (int i = 0; i < N; ++i)
                edge[i] += edgeStep[i];
            row += rowBytes;
        }
    };

    if (yM != yT) {
        const int32_t sTM = HighProduct(Reciprocal(dyTM), Sub(m->x, t->x));
        walkRows(int64_t(yM) - yT, Add(t->x, FixMul(sTM, pT)), sTM);
    }
    if (yB != yM) {
        const int32_t sMB = HighProduct(Reciprocal(Sub(b->y, m->y)), Sub(b->x, m->x));
        const int32_t pM = Sub(WholeToFixed(yM), m->y);
        walkRows(int64_t(yB) - yM, Add(m->x, FixMul(sMB, pM)), sMB);
    }
}

} // namespace Quib::SWWalk
