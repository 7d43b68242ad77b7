#include "game/app/BrambleCommon.h"

#include "game/app/BramblewickApp.h"

namespace Quib {

Board* GetBoard()
{
    BramblewickApp* app = GetBramblewickApp();
    return app ? app->mBoard : nullptr;
}

void SetAppTitle(const std::string& text)
{
    BramblewickApp* app = GetBramblewickApp();
    if (!app)
        return;
    app->mTitle = "Wobbin Tides 1.0.2";
    if (!text.empty())
        app->mTitle += " - " + text;
}

} // namespace Quib
