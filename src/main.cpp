// The program: builds the game's application object, runs it until the
// player quits and takes it down again. Files named on the command line (a
// replay double-clicked in the file manager) are opened once the game can
// show them.
#include <cstdio>
#include <exception>
#include <memory>

#include "framework/app/ScriptedInput.h"
#include "game/app/BramblewickApp.h"

int main(int argc, char** argv)
{
    std::unique_ptr<Quib::BramblewickApp> app;
    try {
        app = std::make_unique<Quib::BramblewickApp>();
        // Before Init, which makes the content folder the current one.
        Quib::PostCommandLineDocuments(argc, argv);
        app->Init();
        app->Start();
        app->Shutdown();
    } catch (const std::exception& error) {
        // Destroyed here, before the report, so that the loading thread and
        // the audio device are stopped whatever the failure left running.
        app.reset();
        std::fprintf(stderr, "Bramblewick Tides stopped: %s\n", error.what());
        return 1;
    } catch (...) {
        app.reset();
        std::fprintf(stderr, "Bramblewick Tides stopped after an unknown failure.\n");
        return 1;
    }
    // A scripted run that got stuck says so to whoever started it.
    return Quib::ScriptedInput::GetExitStatus();
}
