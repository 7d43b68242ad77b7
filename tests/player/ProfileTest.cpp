/*
 * Checks ProfileMgr: a list file of version, count and, per profile, name, last-use stamp and file
 * id; loading it with version and length checks; names that ignore case; eviction of the least
 * recently used beyond 200 profiles; renaming and deleting. Expected streams are built with Bytes,
 * and the fixture writes and counts the five files of a file id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlayerTestSupport.h"
#include "core/Common.h"
#include "game/player/ProfileMgr.h"

namespace PlayerTest {
namespace {

using Quib::PlayerInfo;
using Quib::ProfileMgr;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Per-profile file names, each formatted with the file id; deleting or evicting a profile is
// expected to remove all five.
const char* const kProfileFiles[] = {"user%u.dat", "stage%u.sav", "arcade%u.sav", "trophy%u.sav", "duel%u.sav"};

class ProfileTest : public PlayerFolderTest {
protected:
    std::string ListFile() const { return UserFile("users.dat"); }
    void WriteProfileFiles(uint32_t fileId) const
    {
        for (const char* pattern : kProfileFiles)
            WriteFile(UserFile(Quib::StrFormat(pattern, fileId)), "x");
    }
    int ProfileFilesLeft(uint32_t fileId) const
    {
        int left = 0;
        for (const char* pattern : kProfileFiles)
            left += std::filesystem::exists(UserFile(Quib::StrFormat(pattern, fileId)));
        return left;
    }
    // Lists "key=name " in the map's order; the key can keep an earlier spelling than the name, as
    // amy=AMY shows.
    static std::string Names(const ProfileMgr& profiles)
    {
        std::string names;
        for (const auto& [key, profile] : profiles.mProfiles)
            names += key + "=" + profile.mName + " ";
        return names;
    }
};

// rover, Comet and alpha take file ids and stamps 1, 2 and 3 in that order; the list, version 2
// with count 3, holds them in name order with their case kept.
TEST_F(ProfileTest, ListFileHoldsNamesInOrder)
{
    ProfileMgr profiles;
    for (const char* name : {"rover", "Comet", "alpha"})
        ASSERT_NE(profiles.AddProfile(name), nullptr);
    profiles.Save();
    const std::string expected = Bytes()
                                     .U32(2)
                                     .U16(3)
                                     .Str("alpha").U32(3).U32(3)
                                     .Str("Comet").U32(2).U32(2)
                                     .Str("rover").U32(1).U32(1)
                                     .mData;
    EXPECT_EQ(ReadFile(ListFile()), expected);
}

TEST_F(ProfileTest, LoadingTheList)
{
    // Each entry is a name, its stamp and its file id. Counters resume past the largest values
    // read, the overridden amy's stamp 40 included: next file id 8 and next stamp 41, which cy
    // takes below.
    const std::string entries = Bytes()
                                    .Str("amy").U32(40).U32(2)
                                    .Str("bo").U32(7).U32(7)
                                    .Str("AMY").U32(12).U32(5)
                                    .mData;
    struct Case {
        const char* name;
        std::string bytes; // empty: no file
        const char* profiles;
        uint32_t nextFileId, nextUse;
    };
    // A version-2 list replaces the profiles, as does a count of 4 over three entries, which
    // leaves none with counters back at 1; versions 1 and 3 and a missing file keep "old", so both
    // counters stay at 2.
    const Case cases[] = {
        // The later of two names differing in case wins.
        {"Three", Bytes().U32(2).U16(3).Add(entries).mData, "amy=AMY bo=bo ", 8, 41},
        {"Empty", Bytes().U32(2).U16(0).mData, "", 1, 1},
        {"Version1", Bytes().U32(1).U16(3).Add(entries).mData, "old=old ", 2, 2},
        {"Version3", Bytes().U32(3).U16(3).Add(entries).mData, "old=old ", 2, 2},
        {"Short", Bytes().U32(2).U16(4).Add(entries).mData, "", 1, 1},
        {"Missing", std::string(), "old=old ", 2, 2},
    };
    for (const Case& c : cases) {
        std::remove(ListFile().c_str());
        if (!c.bytes.empty())
            WriteFile(ListFile(), c.bytes);
        ProfileMgr profiles;
        profiles.AddProfile("old");
        profiles.Load();
        EXPECT_EQ(Names(profiles), c.profiles) << c.name;
        EXPECT_EQ(profiles.mNextFileId, c.nextFileId) << c.name;
        EXPECT_EQ(profiles.mNextUse, c.nextUse) << c.name;
    }

    WriteFile(ListFile(), Bytes().U32(2).U16(3).Add(entries).mData);
    ProfileMgr profiles;
    profiles.Load();
    PlayerInfo* added = profiles.AddProfile("cy");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->mFileId, 8u);
    EXPECT_EQ(added->mLastUse, 41u);
}

// A second spelling of a taken name is refused; lookup ignores case, returns the name as first
// given, and marks alpha used with stamp 2, after the 1 it got when added.
TEST_F(ProfileTest, NamesIgnoreCase)
{
    ProfileMgr profiles;
    ASSERT_NE(profiles.AddProfile("alpha"), nullptr);
    EXPECT_EQ(profiles.AddProfile("Alpha"), nullptr);
    PlayerInfo* found = profiles.GetProfile("ALPHA");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->mName, "alpha");
    EXPECT_EQ(found->mLastUse, 2u);
    EXPECT_EQ(profiles.GetProfile("beta"), nullptr);
}

// Only the saved file still holds stage 4 once the copy is cleared, so getting 4 back shows
// GetAnyProfile reloads the details; an empty manager gives null.
TEST_F(ProfileTest, TakingAProfileLoadsItsDetails)
{
    ProfileMgr profiles;
    PlayerInfo* bo = profiles.AddProfile("bo");
    bo->mMaxStage = 4;
    bo->SaveDetails();
    bo->mMaxStage = 0;
    EXPECT_EQ(profiles.GetAnyProfile(), bo);
    EXPECT_EQ(bo->mMaxStage, 4);
    EXPECT_EQ(ProfileMgr().GetAnyProfile(), nullptr);
}

// p000 to p199 take file ids 1 to 200. Looking up p000 gives it the newest stamp, so p001, file id
// 2, is the oldest when the 201st arrives: it goes with its five files, p000's stay, and the
// newcomer takes id 201.
TEST_F(ProfileTest, TheProfileBeyondTheLimitEvictsTheLeastRecentlyUsed)
{
    ProfileMgr profiles;
    for (int i = 0; i < 200; ++i)
        ASSERT_NE(profiles.AddProfile(Quib::StrFormat("p%03d", i)), nullptr);
    profiles.GetProfile("p000"); // no longer the least recently used
    WriteProfileFiles(1);
    WriteProfileFiles(2);
    profiles.Save();
    const std::string listBefore = ReadFile(ListFile());

    PlayerInfo* added = profiles.AddProfile("newest");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->mFileId, 201u);
    EXPECT_EQ(profiles.mProfiles.size(), 200u);
    EXPECT_EQ(profiles.mProfiles.count("p001"), 0u);
    EXPECT_EQ(profiles.mProfiles.count("p000"), 1u);
    EXPECT_EQ(ProfileFilesLeft(2), 0);
    EXPECT_EQ(ProfileFilesLeft(1), 5);
    // The list file follows at the next save.
    EXPECT_EQ(ReadFile(ListFile()), listBefore);
}

// a and b share stamp 5; a goes first by name, then b, and c with 9 remains.
TEST_F(ProfileTest, EqualStampsEvictInNameOrder)
{
    ProfileMgr profiles;
    for (const char* name : {"b", "a", "c"})
        profiles.AddProfile(name);
    profiles.mProfiles["a"].mLastUse = 5;
    profiles.mProfiles["b"].mLastUse = 5;
    profiles.mProfiles["c"].mLastUse = 9;
    profiles.DeleteOldestProfile();
    EXPECT_EQ(Names(profiles), "b=b c=c ");
    profiles.DeleteOldestProfile();
    EXPECT_EQ(Names(profiles), "c=c ");
}

TEST_F(ProfileTest, Renaming)
{
    struct Case {
        const char* from;
        const char* to;
        bool renamed;
        const char* profiles;
    };
    // Changing only case keeps the key rover with the new spelling; a name another profile holds
    // in any case is refused; a new name moves the profile under that key; an unknown profile is
    // refused.
    const Case cases[] = {
        {"rover", "Rover", true, "comet=comet rover=Rover "},
        {"rover", "COMET", false, "comet=comet rover=rover "},
        {"rover", "Star", true, "comet=comet Star=Star "},
        {"nobody", "Star", false, "comet=comet rover=rover "},
    };
    for (const Case& c : cases) {
        ProfileMgr profiles;
        profiles.AddProfile("rover");
        profiles.AddProfile("comet");
        EXPECT_EQ(profiles.RenameProfile(c.from, c.to), c.renamed) << c.to;
        EXPECT_EQ(Names(profiles), c.profiles) << c.to;
        // The profile keeps its file id, and so its files.
        const auto renamed = profiles.mProfiles.find(c.renamed ? c.to : "rover");
        ASSERT_NE(renamed, profiles.mProfiles.end()) << c.to;
        EXPECT_EQ(renamed->second.mFileId, 1u) << c.to;
    }
}

// Unknown cy is refused and BO matches bo, whose five files under id 2 go at once; the list drops
// bo only at the next Save, leaving amy with stamp 1 and id 1.
TEST_F(ProfileTest, DeletingRemovesFilesAtOnceAndTheListAtTheNextSave)
{
    ProfileMgr profiles;
    profiles.AddProfile("amy");
    profiles.AddProfile("bo");
    profiles.Save();
    WriteProfileFiles(2);
    const std::string listBefore = ReadFile(ListFile());

    EXPECT_FALSE(profiles.DeleteProfile("cy"));
    EXPECT_TRUE(profiles.DeleteProfile("BO"));
    EXPECT_EQ(ProfileFilesLeft(2), 0);
    EXPECT_EQ(ReadFile(ListFile()), listBefore);
    profiles.Save();
    EXPECT_EQ(ReadFile(ListFile()), Bytes().U32(2).U16(1).Str("amy").U32(1).U32(1).mData);
}

} // namespace
} // namespace PlayerTest
