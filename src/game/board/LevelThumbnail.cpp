/*
 * Builds level picture paths from the level kind's folder and the level name; FindPicture returns
 * the first candidate that opens for reading.
 */
#include "game/board/LevelThumbnail.h"

#include "core/Common.h"
#include "pak/PakInterface.h"

namespace Quib {

namespace {

constexpr const char* kLevelFolder = "levels/cached_thumbnails/";
constexpr const char* kPackFolder = "levelpacks/cached_thumbnails/";
constexpr const char* kShippedExtension = ".jp2";
constexpr const char* kGeneratedExtension = ".png";

// In a pack or on disk.
bool Exists(const std::string& path)
{
    PFILE* file = p_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    p_fclose(file);
    return true;
}

} // namespace

std::string LevelThumbnail::GetFolder(bool levelPack)
{
    return levelPack ? kPackFolder : kLevelFolder;
}

std::string LevelThumbnail::GetGeneratedPath(const std::string& levelName, bool levelPack)
{
    return GetAppDataFolder() + GetFolder(levelPack) + levelName + kGeneratedExtension;
}

std::string LevelThumbnail::FindPicture(const std::string& levelName, bool levelPack)
{
    const std::string shipped = GetFolder(levelPack) + levelName;
    // For catalogue level a the order is levels/cached_thumbnails/a.jp2, then a.png beside it,
    // both relative to the content, then the same folder and name with .png under the
    // application-data folder.
    for (const std::string& path : {shipped + kShippedExtension, shipped + kGeneratedExtension,
                                    GetGeneratedPath(levelName, levelPack)}) {
        if (Exists(path))
            return path;
    }
    return "";
}

} // namespace Quib
