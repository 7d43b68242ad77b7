#pragma once
// A framed panel behind lists; it takes no mouse input.
#include "framework/widgets/Widget.h"

namespace Quib {

class BrambleFrame : public Widget {
public:
    BrambleFrame();

    void Draw(Graphics* g) override;
};

} // namespace Quib
