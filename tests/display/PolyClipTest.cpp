// Cutting polygons of textured vertices against rectangles and unit squares.
#include "framework/graphics/PolyClip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Quib;

// Builds a vertex from position, texture coordinates and colour; specular is left unset here.
D3DTLVERTEX V(float x, float y, float u = 0, float v = 0, uint32_t color = 0) {
    D3DTLVERTEX vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.u = u;
    vertex.v = v;
    vertex.color = color;
    return vertex;
}

VertexList List(std::initializer_list<D3DTLVERTEX> vertices) {
    VertexList list;
    for (const D3DTLVERTEX& vertex : vertices)
        list.push_back(vertex);
    return list;
}

std::vector<std::pair<float, float>> Points(const VertexList& list) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < list.size(); ++i)
        points.emplace_back(list[i].x, list[i].y);
    return points;
}

// Each colour byte moves on its own: alpha going from 255 to 0 at t=0.25 gives 255*0.75 truncated,
// which is 191. Specular is taken from the first vertex, 7 here.
TEST(Interpolate, MovesPositionCoordinatesAndColourBytes) {
    D3DTLVERTEX a = V(0, 0, 0, 1, 0xFF000000);
    D3DTLVERTEX b = V(8, 4, 1, 0, 0x00000000);
    a.specular = 7;
    D3DTLVERTEX m = Interpolate(a, b, 0.25f);
    EXPECT_FLOAT_EQ(m.x, 2);
    EXPECT_FLOAT_EQ(m.y, 1);
    EXPECT_FLOAT_EQ(m.u, 0.25f);
    EXPECT_FLOAT_EQ(m.v, 0.75f);
    EXPECT_EQ(m.color, 191u << 24);
    EXPECT_EQ(m.specular, 7u);

    // Rising bytes and a shared colour.
    EXPECT_EQ(Interpolate(V(0, 0, 0, 0, 0x00000010), V(0, 0, 0, 0, 0x000000F0), 0.5f).color, 0x80u);
    EXPECT_EQ(Interpolate(V(0, 0, 0, 0, 0x12345678), V(1, 0, 0, 0, 0x12345678), 0.3f).color, 0x12345678u);
}

// Edges are walked starting with the last-to-first one. An edge crossing x=5 adds its crossing
// point, and each kept endpoint follows. On the square this keeps x from 5 to 10 and starts the
// list at (5,0). A single point has no edge and gives nothing.
TEST(PointClipper, OnePassKeepsTheInsideOfEachEdge) {
    VertexList square = List({V(0, 0), V(10, 0), V(10, 10), V(0, 10)});
    VertexList out;
    LessClipper::ClipPoints(CLIP_X, 5, square, out);
    // Edges in the order (last, first), (0, 1), (1, 2), (2, 3).
    EXPECT_EQ(Points(out), (std::vector<std::pair<float, float>>{{5, 0}, {10, 0}, {10, 10}, {5, 10}}));

    out.clear();
    // The two vertices at u 0.5 stay, and the one at u 1.5 is cut off. Each edge to it adds a
    // crossing; the first is at x=2, where u reaches 1.
    GreaterEqualClipper::ClipPoints(CLIP_U, 1, List({V(0, 0, 0.5f), V(4, 0, 1.5f), V(0, 4, 0.5f)}), out);
    ASSERT_EQ(out.size(), 4);
    EXPECT_FLOAT_EQ(out[1].x, 2);
    EXPECT_FLOAT_EQ(out[1].u, 1);

    out.clear();
    LessClipper::ClipPoints(CLIP_X, 5, List({V(0, 0)}), out);
    EXPECT_EQ(out.size(), 0);
}

// A triangle inside the rectangle keeps its three vertices. One crossing x=10 becomes a 4-vertex
// fan whose largest x is exactly 10. As a list, the same fan splits into two triangles, 6
// vertices, each starting at the fan's first vertex. A triangle wholly outside leaves the output
// as it was.
TEST(BuildClippedPrimitive, TrianglesAndFansAgainstARectangle) {
    const TRect<int> clip(0, 0, 10, 10);
    VertexList inside = List({V(1, 1), V(8, 1), V(1, 8)});
    VertexList crossing = List({V(5, 2), V(15, 2), V(5, 8)});
    VertexList outside = List({V(20, 20), V(30, 20), V(20, 30)});

    VertexList fan;
    BuildClippedPrimitive(PRIMITIVE_TRIANGLEFAN, clip, inside, fan);
    EXPECT_EQ(fan.size(), 3);

    // The fan is cleared first, so the count reflects this call alone.
    fan.clear();
    BuildClippedPrimitive(PRIMITIVE_TRIANGLEFAN, clip, crossing, fan);
    // The right edge cuts a quadrilateral off the triangle.
    ASSERT_EQ(fan.size(), 4);
    float maxX = 0;
    for (int i = 0; i < fan.size(); ++i)
        maxX = std::max(maxX, fan[i].x);
    EXPECT_FLOAT_EQ(maxX, 10);

    VertexList triangles;
    BuildClippedPrimitive(PRIMITIVE_TRIANGLELIST, clip, crossing, triangles);
    ASSERT_EQ(triangles.size(), 6);
    EXPECT_FLOAT_EQ(triangles[0].x, fan[0].x);
    EXPECT_FLOAT_EQ(triangles[3].y, fan[0].y);

    VertexList none = List({V(-1, -1)});
    BuildClippedPrimitive(PRIMITIVE_TRIANGLELIST, clip, outside, none);
    EXPECT_EQ(none.size(), 1) << "the output is left as it was";
}

// 250 vertices outgrow the inline storage, leaving capacity 400. Copy construction and assignment
// both carry all 250 across.
TEST(VertexList, GrowsPastItsInlineStorageAndCopiesWhole) {
    VertexList list;
    for (int i = 0; i < 250; ++i)
        list.push_back(V(float(i), 0));
    EXPECT_EQ(list.size(), 250);
    EXPECT_EQ(list.capacity(), 400);
    VertexList copy = list;
    VertexList assigned;
    assigned = copy;
    for (int i = 0; i < 250; ++i)
        ASSERT_FLOAT_EQ(assigned[i].x, float(i));
}

} // namespace
