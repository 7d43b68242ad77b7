#pragma once
// Shared by the player-data tests: expected streams built byte by byte, a
// session over a fixed adventure, a private application-data folder, and a
// writer killed half-way.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/Common.h"
#include "game/player/PlayerSession.h"
#include "support/TestSupport.h"

namespace PlayerTest {

// Little-endian values appended in order.
class Bytes {
public:
    Bytes& U8(uint8_t value)
    {
        mData.push_back(char(value));
        return *this;
    }
    Bytes& U16(uint16_t value) { return U8(uint8_t(value)).U8(uint8_t(value >> 8)); }
    Bytes& U32(uint32_t value) { return U16(uint16_t(value)).U16(uint16_t(value >> 16)); }
    Bytes& Str(const std::string& text)
    {
        U16(uint16_t(text.size()));
        mData += text;
        return *this;
    }
    Bytes& Add(const std::string& more)
    {
        mData += more;
        return *this;
    }

    std::string mData;
};

// Twelve adventure stages of five levels, then level-pack stages.
class StandInSession : public Quib::PlayerSession {
public:
    std::vector<int> mPackStages;
    int mBoardResets = 0;

protected:
    int GetAdventureStageCount(bool excludePacks) override
    {
        return 12 + (excludePacks ? 0 : int(mPackStages.size()));
    }
    int GetStageLevelCount(int stage) override
    {
        if (stage >= 0 && stage < 12)
            return 5;
        if (stage >= 12 && stage < 12 + int(mPackStages.size()))
            return mPackStages[size_t(stage - 12)];
        return -1;
    }
    void ResetBoardAttempts() override { ++mBoardResets; }
};

// Points the application-data folder at a fresh temporary folder.
class PlayerFolderTest : public ::testing::Test {
protected:
    void SetUp() override { Quib::SetAppDataFolder(mDir.Path()); }
    void TearDown() override { Quib::SetAppDataFolder(std::string()); }

    std::string UserFile(const std::string& name) const { return mDir.File("userdata/" + name); }

    TestSupport::TempDir mDir;
};

// Runs save in a child process that is killed by the file-size limit while
// the new file is being written, before it can be committed. True when the
// child died that way.
inline bool KilledWhileSaving(const std::function<void()>& save, rlim_t sizeLimit)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        rlimit limit{sizeLimit, sizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        save();
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

} // namespace PlayerTest
