#pragma once
// A host for the catalogues that records alerts and knows a fixed cast, and
// small helpers to write configuration files.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/StringLessNoCase.h"
#include "game/catalogue/CatalogueHost.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "pak/PakInterface.h"
#include "support/TempDir.h"

namespace CatalogueTest {

class FakeHost : public Quib::CatalogueHost {
public:
    void Popup(const std::string& text) override { mPopups.push_back(text); }
    // Listed names, or anything the pack layer opens.
    bool FileExists(const std::string& path) override
    {
        if (mFiles.count(path))
            return true;
        PFILE* file = p_fopen(path.c_str(), "rb");
        if (file)
            p_fclose(file);
        return file != nullptr;
    }
    int32_t GetCharacterIdByName(const std::string& name) override
    {
        auto found = mCharacters.find(name);
        return found == mCharacters.end() ? -1 : found->second;
    }
    bool GetResourceFolder(std::string* folder) override
    {
        *folder = mFolder;
        return true;
    }
    void ShowLevelPackError() override { ++mPackErrors; }

    std::vector<std::string> mPopups;
    std::set<std::string> mFiles;
    // Names in any case, as the character catalogue finds them.
    std::map<std::string, int32_t, Quib::StringLessNoCase> mCharacters{{"Wren", 0}, {"Moss", 2}};
    std::string mFolder;
    int mPackErrors = 0;
};

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A stage and a challenge catalogue wired to one host, reading files of a
// temporary folder.
struct Catalogues {
    FakeHost mHost;
    Quib::TrophyMgr mTrophies{&mHost};
    Quib::StageMgr mStages{&mHost, &mTrophies};
    TestSupport::TempDir mDir;

    std::string Write(const std::string& name, const std::string& text)
    {
        WriteFile(mDir.File(name), text);
        return mDir.File(name);
    }
    bool ReadStages(const std::string& text) { return mStages.ReadConfig(Write("stages.cfg", text), false); }
    bool ReadPack(const std::string& text) { return mStages.ReadConfig(Write("pack.cfg", text), true); }
    void ReadTrophies(const std::string& text) { mTrophies.ReadConfig(Write("trophy.cfg", text)); }
    std::string LastPopup() const { return mHost.mPopups.empty() ? "" : mHost.mPopups.back(); }
};

} // namespace CatalogueTest
