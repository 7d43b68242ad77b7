// Level packs: pack files in the content folder's levelpacks folder, each
// with a stage configuration of its own name in its root.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game/catalogue/CatalogueHost.h"
#include "game/catalogue/StageMgr.h"
#include "pak/PakInterface.h"

namespace Quib {

namespace {

// The pack files of the folder, sorted by name so that every machine reads
// them in one order.
std::vector<std::string> FindPackFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pak") == 0 && it->is_regular_file(error))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

void StageMgr::LoadLevelPacks(bool)
{
    std::string base;
    if (mHost)
        mHost->GetResourceFolder(&base);
    const std::string folder = base + "/" + kPackFolder + "/";
    PakInterface* paks = GetPakPtr();
    for (const std::string& name : FindPackFiles(folder)) {
        const std::string path = folder + name;
        if (Contains(mLoadedPacks, path) || Contains(mFailedPacks, path))
            continue;
        // Tried again on the next scan: the file may still be being copied.
        if (!paks || !paks->AddPakFile(path))
            continue;
        const std::string config = name.substr(0, name.size() - 4) + ".cfg";
        if (Load(config.c_str())) {
            mLoadedPacks.push_back(path);
        } else {
            mFailedPacks.push_back(path);
            if (mHost)
                mHost->ShowLevelPackError();
        }
    }
}

} // namespace Quib
