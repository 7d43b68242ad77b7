#pragma once
// Where the player data lives: the "userdata" folder under the
// application-data folder, and whole-file reading for the records that are
// synced through memory.
#include <cstdint>
#include <string>
#include <vector>

namespace Quib {

// The application-data folder + "userdata/" + name.
std::string GetUserDataPath(const std::string& name);
// Creates the "userdata" folder under the application-data folder.
void MakeUserDataFolder();
// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

} // namespace Quib
