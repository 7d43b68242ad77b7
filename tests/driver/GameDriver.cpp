#include "GameDriver.h"

#include <stdexcept>
#include <string>

#include "core/MTRand.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/BoardStatics.h"
#include "game/player/ProfileMgr.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/PlayfieldStatics.h"
#include "game/res/Res.h"

namespace Driver {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kLeftClick = 1;
constexpr int kRightClick = -1;

// Statics that an earlier game or test may have left changed.
void ResetRunState()
{
    GameAppTest::ClearResourceGlobals();
    Quib::ResetPlayfieldStatics();
    Quib::ResetBoardStatics();
}

} // namespace

GameDriver::GameDriver() : mData("BRAMBLEWICK_DATA", CONTENT_DATA_DIR)
{
    ResetRunState();
    mApp.Init();
    mApp.LoadingThreadProc();
    if (mApp.mCloseRequest.load())
        throw std::runtime_error("the generated content failed to load");
    StartGame();
}

GameDriver::GameDriver(std::initializer_list<const char*> groups) : mData("BRAMBLEWICK_DATA", CONTENT_DATA_DIR)
{
    ResetRunState();
    mApp.Init();
    LoadGroups(groups);
    StartGame();
}

void GameDriver::StartGame()
{
    mProfile = mApp.mProfileMgr->AddProfile(kProfileName);
    mApp.mPlayerInfo = mProfile;
    Quib::SRand(kSeed);
}

void GameDriver::LoadGroups(std::initializer_list<const char*> groups)
{
    for (const char* group : groups) {
        if (!mApp.mResourceManager->LoadResources(group) ||
            !Quib::ExtractResourcesByName(mApp.mResourceManager, group))
            throw std::runtime_error(std::string("the generated content failed to load: ") + group);
    }
}

GameDriver::~GameDriver()
{
    RemoveBoard();
    Quib::PegInfo::mColorblind = false;
    Quib::ResetPlayfieldStatics();
}

Quib::Board& GameDriver::MakeBoard()
{
    RemoveBoard();
    mBoard = new Quib::Board(&mApp);
    mBoard->Resize(0, 0, kScreenWidth, kScreenHeight);
    mApp.mBoard = mBoard;
    mApp.mWidgetManager->AddWidget(mBoard);
    mApp.mWidgetManager->SetFocus(mBoard);
    mBoard->FinishLevelTextAnim();
    return *mBoard;
}

void GameDriver::RemoveBoard()
{
    if (!mBoard)
        return;
    if (mBoard->mParent)
        mBoard->mParent->RemoveWidget(mBoard);
    mApp.mBoard = nullptr;
    delete mBoard;
    mBoard = nullptr;
}

void GameDriver::Step(int updates)
{
    for (int i = 0; i < updates; ++i)
        mApp.UpdateFrames();
}

bool GameDriver::StepUntil(const std::function<bool()>& done, int maxUpdates)
{
    for (int i = 0; i < maxUpdates; ++i) {
        if (done())
            return true;
        Step();
    }
    return done();
}

void GameDriver::MoveMouse(int x, int y)
{
    mApp.mWidgetManager->MouseMove(x, y);
}

void GameDriver::PressLeft(int x, int y)
{
    mApp.mWidgetManager->MouseMove(x, y);
    mApp.mWidgetManager->MouseDown(x, y, kLeftClick);
}

void GameDriver::ReleaseLeft(int x, int y)
{
    mApp.mWidgetManager->MouseUp(x, y, kLeftClick);
}

void GameDriver::ClickLeft(int x, int y)
{
    PressLeft(x, y);
    ReleaseLeft(x, y);
}

void GameDriver::PressRight(int x, int y)
{
    mApp.mWidgetManager->MouseMove(x, y);
    mApp.mWidgetManager->MouseDown(x, y, kRightClick);
}

void GameDriver::ReleaseRight(int x, int y)
{
    mApp.mWidgetManager->MouseUp(x, y, kRightClick);
}

void GameDriver::KeyDown(Quib::KeyCode key)
{
    mApp.mWidgetManager->KeyDown(key);
}

void GameDriver::KeyUp(Quib::KeyCode key)
{
    mApp.mWidgetManager->KeyUp(key);
}

void GameDriver::Type(char c)
{
    mApp.mWidgetManager->KeyChar(c);
}

} // namespace Driver
