/*
 * Builds one fixed play field of many object kinds and paints it in software. GamePictures loads
 * the content groups, repacks the peg cels with a one-pixel border, copies the brick cels into
 * separate images and registers itself as the brick texture source; its destructor removes what it
 * installed. Scene resets the class-wide settings, seeds the C library generator and registers its
 * board services. It then creates pegs, bricks, polygons, holes, an emitter, balls and a launcher
 * with a precomputed guide path, and advances the emitter and the electric ball for 30 ticks. Draw
 * paints the background and then draws all objects in three passes: shadows, bodies, lights.
 */
#include "ShowcaseScene.h"

#include <cmath>
#include <cstdlib>

#include "ContentTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/raster/SWRaster.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BallPegImages.h"
#include "game/playfield/Brick.h"
#include "game/playfield/Emitter.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Line.h"
#include "game/playfield/Mover.h"
#include "game/playfield/PlayfieldStatics.h"
#include "game/playfield/Poly.h"
#include "game/res/Res.h"

namespace ShowcaseScene {

using namespace Quib;

namespace {

constexpr int kPegCels = 8;
constexpr int kPegSize = 20;
// One pixel of border on each side of a 20-pixel cel.
constexpr int kPaddedPegSize = kPegSize + 2;

Mover* MakeMover(int32_t type, int32_t radius, int32_t period, float cx, float cy)
{
    Mover* mover = new Mover();
    mover->mType = type;
    mover->mRadius = radius;
    mover->mPeriod = period;
    // Sets both the centre and the current point, so the path starts at its centre.
    mover->SetPos(cx, cy);
    mover->mX = cx;
    mover->mY = cy;
    return mover;
}

Ball* MakePeg(float x, float y, int32_t type, bool hit)
{
    Ball* peg = new Ball(true);
    peg->SetRadius(10);
    peg->SetPos(x, y);
    // SetIsPeg runs before mPegInfo is touched below.
    peg->SetIsPeg(true);
    peg->mPegInfo->mType = type;
    peg->mPegInfo->SetHit(hit);
    return peg;
}

Brick* MakeBrick(float x, float y, int32_t type, float rotation, int32_t pegType, bool hit)
{
    Brick* brick = new Brick();
    brick->mBrickType = type;
    brick->mBrickRotation = rotation;
    // Only kind 5 gets these arc dimensions; other kinds keep their defaults.
    if (type == 5) {
        brick->mBrickRadius = 90;
        brick->mBrickThickness = 16;
    }
    brick->SetIsPeg(true);
    brick->mPegInfo->mType = pegType;
    brick->mPegInfo->SetHit(hit);
    // Runs after kind, rotation and peg fields are set, and before SetPos places the brick.
    brick->InitFromParams();
    brick->SetPos(x, y);
    return brick;
}

Ball* MakeBall(float x, float y)
{
    Ball* ball = new Ball(false);
    ball->mPlaySounds = false;
    ball->SetAbsPos(x, y);
    return ball;
}

// Pictures of the scene's own polygons: a stone tile and a wooden plank.
std::unique_ptr<MemoryImage> MakeTile()
{
    auto tile = std::make_unique<MemoryImage>();
    tile->Create(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Mortar on column 0, on rows 0 and 16, and on column 16 in the top half only, so the
            // two rows of stones are offset.
            const bool mortar = x % 32 == 0 || y % 16 == 0 || (y < 16 ? x == 16 : false);
            // Shade runs from 110 to 132. Green and blue subtract 12 and 30, so neither goes below
            // zero.
            const uint32_t shade = uint32_t(110 + (x * 7 + y * 13) % 23);
            tile->GetBits()[y * 32 + x] =
                mortar ? 0xFF3A3430 : 0xFF000000 | shade << 16 | (shade - 12) << 8 | (shade - 30);
        }
    }
    tile->BitsChanged();
    return tile;
}

std::unique_ptr<MemoryImage> MakePlank()
{
    auto plank = std::make_unique<MemoryImage>();
    plank->Create(140, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 140; ++x) {
            const bool edge = y == 0 || y == 15 || x == 0 || x == 139;
            // Grain stays between 130 and 170.
            const uint32_t grain = uint32_t(150 + 20 * std::sin(x * 0.15 + y * 0.9));
            plank->GetBits()[y * 140 + x] =
                edge ? 0xFF5A3818 : 0xFF000000 | grain << 16 | (grain * 2 / 3) << 8 | (grain / 3);
        }
    }
    plank->BitsChanged();
    return plank;
}

// The dark opening of a fever bucket.
std::unique_ptr<MemoryImage> MakeMouth()
{
    auto mouth = std::make_unique<MemoryImage>();
    mouth->Create(70, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 70; ++x) {
            const double dx = (x - 34.5) / 35;
            const double dy = (y - 4.5) / 5;
            // Inside an ellipse with radii 35 and 5, centred on the image, pixels are dark with
            // alpha 0xE0; outside they are fully transparent.
            mouth->GetBits()[y * 70 + x] = dx * dx + dy * dy <= 1 ? 0xE0101018 : 0;
        }
    }
    mouth->BitsChanged();
    return mouth;
}

} // namespace

GamePictures::GamePictures() : mContent(std::make_unique<ContentTest::LoadedContent>(false))
{
    SWTri_AddAllDrawTriFuncs();
    if (!mContent->ParseManifest()) {
        mError = "the manifest does not parse";
        return;
    }
    for (const char* group : {"LoadingThread", "Game"}) {
        // An empty string means the group loaded; the constructor stops at the first error and
        // leaves mError set.
        mError = mContent->LoadAndBind(group);
        if (!mError.empty())
            return;
    }
    PadPegCels();
    CopyBrickTextures();
    SetBrickTextureSource(this);
}

GamePictures::~GamePictures()
{
    SetBrickTextureSource(nullptr);
    // These entries point into mBlended, which this object owns and is about to free.
    for (auto& entry : gBallPegImage)
        entry = nullptr;
}

Image* GamePictures::GetBrickTexture(int variant)
{
    // Any variant outside the list gives null, including negative ones. With both sources loaded
    // the list holds 9 images, and index 8 is the glow.
    return variant >= 0 && size_t(variant) < mBrickTextures.size() ? mBrickTextures[size_t(variant)].get() : nullptr;
}

void GamePictures::PadPegCels()
{
    auto* source = dynamic_cast<MemoryImage*>(IMAGE_BALLPEG);
    auto* shadow = dynamic_cast<MemoryImage*>(IMAGE_PEGSHADOW);
    // Unless both are memory images nothing changes, and IMAGE_BALLPEG keeps the loaded picture.
    if (!source || !shadow)
        return;
    mPaddedPegs = std::make_unique<MemoryImage>();
    mPaddedPegs->Create(kPaddedPegSize, kPaddedPegSize * kPegCels);
    mPaddedPegs->CopyAttributes(source);
    Graphics g(mPaddedPegs.get());
    for (int cel = 0; cel < kPegCels; ++cel)
        g.DrawImage(source, 1, 1 + kPaddedPegSize * cel, TRect<int>(0, kPegSize * cel, kPegSize, kPegSize));
    // The global now points into mPaddedPegs, so this object must outlive its users.
    IMAGE_BALLPEG = mPaddedPegs.get();
    for (int cel = 0; cel < kPegCels; ++cel) {
        mBlended[cel] = std::make_unique<BlendedImage>();
        mBlended[cel]->Create(mPaddedPegs.get(), TRect<int>(0, cel * kPaddedPegSize, kPaddedPegSize, kPaddedPegSize));
        gBallPegImage[cel] = mBlended[cel].get();
    }
    mBlended[kPegShadowImage] = std::make_unique<BlendedImage>();
    mBlended[kPegShadowImage]->Create(shadow);
    gBallPegImage[kPegShadowImage] = mBlended[kPegShadowImage].get();
}

void GamePictures::CopyBrickTextures()
{
    auto* source = dynamic_cast<MemoryImage*>(IMAGE_BRICK);
    auto* glow = dynamic_cast<MemoryImage*>(IMAGE_BRICKGLOW);
    if (!source || !glow)
        return;
    // The source stacks 8 cels vertically; each is copied into its own image, in order.
    const int height = source->GetHeight() / kPegCels;
    for (int cel = 0; cel < kPegCels; ++cel) {
        auto copy = std::make_unique<MemoryImage>();
        copy->Create(source->GetWidth(), height);
        Graphics g(copy.get());
        g.DrawImage(source, 0, 0, TRect<int>(0, cel * height, source->GetWidth(), height));
        mBrickTextures.push_back(std::move(copy));
    }
    auto glowCopy = std::make_unique<MemoryImage>();
    glowCopy->Create(glow->GetWidth(), glow->GetHeight());
    Graphics g(glowCopy.get());
    g.DrawImage(glow, 0, 0);
    // The glow is appended after the 8 cels.
    mBrickTextures.push_back(std::move(glowCopy));
}

Scene::Scene() : mTile(MakeTile()), mPlank(MakePlank()), mMouth(MakeMouth())
{
    ResetPlayfieldStatics();
    // Sparks and particles draw from the C library's generator: the same
    // scene every time.
    srandom(5);
    // Board services are registered before any object is created.
    SetBoardServices(&mBoard);

    // Rows of pegs in every colour, unlit and lit.
    for (int i = 0; i < 12; ++i) {
        const int32_t type = PEG_NORMAL + i % 4;
        mObjects.push_back(MakePeg(60 + 46.0f * float(i), 90, type, false));
        // The second row sits 23 pixels to the right; every peg except those with i divisible by 3
        // is lit.
        mObjects.push_back(MakePeg(83 + 46.0f * float(i), 125, type, i % 3 != 0));
    }
    // A blinking peg at its brightest, a glowing one, one with its flower,
    // pulses forwards and backwards, and a peg crackling with sparks.
    Ball* blink = MakePeg(80, 175, PEG_NORMAL, false);
    blink->mPegInfo->mFlashPeriod = PegInfo::kBlinkPeriod;
    blink->mPegInfo->mFlashCnt = 130;
    Ball* glowing = MakePeg(130, 175, PEG_GOAL, false);
    glowing->mPegInfo->mGlow = 0.8f;
    Ball* flower = MakePeg(180, 175, PEG_SCORE, true);
    flower->mPegInfo->mShowFlower = true;
    flower->mPegInfo->mHitTicks = 14;
    Ball* pulse = MakePeg(240, 175, PEG_GOAL, false);
    pulse->mPegInfo->DoFlash(0);
    pulse->mPegInfo->mFlashCnt = 6;
    Ball* pulseBack = MakePeg(300, 175, PEG_POWERUP, false);
    pulseBack->mPegInfo->DoFlash(2);
    pulseBack->mPegInfo->mFlashCnt = 8;
    Ball* sparky = MakePeg(360, 175, PEG_GOAL, true);
    sparky->mPegInfo->mSparks = std::make_unique<LightningSparkEffect>();
    sparky->mPegInfo->mSparks->mScale = 0.5f;
    sparky->mPegInfo->mSparks->mSparks = {{0.5f, 30}, {-2.5f, 12}, {4.2f, 22}};
    for (Ball* peg : {blink, glowing, flower, pulse, pulseBack, sparky})
        mObjects.push_back(peg);

    // Pegs riding a circle, drawn at quarter pixels.
    for (int i = 0; i < 4; ++i) {
        Ball* rider = MakePeg(470, 190, PEG_NORMAL + i, i == 2);
        rider->mMover = MakeMover(3, 30, 400, 470, 190);
        // Offsets of 100 on a period of 400 spread the four riders a quarter of the circle apart.
        rider->mMover->mOffset = 100 * i;
        rider->SetMoveUpdateCnt(37);
        mObjects.push_back(rider);
    }

    // Bricks: an arc of each colour, lit ones, a straight one, and one
    // turning on a spinner.
    for (int i = 0; i < 4; ++i)
        mObjects.push_back(MakeBrick(70 + 75.0f * float(i), 250, 0, -90, PEG_NORMAL + i, false));
    for (int i = 0; i < 4; ++i)
        mObjects.push_back(MakeBrick(70 + 75.0f * float(i), 300, i % 2 == 0 ? 1 : 3, 90, PEG_NORMAL + i, true));
    mObjects.push_back(MakeBrick(420, 270, 5, 20, PEG_GOAL, false));
    Brick* turning = MakeBrick(560, 280, 0, 0, PEG_SCORE, false);
    turning->mMover = MakeMover(8, 0, 300, 560, 280);
    turning->SetMoveUpdateCnt(0);
    // One update puts the turning brick where its mover says.
    turning->Update();
    mObjects.push_back(turning);

    // Polygons: a tiled wall, a turned plank, a plain outlined block, a line.
    Poly* wall = new Poly();
    // Following the polygon convention, this gives a 160 × 40 wall.
    wall->InitFromRect(20, 420, 161, 41);
    wall->mImage = mTile.get();
    wall->mImageTile = true;
    mObjects.push_back(wall);
    Poly* plank = new Poly();
    plank->InitFromRect(230, 380, 140, 16);
    plank->mImage = mPlank.get();
    plank->SetRotation(0.3f);
    mObjects.push_back(plank);
    Poly* block = new Poly();
    block->AddPoint(-30, -20);
    block->AddPoint(30, -20);
    block->AddPoint(40, 20);
    block->AddPoint(-40, 20);
    block->Close();
    block->SetPos(470, 420);
    block->InitFromPoints();
    block->mSolidColor = 0x2A5070;
    block->mOutlineColor = 0x90C0E0;
    mObjects.push_back(block);
    Line* line = new Line(540, 360, 630, 440);
    line->mOutlineColor = 0xE0E060;
    mObjects.push_back(line);

    // Holes: a plain box with its score, a round one, and the fever buckets.
    Hole* box = new Hole();
    box->SetSize(90, 24);
    box->SetPos(580, 440);
    box->mSolidColor = 0x203040;
    box->mOutlineColor = 0x60A0E0;
    box->mScore = 500;
    mObjects.push_back(box);
    Hole* round = new Hole();
    round->mCircular = true;
    round->SetSize(50, 30);
    round->SetPos(490, 470);
    round->mSolidColor = 0x402020;
    round->mOutlineColor = 0xE08060;
    round->mFlashTicks = 100;
    mObjects.push_back(round);
    const int32_t scores[] = {10000, 25000, 100000, 50000, 5000};
    for (int i = 0; i < 5; ++i) {
        Hole* bucket = new Hole();
        bucket->SetSize(100, 20);
        bucket->SetPos(60 + 110.0f * float(i), 548);
        bucket->mId = "fever";
        bucket->mSubId = i + 1;
        bucket->mScore = scores[i];
        bucket->mImage = mMouth.get();
        bucket->mFlashTicks = i == 2 ? 100 : 0;
        mObjects.push_back(bucket);
    }

    // Sparkles from an emitter that also draws in software.
    Emitter* emitter = new Emitter();
    emitter->SetPos(600, 120);
    emitter->SetSize(80, 60);
    emitter->mSoftwareRate = 1;
    emitter->mRateCurve.SetConstant(0.5);
    emitter->mScaleCurve.SetConstant(0.3);
    // Untinted: the display's software path leaves tinted stretched
    // pictures undrawn, so fading particles would show only through OpenGL.
    emitter->mAlphaInto = 0;
    emitter->mAlphaFadeAt = 10;
    emitter->mOutlineColor = 0;
    emitter->mParticleImage = IMAGE_FEVERGLOWSTAR;
    mObjects.push_back(emitter);

    // Balls: plain with its hat, super balls, electrified, fireball, big.
    Ball* hatted = MakeBall(250, 440);
    hatted->mVelX = 1.2f;
    hatted->SetHat(true, false);
    hatted->mHatX = 252;
    hatted->mHatY = 438;
    Ball* blue = MakeBall(300, 440);
    blue->SetSuperballState(1);
    Ball* orange = MakeBall(340, 440);
    orange->SetSuperballState(2);
    Ball* electric = MakeBall(380, 440);
    electric->SetElectrified(true, 1000);
    Ball* fire = MakeBall(300, 480);
    fire->SetFireball(true);
    Ball* big = MakeBall(350, 480);
    big->SetRadius(11);
    for (Ball* ball : {hatted, blue, orange, electric, fire, big})
        mObjects.push_back(ball);

    // The launcher aims down and to the right; its test ball fell, met a peg
    // at step 24 and bounced away to the left.
    mGun = new Gun();
    mGun->SetPos(325, 30);
    mGun->SetAngle(-1.1f, true);
    mGun->mBouncyGuide = true;
    // Screen y grows downward, so the vertical speed is negated.
    const float vx = mGun->mFireSpeed * std::cos(mGun->mAngle);
    const float vy = -mGun->mFireSpeed * std::sin(mGun->mAngle);
    float x = mGun->mBallX;
    float y = mGun->mBallY;
    float bx = vx;
    float by = vy;
    // Gravity is added before each step. At step 24 the hit is recorded, and the velocity reverses
    // at 70% horizontally and 60% vertically; the path gets 120 points.
    for (int step = 0; step < 120; ++step) {
        by += PhysObj::mGravity;
        if (step == 24) {
            mGun->mGuideHitStep = step;
            mGun->mGuideHitX = x;
            mGun->mGuideHitY = y;
            mGun->mGuideHitAngle = std::atan2(by, bx);
            bx = -bx * 0.7f;
            by = -by * 0.6f;
        }
        x += bx;
        y += by;
        mGun->mGuidePath.emplace_back(x, y);
    }

    // Thirty ticks give the emitter particles and the electric ball its effect before the first
    // draw.
    for (int tick = 0; tick < 30; ++tick) {
        emitter->Update();
        electric->UpdateEffects();
    }
}

Scene::~Scene()
{
    // Objects are released while the board services are still registered.
    mObjects.clear();
    SetBoardServices(nullptr);
    ResetPlayfieldStatics();
}

void Scene::Draw(Graphics& g)
{
    g.SetColor(Color(0x14, 0x22, 0x38));
    g.FillRect(0, 0, kScreenWidth, kScreenHeight);
    g.SetColor(Color(0x1C, 0x30, 0x4C));
    g.FillRect(kFieldLeft, kFieldTop, 650, 560);
    // Objects draw in field coordinates; the last line of Draw undoes this shift.
    g.Translate(kFieldLeft, kFieldTop);
    // Separate passes put every shadow under every body and every light over them.
    for (const SmartPtr<PhysObj>& obj : mObjects)
        if (obj->mVisible)
            obj->DrawShadow(&g);
    for (const SmartPtr<PhysObj>& obj : mObjects)
        if (obj->mVisible)
            obj->Draw(&g);
    for (const SmartPtr<PhysObj>& obj : mObjects)
        if (obj->mVisible)
            obj->DrawLight(&g);
    mGun->Draw(&g);
    // Overrides the constructor's setting, so the guide drawn follows mShowRibbon.
    mGun->mBouncyGuide = mShowRibbon;
    mGun->DrawGuide(&g, true);
    g.Translate(-kFieldLeft, -kFieldTop);
}

} // namespace ShowcaseScene
