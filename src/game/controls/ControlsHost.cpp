/*
 * Keeps the one installed host in a file-level pointer; setting null uninstalls it.
 */
#include "game/controls/ControlsHost.h"

namespace Quib {

namespace {
ControlsHost* gControlsHost = nullptr;
}

ControlsHost* GetControlsHost()
{
    return gControlsHost;
}

void SetControlsHost(ControlsHost* host)
{
    gControlsHost = host;
}

} // namespace Quib
