#pragma once
// The hardware drawing layer of the display: everything drawn into the
// accelerated screen image ends here and is drawn with OpenGL in immediate
// mode into the renderer's frame. Every image draw becomes a draw of the
// image's texture pieces (TextureData), through a matrix when it is not a
// plain axis-aligned blit; rectangles, lines and convex polygons are drawn
// untextured. A stack of transforms applies to everything drawn while it is
// not empty.
//
// All OpenGL calls happen on the thread that made the context. Textures of
// images deleted on another thread are queued and deleted there at the next
// draw or present.
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "core/CritSect.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/QuibMatrix.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/TriVertex.h"
#include "framework/graphics/gfxRendererOGL.h"

namespace Platform {
class Window;
}

namespace Quib {

class DDInterface;
class Image;
class MemoryImage;
class TextureData;

class D3DInterface {
public:
    explicit D3DInterface(DDInterface* display);
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;
    virtual ~D3DInterface();

    // Makes a new renderer for the display's window and buffer size; false
    // when it has no context.
    bool InitFromDDInterface(DDInterface* display, bool flag);
    // Reads the texture limits of the new context.
    bool InitD3D();
    // Presents the frame when anything was drawn since the last present.
    // With capture, the frame is read back first (0xAARRGGBB, top row first,
    // the whole drawable).
    void Flush(std::vector<uint32_t>* capture = nullptr);
    void Cleanup();
    void KillRenderer();
    void RemoveMemoryImage(MemoryImage* image);
    bool RecoverBits(MemoryImage* image);
    bool CreateImageTexture(MemoryImage* image, bool filtering);
    void SetupDrawMode(int drawMode, const Color& color, Image* image);

    // Concatenated: the product matrix x top.
    void PushTransform(const QuibMatrix3& matrix, bool concatenate = true);
    void PopTransform();

    void Blt(Image* image, float x, float y, const TRect<int>& srcRect, const Color& color, int drawMode,
             bool filtering);
    void BltClipF(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>* clipRect,
                  const Color& color, int drawMode);
    void BltMirror(Image* image, float x, float y, const TRect<int>& srcRect, const Color& color, int drawMode,
                   bool filtering);
    void BltRotated(Image* image, float x, float y, const TRect<int>* clipRect, const Color& color, int drawMode,
                    double rot, float rotCenterX, float rotCenterY, const TRect<int>& srcRect);
    void StretchBlt(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect, const TRect<int>* clipRect,
                    const Color& color, int drawMode, bool fastStretch, bool mirror);
    void BltTransformed(Image* image, const TRect<int>* clipRect, const Color& color, int drawMode,
                        const TRect<int>& srcRect, const QuibMatrix3& matrix, bool filtering, float x, float y,
                        bool center);
    void DrawTrianglesTex(const TriVertex (*vertices)[3], int numTriangles, const Color& color, int drawMode,
                          Image* texture, float tx, float ty, bool filtering, const TRect<int>* clipRect);
    void FillRect(const TRect<int>& rect, const Color& color, int drawMode);
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode);
    void FillPoly(const TPoint<int>* points, int count, const TRect<int>* clipRect, const Color& color,
                  int drawMode, int tx, int ty);

    // Whether the current context lists the extension by its exact name.
    static bool ExtensionSupported(const char* name);

    static std::string mErrorString;

    Platform::Window* mWindow = nullptr;
    int mWidth = 640;
    int mHeight = 480;
    bool mSceneBegun = false;
    std::unique_ptr<gfxRendererOGLWindow> mRenderer;
    CritSect mLock;
    std::unordered_set<MemoryImage*> mTexturedImages;
    std::list<QuibMatrix3> mTransformStack;

private:
    // Shared start of every draw: false when nothing may be drawn now.
    bool BeginDraw();
    void DeleteQueuedTextures();
    bool OnContextThread() const;

    DDInterface* mDisplay;
    std::thread::id mContextThread;
    std::mutex mQueueLock;
    std::vector<TextureData*> mDeleteQueue;
};

} // namespace Quib
