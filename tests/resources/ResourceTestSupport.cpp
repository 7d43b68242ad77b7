#include "ResourceTestSupport.h"

#include <stdexcept>

#include "core/Common.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "support/TestSupport.h"

namespace ResourceTest {

using Quib::ResourceManager;

// Slots are scanned from 0 upward, so the lowest unused id wins; with all four default slots in
// use the result is -1.
int FakeSounds::GetFreeSoundId() {
    for (size_t id = 0; id < mUsed.size(); ++id) {
        if (!mUsed[id])
            return int(id);
    }
    return -1;
}

// A name listed in mMissing fails before the slot is marked, so the slot stays free and nothing is
// logged; an id past the slot vector makes at() throw std::out_of_range.
bool FakeSounds::LoadSound(unsigned int id, const std::string& name) {
    if (mMissing.count(name))
        return false;
    mUsed.at(id) = true;
    mLog.push_back("load " + std::to_string(id) + " " + name);
    return true;
}

// %g keeps the log short, so 0.5 is written as "volume 0 0.5"; the call always reports success.
bool FakeSounds::SetBaseVolume(unsigned int id, double volume) {
    mLog.push_back(Quib::StrFormat("volume %u %g", id, volume));
    return true;
}

bool FakeSounds::SetBasePan(unsigned int id, int pan) {
    mLog.push_back(Quib::StrFormat("pan %u %d", id, pan));
    return true;
}

// Frees the slot again so GetFreeSoundId can return it; at() throws for an id outside the slots.
void FakeSounds::ReleaseSound(unsigned int id) {
    mUsed.at(id) = false;
    mLog.push_back("release " + std::to_string(id));
}

CountingRegistry::CountingRegistry() : ImageRegistry(mLock, Quib::GetGraphicsHost()) {}

// Each call is counted before the base registry answers it.
Quib::MemoryImage* CountingRegistry::GetImage(const std::string& fileName, bool commitBits, const char* folder) {
    ++mFileReads;
    return ImageRegistry::GetImage(fileName, commitBits, folder);
}

Quib::SharedImageRef TestHost::GetSharedImage(const std::string& fileName, const std::string& variant,
                                              bool* isNew) {
    return mRegistry.GetSharedImage(fileName, variant, isNew);
}

Quib::MemoryImage* TestHost::CopyImage(Quib::Image* image, const Quib::TRect<int>& rect) {
    return mRegistry.CopyImage(image, rect);
}

void TestHost::Popup(const std::string& text) {
    mPopups.push_back(text);
}

// Goes through mRegistry, so every image the manager asks the host for is counted in mFileReads.
Quib::MemoryImage* TestHost::GetImage(const std::string& fileName, bool commitBits, const char* folder) {
    return mRegistry.GetImage(fileName, commitBits, folder);
}

// The buffer is sized from the pixel vector, not from width and height, so callers must pass
// exactly width*height pixels in row order; a failed write throws.
void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    Quib::ImageLib::Image file;
    file.mWidth = width;
    file.mHeight = height;
    file.mBits.reset(new uint32_t[pixels.size()]);
    std::copy(pixels.begin(), pixels.end(), file.mBits.get());
    if (!Quib::ImageLib::WritePNGImage(path, &file, 0))
        throw std::runtime_error("cannot write " + path);
}

// The pixel count is computed in size_t, so a 5 x 4 sheet gives 20 copies of pixel.
void WriteSolidPng(const std::string& path, int width, int height, uint32_t pixel) {
    WritePng(path, width, height, std::vector<uint32_t>(size_t(width) * size_t(height), pixel));
}

// mHost is declared before mManager, so the host already exists when the manager receives its
// address.
ManifestFixture::ManifestFixture() : mManager(std::make_unique<ResourceManager>(&mHost)) {}

// Each "$DIR" becomes the folder path, so "$DIR/a.png" turns into a path inside the folder; the
// manifest is always resources.xml there, replacing any earlier one, and its path is kept for
// At().
std::string ManifestFixture::WriteManifest(const std::string& text) {
    std::string expanded = text;
    for (size_t pos = 0; (pos = expanded.find("$DIR", pos)) != std::string::npos;)
        expanded.replace(pos, 4, mDir.Path());
    mManifestPath = mDir.File("resources.xml");
    TestSupport::WriteFile(mManifestPath, expanded);
    return mManifestPath;
}

// Returns whatever ParseResourcesFile reports for the freshly written manifest.
bool ManifestFixture::Parse(const std::string& text) {
    return mManager->ParseResourcesFile(WriteManifest(text));
}

std::string ManifestFixture::At(int line) const {
    return " on Line " + std::to_string(line) + " in File '" + mManifestPath + "'";
}

namespace {

// The static_cast does no type check, so callers must pair each map with its record type; an
// unknown id gives null.
template <class Record>
Record* Find(ResourceManager::ResMap& map, const std::string& id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : static_cast<Record*>(it->second.get());
}

} // namespace

ResourceManager::ImageRes* ManifestFixture::ImageRecord(const std::string& id) {
    return Find<ResourceManager::ImageRes>(mManager->mImages, id);
}

ResourceManager::SoundRes* ManifestFixture::SoundRecord(const std::string& id) {
    return Find<ResourceManager::SoundRes>(mManager->mSounds, id);
}

ResourceManager::FontRes* ManifestFixture::FontRecord(const std::string& id) {
    return Find<ResourceManager::FontRes>(mManager->mFonts, id);
}

// Null when the id has no image record; otherwise the record's image is read as a MemoryImage.
Quib::MemoryImage* ManifestFixture::LoadedImage(const std::string& id) {
    ResourceManager::ImageRes* record = ImageRecord(id);
    return record ? static_cast<Quib::MemoryImage*>(record->mImage) : nullptr;
}

// The 5 x 4 sheet covers the descriptor's image map: 'a' spans x 0 to 2 and 'b' spans x 2 to 5,
// and both are 4 high, matching the ascent of 4.
void ManifestFixture::WriteFont() {
    TestSupport::WriteFile(File("main.txt"), kFontDescriptor);
    WriteSolidPng(File("letters.png"), 5, 4, 0xFFFFFFFF);
}

} // namespace ResourceTest
