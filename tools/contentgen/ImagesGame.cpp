#include "Images.h"

namespace Content {

void AddGameImages(ImageCatalog&)
{
}

} // namespace Content
