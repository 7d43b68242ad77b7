#pragma once
// Fixtures of the resource tests: an application stand-in that counts image
// file reads and keeps sound slots in a log, PNG files written in code, and a
// manifest written into a temporary folder next to its files.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CritSect.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/resources/ResourceHost.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourceSounds.h"
#include "support/TempDir.h"

namespace ResourceTest {

// Sound slots that log every call as "load 0 path", "volume 0 0.5",
// "pan 0 -200", "release 0"; names in mMissing fail to load.
class FakeSounds : public Quib::ResourceSounds {
public:
    int GetFreeSoundId() override;
    bool LoadSound(unsigned int id, const std::string& name) override;
    bool SetBaseVolume(unsigned int id, double volume) override;
    bool SetBasePan(unsigned int id, int pan) override;
    void ReleaseSound(unsigned int id) override;

    std::vector<std::string> mLog;
    std::set<std::string> mMissing;
    std::vector<bool> mUsed = std::vector<bool>(4, false);
};

class CountingRegistry : public Quib::ImageRegistry {
public:
    CountingRegistry();
    Quib::MemoryImage* GetImage(const std::string& fileName, bool commitBits, const char* folder) override;

    int mFileReads = 0;

private:
    Quib::CritSect mLock;
};

class TestHost : public Quib::ResourceHost {
public:
    Quib::SharedImageRef GetSharedImage(const std::string& fileName, const std::string& variant,
                                        bool* isNew) override;
    Quib::MemoryImage* CopyImage(Quib::Image* image, const Quib::TRect<int>& rect) override;
    void Popup(const std::string& text) override;
    Quib::MemoryImage* GetImage(const std::string& fileName, bool commitBits, const char* folder) override;
    bool Is3DAccelerated() override { return m3D; }
    Quib::ResourceSounds* GetResourceSounds() override { return mSoundsOn ? &mSounds : nullptr; }

    CountingRegistry mRegistry;
    FakeSounds mSounds;
    bool mSoundsOn = true;
    bool m3D = false;
    std::vector<std::string> mPopups;
};

// Writes width x height pixels 0xAARRGGBB as a PNG file.
void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
void WriteSolidPng(const std::string& path, int width, int height, uint32_t pixel);

// A two-letter layered font descriptor over the sheet "letters.png" beside it.
constexpr const char* kFontDescriptor = R"(SetDefaultPointSize 10;
CreateLayer Main;
LayerSetImage Main 'letters.png';
LayerSetImageMap Main ('a' 'b') ((0 0 2 4) (2 0 3 4));
LayerSetCharWidths Main ('a' 'b') (3 4);
LayerSetAscent Main 4;
)";

class ManifestFixture {
public:
    ManifestFixture();

    std::string File(const std::string& name) const { return mDir.File(name); }
    // Writes the manifest with every "$DIR" replaced by the temporary folder
    // and returns its path.
    std::string WriteManifest(const std::string& text);
    bool Parse(const std::string& text);
    // " on Line N in File '<manifest>'": how failures while reading are told.
    std::string At(int line) const;
    // The manager's record of the id, null when there is none.
    Quib::ResourceManager::ImageRes* ImageRecord(const std::string& id);
    Quib::ResourceManager::SoundRes* SoundRecord(const std::string& id);
    Quib::ResourceManager::FontRes* FontRecord(const std::string& id);
    Quib::MemoryImage* LoadedImage(const std::string& id);
    // The font descriptor "main.txt" with its sheet "letters.png".
    void WriteFont();

    TestSupport::TempDir mDir;
    TestHost mHost;
    std::unique_ptr<Quib::ResourceManager> mManager;
    std::string mManifestPath;
};

} // namespace ResourceTest
