#include "game/screens/StoryScreen.h"

namespace Quib {

namespace {

constexpr const char* kDreamFadeCurve = "b+0,1,0.01,1,~###   ?~###      M####7####";

} // namespace

StoryScreen::StoryScreen(BramblewickApp* app, bool forceFinal, bool keepMusic)
    : mApp(app), mKeepMusic(keepMusic), mForceFinal(forceFinal)
{
    mDreamFade.SetCurve(kDreamFadeCurve);
}

void StoryScreen::StartDreamTransition() {}

double StoryScreen::GetDreamLength() const
{
    return mDreamFade.mInMax;
}

} // namespace Quib
