#pragma once
// Where the small pictures of levels live, for the board that makes them and
// the level and challenge screens that show them. A picture may come with
// the content (name + ".jp2", or ".png", in the content folder or its packs)
// or be made by the board (name + ".png" under the application-data folder,
// since the content folder may be read-only). Catalogue levels and levels of
// level packs keep theirs in separate folders. Level names come from the
// catalogue, which accepts only plain file names.
#include <string>

namespace Quib {

class LevelThumbnail {
public:
    static constexpr int kWidth = 200;
    // The play area's picture keeps its shape: 540 x 200 / 610.
    static constexpr int kHeight = 177;

    // "levels/cached_thumbnails/" or "levelpacks/cached_thumbnails/".
    static std::string GetFolder(bool levelPack);
    // Where the board writes the level's picture.
    static std::string GetGeneratedPath(const std::string& levelName, bool levelPack);
    // The level's picture file, one shipped with the content first; empty
    // when the level has none.
    static std::string FindPicture(const std::string& levelName, bool levelPack);
};

} // namespace Quib
