#include "Images.h"

namespace Content {

void AddMenuImages(ImageCatalog&)
{
}

} // namespace Content
