// Entry point. The game application is not built yet; until it is, the
// program reports what the framework has and where it would keep its files.
#include "core/Common.h"
#include "core/Win32Emulation.h"

#include <cstdio>

int main()
{
    std::string dataFolder;
    Quib::CreateApplicationDataFolder("Bramblewick", "Bramblewick Tides", &dataFolder);
    std::string resources;
    bool haveResources = Quib::GetResourceFolder(&resources);
    OutputDebugStringA(Quib::StrFormat("Bramblewick Tides: framework foundation only, no game yet.\r\n"
                                       "User data folder: %s\r\nContent folder: %s\r\n",
                                       dataFolder.c_str(), haveResources ? resources.c_str() : "(none)")
                           .c_str());
    return 0;
}
