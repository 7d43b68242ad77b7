/*
 * Tests the image cache against a loader that the fixture installs. Names are matched without
 * regard to case, and failed loads leave empty entries that are asked for again. Clear deletes the
 * images the cache owns, and PutImage deletes a replaced image only when it differs and deletion
 * is asked for. Names that reach outside the content are refused before the loader is called. The
 * fixture's loader records each request, and CountedImage counts deletions into the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "game/kit/ImageMgr.h"

using namespace Quib;

namespace {

// A picture that counts its deletions.
class CountedImage : public MemoryImage {
public:
    explicit CountedImage(int* deletions) : mDeletions(deletions) {}
    ~CountedImage() override { ++*mDeletions; }
    int* mDeletions;
};

// A loader that makes a picture for "img/*" names and writes down every request.
struct LoaderFixture : ::testing::Test {
    std::vector<std::string> mRequests;
    int mDeletions = 0;

    LoaderFixture()
    {
        // The loader is set on the class, not on an instance, and captures this, so the destructor
        // must clear it before the fixture goes away.
        ImageMgr::SetLoader([this](const std::string& path) -> MemoryImage* {
            mRequests.push_back(path);
            // rfind from position 0 tests for the prefix; any other name fails to load.
            return path.rfind("img/", 0) == 0 ? new CountedImage(&mDeletions) : nullptr;
        });
    }
    ~LoaderFixture() override { ImageMgr::SetLoader(nullptr); }
};

TEST_F(LoaderFixture, NamesDifferingInCaseAreOneEntry)
{
    ImageMgr cache;
    bool found = true;
    MemoryImage* image = cache.GetImage("img/Peg.png", &found, true);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(cache.GetImage("IMG/PEG.PNG", &found, true), image);
    EXPECT_TRUE(found);
    EXPECT_EQ(mRequests, std::vector<std::string>{"img/Peg.png"});
    // Both spellings share one entry and one request.
    EXPECT_EQ(cache.mImages.size(), 1u);
}

TEST_F(LoaderFixture, EmptyEntriesAreRetriedAndClearedSafely)
{
    ImageMgr cache;
    bool found = true;
    // With false the cache does not call the loader, so nothing is returned and no request is
    // made.
    EXPECT_EQ(cache.GetImage("img/a.png", &found, false), nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(cache.GetImage("missing.png", nullptr, true), nullptr);
    EXPECT_EQ(cache.GetImage("missing.png", nullptr, true), nullptr);
    EXPECT_EQ(mRequests, (std::vector<std::string>{"missing.png", "missing.png"}));
    // Failed lookups still leave one entry each, yet the failed name is requested again on the
    // second call.
    EXPECT_EQ(cache.mImages.size(), 2u);
    cache.AddDeleteImage(new CountedImage(&mDeletions));
    cache.AddDeleteImage(nullptr);
    ASSERT_NE(cache.GetImage("img/a.png", nullptr, true), nullptr);
    cache.Clear();
    // Two deletions: the image added for deletion and the loaded img/a.png.
    EXPECT_EQ(mDeletions, 2);
    EXPECT_TRUE(cache.mImages.empty());
    EXPECT_TRUE(cache.mDeleteList.empty());
}

TEST_F(LoaderFixture, PutImageDeletesOnlyADifferentOldImageWhenAsked)
{
    ImageMgr cache;
    auto* first = new CountedImage(&mDeletions);
    cache.PutImage("pic", first, true);
    cache.PutImage("PIC", first, true);
    EXPECT_EQ(mDeletions, 0);
    EXPECT_EQ(cache.GetImage("pic", nullptr, false), first);

    auto* second = new CountedImage(&mDeletions);
    cache.PutImage("pic", second, true);
    EXPECT_EQ(mDeletions, 1);

    CountedImage kept(&mDeletions);
    // Replacing second with kept deletes second; kept lives on the stack, so the next call passes
    // false and the cache only lets go of it.
    cache.PutImage("pic", &kept, true);
    EXPECT_EQ(mDeletions, 2);
    // Without deleteOld the replaced image is only forgotten.
    cache.PutImage("pic", nullptr, false);
    EXPECT_EQ(mDeletions, 2);
}

TEST_F(LoaderFixture, NamesReachingOutOfTheContentLoadNothing)
{
    ImageMgr cache;
    const char* unsafe[] = {"/etc/img/x.png", "\\img\\x.png", "img/../../x", "..", "img\\..\\x", "C:img/x"};
    for (const char* name : unsafe) {
        // found starts true, so a false afterwards shows the cache wrote it.
        bool found = true;
        EXPECT_EQ(cache.GetImage(name, &found, true), nullptr) << name;
        EXPECT_FALSE(found) << name;
    }
    EXPECT_TRUE(mRequests.empty());
    // Dots inside a name part are allowed, unlike a .. part or the absolute, backslash and drive
    // forms above.
    const char* safe[] = {"img/x.png", "img/..x/y", "img/a..b", "img/./x"};
    for (const char* name : safe)
        EXPECT_NE(cache.GetImage(name, nullptr, true), nullptr) << name;
    EXPECT_EQ(mRequests.size(), 4u);
}

} // namespace
