// Shared images by name and variant, their counted handles and clean-up, and
// the set of memory images.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "FontTestSupport.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/graphics/SharedImage.h"
#include "framework/graphics/SoftwareGraphicsHost.h"

namespace {

using namespace FontTest;
using ::testing::ElementsAre;
using Quib::ImageRegistry;
using Quib::MemoryImage;
using Quib::SharedImageRef;
using Quib::TRect;

// Reads a handle through its conversion to a MemoryImage pointer. The handle test below shows that
// this conversion gives the unshared image when one is set, and otherwise the shared entry's
// image, which is null after a failed load.
MemoryImage* Image(const SharedImageRef& ref) {
    return static_cast<MemoryImage*>(ref);
}

// Keeps every image passed to Remove3DData, so the memory-image test can check that removing an
// image from the registry reports that image to the host.
class RecordingHost : public Quib::SoftwareGraphicsHost {
public:
    void Remove3DData(MemoryImage* image) override { mRemoved.push_back(image); }
    std::vector<MemoryImage*> mRemoved;
};

class SharedImageTest : public ::testing::Test {
protected:
    Quib::CritSect mLock;
    RecordingHost mHost;
    // Declared after the lock and the host, so both are built before the registry that is given
    // them and are destroyed after it.
    ImageRegistry mRegistry{mLock, &mHost};
};

TEST_F(SharedImageTest, OneEntryPerNameAndVariantWhateverTheCase) {
    bool isNew = false;
    SharedImageRef first = mRegistry.GetSharedImage("!Images/Ball", "", &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(Image(first), nullptr) << "a name beginning with '!' gets an empty image to fill";
    EXPECT_EQ(Image(first)->mWidth, 0);

    SharedImageRef again = mRegistry.GetSharedImage("!IMAGES/ball", "", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(Image(again), Image(first));
    // Two handles hold the entry, first and again, and together they account for the count of 2.
    EXPECT_EQ(first.mSharedImage->mRefCount.load(), 2);

    // A different variant is a separate entry, and its variant is matched regardless of case, as
    // the next line checks with "DIM".
    SharedImageRef variant = mRegistry.GetSharedImage("!images/ball", "Dim", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(Image(variant), Image(first));
    EXPECT_EQ(Image(mRegistry.GetSharedImage("!images/ball", "DIM", &isNew)), Image(variant));
}

TEST_F(SharedImageTest, ReleasedImagesLiveUntilTheNextCleanUp) {
    auto image = MakeCanvas(2, 2);
    MemoryImage* raw = image.get();
    bool isNew = false;
    {
        // release() gives up the test's ownership of the canvas. The handle ends at the closing
        // brace, so the entry is unreferenced but still listed.
        SharedImageRef ref = mRegistry.SetSharedImage("a.png", "", image.release(), &isNew);
        EXPECT_TRUE(isNew);
    }
    // Released, not yet cleaned: a new request gets the same image back.
    SharedImageRef again = mRegistry.GetSharedImage("A.PNG", "", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(Image(again), raw);
    // The clean-up runs while a handle is outstanding, so the entry and its image must stay.
    mRegistry.CleanSharedImages();
    EXPECT_EQ(Image(again), raw) << "a held entry survives the clean-up";

    again.Release();
    // With no handle left, the clean-up drops the entry. The next request is therefore new and
    // tries to load "a.png" from disk, which gives a null image.
    mRegistry.CleanSharedImages();
    SharedImageRef fresh = mRegistry.GetSharedImage("a.png", "", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(Image(fresh), nullptr) << "the file does not exist";
}

TEST_F(SharedImageTest, ImagesLoadByFileName) {
    TestSupport::TempDir dir;
    auto picture = MakeCanvas(3, 2, kRed);
    // With a width of 3, bit 4 is row 1, column 1 (1 * 3 + 1), which turns the second row into
    // "RGR".
    picture->GetBits()[4] = kGreen;
    WritePNG(dir.File("pic.png"), *picture);

    // The loaded image is wrapped in a unique_ptr because the test frees it itself. A missing file
    // gives null rather than an empty image.
    std::unique_ptr<MemoryImage> loaded(mRegistry.GetImage(dir.File("pic.png")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->mPath, dir.File("pic.png"));
    EXPECT_THAT(Shapes(*loaded), ElementsAre("RRR", "RGR"));
    EXPECT_EQ(mRegistry.GetImage(dir.File("none.png")), nullptr);

    bool isNew = false;
    SharedImageRef shared = mRegistry.GetSharedImage(dir.File("pic.png"), "", &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(Image(shared), nullptr);
    EXPECT_EQ(Image(shared)->mWidth, 3);
}

TEST_F(SharedImageTest, SettingAnExistingEntryKeepsItsImage) {
    auto first = MakeCanvas(1, 1);
    MemoryImage* raw = first.get();
    // held keeps the first entry alive, so the second Set finds it.
    SharedImageRef held = mRegistry.SetSharedImage("x", "", first.release());
    auto second = MakeCanvas(1, 1);
    bool isNew = true;
    // second is passed with get(), so the test still owns it. The entry keeps its first image, and
    // isNew is reset to false.
    SharedImageRef ref = mRegistry.SetSharedImage("X", "", second.get(), &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(Image(ref), raw);
}

TEST_F(SharedImageTest, AFailedLoadIsNotRetriedWhileTheEntryLives) {
    bool isNew = false;
    SharedImageRef ref = mRegistry.GetSharedImage("missing.png", "", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(Image(ref), nullptr);
    // The null result is remembered in the entry, so the second request is not new and does not
    // try the load again.
    SharedImageRef again = mRegistry.GetSharedImage("missing.png", "", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(Image(again), nullptr);
}

TEST_F(SharedImageTest, HandleCopiesAndAssignments) {
    auto unshared = MakeCanvas(1, 1);
    SharedImageRef shared = mRegistry.GetSharedImage("!s", "");
    Quib::SharedImage* entry = shared.mSharedImage;

    SharedImageRef copy(shared);
    EXPECT_EQ(entry->mRefCount.load(), 2);
    // Self-assignment must leave the count unchanged at 2. If the old entry were dropped before
    // the new one was taken, the count would fall.
    copy = copy;
    EXPECT_EQ(copy.mSharedImage, entry) << "assigning a handle to itself keeps it";
    EXPECT_EQ(entry->mRefCount.load(), 2);

    SharedImageRef onlyUnshared;
    onlyUnshared = unshared.get();
    EXPECT_EQ(Image(onlyUnshared), unshared.get());
    SharedImageRef copied(onlyUnshared);
    EXPECT_EQ(Image(copied), unshared.get()) << "the copy constructor shares the unshared image";
    // Assignment copies only the shared entry, which onlyUnshared lacks. copy therefore ends with
    // neither image, and the entry's count falls from 2 to 1.
    copy = onlyUnshared;
    EXPECT_EQ(Image(copy), nullptr) << "assignment takes over only the shared entry";
    EXPECT_EQ(entry->mRefCount.load(), 1);

    // The unshared image is preferred when a handle holds both.
    SharedImageRef both(shared);
    // The unshared image is set directly on a handle that also holds the entry, to show which of
    // the two the conversion and -> pick.
    both.mUnsharedImage = unshared.get();
    EXPECT_EQ(Image(both), unshared.get());
    EXPECT_EQ(both->mWidth, 1);
}

TEST_F(SharedImageTest, CountsStayRightWhileThreadsShareHandles) {
    SharedImageRef root = mRegistry.GetSharedImage("!shared", "");
    auto churn = [&]() {
        for (int i = 0; i < 20000; ++i) {
            SharedImageRef copy(root);
            SharedImageRef other;
            other = copy;
            bool isNew = true;
            SharedImageRef byName = mRegistry.GetSharedImage("!SHARED", "", &isNew);
            EXPECT_FALSE(isNew);
        }
    };
    std::thread a(churn);
    std::thread b(churn);
    // The main thread cleans while both threads copy, assign and look up handles. root holds the
    // entry throughout, so every by-name lookup must find it.
    for (int i = 0; i < 2000; ++i)
        mRegistry.CleanSharedImages();
    a.join();
    b.join();
    // Once both threads have joined, all their temporary handles are gone and only root's
    // reference is left.
    EXPECT_EQ(root.mSharedImage->mRefCount.load(), 1);
    root.Release();
    mRegistry.CleanSharedImages();
    bool isNew = false;
    mRegistry.GetSharedImage("!shared", "", &isNew);
    EXPECT_TRUE(isNew);
}

TEST_F(SharedImageTest, CopiesTakeThePartAndTheCels) {
    auto source = MakeCanvas(4, 3, kRed);
    // Row 1, column 2 of the 4-wide canvas turns green. BitsChanged follows the direct write to
    // the bits.
    source->GetBits()[1 * 4 + 2] = kGreen;
    source->BitsChanged();
    source->mCelColumns = 2;
    // The rectangle (1, 1, 2, 2) covers columns 1 to 2 and rows 1 to 2. That gives "RG" from row 1
    // and "RR" from row 2, and the cel column count is copied as well.
    std::unique_ptr<MemoryImage> copy(mRegistry.CopyImage(source.get(), TRect<int>(1, 1, 2, 2)));
    EXPECT_EQ(copy->mWidth, 2);
    EXPECT_EQ(copy->mHeight, 2);
    EXPECT_EQ(copy->mCelColumns, 2);
    EXPECT_THAT(Shapes(*copy), ElementsAre("RG", "RR"));
    std::unique_ptr<MemoryImage> whole(mRegistry.CopyImage(source.get()));
    EXPECT_EQ(whole->mWidth, 4);
}

// Logs each override call by name, so the order in which the registry walks its memory images can
// be read back.
class CountingImage : public MemoryImage {
public:
    CountingImage(Quib::GraphicsHost* host, std::vector<std::string>* log, std::string name)
        : MemoryImage(host), mLog(log), mName(std::move(name)) {}
    void ReInit() override { mLog->push_back("ReInit " + mName); }
    void DeleteNativeData() override { mLog->push_back("DeleteNativeData " + mName); }
    void DeleteExtraBuffers() override { mLog->push_back("DeleteExtraBuffers " + mName); }

    std::vector<std::string>* mLog;
    std::string mName;
};

TEST_F(SharedImageTest, TheMemoryImageSetIsWalkedInRegistrationOrder) {
    std::vector<std::string> log;
    auto second = std::make_unique<CountingImage>(&mHost, &log, "second");
    auto first = std::make_unique<CountingImage>(&mHost, &log, "first");
    auto third = std::make_unique<CountingImage>(&mHost, &log, "third");
    mRegistry.AddMemoryImage(first.get());
    mRegistry.AddMemoryImage(second.get());
    mRegistry.AddMemoryImage(third.get());
    // Adding first again neither duplicates it nor moves it: the log below shows it once, still
    // ahead of third.
    mRegistry.AddMemoryImage(first.get());
    mRegistry.RemoveMemoryImage(second.get());
    EXPECT_THAT(mHost.mRemoved, ElementsAre(second.get()));

    mRegistry.ReInitImages();
    mRegistry.DeleteNativeImageData();
    mRegistry.DeleteExtraImageData();
    EXPECT_THAT(log, ElementsAre("ReInit first", "ReInit third", "DeleteNativeData first", "DeleteNativeData third",
                                 "DeleteExtraBuffers first", "DeleteExtraBuffers third"));
    // The remaining images are removed before their unique_ptrs delete them at the end of the
    // scope.
    mRegistry.RemoveMemoryImage(first.get());
    mRegistry.RemoveMemoryImage(third.get());
}

} // namespace
