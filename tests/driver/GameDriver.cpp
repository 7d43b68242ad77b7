/*
 * Drives the game application from tests without a real event loop. The constructors reset
 * process-wide statics, initialise the application, load either all content or the named groups,
 * and start a seeded game with a fresh profile. Time passes only through Step and the methods
 * built on it, and direct input goes straight to the widget manager, while the Post methods queue
 * platform events for loops the application runs itself. Queries read the widget tree, the
 * application's screen slots and its dialog map. The destructor lets slides finish, removes the
 * board and clears the statics again, so the next test starts from the same state.
 */
#include "GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/MTRand.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/BoardStatics.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetMover.h"
#include "game/player/ProfileMgr.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/PlayfieldStatics.h"
#include "game/res/Res.h"
#include "game/screens/AdventureScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/IntroScreen.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ProgressScreen.h"
#include "game/screens/StoryScreen.h"
#include "game/screens/TrophyScreen.h"
#include "platform/Events.h"

namespace Driver {

namespace {

// Updates the widget tree needs to settle before the driver lets it go.
constexpr int kSettleUpdates = 300;

// Statics that an earlier game or test may have left changed.
void ResetRunState()
{
    // Resource globals first, then the playfield and board statics, then any events an earlier
    // game queued but never consumed.
    GameAppTest::ClearResourceGlobals();
    Quib::ResetPlayfieldStatics();
    Quib::ResetBoardStatics();
    Platform::GetEventQueue().Clear();
}

// The framework's click count: positive for the left button, negative for
// the right.
int ClickCount(Button button, int clicks)
{
    // A right double click, for example, becomes -2.
    return button == Button::Left ? clicks : -clicks;
}

// Depth first from the front: each child's descendants are searched before the child itself, so
// the deepest matching widget of the front-most branch wins.
Quib::Widget* FindIn(const Quib::WidgetContainer& container, const std::function<bool(Quib::Widget*)>& match)
{
    // Front-most first: the last child is drawn over the others.
    for (auto it = container.mChildren.rbegin(); it != container.mChildren.rend(); ++it) {
        if (Quib::Widget* found = FindIn(**it, match))
            return found;
        if (match(*it))
            return *it;
    }
    return nullptr;
}

// True when the widget is a child at any depth; the container itself does not count.
bool IsBelow(const Quib::WidgetContainer& container, const Quib::Widget* widget)
{
    for (const Quib::Widget* child : container.mChildren) {
        if (child == widget || IsBelow(*child, widget))
            return true;
    }
    return false;
}

// True while any BrambleDialog anywhere below the container is still scrolling.
bool IsSliding(Quib::WidgetContainer& container)
{
    for (Quib::Widget* child : container.mChildren) {
        auto* dialog = dynamic_cast<Quib::BrambleDialog*>(child);
        if ((dialog && dialog->IsScrolling()) || IsSliding(*child))
            return true;
    }
    return false;
}

// Names the picture after the test that asks for it.
std::string CurrentTestName()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, so the picture is named driver.
    if (!test)
        return "driver";
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised test names hold slashes, which would otherwise turn the file name into
    // subdirectories.
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    return name;
}

} // namespace

GameDriver::GameDriver() : mData("BRAMBLEWICK_DATA", CONTENT_DATA_DIR)
{
    ResetRunState();
    mApp.Init();
    // Runs the loading on this thread; a close request left set afterwards means loading failed,
    // and the constructor throws instead of starting a game.
    mApp.LoadingThreadProc();
    if (mApp.mCloseRequest.load())
        throw std::runtime_error("the generated content failed to load");
    StartGame();
}

// Loads only the listed groups, so a test pays only for the content it uses.
GameDriver::GameDriver(std::initializer_list<const char*> groups) : mData("BRAMBLEWICK_DATA", CONTENT_DATA_DIR)
{
    ResetRunState();
    mApp.Init();
    LoadGroups(groups);
    StartGame();
}

void GameDriver::StartGame()
{
    // Init shows the loading screen; a test shows what it needs itself. The
    // screen frees the "Load" group when it goes, so that comes back.
    mApp.CleanupScreens(false);
    // Deleting the cleaned-up screens here lets the loading screen free the Load group before it
    // is loaded again below.
    mApp.ProcessSafeDeleteList();
    LoadGroups({"Load"});
    mProfile = mApp.mProfileMgr->AddProfile(kProfileName);
    mApp.mPlayerInfo = mProfile;
    // A fixed seed makes the game's random choices the same on every run.
    Quib::SRand(kSeed);
}

void GameDriver::LoadGroups(std::initializer_list<const char*> groups)
{
    for (const char* group : groups) {
        // Extraction is tried only after loading succeeds; either failure throws with the group's
        // name, and the groups listed before it stay loaded.
        if (!mApp.mResourceManager->LoadResources(group) ||
            !Quib::ExtractResourcesByName(mApp.mResourceManager, group))
            throw std::runtime_error(std::string("the generated content failed to load: ") + group);
    }
}

GameDriver::~GameDriver()
{
    // The action may capture this driver, as AcceptCharacterDialogs does, so it is cleared before
    // the destructor steps the game.
    mApp.mAfterUpdate = nullptr;
    // Widgets that delete themselves at the end of a slide get there.
    FinishSlides(kSettleUpdates);
    RemoveBoard();
    Platform::GetEventQueue().Clear();
    Quib::PegInfo::mColorblind = false;
    Quib::ResetPlayfieldStatics();
    // The pictures, sounds and fonts go with the game; a test after it binds
    // only those it uses and must not meet these.
    GameAppTest::ClearResourceGlobals();
}

// --- the board ---

Quib::Board& GameDriver::MakeBoard()
{
    // The driver owns the new board: RemoveBoard deletes it when it is replaced or the driver
    // goes.
    return AdoptBoard(new Quib::Board(&mApp));
}

Quib::Board& GameDriver::AdoptBoard(Quib::Board* board)
{
    // Any earlier board is removed first, so the application holds one board at a time.
    RemoveBoard();
    board->Resize(0, 0, kScreenWidth, kScreenHeight);
    mApp.mBoard = board;
    mApp.mWidgetManager->AddWidget(board);
    // Focus goes to the board so that keys and typed characters reach it.
    mApp.mWidgetManager->SetFocus(board);
    board->FinishLevelTextAnim();
    return *board;
}

void GameDriver::RemoveBoard()
{
    Quib::Board* board = mApp.mBoard;
    if (!board)
        return;
    // Cleared first, so the application no longer refers to the board whichever way it goes.
    mApp.mBoard = nullptr;
    // A board sliding away is deleted by the mover when its slide ends.
    if (mApp.mWidgetMover->WillRemove(board))
        return;
    // Taken from the mover and from its parent before deletion, so neither keeps a pointer to it.
    mApp.mWidgetMover->RemoveWidget(board);
    if (board->mParent)
        board->mParent->RemoveWidget(board);
    delete board;
}

Quib::Board* GameDriver::GetBoard() const
{
    return mApp.mBoard;
}

// --- time ---

void GameDriver::Step(int updates)
{
    // Each update is followed by the safe-delete list, so widgets queued for deletion during it
    // are gone before the next update or check.
    for (int i = 0; i < updates; ++i) {
        mApp.UpdateFrames();
        mApp.ProcessSafeDeleteList();
    }
}

bool GameDriver::StepUntil(const std::function<bool()>& done, int maxUpdates)
{
    // done is checked before every update and once after the last, so at most maxUpdates updates
    // run; with zero, done is only checked once.
    for (int i = 0; i < maxUpdates; ++i) {
        if (done())
            return true;
        Step();
    }
    return done();
}

bool GameDriver::RunUntil(const std::function<bool()>& done, int maxUpdates, const std::string& what)
{
    if (StepUntil(done, maxUpdates))
        return true;
    // On giving up, the last frame is written as a picture named after the test; the failure is
    // non-fatal, and the false result lets the caller stop.
    const std::string picture = CurrentTestName() + "-last-frame.png";
    const bool written = WriteScreen(picture);
    ADD_FAILURE() << "gave up after " << maxUpdates << " updates waiting for " << what << "; the last frame "
                  << (written ? "is in " + ArtefactPath(picture) : std::string("could not be written"));
    return false;
}

void GameDriver::AfterEachUpdate(std::function<void()> action)
{
    // A single slot: a new action replaces the previous one, and nullptr removes it.
    mApp.mAfterUpdate = std::move(action);
}

void GameDriver::AcceptCharacterDialogs()
{
    AfterEachUpdate([this] {
        for (int32_t id : {Quib::BramblewickApp::DIALOG_STAGE, Quib::BramblewickApp::DIALOG_CHARACTER}) {
            auto* dialog = dynamic_cast<Quib::BrambleDialog*>(GetDialog(id));
            // Accepted only once the dialog has stopped scrolling; until then it is checked again
            // after every update.
            if (dialog && !dialog->IsScrolling())
                dialog->ButtonDepress(Quib::DIALOG_BUTTON_ACCEPT);
        }
    });
}

bool GameDriver::FinishSlides(int maxUpdates)
{
    // Done when neither the widget mover nor any dialog is moving; false if that takes more than
    // maxUpdates updates.
    return StepUntil(
        [this] { return !mApp.mWidgetMover->IsMoving() && !IsSliding(*mApp.mWidgetManager); }, maxUpdates);
}

// --- input ---

void GameDriver::MoveMouse(int x, int y)
{
    mApp.mWidgetManager->MouseMove(x, y);
}

void GameDriver::MoveMouseOut()
{
    Quib::WidgetManager& widgets = *mApp.mWidgetManager;
    widgets.MouseExit(0, 0);
    widgets.mLastMouseX = 0;
    widgets.mLastMouseY = 0;
}

void GameDriver::Press(int x, int y, Button button, int clicks)
{
    // The move comes first so the press lands on whatever widget is now under the pointer.
    mApp.mWidgetManager->MouseMove(x, y);
    mApp.mWidgetManager->MouseDown(x, y, ClickCount(button, clicks));
}

void GameDriver::Release(int x, int y, Button button, int clicks)
{
    // No move of its own, so a drag is a Press, a MoveMouse and a Release.
    mApp.mWidgetManager->MouseUp(x, y, ClickCount(button, clicks));
}

void GameDriver::Click(int x, int y, Button button, int clicks)
{
    Press(x, y, button, clicks);
    Release(x, y, button, clicks);
}

namespace {

// The centre in screen coordinates, halves rounded down: a widget at 10, 20 sized 5 x 5 gives 12,
// 22.
Quib::TPoint<int> Centre(Quib::Widget* widget)
{
    const Quib::TPoint<int> corner = widget->GetAbsPos();
    return Quib::TPoint<int>(corner.mX + widget->mWidth / 2, corner.mY + widget->mHeight / 2);
}

} // namespace

void GameDriver::Press(Quib::Widget* widget, Button button, int clicks)
{
    const Quib::TPoint<int> centre = Centre(widget);
    Press(centre.mX, centre.mY, button, clicks);
}

void GameDriver::Release(Quib::Widget* widget, Button button, int clicks)
{
    const Quib::TPoint<int> centre = Centre(widget);
    Release(centre.mX, centre.mY, button, clicks);
}

void GameDriver::Click(Quib::Widget* widget, Button button, int clicks)
{
    const Quib::TPoint<int> centre = Centre(widget);
    Click(centre.mX, centre.mY, button, clicks);
}

Quib::Widget* GameDriver::FindWidget(const std::function<bool(Quib::Widget*)>& match) const
{
    return FindIn(*mApp.mWidgetManager, match);
}

bool GameDriver::MissingWidget(const char* type, int id) const
{
    // Always returns false, so a caller can report and return in one statement; kAnyId leaves the
    // id out of the message.
    ADD_FAILURE() << "no widget of class " << type << (id == kAnyId ? std::string() : " with id " + std::to_string(id))
                  << " in the tree";
    return false;
}

void GameDriver::KeyDown(Quib::KeyCode key)
{
    mApp.mWidgetManager->KeyDown(key);
}

void GameDriver::KeyUp(Quib::KeyCode key)
{
    mApp.mWidgetManager->KeyUp(key);
}

void GameDriver::PressKey(Quib::KeyCode key)
{
    KeyDown(key);
    KeyUp(key);
}

void GameDriver::Type(char c)
{
    mApp.mWidgetManager->KeyChar(c);
}

void GameDriver::Type(const std::string& text)
{
    for (char c : text)
        Type(c);
}

// --- events for the application's own loops ---

void GameDriver::PostQuit()
{
    Platform::Event quit;
    quit.type = Platform::EventType::Quit;
    // Queued for the application's own loop to pick up, unlike the direct calls above that reach
    // the widget manager at once.
    Platform::GetEventQueue().Push(quit);
}

void GameDriver::PostKeyPress(Quib::KeyCode key)
{
    // Down, then up, with the same key.
    for (Platform::EventType type : {Platform::EventType::KeyDown, Platform::EventType::KeyUp}) {
        Platform::Event event;
        event.type = type;
        event.keyCode = key;
        Platform::GetEventQueue().Push(event);
    }
}

void GameDriver::PostClick(int x, int y, Button button)
{
    // Move, down and up at one point, as a single click of the given button.
    for (Platform::EventType type :
         {Platform::EventType::MouseMove, Platform::EventType::MouseDown, Platform::EventType::MouseUp}) {
        Platform::Event event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.clickCount = ClickCount(button, 1);
        Platform::GetEventQueue().Push(event);
    }
}

// --- what is shown ---

namespace {

using App = GameAppTest::TestGameApp;

template <class T>
bool IsA(const Quib::Widget* widget)
{
    return dynamic_cast<const T*>(widget) != nullptr;
}

// Each screen class with its slot in the application.
struct ScreenKind {
    const char* mName;
    bool (*mIs)(const Quib::Widget*);
    const Quib::Widget* (*mSlot)(const App&);
};

// Each entry pairs a screen's name with a type test and the application member that holds it;
// ScreensInTree uses the test and ShownScreens the member.
const ScreenKind kScreenKinds[] = {
    {"Board", IsA<Quib::Board>, [](const App& app) -> const Quib::Widget* { return app.mBoard; }},
    {"MainMenu", IsA<Quib::MainMenu>, [](const App& app) -> const Quib::Widget* { return app.mMainMenu; }},
    {"LevelScreen", IsA<Quib::LevelScreen>, [](const App& app) -> const Quib::Widget* { return app.mLevelScreen; }},
    {"LoadingScreen", IsA<Quib::LoadingScreen>,
     [](const App& app) -> const Quib::Widget* { return app.mLoadingScreen; }},
    {"TrophyScreen", IsA<Quib::TrophyScreen>,
     [](const App& app) -> const Quib::Widget* { return app.mTrophyScreen; }},
    {"HelpScreen", IsA<Quib::HelpScreen>, [](const App& app) -> const Quib::Widget* { return app.mHelpScreen; }},
    {"StoryScreen", IsA<Quib::StoryScreen>, [](const App& app) -> const Quib::Widget* { return app.mStoryScreen; }},
    {"IntroScreen", IsA<Quib::IntroScreen>, [](const App& app) -> const Quib::Widget* { return app.mIntroScreen; }},
    {"ProgressScreen", IsA<Quib::ProgressScreen>,
     [](const App& app) -> const Quib::Widget* { return app.mProgressScreen; }},
    {"AdventureScreen", IsA<Quib::AdventureScreen>,
     [](const App& app) -> const Quib::Widget* { return app.mAdventureScreen; }},
    {"CreditsScreen", IsA<Quib::CreditsScreen>,
     [](const App& app) -> const Quib::Widget* { return app.mCreditsScreen; }},
};

} // namespace

std::multiset<std::string> GameDriver::ScreensInTree() const
{
    std::multiset<std::string> screens;
    // Only the manager's direct children are looked at; the multiset keeps duplicates, so two
    // boards count twice, and a widget matching several kinds counts once under each.
    for (const Quib::Widget* widget : mApp.mWidgetManager->mChildren) {
        for (const ScreenKind& kind : kScreenKinds) {
            if (kind.mIs(widget))
                screens.insert(kind.mName);
        }
    }
    return screens;
}

std::set<std::string> GameDriver::ShownScreens() const
{
    std::set<std::string> shown;
    for (const ScreenKind& kind : kScreenKinds) {
        // A screen counts as shown when its application slot is set, whether or not it is in the
        // tree.
        if (kind.mSlot(mApp))
            shown.insert(kind.mName);
    }
    return shown;
}

Quib::Dialog* GameDriver::GetDialog(int id) const
{
    auto it = mApp.mDialogMap.find(id);
    // nullptr when no dialog has that id.
    return it == mApp.mDialogMap.end() ? nullptr : it->second;
}

std::vector<int> GameDriver::OpenDialogIds() const
{
    std::vector<int> ids;
    // Ids come in the map's own order of iteration.
    for (const auto& [id, dialog] : mApp.mDialogMap)
        ids.push_back(id);
    return ids;
}

bool GameDriver::IsInTree(const Quib::Widget* widget) const
{
    return IsBelow(*mApp.mWidgetManager, widget);
}

// --- pictures ---

std::string GameDriver::ArtefactPath(const std::string& path)
{
    // An absolute path is used as given; a relative one goes under the artefacts directory, which
    // is created first if needed.
    if (std::filesystem::path(path).is_absolute())
        return path;
    std::filesystem::create_directories(DRIVER_ARTEFACTS_DIR);
    return std::string(DRIVER_ARTEFACTS_DIR) + "/" + path;
}

std::unique_ptr<Quib::MemoryImage> GameDriver::DrawScreen() const
{
    auto screen = std::make_unique<Quib::MemoryImage>();
    screen->Create(kScreenWidth, kScreenHeight);
    Quib::Graphics g(screen.get());
    // What the window shows where no widget draws.
    g.SetColor(Quib::Color::Black);
    g.FillRect(0, 0, kScreenWidth, kScreenHeight);
    // The tree is drawn into this memory image, so nothing is presented.
    mApp.mWidgetManager->DrawWidgetsTo(&g);
    return screen;
}

bool GameDriver::WriteScreen(const std::string& path)
{
    std::unique_ptr<Quib::MemoryImage> screen = DrawScreen();
    Quib::ImageLib::Image file;
    file.mWidth = kScreenWidth;
    file.mHeight = kScreenHeight;
    // Multiplied as size_t so the product of the sides is not worked out in int.
    const size_t count = size_t(kScreenWidth) * size_t(kScreenHeight);
    file.mBits.reset(new uint32_t[count]);
    std::copy(screen->GetBits(), screen->GetBits() + count, file.mBits.get());
    // The result tells whether the PNG was written; RunUntil puts it in its failure message.
    return Quib::ImageLib::WritePNGImage(ArtefactPath(path), &file, 0);
}

} // namespace Driver
