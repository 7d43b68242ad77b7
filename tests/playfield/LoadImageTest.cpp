/*
 * Checks how a box object's LoadImage turns a picture name into a cache path and how it shares the
 * cached picture. A bare name is looked up under images/levels/, and a name with a slash or
 * backslash is used as given. Any absolute path, or any name with a whole ".." component, loads
 * nothing. The fixture's loader returns a new empty MemoryImage for every path and records the
 * path with the alpha compose colour current at that moment; SetUp installs the loader before
 * making mCache the shared cache, and TearDown removes both. The last test drives ImageMgr
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayfieldTestSupport.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "game/kit/ImageMgr.h"

namespace PlayfieldTest {
namespace {

using Quib::ImageMgr;
using Quib::SmartPtr;

// The path the loader saw and the global compose colour at that moment.
struct Load {
    std::string path;
    uint32_t alphaComposeColor;
};

// The application's shared cache, with a loader that finds every picture and
// records what it was asked for.
class LoadImageTest : public PlayfieldTest {
protected:
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        ImageMgr::SetLoader([this](const std::string& path) {
            mLoads.push_back({path, Quib::ImageLib::gAlphaComposeColor});
            return new Quib::MemoryImage();
        });
        Quib::SetImageMgr(&mCache);
    }
    void TearDown() override
    {
        Quib::SetImageMgr(nullptr);
        ImageMgr::SetLoader(nullptr);
        PlayfieldTest::TearDown();
    }

    ImageMgr mCache;
    std::vector<Load> mLoads;
};

struct NameCase {
    const char* name;
    const char* path; // null: nothing may be loaded
    // Expected compose colour during the load; in the table only the shadow name uses 0.
    uint32_t alphaComposeColor = 0xFFFFFF;
};

TEST_F(LoadImageTest, NameRules)
{
    // "..peg" and "a/..b/c" still load because only a whole ".." component is refused.
    const NameCase cases[] = {
        {"peg", "images/levels/peg"},
        {"Peg_Shadow", "images/levels/Peg_Shadow", 0},
        {"images/other/peg", "images/other/peg"},
        {"images\\other\\peg", "images\\other\\peg"},
        {"..peg", "images/levels/..peg"},
        {"a/..b/c", "a/..b/c"},
        {"/etc/passwd", nullptr},
        {"\\share\\peg", nullptr},
        {"../peg", nullptr},
        {"images/../../peg", nullptr},
        {"images\\..\\..\\peg", nullptr},
        {"images/..", nullptr},
        {"..", nullptr},
    };
    const uint32_t colorBefore = Quib::ImageLib::gAlphaComposeColor;
    for (const NameCase& c : cases) {
        mLoads.clear();
        // A fresh cache per case, so each case that loads makes exactly one load.
        mCache.Clear();
        SmartPtr<BoxObj> obj = new BoxObj();
        obj->mImageName = c.name;
        EXPECT_EQ(obj->LoadImage(), c.path != nullptr) << c.name;
        EXPECT_EQ(obj->mImage != nullptr, c.path != nullptr) << c.name;
        if (c.path) {
            ASSERT_EQ(mLoads.size(), 1u) << c.name;
            EXPECT_EQ(mLoads[0].path, c.path);
            EXPECT_EQ(mLoads[0].alphaComposeColor, c.alphaComposeColor) << c.name;
        } else {
            EXPECT_TRUE(mLoads.empty()) << c.name;
        }
        // Whatever colour a load uses, the global is restored afterwards.
        EXPECT_EQ(Quib::ImageLib::gAlphaComposeColor, colorBefore) << c.name;
    }
}

// "PEG" finds the entry "peg" made, so one load serves both objects and only the second is marked
// shared.
TEST_F(LoadImageTest, SecondUserSharesTheCachedImage)
{
    SmartPtr<BoxObj> first = new BoxObj();
    SmartPtr<BoxObj> second = new BoxObj();
    first->mImageName = "peg";
    second->mImageName = "PEG";
    ASSERT_TRUE(first->LoadImage());
    ASSERT_TRUE(second->LoadImage());
    EXPECT_FALSE(first->mImageShared);
    EXPECT_TRUE(second->mImageShared);
    EXPECT_EQ(first->mImage, second->mImage);
    EXPECT_EQ(mLoads.size(), 1u);
}

TEST_F(LoadImageTest, EmptyNameKeepsTheImageAndNoCacheLoadsNothing)
{
    SmartPtr<BoxObj> obj = new BoxObj();
    obj->mImageName = "peg";
    ASSERT_TRUE(obj->LoadImage());
    Quib::Image* image = obj->mImage;
    obj->mImageName.clear();
    EXPECT_FALSE(obj->LoadImage());
    EXPECT_EQ(obj->mImage, image);

    Quib::SetImageMgr(nullptr);
    obj->mImageName = "peg";
    EXPECT_FALSE(obj->LoadImage());
    EXPECT_EQ(obj->mImage, nullptr);
}

// The object drops its owned picture for the cached one; after the object is destroyed the cache
// still holds the picture under its full path.
TEST_F(LoadImageTest, OwnedImageGoesAndTheCachedOneStaysTheCaches)
{
    {
        SmartPtr<BoxObj> obj = new BoxObj();
        obj->mImage = new Quib::MemoryImage();
        obj->mOwnsImage = true;
        obj->mImageName = "peg";
        ASSERT_TRUE(obj->LoadImage());
        EXPECT_FALSE(obj->mOwnsImage);
    }
    // The object took no ownership of the cached image (the sanitizer checks the delete).
    bool found = false;
    EXPECT_NE(mCache.GetImage("images/levels/peg", &found, false), nullptr);
    EXPECT_TRUE(found);
    mCache.Clear();
}

// Without the load flag nothing is loaded. A null result is not cached, so the next call loads
// again. found is false for a fresh load and true for a cache hit.
TEST(ImageMgrTest, EntriesIgnoreCaseAndFailedLoadsAreRetried)
{
    int loads = 0;
    Quib::MemoryImage* next = nullptr;
    ImageMgr::SetLoader([&](const std::string&) {
        ++loads;
        return next;
    });
    ImageMgr cache;
    bool found = true;
    EXPECT_EQ(cache.GetImage("peg", &found, false), nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(cache.GetImage("peg", &found, true), nullptr);
    EXPECT_EQ(loads, 1);
    next = new Quib::MemoryImage();
    EXPECT_EQ(cache.GetImage("PEG", &found, true), next);
    EXPECT_FALSE(found);
    EXPECT_EQ(cache.GetImage("Peg", &found, true), next);
    EXPECT_TRUE(found);
    EXPECT_EQ(loads, 2);
    // Storing the image already there deletes nothing.
    cache.PutImage("peg", next, true);
    EXPECT_EQ(cache.GetImage("peg", &found, false), next);
    ImageMgr::SetLoader(nullptr);
}

} // namespace
} // namespace PlayfieldTest
