#include "Thumbnails.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/MTRand.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LevelThumbnail.h"
#include "game/kit/GameMode.h"
#include "game/player/ProfileMgr.h"
#include "game/res/Res.h"
#include "platform/Environment.h"

namespace Content {

namespace {

namespace fs = std::filesystem;

// The groups a board draws a level with.
constexpr const char* kBoardGroups[] = {"Dialog", "Game", "Interface"};
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Whatever a set-up draws from the common generator comes out alike on
// every run; the pictures show no peg's role, so any seed would do.
constexpr uint32_t kSeed = 1;

using Platform::ScopedEnv;

// A settings and player-data home of the step's own, so that the game never
// reads or writes the person's; removed afterwards.
class ScratchHome {
public:
    ScratchHome()
    {
        std::string pattern = (fs::temp_directory_path() / "contentgen-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder for the level pictures");
        mPath = pattern;
    }
    ~ScratchHome()
    {
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    std::string Path(const char* name) const { return (mPath / name).string(); }

private:
    fs::path mPath;
};

// Starting the game makes the content folder the current one.
class KeepCurrentFolder {
public:
    KeepCurrentFolder() : mPath(fs::current_path()) {}
    ~KeepCurrentFolder()
    {
        std::error_code ignored;
        fs::current_path(mPath, ignored);
    }
    KeepCurrentFolder(const KeepCurrentFolder&) = delete;
    KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;

private:
    fs::path mPath;
};

// The game without its loading thread: the step loads what a board needs.
class ThumbnailApp : public Quib::BramblewickApp {
public:
    ThumbnailApp() { mAutoStartLoadingThread = false; }
};

// Keeps the picture of the level it sets up instead of writing it to the
// player's folder.
class ThumbnailBoard : public Quib::Board {
public:
    using Board::Board;
    void MakeThumbnail() override { mPicture = DrawThumbnail(); }

    std::vector<uint32_t> mPicture;
};

void StartGame(ThumbnailApp& app)
{
    app.Init();
    if (app.mCloseRequest.load())
        throw std::runtime_error("the game did not start on the content");
    // Init shows the loading screen; the board takes its place.
    app.CleanupScreens(false);
    app.ProcessSafeDeleteList();
    for (const char* group : kBoardGroups) {
        if (!app.mResourceManager->LoadResources(group) || !Quib::ExtractResourcesByName(app.mResourceManager, group))
            throw std::runtime_error(std::string("the content's resource group ") + group + " did not load");
    }
    app.CopyBrickTextures();
    app.CopyPegTextures();
    app.mPlayerInfo = app.mProfileMgr->AddProfile("Content");
    app.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    Quib::SRand(kSeed);
}

struct Picture {
    std::string mPath; // in the data folder
    std::vector<uint32_t> mPixels;
};

std::vector<Picture> DrawLevels(ThumbnailApp& app, const LevelTableData::LevelTable& table, const fs::path& root)
{
    std::vector<Picture> pictures;
    auto* board = new ThumbnailBoard(&app);
    board->Resize(0, 0, kScreenWidth, kScreenHeight);
    app.mBoard = board;
    app.mWidgetManager->AddWidget(board);
    const auto removeBoard = [&app, board] {
        app.mBoard = nullptr;
        app.mWidgetManager->RemoveWidget(board);
        delete board;
    };
    try {
        for (const LevelTableData::LevelRow& level : table.mLevels) {
            const std::string file = "levels/" + level.mFileName + ".dat";
            if (!fs::is_regular_file(root / file))
                continue;
            board->mPicture.clear();
            if (!board->LoadLevel2(file))
                throw std::runtime_error(file + " did not load for its picture");
            const size_t pixels = size_t(Quib::LevelThumbnail::kWidth) * size_t(Quib::LevelThumbnail::kHeight);
            if (board->mPicture.size() != pixels)
                throw std::runtime_error(file + " was set up without its picture");
            const bool levelPack = level.mSet != LevelTableData::kAdventure;
            pictures.push_back({Quib::LevelThumbnail::GetFolder(levelPack) + level.mFileName + ".png",
                                std::move(board->mPicture)});
        }
    } catch (...) {
        removeBoard();
        throw;
    }
    removeBoard();
    return pictures;
}

} // namespace

void WriteLevelThumbnails(Output& output, const LevelTableData::LevelTable& table)
{
    std::vector<Picture> pictures;
    {
        const fs::path root = fs::absolute(output.Root());
        const KeepCurrentFolder keepFolder;
        const ScratchHome home;
        const ScopedEnv headless("BRAMBLEWICK_PLATFORM", "headless");
        const ScopedEnv content("BRAMBLEWICK_DATA", root.string());
        const ScopedEnv config("XDG_CONFIG_HOME", home.Path("config"));
        const ScopedEnv userData("XDG_DATA_HOME", home.Path("user"));
        ThumbnailApp app;
        StartGame(app);
        pictures = DrawLevels(app, table, root);
    }
    // Back in the folder the output's root may be relative to.
    for (const Picture& picture : pictures)
        output.WritePng(picture.mPath, picture.mPixels, Quib::LevelThumbnail::kWidth, Quib::LevelThumbnail::kHeight);
}

} // namespace Content
