#pragma once
// Whether the display a window is on draws OpenGL in hardware, with enough
// video memory. It reads the renderer of a short-lived context on the
// window and draws nothing. Mesa's software renderers do not count as
// acceleration; BRAMBLEWICK_ACCELERATION=on or off forces either answer.
//
// The result is two texts: a failure rules hardware drawing out, a warning
// only keeps it from being switched on automatically.
#include <cstdint>
#include <string>

namespace Platform {
class Window;
}

namespace Quib {

// True for the renderer names of drawing done by the processor.
bool IsSoftwareRenderer(const std::string& rendererName);

class ThreeDTester {
public:
    ThreeDTester() = default;
    virtual ~ThreeDTester() = default;

    void SetVidMemoryConstraints(uint32_t minimumMB, uint32_t recommendedMB);
    bool TestD3D(Platform::Window* window);
    // True when hardware drawing is possible.
    bool Init(Platform::Window* window);
    // memoryKnown is false when the driver does not tell its video memory.
    void GetDisplayCapability(Platform::Window* window, uint64_t& videoMemory, bool& accelerated,
                              bool& memoryKnown);
    // Judges a capability; Init's work once the capability is known.
    bool Judge(bool accelerated, uint64_t videoMemory, bool memoryKnown);
    bool Is3DRecommended() const { return mFailureText.empty() && mWarningText.empty(); }

    std::string mFailureText;
    std::string mWarningText;
    uint32_t mMinVideoMB = 0;
    uint32_t mRecommendedVideoMB = 0;
};

} // namespace Quib
