/*
 * Clips a polygon against a rectangle, one edge at a time, and draws it as an OpenGL triangle fan.
 * VertexList is the growable vertex array the passes fill, and Interpolate makes a vertex part way
 * along an edge. BuildClippedPrimitive copies the input, runs four clipping passes that swap
 * between two lists, and appends the result to the caller's list as a fan or as separate
 * triangles. DrawPolyClipped feeds that fan to immediate-mode GL.
 */
#include "framework/graphics/PolyClip.h"

#include <GL/gl.h>

#include <algorithm>

namespace Quib {

VertexList::VertexList(const VertexList& other) {
    *this = other;
}

VertexList& VertexList::operator=(const VertexList& other) {
    if (this == &other)
        return *this;
    mSize = 0;
    // mSize is zeroed first. Storage grows only when the other list holds more than this one can
    // take, and then it takes the other's capacity. Old contents are not copied, since they are
    // overwritten.
    if (other.mSize > mCapacity) {
        mHeap.reset(new D3DTLVERTEX[size_t(other.mCapacity)]);
        mCapacity = other.mCapacity;
    }
    std::copy(other.Data(), other.Data() + other.mSize, Data());
    mSize = other.mSize;
    return *this;
}

void VertexList::push_back(const D3DTLVERTEX& vertex) {
    // A full list doubles its capacity and copies the held vertices over.
    if (mSize == mCapacity) {
        int capacity = mCapacity * 2;
        std::unique_ptr<D3DTLVERTEX[]> grown(new D3DTLVERTEX[size_t(capacity)]);
        std::copy(Data(), Data() + mSize, grown.get());
        mHeap = std::move(grown);
        mCapacity = capacity;
    }
    Data()[mSize++] = vertex;
}

float ClipCoordinate(const D3DTLVERTEX& vertex, int axis) {
    switch (axis) {
    case CLIP_X:
        return vertex.x;
    case CLIP_Y:
        return vertex.y;
    case CLIP_Z:
        return vertex.z;
    case CLIP_U:
        return vertex.u;
    default:
        return vertex.v;
    }
}

namespace {

// Each byte is blended on its own and truncated. Example: 0x00 to 0xFF at t 0.5 gives 127.
uint32_t InterpolateColor(uint32_t a, uint32_t b, float t) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int from = int((a >> shift) & 0xFF);
        int to = int((b >> shift) & 0xFF);
        int value = int(float(from) + float(to - from) * t);
        result |= uint32_t(value & 0xFF) << shift;
    }
    return result;
}

} // namespace

D3DTLVERTEX Interpolate(const D3DTLVERTEX& a, const D3DTLVERTEX& b, float t) {
    // The result starts as a copy of a, so fields other than x, y, u, v and colour keep a's
    // values.
    D3DTLVERTEX result = a;
    result.x = a.x + (b.x - a.x) * t;
    result.y = a.y + (b.y - a.y) * t;
    result.u = a.u + (b.u - a.u) * t;
    result.v = a.v + (b.v - a.v) * t;
    if (a.color != b.color)
        result.color = InterpolateColor(a.color, b.color, t);
    return result;
}

void BuildClippedPrimitive(int type, const TRect<int>& clip, const VertexList& in, VertexList& out) {
    VertexList a = in;
    VertexList b;
    LessClipper::ClipPoints(CLIP_X, float(clip.mX), a, b);
    a.clear();
    LessClipper::ClipPoints(CLIP_Y, float(clip.mY), b, a);
    b.clear();
    GreaterEqualClipper::ClipPoints(CLIP_X, float(clip.mX + clip.mWidth), a, b);
    a.clear();
    GreaterEqualClipper::ClipPoints(CLIP_Y, float(clip.mY + clip.mHeight), b, a);
    int count = a.size();
    // Fewer than three vertices left means the polygon was clipped away, so nothing is appended.
    if (count <= 2)
        return;
    if (type == PRIMITIVE_TRIANGLEFAN) {
        for (int i = 0; i < count; ++i)
            out.push_back(a[i]);
        return;
    }
    // The fan is split into triangles that share vertex 0; five vertices give three triangles.
    for (int i = 0; i + 2 < count; ++i) {
        out.push_back(a[0]);
        out.push_back(a[i + 1]);
        out.push_back(a[i + 2]);
    }
}

void DrawPolyClipped(const TRect<int>* clip, const VertexList& list) {
    VertexList clipped;
    BuildClippedPrimitive(PRIMITIVE_TRIANGLEFAN, *clip, list, clipped);
    if (clipped.size() <= 2)
        return;
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < clipped.size(); ++i) {
        glTexCoord2f(clipped[i].u, clipped[i].v);
        glVertex2f(clipped[i].x, clipped[i].y);
    }
    glEnd();
}

} // namespace Quib
