/*
 * Builds scenes of effects for drawing tests. EffectPictures loads the manifest and the
 * LoadingThread and Game groups, makes smoothly stretched copies of four fever star pictures at
 * three sizes, and serves them as the fever star source for its lifetime. Scene resets the
 * playfield statics, seeds both random generators so runs repeat, wires its effect manager into
 * its board and installs that board as the board services. Its Draw fills a background and draws
 * every layer offset by the field origin. KindScene lays out one effect per kind case on a grid
 * with a hovering orb after them, and FeverScene stages balls and fever effects, then ages them.
 */
#include "EffectScene.h"

#include "ContentTestSupport.h"
#include "KindCases.h"
#include "core/MTRand.h"
#include "framework/graphics/Graphics.h"
#include "framework/raster/SWRaster.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/PlayfieldStatics.h"
#include "game/res/Res.h"

namespace EffectScene {

using namespace Quib;

namespace {

constexpr int kStarSizes[FeverStarSource::kSizeCount] = {20, 30, 40};
// Cell n is centred at (40 + 80 × (n % 8), 40 + 80 × (n / 8)), so cell 9 sits at (120, 120).
constexpr int kCell = 80;
constexpr int kColumns = 8;
// Far enough into their lives that the kinds show their own looks.
constexpr int32_t kSceneCounter = 6;
// The finale has grown to its full size and the letters have come in.
constexpr int32_t kFinaleCounter = 150;

// A copy of the star stretched smoothly to a square, as the application
// makes them.
std::unique_ptr<MemoryImage> StretchedStar(Image* star, int size)
{
    auto image = std::make_unique<MemoryImage>();
    image->Create(size, size);
    image->SetImageMode(true, true);
    Graphics g(image.get());
    // The copies use smooth filtering rather than the fast stretch.
    g.SetFastStretch(false);
    g.DrawImage(star, TRect<int>(0, 0, size, size), TRect<int>(0, 0, star->GetWidth(), star->GetHeight()));
    return image;
}

Ball* AddBall(TestSupport::StandInBoard& board, float x, float y, float vx, float vy)
{
    auto* ball = new Ball(false);
    ball->mPlaySounds = false;
    ball->SetAbsPos(x, y);
    ball->mDrawX = x;
    ball->mDrawY = y;
    ball->mVelX = vx;
    ball->mVelY = vy;
    board.mObjects.push_back(ball);
    board.mBalls.push_back(ball);
    return ball;
}

} // namespace

EffectPictures::EffectPictures() : mContent(std::make_unique<ContentTest::LoadedContent>(false))
{
    SWTri_AddAllDrawTriFuncs();
    // On failure mError holds the reason and construction stops, so no stars are made and the
    // source is never installed.
    if (!mContent->ParseManifest()) {
        mError = "the manifest does not parse";
        return;
    }
    for (const char* group : {"LoadingThread", "Game"}) {
        mError = mContent->LoadAndBind(group);
        if (!mError.empty())
            return;
    }
    // A missing picture still pushes a null for each size, so indices stay fixed at picture × 3 +
    // size; the red star at size 40 is index 5.
    for (Image* star : {IMAGE_FEVERGLOWSTAR, IMAGE_FEVERSTAR_RED, IMAGE_FEVERSTAR_GREEN, IMAGE_FEVERSTAR_BLUE})
        for (int size : kStarSizes)
            mStars.push_back(star ? StretchedStar(star, size) : nullptr);
    SetFeverStarSource(this);
}

EffectPictures::~EffectPictures()
{
    // Uninstalls the source before mStars is destroyed.
    SetFeverStarSource(nullptr);
}

Image* EffectPictures::GetFeverStarImage(int index)
{
    // Negative or too-large indices give null.
    return index >= 0 && size_t(index) < mStars.size() ? mStars[size_t(index)].get() : nullptr;
}

Scene::Scene()
{
    ResetPlayfieldStatics();
    // Both generators get fixed seeds, so each scene draws the same way on every run.
    SRand(4357);
    srandom(1);
    mBoard.mEffectMgr = &mMgr;
    SetBoardServices(&mBoard);
}

Scene::~Scene()
{
    mMgr.Clear();
    SetBoardServices(nullptr);
}

void Scene::Draw(Graphics& g)
{
    g.SetColor(Color(12, 16, 34));
    g.FillRect(0, 0, kScreenWidth, kScreenHeight);
    g.Translate(kFieldLeft, kFieldTop);
    // Layers draw from lowest to highest, so higher layers cover lower ones.
    for (int32_t layer = EffectMgr::kMinLayer; layer <= EffectMgr::kMaxLayer; ++layer)
        mMgr.Draw(&g, layer);
    g.Translate(-kFieldLeft, -kFieldTop);
}

size_t Scene::Count() const
{
    size_t count = 0;
    for (const auto& list : mMgr.mEffectLists)
        count += list.size();
    return count;
}

KindScene::KindScene()
{
    // Pictures made by the cases are kept in mKept for the scene's life; moving a unique_ptr into
    // the vector leaves the returned pointer valid.
    EffectDrawTest::KindSetting setting{mBoard, [this](std::unique_ptr<MemoryImage> image) {
                                            mKept.push_back(std::move(image));
                                            return mKept.back().get();
                                        }};
    int cell = 0;
    for (const EffectDrawTest::KindCase& kind : EffectDrawTest::KindCases()) {
        Effect effect;
        effect.mType = kind.mType;
        effect.mX = float(kCell / 2 + kCell * (cell % kColumns));
        effect.mY = float(kCell / 2 + kCell * (cell / kColumns));
        effect.mUpdateCnt = kSceneCounter;
        effect.mLife = EffectDrawTest::kCaseLife;
        // The case edits a local effect, which is then copied over the one the manager creates at
        // the same spot.
        kind.mSetUp(effect, setting);
        *mMgr.AddEffect(kind.mType, effect.mX, effect.mY, 0) = effect;
        ++cell;
    }
    // The orb in the next cell, bobbing over its bucket with three rings.
    mOrb.mState = LightningOrb::STATE_HOVERING;
    // cell now counts one past the last kind, so the orb takes the next free cell.
    mOrb.mX = mOrb.mDrawX = kCell / 2 + kCell * (cell % kColumns);
    mOrb.mY = float(kCell / 2 + kCell * (cell / kColumns));
    mOrb.mRings = {70, 45, 20};
    mOrb.mSparks.mScale = 0.8f;
    mOrb.mSparks.mSparks = {{2.5f, 25}, {-4.0f, 10}};
}

void KindScene::Draw(Graphics& g)
{
    Scene::Draw(g);
    g.Translate(kFieldLeft, kFieldTop);
    // The orb is drawn after every layer, so it lies on top.
    mOrb.Draw(&g);
    g.Translate(-kFieldLeft, -kFieldTop);
}

FeverScene::FeverScene()
{
    AddBall(mBoard, 180, 260, 2.5f, -1);
    AddBall(mBoard, 420, 330, -1.5f, 2);
    AddBall(mBoard, 330, 120, 0.5f, 3);
    mMgr.AddFeverBlast(325, 300);
    mMgr.AddFeverPointsBlast(480, 220);
    mMgr.AddFeverBlast(170, 180);
    mMgr.AddFeverHoleEffect(325, 540, 1);
    mMgr.AddCannonBlast(325, 30, -1.2f);
    mMgr.AddFlowerSparkles(150, 420);
    mMgr.AddZenPowerup(330, 300);
    // Twelve updates age the first effects before the finale effects are added.
    for (int tick = 0; tick < 12; ++tick)
        mMgr.Update(false);
    mMgr.AddFeverRainbow(100000);
    mMgr.AddFeverScoreText();
    mMgr.AddExtremeFever(325, 150, true, 0);
    // The finale effects are pushed 150 counts ahead, so they show at full size with their letters
    // in.
    for (EffectType type : {EFFECT_FEVER_RAINBOW, EFFECT_FEVER_SCORE_TEXT, EFFECT_EXTREME_FEVER}) {
        std::vector<Effect*> effects;
        mMgr.GetEffectsByType(effects, type);
        for (Effect* effect : effects)
            effect->mUpdateCnt += kFinaleCounter;
    }
}

} // namespace EffectScene
