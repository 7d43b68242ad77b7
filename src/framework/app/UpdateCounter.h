#pragma once
// The running application's update count, read through a pointer that the application base (or a test) installs.
#include <cstdint>

namespace Quib {

// Null means no application exists; the caller keeps the counter alive while it is installed.
void SetUpdateCountSource(const int32_t* count);
bool HasUpdateCount();
// 0 while no source is installed.
int32_t GetUpdateCount();

} // namespace Quib
