#pragma once
// The page of adventure story shown before the first level of a stage, and
// the final story after the last one. Its Continue starts the board, through
// the dream transition when 3-D drawing is available.
#include "framework/app/CurvedVal.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;

class StoryScreen : public Widget {
public:
    // forceFinal: the final page without restarting the adventure; keepMusic:
    // the final page keeps the music playing.
    StoryScreen(BramblewickApp* app, bool forceFinal, bool keepMusic);

    // The page dissolves into the board that the application shows under it.
    void StartDreamTransition();
    // Seconds the dream transition lasts.
    double GetDreamLength() const;

    BramblewickApp* mApp;
    bool mKeepMusic;
    bool mForceFinal;
    CurvedVal mDreamFade;
};

} // namespace Quib
