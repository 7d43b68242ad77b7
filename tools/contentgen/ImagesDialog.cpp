#include "Images.h"

namespace Content {

void AddDialogImages(ImageCatalog&)
{
}

} // namespace Content
