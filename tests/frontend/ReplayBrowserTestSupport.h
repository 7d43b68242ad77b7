#pragma once
// The replay browser over a board that holds two recorded shots, with the
// replay folder emptied for every test. The shots are played once for the
// suite; each test's board reads them back from their replay file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/widgets/DialogButton.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "game/screens/MyReplayEdit.h"
#include "game/screens/ReplayFileDialog.h"
#include "game/screens/ReplayFiles.h"
#include "replay/ReplayTestSupport.h"

namespace ReplayBrowserTest {

using ReplayTest::Bytes;

class ReplayBrowserFixture : public ReplayTest::ReplayFixture {
protected:
    static constexpr int kShots = 2;

    // The name field's font comes with the loading thread's group.
    static void SetUpTestSuite()
    {
        ReplayFixture::SetUpTestSuite();
        sGame->LoadGroups({"LoadingThread"});
    }

    void SetUp() override
    {
        std::filesystem::remove_all(Folder());
        if (sRecording.empty())
            RecordShots();
        NewBoard();
        Quib::Buffer buffer;
        buffer.SetData(sRecording.data(), sRecording.size());
        ASSERT_TRUE(mBoard->LoadReplayFileFromBuffer(buffer));
    }
    // Every dialog goes, the browser's messages and questions too, so that
    // none is left over for the next test.
    void TearDown() override
    {
        for (int id : mGame.OpenDialogIds())
            mGame.mApp.KillDialog(id);
        std::filesystem::remove_all(Folder());
    }

    static std::string Folder() { return Quib::ReplayFiles::GetFolder(); }

    static void WriteReplay(const std::string& fileName, const Bytes& bytes = sRecording)
    {
        std::filesystem::create_directories(Folder());
        std::ofstream out(Folder() + fileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    static Bytes ReadReplay(const std::string& fileName)
    {
        std::ifstream in(Folder() + fileName, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The shot count of a replay file's header.
    static int ShotCount(const Bytes& file) { return file.size() < 10 ? -1 : file[8] | file[9] << 8; }

    // Opens the browser as the board does and lets it slide in.
    Quib::ReplayFileDialog& Open(bool saving, int32_t shotIndex = -1, bool offerSaveAll = false)
    {
        mBoard->DoReplayFileDialog(saving, shotIndex, offerSaveAll);
        mGame.FinishSlides();
        return *Browser();
    }

    Quib::ReplayFileDialog* Browser() const
    {
        return dynamic_cast<Quib::ReplayFileDialog*>(mGame.GetDialog(Quib::ReplayFileDialog::kDialogId));
    }

    std::vector<std::string> Lines() const { return Browser()->mList->mLines; }

    // Answers the open dialog of the id once it stands still.
    void Answer(int32_t id, int32_t button)
    {
        mGame.FinishSlides();
        Quib::Dialog* dialog = mGame.GetDialog(id);
        ASSERT_NE(dialog, nullptr) << "dialog " << id;
        dialog->ButtonDepress(button);
        mGame.FinishSlides();
    }

    void TypeName(const std::string& text)
    {
        MyReplayEdit* field = Browser()->mNameEdit;
        mGame.mApp.mWidgetManager->SetFocus(field);
        field->SetText("");
        mGame.Type(text);
    }

    static inline Bytes sRecording;

private:
    void RecordShots()
    {
        StartGame(Quib::GAMEMODE_QUICKPLAY);
        PlayShots(kShots);
        ReplayTest::ByteBuilder file;
        file.Long(Quib::Board::kRecordVersion).Long(uint32_t(mLogic->mScore[0])).Short(kShots);
        for (const Quib::DataWriter* point : mBoard->mSyncPoints)
            file.Long(point->mDataLen).Append(Bytes(point->mData, point->mData + point->mDataLen));
        sRecording = file.Get();
    }
};

} // namespace ReplayBrowserTest
