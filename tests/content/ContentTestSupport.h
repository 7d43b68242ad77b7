#pragma once
// Fixtures of the content tests: a stand-in application that loads the
// generated data folder through the resource manager and the sound manager,
// from the loose files or from main.pak alone.
#include <memory>
#include <string>
#include <vector>

#include "core/CritSect.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/resources/ResourceHost.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/MixerSoundManager.h"
#include "platform/AudioOutput.h"
#include "support/TempDir.h"

namespace ContentTest {

// The groups in the order the game loads them: start-up, the loading thread,
// then the two loaded by their screens.
const std::vector<std::string>& GroupsInLoadOrder();

class ContentHost : public Quib::ResourceHost {
public:
    ContentHost();
    Quib::SharedImageRef GetSharedImage(const std::string& fileName, const std::string& variant,
                                        bool* isNew) override;
    Quib::MemoryImage* CopyImage(Quib::Image* image, const Quib::TRect<int>& rect) override;
    void Popup(const std::string& text) override { mPopups.push_back(text); }
    Quib::MemoryImage* GetImage(const std::string& fileName, bool commitBits, const char* folder) override;
    bool Is3DAccelerated() override { return false; }
    Quib::ResourceSounds* GetResourceSounds() override { return &mSounds; }

    Quib::CritSect mLock;
    Quib::ImageRegistry mRegistry;
    // Sounds decode into the sound manager's slots and play on the virtual output.
    Platform::HeadlessAudioOutput mOutput;
    Quib::MixerSoundManager mSounds{&mOutput};
    std::vector<std::string> mPopups;
};

// Works in a folder for its life and goes back to the old one afterwards.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::string mOld;
};

// The generated set opened as the game opens it: the manifest parsed in the
// data folder, or in an empty folder with only main.pak added to the packs.
class LoadedContent {
public:
    explicit LoadedContent(bool fromPack);
    ~LoadedContent();

    bool ParseManifest();
    // Loads a group and binds its globals; the error text on failure.
    std::string LoadAndBind(const std::string& group);

    ContentHost mHost;
    std::unique_ptr<Quib::ResourceManager> mManager;

private:
    std::unique_ptr<TestSupport::TempDir> mEmpty;
    std::unique_ptr<WorkingFolder> mFolder;
};

} // namespace ContentTest
