// Feeds arbitrary bytes to the stage catalogue as levels/stages.cfg and as a
// level pack's file over a small adventure, then draws from what was read.
#include <cstdint>
#include <string>

#include "catalogue/StageCatalogueSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestSupport::TempDir dir;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CatalogueTest::WriteFile(dir.File("fuzz.cfg"), text);
    CatalogueTest::WriteFile(dir.File("base.cfg"), "Stage\n{\nLevel: a\nLevel: b\n}\nTip: t\n");

    CatalogueTest::FakeHost host;
    Quib::TrophyMgr trophies(&host);
    Quib::StageMgr stages(&host, &trophies);
    stages.ReadConfig(dir.File("fuzz.cfg"), false);
    stages.ReadConfig(dir.File("base.cfg"), false);
    stages.ReadConfig(dir.File("fuzz.cfg"), true);

    for (int i = 0; i < stages.GetNumStages(false); ++i) {
        Quib::StageInfo* stage = stages.GetStageInfo(i);
        for (int num = 0; num <= 6; ++num)
            stage->GetStoryData(num);
    }
    int stage = 0;
    int level = 0;
    for (int minAge = 0; minAge <= 10; minAge += 10)
        stages.GetRandomLevel(20, 20, stage, level, true, minAge, true);
    stages.GetTip(7);
    stages.GetNumLevels(true);
    trophies.GetNumTrophies(true);
    return 0;
}
