#include "Images.h"

namespace Content {

void AddTrophyImages(ImageCatalog&)
{
}

} // namespace Content
