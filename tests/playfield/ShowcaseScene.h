#pragma once
// A play field holding every kind of object in every look (still, moving,
// turned, lit, hit, blinking, glowing, electrified, fireball, hat), drawn
// with the generated content set: the pictures a player sees, for
// screenshots, the comparison of software and OpenGL frames, and the
// drawing benchmark.
#include <memory>
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/graphics/MemoryImage.h"
#include "game/playfield/BlendedImage.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/BrickTextureSource.h"
#include "game/playfield/Gun.h"
#include "game/playfield/RecordSync.h"

namespace ContentTest {
class LoadedContent;
}

namespace Quib {
class Graphics;
class Gun;
}

namespace ShowcaseScene {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Where the board puts the play field on the screen.
constexpr int kFieldLeft = 75;
constexpr int kFieldTop = 40;

// The game's pictures from the generated data folder, bound to the resource
// globals, with what the application makes of them once they have loaded:
// padded peg cels and their quarter-pixel copies, and the brick textures.
class GamePictures : public Quib::BrickTextureSource {
public:
    GamePictures();
    ~GamePictures() override;
    GamePictures(const GamePictures&) = delete;
    GamePictures& operator=(const GamePictures&) = delete;

    // Empty when everything loaded, else what failed.
    const std::string& Error() const { return mError; }
    Quib::Image* GetBrickTexture(int variant) override;

private:
    void PadPegCels();
    void CopyBrickTextures();

    std::unique_ptr<ContentTest::LoadedContent> mContent;
    std::string mError;
    std::unique_ptr<Quib::MemoryImage> mPaddedPegs;
    std::unique_ptr<Quib::BlendedImage> mBlended[9];
    std::vector<std::unique_ptr<Quib::MemoryImage>> mBrickTextures;
};

// The board the scene's objects see: a fixed tick, no dimming, aiming.
class SceneBoard : public Quib::BoardServices {
public:
    int32_t GetBoardTickCount() override { return mTick; }
    int32_t GetLogicState() override { return 1; }
    int32_t mTick = 37;
};

// Every kind of object; a few ticks of updates have given the movers,
// sparks and emitters their state.
class Scene {
public:
    Scene();
    ~Scene();

    // The backdrop, then the field: shadows, objects, lights.
    void Draw(Quib::Graphics& g);

    Quib::PhysObjList mObjects;
    // The launcher with both guides: the dots of the aim and the ribbon of
    // the simulated path past its first bounce.
    Quib::SmartPtr<Quib::Gun> mGun;
    // The ribbon is drawn as a textured band through the renderer and as a
    // row of points in software; without it the guide is the dotted one.
    bool mShowRibbon = true;
    std::unique_ptr<Quib::MemoryImage> mTile; // the tiled polygon's picture
    std::unique_ptr<Quib::MemoryImage> mPlank; // the turned polygon's picture
    std::unique_ptr<Quib::MemoryImage> mMouth; // the fever buckets' opening
    SceneBoard mBoard;
};

} // namespace ShowcaseScene
