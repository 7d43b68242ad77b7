#pragma once
// A fresh empty folder, removed with everything in it when the object goes
// away. Header-only so that fuzz targets and benchmarks, which do not link
// GoogleTest, can use it too.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace TestSupport {

class TempDir {
public:
    TempDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "bramblewick-XXXXXX").string();
        if (!mkdtemp(templ.data()))
            throw std::runtime_error("cannot make a temporary folder");
        mPath = templ;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return mPath; }
    // Path of a name inside the folder.
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

} // namespace TestSupport
