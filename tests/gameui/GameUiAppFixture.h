#pragma once
// A headless application under test with the stand-in resources bound and a
// sound manager that writes down what is played. Widgets a test adds to the
// manager are removed and deleted before the application goes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AppTestSupport.h"
#include "GameUiTestSupport.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace GameUiTest {

class AppFixture : public ::testing::Test {
public:
    AppFixture()
    {
        mSounds = new RecordingSoundManager();
        mApp.mSoundManager = mSounds; // the application owns it
    }
    ~AppFixture() override { DeleteWidgets(); }

    // Removes and deletes the widgets added so far; a test calls it early
    // when the resources they copied go first.
    void DeleteWidgets()
    {
        for (auto& widget : mOwned)
            if (widget->mParent)
                widget->mParent->RemoveWidget(widget.get());
        mOwned.clear();
    }

    // Adds a widget the fixture owns to the manager.
    template <class W>
    W* Add(W* widget)
    {
        mOwned.emplace_back(widget);
        mApp.mWidgetManager->AddWidget(widget);
        return widget;
    }

    AppTest::AppEnvironment mEnv;
    AppTest::TestApp mApp;
    StandInResources mResources;
    RecordingSoundManager* mSounds;
    std::vector<std::unique_ptr<Quib::Widget>> mOwned;
};

} // namespace GameUiTest
