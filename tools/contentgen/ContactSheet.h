#pragma once
// One picture of every image of the set, scaled into labelled tiles over a
// checkerboard, so that a person can look at the whole set at once.
#include "Canvas.h"

#include <memory>
#include <string>

namespace Content {

struct ImageRecipe;

class ContactSheet {
public:
    explicit ContactSheet(int imageCount);
    void Add(const ImageRecipe& recipe, const Canvas& image);
    // Written outside the data folder: it is not part of the game.
    void Write(const std::string& path) const;

private:
    std::unique_ptr<Canvas> mSheet;
    int mNext = 0;
};

} // namespace Content
