#pragma once
// Shared helpers of the tests.
#include "support/TempDir.h"

#include <string>

namespace TestSupport {

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

} // namespace TestSupport
