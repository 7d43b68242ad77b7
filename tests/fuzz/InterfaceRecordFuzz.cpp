// Reads the interface panels' record from arbitrary bytes: a little-endian
// 32-bit version of the enclosing board record, then the record. Damaged
// input must end in DataReaderException, never a crash or undefined
// behaviour; a record that reads must write out and read back to the same
// bytes, and the panels must then tick and draw whatever values it held.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/effects/InterfaceMgr.h"
#include "game/res/Res.h"
#include "orv/DataSync.h"

namespace {

constexpr size_t kHeaderSize = 4;
constexpr int kTicks = 70;
constexpr int kDrawEvery = 7;

using FuzzSupport::Check;

bool Read(Quib::InterfaceMgr& panels, const uint8_t* data, size_t size, int32_t version)
{
    Quib::DataSync sync;
    sync.StartReadMemory(data, uint32_t(size), false);
    sync.mVersion = version;
    try {
        panels.SyncState(sync);
    } catch (const Quib::DataReaderException&) {
        return false;
    }
    return true;
}

std::vector<uint8_t> Write(Quib::InterfaceMgr& panels, int32_t version)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(256);
    sync.mVersion = version;
    panels.SyncState(sync);
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

Quib::MemoryImage* Picture(int width, int height, int columns, int rows)
{
    auto* image = new Quib::MemoryImage();
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFF8040C0);
    image->SetBits(pixels.data(), width, height);
    image->mCelColumns = columns;
    image->mCelRows = rows;
    return image;
}

// Pictures for everything the tick and the drawing measure, made once.
void BindPictures()
{
    static bool bound = false;
    if (bound)
        return;
    bound = true;
    Quib::IMAGE_INT_BALL = Picture(18, 14, 1, 1);
    Quib::IMAGE_INT_PLUNGER = Picture(22, 64, 1, 1);
    Quib::IMAGE_INT_FREEBALLMETER = Picture(42, 340, 3, 1);
    Quib::IMAGE_INT_FREEBALLMETERTOP = Picture(42, 10, 3, 1);
    Quib::IMAGE_INT_FBPOINTS = Picture(152, 150, 2, 3);
    Quib::IMAGE_INT_FBFREEBALL = Picture(152, 150, 2, 3);
    Quib::IMAGE_INT_FBLIGHTUP = Picture(240, 60, 3, 1);
    Quib::IMAGE_INT_FEVERMETER = Picture(28, 14, 1, 1);
    Quib::IMAGE_INT_FEVERBARS = Picture(50, 64, 1, 4);
    Quib::IMAGE_INT_FEVERBARLITES = Picture(36, 48, 1, 4);
    Quib::IMAGE_INT_FEVERGLOW = Picture(130, 160, 1, 1);
    Quib::IMAGE_INT_SCOREHILIGHT = Picture(196, 46, 1, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderSize || size > UINT32_MAX)
        return 0;
    BindPictures();
    const int32_t version = int32_t(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
        uint32_t(data[3]) << 24);
    Quib::InterfaceMgr panels(nullptr);
    if (!Read(panels, data + kHeaderSize, size - kHeaderSize, version))
        return 0;
    const std::vector<uint8_t> bytes = Write(panels, version);
    Quib::InterfaceMgr again(nullptr);
    Check(Read(again, bytes.data(), bytes.size(), version));
    Check(Write(again, version) == bytes);

    static Quib::MemoryImage screen;
    if (screen.mWidth == 0)
        screen.Create(800, 600);
    Quib::Graphics g(&screen);
    for (int tick = 0; tick < kTicks; ++tick) {
        if (tick == 1)
            panels.LoadGun();
        if (tick == 2)
            panels.AddBottomBall(0);
        panels.Update();
        if (tick % kDrawEvery == 0) {
            panels.DrawBack(&g);
            panels.DrawFront(&g);
        }
    }
    return 0;
}
