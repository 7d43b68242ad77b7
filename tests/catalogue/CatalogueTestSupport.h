#pragma once
// A folder to play the data folder in, an application that loads pictures
// from it and a desktop that records the fatal alerts, for one test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "catalogue/CharacterPictures.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/CharacterMgr.h"
#include "platform/Desktop.h"
#include "support/TestSupport.h"

namespace CatalogueTest {

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        mOldCwd = cwd;
        ASSERT_EQ(chdir(mDir.Path().c_str()), 0);
        Platform::SetDesktop(&mDesktop);
        mApp = std::make_unique<Quib::QuibAppBase>();
        // What the game application installs: pictures load through it.
        Quib::ImageMgr::SetLoader([this](const std::string& path) { return mApp->GetImage(path); });
        mMgr = std::make_unique<Quib::CharacterMgr>();
    }
    void TearDown() override
    {
        // The images belong to the catalogue and were registered with the application.
        mMgr.reset();
        Quib::ImageMgr::SetLoader(nullptr);
        mApp.reset();
        Platform::SetDesktop(nullptr);
        ASSERT_EQ(chdir(mOldCwd.c_str()), 0);
    }

    void WriteConfig(const std::string& text) { TestSupport::WriteFile(mDir.File("characters/characters.cfg"), text); }
    void WritePicture(const std::string& name, const Picture& picture)
    {
        std::filesystem::create_directories(mDir.File("characters"));
        picture.Write(mDir.File("characters/" + name));
    }
    // Writes the file and loads it as the application does.
    void Load(const std::string& config)
    {
        WriteConfig(config);
        mMgr->Load();
    }
    std::vector<std::string> FatalAlerts()
    {
        std::vector<std::string> messages;
        for (const auto& alert : mDesktop.GetAlerts()) {
            if (alert.title == "FATAL ERROR")
                messages.push_back(alert.message);
        }
        return messages;
    }
    Quib::CharacterInfo& Character(int id) { return mMgr->mCharacters.at(size_t(id)); }

    TestSupport::TempDir mDir;
    std::string mOldCwd;
    Platform::HeadlessDesktop mDesktop;
    std::unique_ptr<Quib::QuibAppBase> mApp;
    std::unique_ptr<Quib::CharacterMgr> mMgr;
};

} // namespace CatalogueTest
