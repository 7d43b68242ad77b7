/*
 * Decides whether a window's display can draw OpenGL in hardware and records why not. Init gathers
 * the capability through GetDisplayCapability, which reads the renderer name and video memory from
 * a temporary context. Judge then turns that into mFailureText or mWarningText against the limits
 * from SetVidMemoryConstraints. Those limits start at 0 MB, which raises no memory failure or
 * warning.
 */
#include "framework/graphics/ThreeDTester.h"

#include <GL/gl.h>

#include <memory>

#include "framework/graphics/D3DInterface.h"
#include "platform/Environment.h"
#include "platform/Window.h"

namespace Quib {

namespace {

constexpr uint64_t kMegabyte = 1048576;
// GLX_MESA_query_renderer: the video memory in megabytes.
constexpr int kGlxRendererVideoMemory = 0x8187;
// GL_NVX_gpu_memory_info: the dedicated video memory in kilobytes.
constexpr GLenum kGpuMemoryDedicatedNVX = 0x9047;

using QueryRendererInteger = int (*)(int attribute, unsigned int* value);

// Tries the Mesa renderer query first, then the NVIDIA extension, and a missing or zero answer
// falls through to the next. On false, bytes is left untouched.
bool QueryVideoMemory(uint64_t& bytes) {
    auto query = reinterpret_cast<QueryRendererInteger>(Platform::GetGLProcAddress("glXQueryCurrentRendererIntegerMESA"));
    unsigned int megabytes = 0;
    if (query && query(kGlxRendererVideoMemory, &megabytes) && megabytes > 0) {
        bytes = uint64_t(megabytes) * kMegabyte;
        return true;
    }
    if (D3DInterface::ExtensionSupported("GL_NVX_gpu_memory_info")) {
        GLint kilobytes = 0;
        glGetIntegerv(kGpuMemoryDedicatedNVX, &kilobytes);
        if (kilobytes > 0) {
            bytes = uint64_t(kilobytes) * 1024;
            return true;
        }
    }
    return false;
}

} // namespace

bool IsSoftwareRenderer(const std::string& rendererName) {
    // A case-sensitive substring match, so renderer names with extra text around these words still
    // count as software.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (rendererName.find(name) != std::string::npos)
            return true;
    }
    return false;
}

void ThreeDTester::SetVidMemoryConstraints(uint32_t minimumMB, uint32_t recommendedMB) {
    mMinVideoMB = minimumMB;
    mRecommendedVideoMB = recommendedMB;
}

bool ThreeDTester::TestD3D(Platform::Window* window) {
    return Init(window);
}

bool ThreeDTester::Init(Platform::Window* window) {
    uint64_t videoMemory = 0;
    bool accelerated = false;
    bool memoryKnown = false;
    GetDisplayCapability(window, videoMemory, accelerated, memoryKnown);
    return Judge(accelerated, videoMemory, memoryKnown);
}

bool ThreeDTester::Judge(bool accelerated, uint64_t videoMemory, bool memoryKnown) {
    if (!accelerated) {
        mFailureText = "No OpenGL Acceleration";
        return false;
    }
    // Unknown memory passes without a warning.
    if (!memoryKnown)
        return true;
    // Integer division rounds down. Example: 512 MB against a minimum of 256 and a recommendation
    // of 1024 passes, but sets the warning.
    uint64_t megabytes = videoMemory / kMegabyte;
    if (megabytes < mMinVideoMB) {
        mFailureText = "Not enough video memory.";
        return false;
    }
    if (megabytes < mRecommendedVideoMB)
        mWarningText = "Low video memory.";
    return true;
}

void ThreeDTester::GetDisplayCapability(Platform::Window* window, uint64_t& videoMemory, bool& accelerated,
                                        bool& memoryKnown) {
    Platform::AccelerationSetting setting = Platform::GetAccelerationSetting();
    // Off leaves accelerated false, so Judge fails.
    if (setting == Platform::AccelerationSetting::Off)
        return;
    // The context lives only for this call. Without a window or a context, accelerated stays false
    // and the memory stays unknown.
    std::unique_ptr<Platform::GLContext> context = window ? window->CreateGLContext() : nullptr;
    if (context) {
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        accelerated = renderer && !IsSoftwareRenderer(renderer);
        memoryKnown = QueryVideoMemory(videoMemory);
    }
    // On forces acceleration even without a context; the memory may then stay unknown, which
    // passes.
    if (setting == Platform::AccelerationSetting::On)
        accelerated = true;
}

} // namespace Quib
