#pragma once
// Polygons of textured, coloured vertices cut against a rectangle or against
// the unit square of one texture piece (Sutherland-Hodgman, one axis and one
// side per pass), and the clipped polygon drawn as an OpenGL fan.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/graphics/Rect.h"

namespace Quib {

struct D3DTLVERTEX {
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 1;
    uint32_t color = 0; // red in bits 24-31, green 16-23, blue 8-15, alpha 0-7
    uint32_t specular = 0;
    float u = 0;
    float v = 0;
};

// A growable vertex array that keeps small polygons (the common case) out of
// the heap.
class VertexList {
public:
    static constexpr int kInlineCapacity = 100;

    VertexList() = default;
    VertexList(const VertexList& other);
    VertexList& operator=(const VertexList& other);

    void push_back(const D3DTLVERTEX& vertex);
    void clear() { mSize = 0; }
    int size() const { return mSize; }
    int capacity() const { return mCapacity; }
    D3DTLVERTEX& operator[](int i) { return Data()[i]; }
    const D3DTLVERTEX& operator[](int i) const { return Data()[i]; }

private:
    D3DTLVERTEX* Data() { return mHeap ? mHeap.get() : mInline; }
    const D3DTLVERTEX* Data() const { return mHeap ? mHeap.get() : mInline; }

    D3DTLVERTEX mInline[kInlineCapacity];
    std::unique_ptr<D3DTLVERTEX[]> mHeap;
    int mSize = 0;
    int mCapacity = kInlineCapacity;
};

// The coordinates a clipper can cut along.
enum ClipAxis { CLIP_X = 0, CLIP_Y = 1, CLIP_Z = 2, CLIP_U = 3, CLIP_V = 4 };

float ClipCoordinate(const D3DTLVERTEX& vertex, int axis);

// x, y, u and v move linearly from a to b; the colour bytes too, unless both
// ends share one colour; the rest stays a's.
D3DTLVERTEX Interpolate(const D3DTLVERTEX& a, const D3DTLVERTEX& b, float t);

// Removes the part of a polygon whose coordinate on the axis satisfies
// Outside(coordinate, value): std::less cuts below the value,
// std::greater_equal cuts at and above it.
template <class Outside>
class PointClipper {
public:
    // One edge p1 -> p2: appends what of it lies inside.
    static void ClipPoint(int axis, float value, const D3DTLVERTEX& p1, const D3DTLVERTEX& p2, VertexList& out) {
        Outside outside;
        bool firstOut = outside(ClipCoordinate(p1, axis), value);
        bool secondOut = outside(ClipCoordinate(p2, axis), value);
        if (firstOut && secondOut)
            return;
        if (!firstOut && !secondOut) {
            out.push_back(p2);
            return;
        }
        float t = (value - ClipCoordinate(p1, axis)) / (ClipCoordinate(p2, axis) - ClipCoordinate(p1, axis));
        out.push_back(Interpolate(p1, p2, t));
        if (firstOut)
            out.push_back(p2);
    }

    // One pass over the closed polygon, starting with the closing edge.
    static void ClipPoints(int axis, float value, const VertexList& in, VertexList& out) {
        int count = in.size();
        if (count < 2)
            return;
        ClipPoint(axis, value, in[count - 1], in[0], out);
        for (int i = 0; i + 1 < count; ++i)
            ClipPoint(axis, value, in[i], in[i + 1], out);
    }
};

using LessClipper = PointClipper<std::less<float>>;
using GreaterEqualClipper = PointClipper<std::greater_equal<float>>;

// Primitive types, numbered as the vertex pipelines number them.
enum PrimitiveType { PRIMITIVE_TRIANGLELIST = 4, PRIMITIVE_TRIANGLEFAN = 6 };

// Cuts the polygon to the rectangle (right and bottom edges exclusive) and
// appends it to out as a fan, or as the fan's triangles for a triangle list.
// Nothing is appended when two vertices or fewer remain.
void BuildClippedPrimitive(int type, const TRect<int>& clip, const VertexList& in, VertexList& out);

// Draws the clipped polygon as one fan in the current colour and texture.
void DrawPolyClipped(const TRect<int>* clip, const VertexList& list);

} // namespace Quib
