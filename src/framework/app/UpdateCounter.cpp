/*
 * Holds a borrowed pointer to a counter owned elsewhere; readers get 0 while none is installed.
 */
#include "framework/app/UpdateCounter.h"

namespace Quib {

static const int32_t* gUpdateCountSource = nullptr;

void SetUpdateCountSource(const int32_t* count)
{
    gUpdateCountSource = count;
}

bool HasUpdateCount()
{
    return gUpdateCountSource != nullptr;
}

int32_t GetUpdateCount()
{
    return gUpdateCountSource ? *gUpdateCountSource : 0;
}

} // namespace Quib
