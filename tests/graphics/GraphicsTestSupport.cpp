/*
 * Implements GraphicsTestSupport: each RecordingImage override turns its arguments into one line
 * of text appended to mCalls, and Picture renders a MemoryImage as character rows. R, C and Join
 * fix the text format, so changing them changes every expected string in the tests.
 */
#include "GraphicsTestSupport.h"

#include <sstream>

namespace GraphicsTest {

namespace {

// Written with commas and no spaces, so a rectangle stays one space-separated field.
std::string R(const TRect<int>& r) {
    std::ostringstream out;
    out << r.mX << "," << r.mY << "," << r.mWidth << "," << r.mHeight;
    return out.str();
}

// Written as (red,green,blue,alpha) with no spaces, one field like R.
std::string C(const Color& c) {
    std::ostringstream out;
    out << "(" << c.mRed << "," << c.mGreen << "," << c.mBlue << "," << c.mAlpha << ")";
    return out.str();
}

// Joins any number of values with single spaces. The comma fold runs left to right: each step
// writes a space unless it is the first, then clears first.
template <class... Parts>
std::string Join(const Parts&... parts) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : " ") << parts, first = false), ...);
    return out.str();
}

} // namespace

std::vector<std::string> Picture(Quib::MemoryImage& image, uint32_t background, uint32_t ink) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.mHeight; ++y) {
        std::string row;
        for (int x = 0; x < image.mWidth; ++x) {
            uint32_t pixel = At(image, x, y);
            // Pixels matching neither legend value become '?', so unexpected colours show in the
            // compared text.
            row += pixel == background ? '.' : pixel == ink ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Only the point count is logged. The return value comes from mAnswerPolyFill3D, letting a test
// decide whether Graphics then fills the shape itself. clip is dereferenced, so it must not be
// null.
bool RecordingImage::PolyFill3D(const Quib::TPoint<int>*, int count, const TRect<int>* clip, const Color& color,
                                int drawMode, int tx, int ty, bool convex) {
    mCalls.push_back(Join("PolyFill3D", count, R(*clip), C(color), drawMode, tx, ty, convex));
    return mAnswerPolyFill3D;
}

void RecordingImage::FillRect(const TRect<int>& rect, const Color& color, int drawMode) {
    mCalls.push_back(Join("FillRect", R(rect), C(color), drawMode));
}

void RecordingImage::DrawRect(const TRect<int>& rect, const Color& color, int drawMode) {
    mCalls.push_back(Join("DrawRect", R(rect), C(color), drawMode));
}

void RecordingImage::DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                              int drawMode) {
    mCalls.push_back(Join("DrawLine", startX, startY, endX, endY, C(color), drawMode));
}

// Spans are written as y:x+width and joined by semicolons inside one field.
void RecordingImage::FillScanLines(const Quib::Span* spans, int count, const Color& color, int drawMode) {
    std::ostringstream text;
    for (int i = 0; i < count; ++i)
        text << (i ? ";" : "") << spans[i].mY << ":" << spans[i].mX << "+" << spans[i].mWidth;
    mCalls.push_back(Join("FillScanLines", text.str(), C(color), drawMode));
}

// The source image pointer is not logged; only position, rectangle, colour and mode are.
void RecordingImage::Blt(Quib::Image*, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) {
    mCalls.push_back(Join("Blt", x, y, R(srcRect), C(color), drawMode));
}

void RecordingImage::BltF(Quib::Image*, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                          const Color& color, int drawMode) {
    mCalls.push_back(Join("BltF", x, y, R(srcRect), R(clipRect), C(color), drawMode));
}

void RecordingImage::BltRotated(Quib::Image*, float x, float y, const TRect<int>& srcRect,
                                const TRect<int>& clipRect, const Color& color, int drawMode, double rot,
                                float rotCenterX, float rotCenterY) {
    mCalls.push_back(
        Join("BltRotated", x, y, R(srcRect), R(clipRect), C(color), drawMode, rot, rotCenterX, rotCenterY));
}

void RecordingImage::StretchBlt(Quib::Image*, const TRect<int>& destRect, const TRect<int>& srcRect,
                                const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch) {
    mCalls.push_back(Join("StretchBlt", R(destRect), R(srcRect), R(clipRect), C(color), drawMode, fastStretch));
}

void RecordingImage::BltMatrix(Quib::Image*, float x, float y, const Quib::QuibMatrix3& matrix,
                               const TRect<int>& clipRect, const Color& color, int drawMode,
                               const TRect<int>& srcRect, bool blend) {
    // Row by row, nine values separated by commas.
    std::ostringstream m;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m << (row || col ? "," : "") << matrix.m[row][col];
    mCalls.push_back(Join("BltMatrix", x, y, m.str(), R(clipRect), C(color), drawMode, R(srcRect), blend));
}

void RecordingImage::BltTrianglesTex(Quib::Image*, const Quib::TriVertex (*vertices)[3], int numTriangles,
                                     const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                                     bool blend) {
    // Each vertex is logged as x,y only, semicolon-separated across all triangles; its other
    // fields are left out.
    std::ostringstream v;
    for (int t = 0; t < numTriangles; ++t)
        for (int i = 0; i < 3; ++i)
            v << (t || i ? ";" : "") << vertices[t][i].x << "," << vertices[t][i].y;
    mCalls.push_back(Join("BltTrianglesTex", v.str(), numTriangles, R(clipRect), C(color), drawMode, tx, ty, blend));
}

void RecordingImage::BltMirror(Quib::Image*, int x, int y, const TRect<int>& srcRect, const Color& color,
                               int drawMode) {
    // Same fields as Blt under its own name, so tests can tell the mirrored path apart.
    mCalls.push_back(Join("BltMirror", x, y, R(srcRect), C(color), drawMode));
}

void RecordingImage::StretchBltMirror(Quib::Image*, const TRect<int>& destRect, const TRect<int>& srcRect,
                                      const TRect<int>& clipRect, const Color& color, int drawMode,
                                      bool fastStretch) {
    mCalls.push_back(
        Join("StretchBltMirror", R(destRect), R(srcRect), R(clipRect), C(color), drawMode, fastStretch));
}

} // namespace GraphicsTest
