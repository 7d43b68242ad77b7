// The board's drawing: the play field in its fixed layers, the frame, the
// character's places and the panels, texts and overlays, the shake, the zoom
// on the last ball, the fade-in, the paused look and the curtain.
//
// Drawing changes no game state: it sorts pointers into layers, reads the
// objects and managers, and draws only from the C library's generator, so a
// game plays alike at any frame rate or drawn not at all.
#include <algorithm>
#include <cstdlib>

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/board/SlotMachineDialog.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"
#include "game/res/Res.h"
#include "game/screens/SpeechBubble.h"

namespace Quib {

namespace {

constexpr int32_t kOpaque = 255;
constexpr int32_t kFadeInWait = 10;
constexpr int32_t kFadeInLength = 60;
constexpr int32_t kPauseFadeAlphaStep = 10;
constexpr int32_t kMaxPauseFade = 10;
constexpr int32_t kMaxButtonFade = 20;
constexpr float kFeverFrameZoom = 0.1f;
constexpr int32_t kBoardWidth = 800;
constexpr int32_t kBoardHeight = 600;

// The overlay pass the board asks for after drawing, and the one that draws
// the character above dialogs (dialogs draw their overlays at 1).
constexpr int32_t kOverlayPass = 0;
constexpr int32_t kCharacterOverlayPass = 2;

// Where the frame's shadow falls.
constexpr int32_t kFrameShadowX = 76;
constexpr int32_t kFrameShadowY = 49;
constexpr int32_t kShadowBottomStrip = 26;

// The guide leaves the field near the side frames here; it is then drawn
// below the panels, so that the frame covers its end.
constexpr float kGuideLeftEdge = 20;
constexpr float kGuideRightEdge = 630;

// Balls in this part of the field (play-area coordinates) lie under the top
// panel and are drawn again above it.
constexpr float kUnderPanelLeft = 225;
constexpr float kUnderPanelRight = 425;
constexpr float kUnderPanelTop = -73;
constexpr float kUnderPanelBottom = 127;

constexpr int32_t kYinYangTurnPeriod = 100;
constexpr float kYinYangTurnStep = 0.0628f;

constexpr int32_t kBlueRibbonX = 740;
constexpr int32_t kAcedX = 22;
constexpr int32_t kRibbonY = 4;

constexpr int32_t kCurtainTop = 10;
constexpr float kCurtainDrop = 635;

// A copy of the board's context for the play field: translated to the play
// area's corner and, when clipped, clipped to it.
Graphics FieldGraphics(const Graphics& g, const TRect<int>& playRect, bool clipped)
{
    Graphics field(g);
    if (clipped)
        field.ClipRect(playRect);
    field.Translate(playRect.mX, playRect.mY);
    return field;
}

// The display's renderer when the context draws through it, else null.
D3DInterface* RendererOf(const Graphics* g, BramblewickApp* app)
{
    if (!g->mIs3D || !app || !app->mDDInterface)
        return nullptr;
    return app->mDDInterface->m3DInterface.get();
}

void PushScale(D3DInterface& renderer, float scale, float centerX, float centerY)
{
    QuibTransform2D transform;
    transform.Translate(-centerX, -centerY);
    transform.Scale(scale, scale);
    transform.Translate(centerX, centerY);
    renderer.PushTransform(transform, true);
}

bool IsMovingBall(const PhysObj* obj)
{
    return obj->mShape == SHAPE_BALL && !static_cast<const Ball*>(obj)->mIsHat;
}

bool IsDrawSorted(const PhysObj* obj)
{
    return obj->mVisible && !obj->mBackground && !obj->mForeground && obj->mDrawSort && !IsMovingBall(obj);
}

bool IsLit(const PhysObj* obj)
{
    const PegInfo* peg = obj->mPegInfo.Get();
    return peg && (peg->mFlashCnt != 0 || peg->mHitTicks != 0 || peg->mType == PEG_SCORE || peg->mType == PEG_POWERUP);
}

bool IsUnderTopPanel(const PhysObj* ball)
{
    return ball->mBoxMaxX >= kUnderPanelLeft && ball->mBoxMinX <= kUnderPanelRight &&
        ball->mBoxMaxY >= kUnderPanelTop && ball->mBoxMinY <= kUnderPanelBottom;
}

void DrawLayer(const std::vector<PhysObj*>& layer, Graphics& g)
{
    for (PhysObj* obj : layer)
        obj->Draw(&g);
}

void ResetTint(Graphics& g)
{
    g.SetColorizeImages(false);
    g.SetColor(Color::White);
    g.SetDrawMode(DRAW_NORMAL);
}

} // namespace

void Board::CreateLayers()
{
    for (std::vector<PhysObj*>* layer :
         {&mBackdropLayer, &mShadowLayer, &mMainLayer, &mForegroundLayer, &mForeground2Layer, &mLightLayer})
        layer->clear();
    for (const SmartPtr<PhysObj>& held : mObjects) {
        PhysObj* obj = held.Get();
        if (IsLit(obj))
            mLightLayer.push_back(obj);
        if (!obj->mVisible)
            continue;
        if (obj->mBackground) {
            mBackdropLayer.push_back(obj);
            continue;
        }
        mShadowLayer.push_back(obj);
        if (obj->mForeground)
            (obj->mForeground2 ? mForeground2Layer : mForegroundLayer).push_back(obj);
        else if (!obj->mDrawSort && !IsMovingBall(obj))
            mMainLayer.push_back(obj);
    }
    const std::ptrdiff_t firstSorted = std::ptrdiff_t(mMainLayer.size());
    for (const SmartPtr<PhysObj>& held : mObjects)
        if (IsDrawSorted(held.Get()))
            mMainLayer.push_back(held.Get());
    std::stable_sort(mMainLayer.begin() + firstSorted, mMainLayer.end(),
                     [](PhysObj* a, PhysObj* b) { return a->GetYPos() < b->GetYPos(); });
}

bool Board::DoZoom(Graphics* g)
{
    D3DInterface* renderer = RendererOf(g, mApp);
    if (mZoom <= 0 || !renderer || !mZoomEnabled)
        return false;
    PushScale(*renderer, 1 + mZoom, mZoomX, mZoomY);
    return true;
}

void Board::PopZoom(Graphics* g)
{
    if (D3DInterface* renderer = RendererOf(g, mApp))
        renderer->PopTransform();
}

void Board::DrawShadow(Graphics* g, int32_t x, int32_t y, bool bottomOnly)
{
    Image* shadow = IMAGE_INT_BACKSHADOW;
    if (!shadow)
        return;
    const int32_t w = shadow->GetWidth();
    const int32_t h = shadow->GetHeight();
    // Each piece at its own place in the picture: the sides, the top on
    // either side of the launcher, and deeper behind it.
    const TRect<int> frame[] = {
        {0, 0, 30, h - 25}, {30, 0, 205, 25}, {235, 0, 173, 108}, {408, 0, 207, 25}, {615, 0, w - 615, h - 25},
    };
    const TRect<int> bottom(0, h - kShadowBottomStrip, w, kShadowBottomStrip);
    g->Translate(x, y);
    if (bottomOnly) {
        g->DrawImage(shadow, bottom.mX, bottom.mY, bottom);
    } else {
        for (const TRect<int>& piece : frame)
            g->DrawImage(shadow, piece.mX, piece.mY, piece);
    }
    g->Translate(-x, -y);
}

void Board::MakeShadow(Image* image, int32_t cx, int32_t cy)
{
    Graphics g(image);
    DrawShadow(&g, image->GetWidth() / 2 - cx + 1, image->GetHeight() / 2 - cy + 10, true);
}

void Board::Draw(Graphics* g)
{
    ApplyShake(g);
    Graphics field = FieldGraphics(*g, mPlayRect, true);
    Graphics openField = FieldGraphics(*g, mPlayRect, false);
    CreateLayers();
    const bool zoomed = DoZoom(g);

    if (!mHasBackdrop || PhysObj::mOutlineMode == 2) {
        field.SetColor(Color::Black);
        field.FillRect(0, 0, mPlayRect.mWidth, mPlayRect.mHeight);
    }
    DrawLayer(mBackdropLayer, field);
    mLogicMgr->DrawBack(g);
    mEffectMgr->Draw(&openField, -1);
    for (PhysObj* obj : mShadowLayer)
        obj->DrawShadow(&field);
    DrawLayer(mMainLayer, field);
    DrawFadeIn(field);
    mEffectMgr->Draw(&openField, 0);
    mFloatingTextMgr->Draw(&openField, -1);
    for (const SmartPtr<PhysObj>& ball : mBalls)
        if (ball->mVisible)
            ball->Draw(&field);

    const bool guideBelowPanels = IsGuideBelowPanels();
    if (guideBelowPanels)
        DrawGuideIfAiming(openField);
    mLogicMgr->DrawFore(&field);
    mAIMgr->DrawDebug(&field);
    DrawLayer(mForegroundLayer, field);
    for (PhysObj* obj : mLightLayer)
        obj->DrawLight(&field);
    mEffectMgr->Draw(&openField, 1);
    drawIntroAnim(g, field);

    DrawPanels(g);
    if (!guideBelowPanels)
        DrawGuideIfAiming(openField);
    DrawLayer(mForeground2Layer, field);
    mFloatingTextMgr->Draw(&openField, 0);
    mFloatingTextMgr->Draw(&openField, 1);
    mAIMgr->Draw(g);
    mLogicMgr->Draw(g);
    DrawBallsOverPanels(openField);
    mCollisionMgr->DrawDebug(&field);
    DrawRibbons(g);

    if (zoomed)
        PopZoom(g);
    g->Translate(-mShakeX, -mShakeY);
    DeferOverlay(kOverlayPass);
    DrawSpeechBubbles(g);
    DrawCurtain(g);
}

void Board::ApplyShake(Graphics* g)
{
    if (mShakeTicks <= 0) {
        mShakeSoft = false;
        mShakeX = 0;
        mShakeY = 0;
        return;
    }
    // The C library's generator: no game record depends on it.
    const int32_t span = mShakeSoft ? 3 : 5;
    mShakeX = int32_t(random() % span) - span / 2;
    mShakeY = int32_t(random() % span) - span / 2;
    g->Translate(mShakeX, mShakeY);
}

// A level fades in from black over 60 updates after a wait of 10; a replayed
// shot shows at once.
void Board::DrawFadeIn(Graphics& field)
{
    if (mLogicMgr->mReplaying)
        return;
    const int32_t k = std::max(mUpdateCnt - kFadeInWait, 0);
    if (k >= kFadeInLength)
        return;
    field.SetColor(Color(0, 0, 0, kOpaque - k * kOpaque / kFadeInLength));
    field.FillRect(0, 0, mPlayRect.mWidth, mPlayRect.mHeight);
}

bool Board::IsGuideBelowPanels() const
{
    return mGun->mGuideHitX < kGuideLeftEdge || mGun->mGuideHitX > kGuideRightEdge;
}

void Board::DrawGuideIfAiming(Graphics& field)
{
    if (!mMouseInField && !mLogicMgr->mIsComputer[mLogicMgr->mCurPlayer == 1 ? 1 : 0])
        return;
    const LogicState state = mLogicMgr->mState;
    mGun->DrawGuide(&field, state == LOGIC_PRE_SHOT || state == LOGIC_ZEN_SEARCH);
}

void Board::DrawPanels(Graphics* g)
{
    DrawShadow(g, kFrameShadowX, kFrameShadowY, false);
    DrawCharacterBack(g);
    if (mStageDialogDelay > 0 && IsCharacterAboveDialogs())
        DeferOverlay(kCharacterOverlayPass);
    else
        DrawCharacter(g);
    mInterfaceMgr->DrawBack(g);
    mInterfaceMgr->DrawFront(g);
    DrawCharacterFront(g);
    mInterfaceMgr->DrawSuperFront(g);
}

void Board::DrawBallsOverPanels(Graphics& field)
{
    for (const SmartPtr<PhysObj>& ball : mBalls)
        if (ball->mVisible && IsUnderTopPanel(ball.Get()))
            ball->Draw(&field);
    Image* yinYang = IMAGE_YINYANG;
    if (!mLogicMgr->mZenThisTurn || !yinYang)
        return;
    field.SetDrawMode(DRAW_ADDITIVE);
    const float halfWidth = float(yinYang->GetWidth() / 2);
    const float halfHeight = float(yinYang->GetHeight() / 2);
    const double turn = double(float(mUpdateCount % kYinYangTurnPeriod) * kYinYangTurnStep);
    for (const SmartPtr<PhysObj>& obj : mBalls) {
        if (!obj->mVisible)
            continue;
        const Ball* ball = static_cast<const Ball*>(obj.Get());
        if (field.mIs3D)
            field.DrawImageRotatedF(yinYang, ball->mDrawX - halfWidth, ball->mDrawY - halfHeight, turn);
        else
            field.DrawImage(yinYang, int(ball->mDrawX - halfWidth), int(ball->mDrawY - halfHeight));
    }
    field.SetDrawMode(DRAW_NORMAL);
}

void Board::DrawRibbons(Graphics* g)
{
    if (mGameMode == GAMEMODE_CHALLENGE)
        return;
    if (mLevelClearedBefore && IMAGE_TINYBLUERIBBON)
        g->DrawImage(IMAGE_TINYBLUERIBBON, kBlueRibbonX, kRibbonY);
    if (mLevelAcedBefore && IMAGE_TINYACED)
        g->DrawImage(IMAGE_TINYACED, kAcedX, kRibbonY);
}

void Board::DrawSpeechBubbles(Graphics* g)
{
    if (mSpeechBubble)
        mSpeechBubble->Draw(g, 0, 0);
    for (SpeechBubble* bubble : mOldSpeechBubbles)
        bubble->Draw(g, 0, 0);
}

void Board::DrawCurtain(Graphics* g)
{
    if (!mCreditsTransition)
        return;
    if (IMAGE_TROPHY_CURTAIN)
        g->DrawImage(IMAGE_TROPHY_CURTAIN, 0, int(kCurtainTop - kCurtainDrop * float(mCurtainDropCurve.GetOutVal())));
    const double sides = mCurtainSidesCurve.GetOutVal();
    if (Image* left = IMAGE_TROPHY_CURTAIN_L)
        g->DrawImage(left, int(-(1 - sides) * left->GetWidth()), 0);
    if (Image* right = IMAGE_TROPHY_CURTAIN_R)
        g->DrawImage(right, int(kBoardWidth - sides * right->GetWidth()), 0);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(sides * kOpaque)));
    DrawScreenFrame(g);
    ResetTint(*g);
}

void Board::DrawOverlay(Graphics* g, int priority)
{
    if (priority != kCharacterOverlayPass) {
        DrawOverlay(g);
        return;
    }
    g->Translate(mShakeX, mShakeY);
    if (IsCharacterAboveDialogs())
        DrawCharacter(g);
    g->Translate(-mShakeX, -mShakeY);
}

void Board::DrawOverlay(Graphics* g)
{
    g->Translate(mShakeX, mShakeY);
    Graphics field = FieldGraphics(*g, mPlayRect, true);
    const bool zoomed = DoZoom(g);
    mEffectMgr->Draw(&field, 2);
    mFloatingTextMgr->Draw(&field, 2);
    if (IsCharacterAboveDialogs())
        DrawCharacter(g);
    if (zoomed)
        PopZoom(g);
    mEffectMgr->Draw(&field, 3);
    mFloatingTextMgr->Draw(&field, 3);
    DrawFeverFrame(g);
    DrawPausedLook(g);
    g->Translate(-mShakeX, -mShakeY);
}

// While the view is zoomed, the screen frame and the fever lens close in
// over it from a little larger.
void Board::DrawFeverFrame(Graphics* g)
{
    if (mButtonFade <= 0 || !g->mIs3D)
        return;
    const float scale = 1 + float(kMaxButtonFade - mButtonFade) * kFeverFrameZoom / float(kMaxButtonFade);
    D3DInterface* renderer = scale > 1 ? RendererOf(g, mApp) : nullptr;
    if (renderer)
        PushScale(*renderer, scale, float(kBoardWidth / 2), float(kBoardHeight / 2));
    g->SetColorizeImages(true);
    g->SetColor(Color::White);
    DrawScreenFrame(g);
    if (IMAGE_FEVERCAM)
        g->DrawImage(IMAGE_FEVERCAM, 0, 0);
    ResetTint(*g);
    if (renderer)
        renderer->PopTransform();
}

void Board::DrawPausedLook(Graphics* g)
{
    if (mPauseFade == 0)
        return;
    if (IsSlotMachineShown()) {
        // The wheel stays clear of the dimming: it is drawn here, before it.
        const int32_t fade = mPauseFade;
        mPauseFade = 0;
        Graphics wheel(*g);
        wheel.ClipRect(mSlotMachineDialog->mX, mSlotMachineDialog->mY, mSlotMachineDialog->mWidth,
                       mSlotMachineDialog->mHeight);
        wheel.Translate(mSlotMachineDialog->mX, mSlotMachineDialog->mY);
        mSlotMachineDialog->Draw(&wheel);
        mPauseFade = fade;
    }
    if (IsDialogOpen() || IsEndLevelDialogShown())
        return;
    g->SetColor(Color(0, 0, 0, mPauseFade * kPauseFadeAlphaStep));
    g->FillRect(0, 0, mWidth, mHeight);
    if (Image* paused = IMAGE_PAUSED) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, mPauseFade * kOpaque / kMaxPauseFade));
        g->DrawImage(paused, (mWidth - paused->GetWidth()) / 2, (mHeight - paused->GetHeight()) / 2);
        ResetTint(*g);
    }
}

// The character portrait draws itself in these places.
void Board::DrawCharacterBack(Graphics* g)
{
    if (!mCharacterMgr)
        return;
    Graphics field = FieldGraphics(*g, mPlayRect, false);
    mCharacterMgr->DrawBack(&field, g, this);
}

void Board::DrawCharacter(Graphics* g)
{
    if (mCharacterMgr)
        mCharacterMgr->Draw(g, this);
}

void Board::DrawCharacterFront(Graphics* g)
{
    if (!mCharacterMgr)
        return;
    Graphics field = FieldGraphics(*g, mPlayRect, false);
    mCharacterMgr->DrawFront(&field, g, this);
}

// The portrait sits in the launcher's window, whose frame the panels draw
// over it; drawn above the dialogs it would show square and unframed, so it
// stays among the panels, also while the stage dialog slides away over it.
bool Board::IsCharacterAboveDialogs()
{
    return false;
}

} // namespace Quib
