/*
 * Draws images, rectangles, lines and polygons through an OpenGL renderer object. It gives each
 * MemoryImage a TextureData on first use and tracks those images so Cleanup can free them. Every
 * draw call takes mLock and calls BeginDraw, which refuses when there is no renderer or the host
 * is minimized and otherwise opens a scene; the call then sets blending and draws. Flush presents
 * the scene and can read the back buffer first. A stack of pushed matrices, when not empty,
 * carries positions and clip rectangles to the screen, and texture data released off the context
 * thread is queued until the next BeginDraw or Flush.
 */
#include "framework/graphics/D3DInterface.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

#include "framework/graphics/DDInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PolyClip.h"
#include "framework/graphics/TextureData.h"

namespace Quib {

// Shared by all instances; cleared at initialisation and after each Flush.
std::string D3DInterface::mErrorString;

namespace {

// Color does not clamp its components, so each one is clamped here before it reaches OpenGL: 300
// becomes 255 and -5 becomes 0.
GLubyte Channel(int value) {
    return GLubyte(std::clamp(value, 0, 255));
}

void SetColor(const Color& color) {
    glColor4ub(Channel(color.mRed), Channel(color.mGreen), Channel(color.mBlue), Channel(color.mAlpha));
}

// Red, green, blue and alpha from the top byte down: the texture layer's colour word.
uint32_t PackColor(const Color& color) {
    return uint32_t(Channel(color.mRed)) << 24 | uint32_t(Channel(color.mGreen)) << 16 |
           uint32_t(Channel(color.mBlue)) << 8 | uint32_t(Channel(color.mAlpha));
}

// Only a MemoryImage can carry texture data; for any other image this is null, and the draw calls
// return without drawing.
MemoryImage* AsMemoryImage(Image* image) {
    return dynamic_cast<MemoryImage*>(image);
}

QuibVector2 Apply(const QuibMatrix3& matrix, float x, float y) {
    return matrix * QuibVector2(x, y);
}

// Beyond any screen, and within an int's range.
constexpr float kClipLimit = 1e9f;

// A context clips in its own coordinates, which the pushed transforms carry to
// the screen as they carry what is drawn (the board's zoom): the clip on the
// screen is the box round its transformed corners, to the nearest pixel.
TRect<int> ScreenClip(const QuibMatrix3& matrix, const TRect<int>& clip) {
    const float left = float(clip.mX);
    const float top = float(clip.mY);
    const float right = left + float(clip.mWidth);
    const float bottom = top + float(clip.mHeight);
    // The extremes start at opposite limits so that the first corner sets them all.
    float minX = kClipLimit, minY = kClipLimit, maxX = -kClipLimit, maxY = -kClipLimit;
    const QuibVector2 corners[] = {Apply(matrix, left, top), Apply(matrix, right, top), Apply(matrix, left, bottom),
                                   Apply(matrix, right, bottom)};
    for (const QuibVector2& corner : corners) {
        minX = std::min(minX, corner.x);
        minY = std::min(minY, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    // The clamp to ±1e9 keeps the rounded value within int. With a scale of 2, the clip
    // (10,20,30,40) has corners (20,40) to (80,120) and becomes (20,40,60,80); under rotation the
    // box is larger than the turned clip.
    const auto pixel = [](float value) { return int(std::lround(std::clamp(value, -kClipLimit, kClipLimit))); };
    const int x = pixel(minX);
    const int y = pixel(minY);
    // Width and height are never negative, whatever order the transformed corners come in.
    return TRect<int>(x, y, std::max(pixel(maxX) - x, 0), std::max(pixel(maxY) - y, 0));
}

} // namespace

// Until a context exists, textures are limited to 64×64 with a square aspect.
D3DInterface::D3DInterface(DDInterface* display) : mDisplay(display) {
    gMinTextureWidth = gMinTextureHeight = 64;
    gMaxTextureWidth = gMaxTextureHeight = 64;
    gMaxTextureAspectRatio = 1;
}

D3DInterface::~D3DInterface() {
    Cleanup();
}

bool D3DInterface::OnContextThread() const {
    return std::this_thread::get_id() == mContextThread;
}

// Takes the window and size from the display and replaces any earlier renderer. The context thread
// is recorded only after initialize succeeds, so a failed start leaves it unchanged.
bool D3DInterface::InitFromDDInterface(DDInterface* display, bool flag) {
    mErrorString.clear();
    mWindow = display->mWindow;
    mWidth = display->mWidth;
    mHeight = display->mHeight;
    if (mRenderer)
        Cleanup();
    mRenderer = std::make_unique<gfxRendererOGLWindow>(mWindow, display->mWindowed);
    mRenderer->SetViewport(display->GetPresentRect(), display->GetDrawableHeight());
    if (!mRenderer->initialize(mWidth, mHeight, mWindow, flag))
        return false;
    mContextThread = std::this_thread::get_id();
    return InitD3D();
}

bool D3DInterface::InitD3D() {
    GLint maxSize = 0;
    // The size limit is queried for the rectangle target or the 2D target, depending on
    // gRectTexture.
    glGetIntegerv(gRectTexture ? GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB : GL_MAX_TEXTURE_SIZE, &maxSize);
    gMinTextureWidth = gMinTextureHeight = 64;
    gMaxTextureAspectRatio = 65536;
    gMaxTextureWidth = gMaxTextureHeight = maxSize;
    // A query that yields 0 falls back to 64×64 with aspect ratio 1.
    if (maxSize == 0) {
        gMaxTextureWidth = gMaxTextureHeight = 64;
        gMaxTextureAspectRatio = 1;
    }
    if (gRectTexture) {
        gMaxTextureAspectRatio = 65536;
    } else {
        // Without rectangle textures, each side is capped at 1024 even when the driver allows
        // more.
        gMaxTextureWidth = std::min(gMaxTextureWidth, 1024);
        gMaxTextureHeight = std::min(gMaxTextureHeight, 1024);
    }
    gSupportedPixelFormats = PIXELFORMAT_A8R8G8B8;

    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::string number;
    // Collects the leading digits and dots of the version string, at most 32 characters, so "4.6
    // plus vendor text" gives "4.6". A null string gives an empty number.
    for (const char* c = version; c && *c && number.size() < 32 && (std::isdigit(uint8_t(*c)) || *c == '.'); ++c)
        number += *c;
    bool oldVersion = number.find("1.0") != std::string::npos || number.find("1.1") != std::string::npos;
    // GL_CLAMP is chosen only when the version looks like 1.0 or 1.1 and the edge-clamp extension
    // is absent; otherwise GL_CLAMP_TO_EDGE is used.
    sClamp = oldVersion && !ExtensionSupported("GL_SGIS_texture_edge_clamp") ? GL_CLAMP : GL_CLAMP_TO_EDGE;

    mRenderer->updateRenderer(mWidth, mHeight);
    return true;
}

bool D3DInterface::ExtensionSupported(const char* name) {
    // The extension list is separated by spaces, so an empty name or one containing a space could
    // never match a whole entry.
    if (!name || !*name || std::strchr(name, ' '))
        return false;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions)
        return false;
    const size_t length = std::strlen(name);
    // strstr can hit the start of a longer name, as with "GL_EXT_foo" inside "GL_EXT_foo_bar";
    // requiring a space or a string boundary on both sides accepts whole names only.
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        bool starts = at == extensions || at[-1] == ' ';
        bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

void D3DInterface::Flush(std::vector<uint32_t>* capture) {
    // When nothing was drawn since the last Flush, nothing is presented or captured.
    if (!mSceneBegun || !mRenderer)
        return;
    if (capture) {
        int width = 0;
        int height = 0;
        mWindow->GetDrawableSize(&width, &height);
        std::vector<uint32_t> rows(size_t(width) * size_t(height));
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glReadBuffer(GL_BACK);
        // The pixels are read as BGRA with the reversed 8888 packing, so each 32-bit word holds
        // alpha in its top byte, then red, green and blue.
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
        // OpenGL's rows run bottom-up.
        capture->resize(rows.size());
        // Row y of the capture comes from row height-1-y, so with a height of 600, row 0 is read
        // from 599.
        for (int y = 0; y < height; ++y)
            std::copy_n(rows.begin() + ptrdiff_t(size_t(height - 1 - y) * size_t(width)), width,
                        capture->begin() + ptrdiff_t(size_t(y) * size_t(width)));
        LogOGLStatus("Flush");
    }
    // Presents the frame, then closes the scene and deletes textures that were queued meanwhile.
    mRenderer->renderFrame();
    mSceneBegun = false;
    mErrorString.clear();
    DeleteQueuedTextures();
}

void D3DInterface::Cleanup() {
    // Flushes first so a pending frame is presented before any texture goes away. Each tracked
    // image then loses its texture data, and the pointer is nulled so that a later draw creates it
    // again.
    AutoCrit lock(mLock);
    Flush();
    DeleteQueuedTextures();
    for (MemoryImage* image : mTexturedImages) {
        delete image->mTextureData;
        image->mTextureData = nullptr;
    }
    mTexturedImages.clear();
    mRenderer.reset();
}

// Drops only the renderer; texture data and the tracked images stay as they are.
void D3DInterface::KillRenderer() {
    mRenderer.reset();
}

void D3DInterface::DeleteQueuedTextures() {
    // Swaps the queue out under the lock, so deleting happens outside the lock while other threads
    // can keep queueing.
    std::vector<TextureData*> queued;
    {
        std::lock_guard<std::mutex> lock(mQueueLock);
        queued.swap(mDeleteQueue);
    }
    for (TextureData* data : queued)
        delete data;
}

void D3DInterface::RemoveMemoryImage(MemoryImage* image) {
    TextureData* data = image->mTextureData;
    if (!data)
        return;
    image->mTextureData = nullptr;
    // Off the context thread the data is only queued, to be deleted on the next BeginDraw, Flush
    // or Cleanup.
    if (OnContextThread()) {
        delete data;
    } else {
        std::lock_guard<std::mutex> lock(mQueueLock);
        mDeleteQueue.push_back(data);
    }
    AutoCrit lock(mDisplay->mLock);
    mTexturedImages.erase(image);
}

// Always false: pixels are never recovered from textures here.
bool D3DInterface::RecoverBits(MemoryImage*) {
    return false;
}

// The filtering flag is ignored. The first use creates and tracks the texture data, and success
// means a pixel format was chosen.
bool D3DInterface::CreateImageTexture(MemoryImage* image, bool) {
    if (!image->mTextureData) {
        image->mTextureData = new TextureData();
        mTexturedImages.insert(image);
    }
    image->mTextureData->CheckCreateTextures(image);
    return image->mTextureData->mPixelFormat != PIXELFORMAT_NONE;
}

// DRAW_NORMAL uses ordinary alpha blending; every other mode adds the source, weighted by its
// alpha, to what is already there. The colour and the image are not used.
void D3DInterface::SetupDrawMode(int drawMode, const Color&, Image*) {
    glEnable(GL_BLEND);
    if (drawMode != DRAW_NORMAL)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void D3DInterface::PushTransform(const QuibMatrix3& matrix, bool concatenate) {
    // Stores matrix * previous top, or the matrix alone when the stack is empty or concatenate is
    // false.
    if (!mTransformStack.empty() && concatenate)
        mTransformStack.push_back(matrix * mTransformStack.back());
    else
        mTransformStack.push_back(matrix);
}

void D3DInterface::PopTransform() {
    // Popping an empty stack is ignored.
    if (!mTransformStack.empty())
        mTransformStack.pop_back();
}

bool D3DInterface::BeginDraw() {
    // With no renderer or a minimized host, callers return without drawing.
    if (!mRenderer || mDisplay->mHost->IsMinimized())
        return false;
    DeleteQueuedTextures();
    // The present rectangle is checked only when a scene starts, and the viewport is reapplied
    // when RefreshPresentRect returns true.
    if (!mSceneBegun && mDisplay->RefreshPresentRect()) {
        mRenderer->SetViewport(mDisplay->GetPresentRect(), mDisplay->GetDrawableHeight());
        mRenderer->ApplyViewport();
    }
    mSceneBegun = true;
    return true;
}

void D3DInterface::Blt(Image* image, float x, float y, const TRect<int>& srcRect, const Color& color, int drawMode,
                       bool filtering) {
    // Under a transform the call goes through BltClipF so the stack applies; that path always
    // filters.
    if (!mTransformStack.empty()) {
        BltClipF(image, x, y, srcRect, nullptr, color, drawMode);
        return;
    }
    AutoCrit lock(mLock);
    MemoryImage* source = AsMemoryImage(image);
    if (!source || !BeginDraw())
        return;
    if (!CreateImageTexture(source, filtering))
        return;
    SetupDrawMode(drawMode, color, image);
    // The plain path draws untransformed at (x, y).
    source->mTextureData->Blt(x, y, srcRect, PackColor(color));
}

void D3DInterface::BltClipF(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>* clipRect,
                            const Color& color, int drawMode) {
    QuibTransform2D matrix;
    matrix.Translate(x, y);
    BltTransformed(image, clipRect, color, drawMode, srcRect, matrix, true, 0, 0, false);
}

void D3DInterface::BltMirror(Image* image, float x, float y, const TRect<int>& srcRect, const Color& color,
                             int drawMode, bool filtering) {
    QuibTransform2D matrix;
    // Shifts left by the width and flips x before placing the picture at (x, y).
    matrix.Translate(-float(srcRect.mWidth), 0);
    matrix.Scale(-1, 1);
    matrix.Translate(x, y);
    BltTransformed(image, nullptr, color, drawMode, srcRect, matrix, filtering, 0, 0, false);
}

void D3DInterface::BltRotated(Image* image, float x, float y, const TRect<int>* clipRect, const Color& color,
                              int drawMode, double rot, float rotCenterX, float rotCenterY,
                              const TRect<int>& srcRect) {
    QuibTransform2D matrix;
    // Rotates about (rotCenterX, rotCenterY) in source coordinates and then moves that point to (x
    // + rotCenterX, y + rotCenterY).
    matrix.Translate(-rotCenterX, -rotCenterY);
    matrix.RotateRad(float(rot));
    matrix.Translate(rotCenterX + x, rotCenterY + y);
    BltTransformed(image, clipRect, color, drawMode, srcRect, matrix, true, 0, 0, false);
}

void D3DInterface::StretchBlt(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect,
                              const TRect<int>* clipRect, const Color& color, int drawMode, bool fastStretch,
                              bool mirror) {
    // A 100-pixel-wide source stretched to 200 gives scaleX 2. A fast stretch turns filtering off.
    float scaleX = float(destRect.mWidth) / float(srcRect.mWidth);
    float scaleY = float(destRect.mHeight) / float(srcRect.mHeight);
    QuibTransform2D matrix;
    if (mirror) {
        matrix.Translate(-float(srcRect.mWidth), 0);
        scaleX = -scaleX;
    }
    matrix.Scale(scaleX, scaleY);
    matrix.Translate(float(destRect.mX), float(destRect.mY));
    BltTransformed(image, clipRect, color, drawMode, srcRect, matrix, !fastStretch, 0, 0, false);
}

void D3DInterface::BltTransformed(Image* image, const TRect<int>* clipRect, const Color& color, int drawMode,
                                  const TRect<int>& srcRect, const QuibMatrix3& matrix, bool filtering, float x,
                                  float y, bool center) {
    AutoCrit lock(mLock);
    MemoryImage* source = AsMemoryImage(image);
    if (!source || !BeginDraw())
        return;
    if (!CreateImageTexture(source, filtering))
        return;
    SetupDrawMode(drawMode, color, image);
    TextureData* texture = source->mTextureData;
    // Without a transform stack, the matrix, offset and centring go to the texture as they are.
    if (mTransformStack.empty()) {
        texture->BltTransformed(matrix, srcRect, PackColor(color), clipRect, x, y, center);
        return;
    }
    const QuibMatrix3& top = mTransformStack.back();
    TRect<int> screenClip;
    if (clipRect) {
        // The caller's clip is in context coordinates; it is replaced by its box on the screen.
        screenClip = ScreenClip(top, *clipRect);
        clipRect = &screenClip;
    }
    // The centring shift, the offset and the stack top are folded into one matrix, so the texture
    // gets zero offset and no centring; a 32×16 source is centred by shifting it -16,-8.
    if (x != 0 || y != 0) {
        QuibTransform2D placed;
        if (center)
            placed.Translate(-float(srcRect.mWidth) * 0.5f, -float(srcRect.mHeight) * 0.5f);
        placed = matrix * placed;
        placed.Translate(x, y);
        placed = top * placed;
        texture->BltTransformed(placed, srcRect, PackColor(color), clipRect, 0, 0, false);
        return;
    }
    // Without an offset, only the stack top is prepended, and the centring flag passes through.
    texture->BltTransformed(top * matrix, srcRect, PackColor(color), clipRect, 0, 0, center);
}

void D3DInterface::DrawTrianglesTex(const TriVertex (*vertices)[3], int numTriangles, const Color& color,
                                    int drawMode, Image* texture, float tx, float ty, bool,
                                    const TRect<int>* clipRect) {
    AutoCrit lock(mLock);
    MemoryImage* source = AsMemoryImage(texture);
    if (!source || !BeginDraw())
        return;
    if (!CreateImageTexture(source, true))
        return;
    SetupDrawMode(drawMode, color, texture);
    // With no stack, or no triangles, the vertices are drawn as given with tx and ty.
    if (mTransformStack.empty() || numTriangles <= 0) {
        source->mTextureData->BltTriangles(vertices, numTriangles, PackColor(color), tx, ty, clipRect);
        return;
    }
    // Under the board's zoom triangles go to the screen as pictures do: the
    // corners and the clip through the same transform.
    const QuibMatrix3& top = mTransformStack.back();
    // The copies carry tx and ty before the transform, which is why the texture call then gets
    // zero offsets.
    auto placed = std::make_unique<TriVertex[][3]>(size_t(numTriangles));
    for (int i = 0; i < numTriangles; ++i) {
        for (int corner = 0; corner < 3; ++corner) {
            TriVertex vertex = vertices[i][corner];
            const QuibVector2 point = Apply(top, vertex.x + tx, vertex.y + ty);
            vertex.x = point.x;
            vertex.y = point.y;
            placed[size_t(i)][corner] = vertex;
        }
    }
    TRect<int> screenClip;
    if (clipRect) {
        screenClip = ScreenClip(top, *clipRect);
        clipRect = &screenClip;
    }
    source->mTextureData->BltTriangles(placed.get(), numTriangles, PackColor(color), 0, 0, clipRect);
}

void D3DInterface::FillRect(const TRect<int>& rect, const Color& color, int drawMode) {
    AutoCrit lock(mLock);
    if (!BeginDraw())
        return;
    SetupDrawMode(drawMode, color, nullptr);
    const float left = float(rect.mX);
    const float top = float(rect.mY);
    const float right = float(rect.mX + rect.mWidth);
    const float bottom = float(rect.mY + rect.mHeight);
    // The order left-top, left-bottom, right-top, right-bottom makes the triangle strip two
    // triangles covering the rectangle.
    QuibVector2 corners[4] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    if (!mTransformStack.empty()) {
        for (QuibVector2& corner : corners) {
            corner = Apply(mTransformStack.back(), corner.x, corner.y);
            corner.x -= 0.5f;
            corner.y -= 0.5f;
        }
    }
    SetColor(color);
    // Unbinding the texture makes the fill use the plain colour.
    glBindTexture(gTextureType, 0);
    glBegin(GL_TRIANGLE_STRIP);
    for (const QuibVector2& corner : corners)
        glVertex2f(corner.x, corner.y);
    glEnd();
    LogOGLStatus("FillRect");
}

void D3DInterface::DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                            int drawMode) {
    AutoCrit lock(mLock);
    if (!BeginDraw())
        return;
    SetupDrawMode(drawMode, color, nullptr);
    QuibVector2 start{float(startX), float(startY)};
    QuibVector2 end{float(endX), float(endY)};
    if (!mTransformStack.empty()) {
        start = Apply(mTransformStack.back(), start.x, start.y);
        end = Apply(mTransformStack.back(), end.x, end.y);
    }
    SetColor(color);
    glBindTexture(gTextureType, 0);
    glBegin(GL_LINES);
    glVertex2f(start.x, start.y);
    glVertex2f(end.x, end.y);
    glEnd();
    LogOGLStatus("DrawLine");
}

void D3DInterface::FillPoly(const TPoint<int>* points, int count, const TRect<int>* clipRect, const Color& color,
                            int drawMode, int tx, int ty) {
    // Fewer than three points enclose no area.
    if (count <= 2)
        return;
    AutoCrit lock(mLock);
    if (!BeginDraw())
        return;
    SetupDrawMode(drawMode, color, nullptr);
    SetColor(color);
    glBindTexture(gTextureType, 0);
    VertexList list;
    for (int i = 0; i < count; ++i) {
        // The offset is added before the transform, as in DrawTrianglesTex.
        QuibVector2 p(float(tx + points[i].mX), float(ty + points[i].mY));
        if (!mTransformStack.empty())
            p = Apply(mTransformStack.back(), p.x, p.y);
        D3DTLVERTEX vertex;
        vertex.x = p.x;
        vertex.y = p.y;
        vertex.color = PackColor(color);
        list.push_back(vertex);
    }
    TRect<int> screenClip;
    // The clip is converted only under a transform; otherwise it is already in screen coordinates.
    if (clipRect && !mTransformStack.empty()) {
        screenClip = ScreenClip(mTransformStack.back(), *clipRect);
        clipRect = &screenClip;
    }
    if (clipRect) {
        // A clipped polygon goes through DrawPolyClipped with the screen clip.
        DrawPolyClipped(clipRect, list);
    } else {
        glBegin(GL_TRIANGLE_FAN);
        // The unclipped path truncates the coordinates to ints and fans from the first point,
        // which fills a convex polygon.
        for (int i = 0; i < list.size(); ++i)
            glVertex2i(GLint(list[i].x), GLint(list[i].y));
        glEnd();
    }
    LogOGLStatus("FillPoly");
}

} // namespace Quib
