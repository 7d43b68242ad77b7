#pragma once
// The game on the generated content set, headless, with its loading done on
// the calling thread and its settings and player files under home.
#include <cstdlib>
#include <memory>

#include "game/app/BramblewickApp.h"
#include "support/TempDir.h"

namespace FrontendBench {

inline std::unique_ptr<Quib::BramblewickApp> MakeLoadedApp(const TestSupport::TempDir& home)
{
    setenv("BRAMBLEWICK_PLATFORM", "headless", 1);
    setenv("BRAMBLEWICK_DATA", CONTENT_DATA_DIR, 1);
    setenv("XDG_CONFIG_HOME", (home.Path() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home.Path() + "/user").c_str(), 1);
    auto app = std::make_unique<Quib::BramblewickApp>();
    app->mAutoStartLoadingThread = false;
    app->Init();
    app->LoadingThreadProc();
    return app;
}

} // namespace FrontendBench
