// The file browsers' name field over a plain widget manager: the click that
// focuses it, the type-ahead after keys and the wheel handed to the list.
#include <gtest/gtest.h>

#include "WidgetsTestSupport.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "game/screens/FileNameEditHost.h"
#include "game/screens/MyReplayEdit.h"

namespace {

class CountingHost : public Quib::FileNameEditHost {
public:
    explicit CountingHost(Quib::ListWidget* list) : mList(list) {}

    void SyncSelect(bool force) override { mSyncs.push_back(force); }
    Quib::ListWidget* GetNameList() override { return mList; }
    void EditWidgetText(int32_t, const std::string&) override {}
    bool AllowChar(int32_t, char) override { return true; }

    Quib::ListWidget* mList;
    std::vector<bool> mSyncs;
};

struct FieldScreen : WidgetsTest::Screen {
    WidgetsTest::WidthFont mFont;
    Quib::ListWidget* mList = Make<Quib::ListWidget>(0, &mFont, nullptr);
    Quib::ScrollbarWidget* mScrollbar = Make<Quib::ScrollbarWidget>(0, mList);
    CountingHost mHost{mList};
    MyReplayEdit* mField = Make<MyReplayEdit>(0, &mHost);

    FieldScreen()
    {
        mList->mScrollbar = mScrollbar;
        for (int line = 0; line < 30; ++line)
            mList->AddLine("line " + std::to_string(line), false);
        mList->Resize(10, 10, 200, 100);
        mScrollbar->ResizeScrollbarWidget(210, 10, 16, 100);
        mField->SetFont(&mFont);
        mField->Resize(10, 150, 200, 20);
        mField->SetText("Replay7");
        mManager.AddWidget(mList);
        mManager.AddWidget(mScrollbar);
        mManager.AddWidget(mField);
        mManager.SetFocus(mList);
    }
};

TEST(FileNameEdit, TheFocusClickSelectsTheNameAndKeysAndTheWheelReachTheBrowser)
{
    FieldScreen screen;
    MyReplayEdit& field = *screen.mField;
    // The press that brings the focus, a drag and the release leave the
    // whole name selected; an update later a press places the caret.
    screen.mManager.MouseMove(20, 160);
    screen.mManager.MouseDown(20, 160, 1);
    screen.mManager.MouseDrag(60, 160);
    screen.mManager.MouseUp(60, 160, 1);
    EXPECT_TRUE(field.mHasFocus);
    EXPECT_EQ(field.mSelectionAnchor, 0);
    EXPECT_EQ(field.mCaret, 7);
    screen.mManager.UpdateFrame();
    EXPECT_FALSE(field.mJustFocused);
    screen.mManager.MouseDown(20, 160, 1);
    screen.mManager.MouseUp(20, 160, 1);
    EXPECT_LT(field.mCaret, 7);

    screen.mManager.KeyChar('x');
    screen.mManager.KeyDown(Quib::KEYCODE_LEFT);
    EXPECT_EQ(field.mText.size(), 8u);
    EXPECT_EQ(screen.mHost.mSyncs, (std::vector<bool>{false, false}));

    screen.mManager.MouseWheel(-1);
    EXPECT_GT(screen.mScrollbar->mValue, 0);
}

} // namespace
