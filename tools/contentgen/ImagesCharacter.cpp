#include "Images.h"

namespace Content {

void AddCharacterImages(ImageCatalog&)
{
}

} // namespace Content
