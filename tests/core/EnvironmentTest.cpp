/*
 * Checks how the user and resource folders follow environment variables, each set through
 * ScopedEnv for one scope only.
 */
#include "platform/Environment.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using Platform::ScopedEnv;

} // namespace

TEST(Environment, UserFoldersFollowXdgAndIgnoreRelativeBases)
{
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(Platform::UserDataFolder(), "/xdg/data/bramblewick");
        EXPECT_EQ(Platform::UserConfigFolder(), "/xdg/config/bramblewick");
    }
    // A relative XDG base and an empty one are both ignored, and the folders fall back to paths
    // under HOME.
    ScopedEnv data("XDG_DATA_HOME", "relative/data");
    ScopedEnv config("XDG_CONFIG_HOME", "");
    EXPECT_EQ(Platform::UserDataFolder(), "/home/player/.local/share/bramblewick");
    EXPECT_EQ(Platform::UserConfigFolder(), "/home/player/.config/bramblewick");
}

TEST(Environment, ContentFolderCanBeChosen)
{
    ScopedEnv dataDir("BRAMBLEWICK_DATA", "/somewhere/data");
    EXPECT_EQ(Platform::ResourceFolder(), "/somewhere/data");
}
