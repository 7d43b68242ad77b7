#pragma once
// The pictures level objects name (physobj_image): each drawn with the
// painting kit and written as images/levels/<name>.png, where the game looks
// up a bare image name. An object's picture is centred on the object's
// position plus its image offset and turns with it. Add a level's pictures
// to the table in LevelImages.cpp; the level tool refuses a name it lacks.
#include <functional>
#include <string>
#include <vector>

namespace Content {

class Canvas;
class Output;

struct LevelImageRecipe {
    std::string mName;
    int mWidth;
    int mHeight;
    std::function<void(Canvas&)> mDraw;
};

const std::vector<LevelImageRecipe>& LevelImages();
// Null when no picture has the name.
const LevelImageRecipe* FindLevelImage(const std::string& name);
void WriteLevelImages(Output& output);

} // namespace Content
