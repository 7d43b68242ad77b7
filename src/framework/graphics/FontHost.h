#pragma once
// What bitmap fonts need of the application: glyph sheets from its shared
// images, copies of images, and its error popup for descriptor errors. The
// application base implements it; SoftwareFontHost stands in until then.
#include <string>

#include "framework/graphics/Rect.h"
#include "framework/graphics/SharedImage.h"

namespace Quib {

class Image;
class MemoryImage;

class FontHost {
public:
    virtual ~FontHost() = default;

    virtual SharedImageRef GetSharedImage(const std::string& fileName, const std::string& variant, bool* isNew) = 0;
    // A new image holding that part of the image, owned by the caller.
    virtual MemoryImage* CopyImage(Image* image, const TRect<int>& rect) = 0;
    MemoryImage* CopyImage(Image* image);
    // The application's "FATAL ERROR" alert.
    virtual void Popup(const std::string& text) = 0;
};

} // namespace Quib
