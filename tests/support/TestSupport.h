#pragma once
// Shared helpers of the tests.
#include <string>

namespace TestSupport {

// A fresh empty folder, removed with everything in it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return mPath; }
    // Path of a name inside the folder.
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

} // namespace TestSupport
