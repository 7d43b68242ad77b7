#include "Images.h"

namespace Content {

void AddInterfaceImages(ImageCatalog&)
{
}

} // namespace Content
