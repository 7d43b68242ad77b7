#include "Images.h"

namespace Content {

void AddInitImages(ImageCatalog&)
{
}

} // namespace Content
