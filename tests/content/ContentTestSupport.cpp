/*
 * Gives the content tests a resource host whose images go through an image registry and whose
 * sounds go through the mixer sound manager. LoadedContent ties it together: it builds a resource
 * manager over that host and switches the working folder for its lifetime. It then parses the
 * manifest, loads each group and binds its globals. Callers parse the manifest before loading any
 * group. Teardown runs in reverse order.
 */
#include "ContentTestSupport.h"

#include <unistd.h>

#include <stdexcept>

#include "framework/graphics/GraphicsHost.h"
#include "game/res/Res.h"
#include "pak/PakInterface.h"

namespace ContentTest {

const std::vector<std::string>& GroupsInLoadOrder()
{
    static const std::vector<std::string> groups = {
        "Init", "Load", "LoadingThread", "Game", "MainMenu", "LevelSelect", "Help", "Interface",
        "IP", "Dialog", "Trophy", "Character", "LuckySpin", "Credits", "Story", "Adventure"};
    return groups;
}

ContentHost::ContentHost() : mRegistry(mLock, Quib::GetGraphicsHost()) {}

Quib::SharedImageRef ContentHost::GetSharedImage(const std::string& fileName, const std::string& variant,
                                                 bool* isNew)
{
    return mRegistry.GetSharedImage(fileName, variant, isNew);
}

Quib::MemoryImage* ContentHost::CopyImage(Quib::Image* image, const Quib::TRect<int>& rect)
{
    return mRegistry.CopyImage(image, rect);
}

Quib::MemoryImage* ContentHost::GetImage(const std::string& fileName, bool commitBits, const char* folder)
{
    return mRegistry.GetImage(fileName, commitBits, folder);
}

WorkingFolder::WorkingFolder(const std::string& path)
{
    // Saves the current folder before changing it so the destructor can return to it; if either
    // call fails it throws with the working folder unchanged.
    char old[4096];
    if (!getcwd(old, sizeof old) || chdir(path.c_str()) != 0)
        throw std::runtime_error("cannot work in " + path);
    mOld = old;
}

WorkingFolder::~WorkingFolder()
{
    // A destructor cannot throw, so a failed return ends the process instead of leaving later
    // tests in the wrong folder.
    if (chdir(mOld.c_str()) != 0)
        std::abort();
}

LoadedContent::LoadedContent(bool fromPack) : mManager(std::make_unique<Quib::ResourceManager>(&mHost))
{
    if (fromPack) {
        // The empty folder becomes the working folder only after main.pak is added by its full
        // path, so every file the manager finds must come from the pack.
        mEmpty = std::make_unique<TestSupport::TempDir>();
        if (!gPakInterface->AddPakFile(std::string(CONTENT_DATA_DIR) + "/main.pak"))
            throw std::runtime_error("main.pak does not open as a pack");
        mFolder = std::make_unique<WorkingFolder>(mEmpty->Path());
    } else {
        mFolder = std::make_unique<WorkingFolder>(CONTENT_DATA_DIR);
    }
}

LoadedContent::~LoadedContent()
{
    // The globals LoadAndBind set point into the manager.
    Quib::UnbindResources();
    mManager.reset();
    // Loose files are read from the disk again.
    if (mEmpty)
        gPakInterface->RemovePakFiles();
}

bool LoadedContent::ParseManifest()
{
    return mManager->ParseResourcesFile("properties/resources.xml");
}

std::string LoadedContent::LoadAndBind(const std::string& group)
{
    // Binding runs only after a successful load. An empty string means both steps succeeded;
    // otherwise the text names the failing step and group.
    if (!mManager->LoadResources(group))
        return "loading " + group + ": " + mManager->GetErrorText();
    if (!Quib::ExtractResourcesByName(mManager.get(), group.c_str()))
        return "binding " + group + ": " + mManager->GetErrorText();
    return "";
}

} // namespace ContentTest
