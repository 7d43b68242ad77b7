// The showcase scene drawn in software with the generated content: written
// as a screenshot among the build's artefacts, and checked for the looks
// that are easy to get wrong (every object drawn where it stands).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ShowcaseScene.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"

namespace {

using namespace ShowcaseScene;

// The folder comes from the BRAMBLEWICK_ARTEFACTS environment variable when it is set, else from
// the build's ARTEFACTS_DIR, and is created if it is not there yet. For example, the name
// "showcase_software" becomes dir + "/showcase_software.png".
std::string ArtefactPath(const std::string& name)
{
    const char* folder = std::getenv("BRAMBLEWICK_ARTEFACTS");
    const std::string dir = folder ? folder : ARTEFACTS_DIR;
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

// Copies the frame pixel by pixel into an ImageLib image. The top byte is forced to 0xFF so the
// PNG is opaque, whatever alpha the frame's pixels hold.
void SaveArtefact(Quib::MemoryImage& frame, const std::string& name)
{
    Quib::ImageLib::Image image;
    image.mWidth = frame.mWidth;
    image.mHeight = frame.mHeight;
    image.mBits.reset(new uint32_t[size_t(frame.mWidth) * size_t(frame.mHeight)]);
    for (int i = 0; i < frame.mWidth * frame.mHeight; ++i)
        image.mBits[size_t(i)] = frame.GetBits()[i] | 0xFF000000;
    EXPECT_TRUE(Quib::ImageLib::WritePNGImage(ArtefactPath(name), &image, 0));
}

// Coordinates are relative to the play field: the board's offset is added before indexing rows
// kScreenWidth long, and the alpha byte is masked off. For example, (60, 90) reads element (130 *
// 800 + 135).
uint32_t FieldPixel(Quib::MemoryImage& frame, int x, int y)
{
    return frame.GetBits()[(y + kFieldTop) * kScreenWidth + x + kFieldLeft] & 0xFFFFFF;
}

TEST(ShowcaseTest, EveryObjectKindDrawsInSoftware)
{
    GamePictures pictures;
    ASSERT_EQ(pictures.Error(), "");
    Scene scene;
    Quib::MemoryImage frame;
    frame.Create(kScreenWidth, kScreenHeight);
    Quib::Graphics g(&frame);
    scene.Draw(g);
    SaveArtefact(frame, "showcase_software");

    // Taken as the colour of the empty field. Each spot below must show something else, proof that
    // the named object was drawn there.
    const uint32_t field = 0x1C304C;
    struct Spot {
        const char* mWhat;
        int mX;
        int mY;
    };
    const Spot spots[] = {{"blue peg", 60, 90}, {"lit orange peg", 129, 125},
                          {"brick", 70, 242},   {"tiled wall", 100, 440},     {"turned plank", 300, 388},
                          {"block", 470, 420},  {"hole", 580, 440},           {"ball", 300, 440},
                          {"fireball", 300, 480}, {"big ball", 350, 480},     {"fever bucket", 280, 520}};
    for (const Spot& spot : spots)
        EXPECT_NE(FieldPixel(frame, spot.mX, spot.mY), field) << spot.mWhat;
}

} // namespace
