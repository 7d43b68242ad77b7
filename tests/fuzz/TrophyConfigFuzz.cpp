// Feeds arbitrary bytes to the challenge catalogue as levels/trophy.cfg and
// walks every challenge read.
#include <cstdint>
#include <string>

#include "catalogue/StageCatalogueSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestSupport::TempDir dir;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CatalogueTest::WriteFile(dir.File("trophy.cfg"), text);

    CatalogueTest::FakeHost host;
    host.mFiles = {"levels/a.dat"};
    Quib::TrophyMgr trophies(&host);
    trophies.ReadConfig(dir.File("trophy.cfg"));
    // The pages are walked by index until GetTrophyPage gives null.
    for (int i = 0; Quib::TrophyPage* page = trophies.GetTrophyPage(i); ++i) {
        for (const Quib::SmartPtr<Quib::TrophyInfo>& trophy : page->mTrophies) {
            trophy->GetRequiredStyleShots();
            // Index 0 and the far index 1000 are both asked of every challenge read.
            trophy->GetOpponentInfo(0);
            trophy->GetOpponentInfo(1000);
        }
    }
    return 0;
}
