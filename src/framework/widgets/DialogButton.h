#pragma once
// The button of dialogs: a nine-part box cut from one component image, either
// the whole image or one rectangle of it per state.
#include "framework/widgets/ButtonWidget.h"

namespace Quib {

extern const int gDialogButtonColors[6][3];

class DialogButton : public ButtonWidget {
public:
    Image* mComponentImage; // not owned
    int32_t mPressOffsetX = 1;
    int32_t mPressOffsetY = 1;
    int32_t mTextOffsetX = 0;
    int32_t mTextOffsetY = 0;

    DialogButton(Image* componentImage, int32_t id, ButtonListener* listener);

    void Draw(Graphics* g) override;

private:
    void DrawStateBox(Graphics* g, bool down);
};

} // namespace Quib
