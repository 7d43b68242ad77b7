// The resource-loading thread's work and the images made from what it loaded:
// one copy per brick cel, the quarter-pixel peg images and the pre-scaled
// fever stars.
//
// The loading thread touches nothing the main thread reads except the two
// progress counters until the base marks the thread completed.
#include "game/app/BramblewickApp.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "game/playfield/BallPegImages.h"
#include "game/playfield/PegInfo.h"
#include "game/res/Res.h"
#include "game/screens/LoadTimer.h"
#include "game/screens/LoadingScreen.h"

namespace Quib {

namespace {

// In loading order; "Init" and "Load" are loaded by Init before the thread starts.
const char* const kLoadingThreadGroups[] = {"LoadingThread", "Game",   "MainMenu", "LevelSelect",
                                            "Help",          "Interface", "IP",     "Dialog",
                                            "Trophy",        "Character", "LuckySpin", "Credits"};

constexpr int kBrickCels = 8;
constexpr int kPegCels = 8;
// A ball-and-peg strip of this width gets a transparent pixel around every
// cel, so that drawing a cel at a fraction of a pixel never smears in its
// neighbour; the padded strip is kUnpaddedPegSize + 2 wide.
constexpr int kUnpaddedPegSize = 20;
constexpr int kPaddedPegSize = kUnpaddedPegSize + 2;
constexpr int kFeverStarSizes[] = {20, 30, 40};

} // namespace

void BramblewickApp::LoadingThreadProc()
{
    mNumLoadingThreadTasks = 0;
    for (const char* group : kLoadingThreadGroups)
        mNumLoadingThreadTasks += mResourceManager->GetNumResources(group);
    // The loading screen was made by Init, before this thread started; only a
    // screen that asks for it has the load timed into "LoadTime.h".
    LoadTimer timer;
    if (mLoadingScreen && mLoadingScreen->mTimeLoading)
        timer.Begin();
    for (const char* group : kLoadingThreadGroups) {
        if (!LoadGroupOnLoadingThread(group, timer))
            return;
    }
    timer.End();
    CopyBrickTextures();
    CopyPegTextures();
    MakeFeverStars();
}

bool BramblewickApp::LoadGroupOnLoadingThread(const char* group, LoadTimer& timer)
{
    mResourceManager->StartLoadResources(group);
    while (!mShutdown && mResourceManager->LoadNextResource()) {
        ++mCompletedLoadingThreadTasks;
        timer.AddTime();
    }
    if (mShutdown)
        return false;
    if (mResourceManager->HadError() || !ExtractResourcesByName(mResourceManager, group)) {
        ShowResourceError(false);
        mCloseRequest = true;
        return false;
    }
    return true;
}

Image* BramblewickApp::GetBrickTexture(int variant)
{
    return variant >= 0 && variant < kNumBrickTextures ? mBrickTextures[size_t(variant)] : nullptr;
}

void BramblewickApp::CopyBrickTextures()
{
    Image* source = PegInfo::mColorblind ? IMAGE_BRICKCB : IMAGE_BRICK;
    if (!source)
        return;
    int height = source->GetCelHeight();
    for (int cel = 0; cel < kBrickCels; ++cel) {
        delete mBrickTextures[cel];
        mBrickTextures[cel] = CopyImage(source, TRect<int>(0, cel * height, source->GetWidth(), height));
    }
    mBrickTextures[kBrickCels] = IMAGE_BRICKGLOW;
}

void BramblewickApp::CopyPegTextures()
{
    auto* source = dynamic_cast<MemoryImage*>(PegInfo::mColorblind ? IMAGE_BALLPEGCB : IMAGE_BALLPEG);
    auto* shadow = dynamic_cast<MemoryImage*>(IMAGE_PEGSHADOW);
    if (!source || !shadow)
        return;
    if (source->GetWidth() == kUnpaddedPegSize) {
        auto* padded = new MemoryImage();
        padded->Create(kPaddedPegSize, kPaddedPegSize * kPegCels);
        padded->CopyAttributes(source);
        padded->mPath = source->mPath;
        Graphics g(padded);
        for (int cel = 0; cel < kPegCels; ++cel)
            g.DrawImage(source, 1, 1 + kPaddedPegSize * cel,
                        TRect<int>(0, kUnpaddedPegSize * cel, kUnpaddedPegSize, kUnpaddedPegSize));
        // The resource takes the padded strip in place of the one just copied.
        ReplaceImageById(mResourceManager, PegInfo::mColorblind ? IMAGE_BALLPEGCB_ID : IMAGE_BALLPEG_ID, padded);
        source = padded;
    }
    int sliceHeight = source->GetHeight() / kPegCels;
    for (int cel = 0; cel < kPegCels; ++cel) {
        delete gBallPegImage[cel];
        gBallPegImage[cel] = new BlendedImage();
        gBallPegImage[cel]->Create(source, TRect<int>(0, cel * sliceHeight, source->GetWidth(), sliceHeight));
    }
    delete gBallPegImage[kPegShadowImage];
    gBallPegImage[kPegShadowImage] = new BlendedImage();
    gBallPegImage[kPegShadowImage]->Create(shadow);
}

Image* BramblewickApp::GetFeverStarImage(int index)
{
    return index >= 0 && index < kNumFeverStarImages ? mFeverStarImages[size_t(index)] : nullptr;
}

void BramblewickApp::MakeFeverStars()
{
    Image* const stars[] = {IMAGE_FEVERGLOWSTAR, IMAGE_FEVERSTAR_RED, IMAGE_FEVERSTAR_GREEN, IMAGE_FEVERSTAR_BLUE};
    int entry = 0;
    for (Image* star : stars) {
        for (int size : kFeverStarSizes) {
            delete mFeverStarImages[entry];
            mFeverStarImages[entry] = nullptr;
            if (star) {
                auto* image = new MemoryImage();
                image->Create(size, size);
                image->SetImageMode(true, true);
                Graphics g(image);
                g.SetFastStretch(false);
                g.DrawImage(star, TRect<int>(0, 0, size, size), TRect<int>(0, 0, star->GetWidth(), star->GetHeight()));
                mFeverStarImages[entry] = image;
            }
            ++entry;
        }
    }
}

} // namespace Quib
