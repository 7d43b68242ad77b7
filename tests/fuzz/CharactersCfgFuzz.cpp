// Reads arbitrary text as characters/characters.cfg against a fixed set of
// strips, masks and pupils. Whatever the text, the catalogue ends with at
// least one character, every frame lies inside its strip, every cut-out and
// socket rectangle inside its image, and lookups by any id stay in range.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "FuzzCheck.h"
#include "catalogue/CharacterPictures.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/CharacterMgr.h"
#include "platform/Desktop.h"
#include "support/TempDir.h"

namespace {

using namespace CatalogueTest;

using FuzzSupport::Check;

// Alerts are expected by the thousand; keep none of them.
class SilentDesktop : public Platform::HeadlessDesktop {
public:
    bool Alert(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return true;
    }
};

// The seeds name these: a three-frame face, a single frame, a strip with
// sockets, an odd-sized mask, and two pupils.
void WritePictures(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    Strip(40, 100, 3).Write(folder + "/face");
    EyeMask(40, 100, 3, 8, 24, 30, 8, 6).Write(folder + "/facemask");
    Strip(40, 60, 1).Write(folder + "/one");
    EyeMask(40, 60, 1, 4, 28, 20, 8, 6).Write(folder + "/onemask");
    Strip(32, 40, 5).Write(folder + "/sock");
    EyeMask(32, 40, 5, 4, 20, 10, 8, 8).Write(folder + "/sockmask");
    EyeMask(32, 40, 5, 6, 22, 12, 4, 4).Write(folder + "/sockmask2");
    Strip(40, 90, 1).Write(folder + "/odd");
    EyeMask(40, 80, 1, 8, 24, 30, 8, 6).Write(folder + "/oddmask");
    Picture(6, 6, 0xFF000000u).Write(folder + "/pupil");
    Picture(4, 4, 0xFF203040u).Write(folder + "/pupil2");
}

struct World {
    World()
    {
        if (chdir(mDir.Path().c_str()) != 0)
            std::abort();
        WritePictures(mDir.File("characters"));
        Platform::SetDesktop(&mDesktop);
        mApp = std::make_unique<Quib::QuibAppBase>();
        Quib::ImageMgr::SetLoader([this](const std::string& path) { return mApp->GetImage(path); });
    }
    TestSupport::TempDir mDir;
    SilentDesktop mDesktop;
    std::unique_ptr<Quib::QuibAppBase> mApp;
};

bool Inside(const Quib::TRect<int>& rect, const Quib::Image* image)
{
    return image && rect.mX >= 0 && rect.mY >= 0 && rect.mWidth >= 0 && rect.mHeight >= 0 &&
           int64_t(rect.mX) + rect.mWidth <= image->mWidth && int64_t(rect.mY) + rect.mHeight <= image->mHeight;
}

void CheckCatalogue(Quib::CharacterMgr& mgr)
{
    Check(mgr.GetNumCharacters() >= 1);
    Check(mgr.mCurCharacter >= 0 && mgr.mCurCharacter < mgr.GetNumCharacters());
    for (const Quib::CharacterInfo& info : mgr.mCharacters) {
        for (const Quib::CharacterImage& frame : info.mImages) {
            Check(Inside(frame.mSrcRect, frame.mImage));
            Check(Inside(frame.mCutRect, frame.mCutImage));
            Check(Inside(frame.mSocketRect, frame.mSocketImage));
        }
    }
    for (int32_t id : {INT_MIN, -1, 0, 1, 12, INT_MAX}) {
        mgr.SetCurCharacter(id, false);
        Check(mgr.mCurCharacter >= 0 && mgr.mCurCharacter < mgr.GetNumCharacters());
        Check(mgr.GetCharacterInfoSafe(id) != nullptr);
        mgr.GetCharacterTip(id, UINT32_MAX);
        mgr.GetCharacterName(id);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World world;
    {
        std::ofstream out(world.mDir.File("characters/characters.cfg"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    Quib::CharacterMgr mgr;
    mgr.Load();
    CheckCatalogue(mgr);
    return 0;
}
