#pragma once
// The game's application under test: a headless world (see AppTestSupport),
// a content folder written by the test with every resource of the game's
// table, and an application that records what it asks of the music interface.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppTestSupport.h"
#include "framework/sound/MusicInterface.h"
#include "game/app/BramblewickApp.h"

namespace GameAppTest {

// Loads every song it is given and remembers the calls.
class RecordingMusic : public Quib::MusicInterface {
public:
    bool LoadMusic(int id, const std::string& file) override;
    void StopAllMusic() override;
    void SetVolume(double volume) override;

    std::vector<std::pair<int, std::string>> mLoads;
    std::vector<double> mVolumes;
    int mStopAllCalls = 0;
};

struct ImageShape {
    int mWidth = 4;
    int mHeight = 4;
    int mRows = 1;
    // 0xAARRGGBB of each of mRows horizontal bands, top first; empty: all white.
    std::vector<uint32_t> mBands;
};

// Writes properties/resources.xml into dataFolder with every resource of the
// game's table in its group: one small PNG shared by every image except the
// named ones, which get a file of the given size, one short WAV for every
// sound and one two-letter font for every font; a cast of one character and
// empty stage and challenge catalogues.
// Images named in `missing` are listed but have no file.
void WriteContent(const std::string& dataFolder, const std::map<std::string, ImageShape>& images = {},
                  const std::set<std::string>& missing = {});
// The shapes the generated-image tests rely on: 20 x 160 peg strips of eight
// coloured cels, an eight-cel brick strip, a shadow and the four fever stars.
std::map<std::string, ImageShape> PegAndBrickImages();
// Sets every resource global back to nothing, so that no test sees what an
// earlier one bound.
void ClearResourceGlobals();
// The number of resources of the loading thread's twelve groups in the table.
int LoadingThreadResourceCount();

class TestGameApp : public Quib::BramblewickApp {
public:
    TestGameApp() { mAutoStartLoadingThread = false; }

    Quib::MusicInterface* CreateMusicInterface(void*) override
    {
        mMusic = new RecordingMusic();
        return mMusic;
    }
    void ShutdownHook() override
    {
        ++mShutdownHookCalls;
        BramblewickApp::ShutdownHook();
    }
    void UpdateFrames() override
    {
        BramblewickApp::UpdateFrames();
        if (mAfterUpdate)
            mAfterUpdate();
    }
    void ShowReplay(bool fromFinder, Quib::Buffer* buffer) override
    {
        ++mShowReplayCalls;
        BramblewickApp::ShowReplay(fromFinder, buffer);
    }
    void DoCreateUserDialog() override
    {
        ++mCreateUserDialogCalls;
        BramblewickApp::DoCreateUserDialog();
    }

    RecordingMusic* mMusic = nullptr; // owned by the base
    int mShutdownHookCalls = 0;
    int mShowReplayCalls = 0;
    int mCreateUserDialogCalls = 0;
    // Runs after every update, also inside the application's own loops.
    std::function<void()> mAfterUpdate;
};

} // namespace GameAppTest
