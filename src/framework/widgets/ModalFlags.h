#pragma once
// The flag words passed down every walk of the widget tree, and the masks
// that containers and base-modality apply to them.
#include <cstdint>

namespace Quib {

enum WidgetFlags : int32_t {
    WF_UPDATE = 0x01,     // Update and UpdateF run
    WF_MARK_DIRTY = 0x02, // the update walk marks every container dirty
    WF_DRAW = 0x04,       // Draw runs
    WF_CLIP = 0x08,       // drawing is clipped to the container
    WF_MOUSE = 0x10,      // the hit test may find the container's children
    WF_KEYBOARD = 0x20,   // the focus may stay on widgets under these flags
};

class FlagsMod {
public:
    int32_t mAdd = 0;
    int32_t mRemove = 0;

    constexpr FlagsMod() = default;
    constexpr FlagsMod(int32_t add, int32_t remove) : mAdd(add), mRemove(remove) {}

    constexpr int32_t Apply(int32_t flags) const { return (flags | mAdd) & ~mRemove; }
};

class ModalFlags {
public:
    int32_t mOverFlags = 0;
    int32_t mUnderFlags = 0;
    // Set once a walk reaches the base-modal widget; never cleared within a walk.
    bool mIsOver = false;

    void ModFlags(const FlagsMod& mod) {
        mOverFlags = mod.Apply(mOverFlags);
        mUnderFlags = mod.Apply(mUnderFlags);
    }
    int32_t GetFlags() const { return mIsOver ? mOverFlags : mUnderFlags; }
};

} // namespace Quib
