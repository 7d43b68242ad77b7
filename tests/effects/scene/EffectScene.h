#pragma once
// Effects drawn with the generated content set: a field of every particle,
// sprite and object-bound kind with the lightning orb, for the screenshots
// of software and OpenGL drawing, and a fever finale of about a thousand
// live effects for the screenshots and the drawing benchmark.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FeverStarSource.h"
#include "game/effects/LightningOrb.h"
#include "support/StandInBoard.h"

namespace ContentTest {
class LoadedContent;
}

namespace Quib {
class Graphics;
}

namespace EffectScene {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Where the board puts the play field on the screen.
constexpr int kFieldLeft = 75;
constexpr int kFieldTop = 40;

// The game's pictures from the generated data folder, bound to the resource
// globals, and the fever stars the application stretches from them.
class EffectPictures : public Quib::FeverStarSource {
public:
    EffectPictures();
    ~EffectPictures() override;
    EffectPictures(const EffectPictures&) = delete;
    EffectPictures& operator=(const EffectPictures&) = delete;

    // Empty when everything loaded, else what failed.
    const std::string& Error() const { return mError; }
    Quib::Image* GetFeverStarImage(int index) override;

private:
    std::unique_ptr<ContentTest::LoadedContent> mContent;
    std::string mError;
    std::vector<std::unique_ptr<Quib::MemoryImage>> mStars;
};

// A board of its own, installed while the scene lives, and the effects on it.
class Scene {
public:
    Scene();
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A dark backdrop, then the field's effect layers -1 to 3.
    virtual void Draw(Quib::Graphics& g);
    size_t Count() const;

    TestSupport::StandInBoard mBoard;
    Quib::EffectMgr mMgr;
    std::vector<std::unique_ptr<Quib::MemoryImage>> mKept;
};

// Every kind of the drawing tests' table in a grid, partway through its
// life, and the lightning orb hovering over its bucket with rings and a spark.
class KindScene : public Scene {
public:
    KindScene();
    void Draw(Quib::Graphics& g) override;

    Quib::LightningOrb mOrb{nullptr};
};

// Fever on a field with three balls: two fever blasts, a burst of fever
// points, a fever hole with its rays, a cannon blast, flower sparkles and
// sparks round the balls, twelve ticks on: about a thousand live effects;
// and over them the finale: the rainbow, the score banner and the letters
// of "ultra extreme fever", 150 ticks into their lives.
class FeverScene : public Scene {
public:
    FeverScene();
};

} // namespace EffectScene
