#include "game/screens/CreditsScreen.h"

namespace Quib {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

} // namespace

CreditsScreen::CreditsScreen(BramblewickApp* app, ETrophy trophy, int32_t count)
    : mApp(app), mTrophy(trophy), mTrophyCount(count)
{
    Resize(0, 0, kScreenWidth, kScreenHeight);
}

} // namespace Quib
