#include "Images.h"

namespace Content {

void AddSceneImages(ImageCatalog&)
{
}

} // namespace Content
