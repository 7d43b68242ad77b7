// Feeds arbitrary bytes to the resource manager as its manifest. Parsing
// opens no file the manifest names, so only the reader and the records are
// exercised; afterwards every record is counted and freed.
#include "framework/resources/ResourceHost.h"
#include "framework/resources/ResourceManager.h"

#include "support/TempDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class NullHost : public Quib::ResourceHost {
public:
    Quib::SharedImageRef GetSharedImage(const std::string&, const std::string&, bool*) override { return {}; }
    Quib::MemoryImage* CopyImage(Quib::Image*, const Quib::TRect<int>&) override { return nullptr; }
    void Popup(const std::string&) override {}
    Quib::MemoryImage* GetImage(const std::string&, bool, const char*) override { return nullptr; }
    bool Is3DAccelerated() override { return false; }
    Quib::ResourceSounds* GetResourceSounds() override { return nullptr; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestSupport::TempDir dir;
    const std::string path = dir.Path() + "/resources.xml";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    NullHost host;
    Quib::ResourceManager manager(&host);
    bool parsed = manager.ParseResourcesFile(path);
    if (parsed == manager.HadError() || (!parsed && manager.GetErrorText().empty()))
        std::abort();
    int count = manager.GetNumResources("");
    if (count != int(manager.mImages.size() + manager.mSounds.size() + manager.mFonts.size()))
        std::abort();
    manager.DeleteResources("");
    return 0;
}
