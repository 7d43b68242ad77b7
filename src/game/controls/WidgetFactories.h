#pragma once
// The factories of the game's standard widgets: buttons, check boxes and
// radio buttons, lists and text fields with the game's images, fonts,
// colours and sounds. The caller adds each widget to its parent and owns it.
// Images, fonts and sounds come from the resource bindings, so the factories
// are used once the dialog resources are loaded.
#include <cstdint>
#include <string>

namespace Quib {

class BrambleButton;
class BrambleCheckbox;
class ButtonListener;
class CheckboxListener;
class Dialog;
class DialogButton;
class EditListener;
class EditWidget;
class Graphics;
class Image;
class ListListener;
class ListWidget;
class SimpleButton;

// Cuts the button's picture into normal, over and down cells (side by side
// or stacked) and gives it the button font and white labels 5 pixels down.
void SetupButton(DialogButton* button, bool horizontal);
// A button on a strip of three stacked cells (the standard dialog button
// when image is null), sized to one cell.
BrambleButton* MakeButton(int id, ButtonListener* listener, const std::string& label, Image* image = nullptr);
// The bar button at the bottom of screens: no look of its own until hovered.
BrambleButton* MakeBottomButton(int id, ButtonListener* listener, const std::string& label);
BrambleButton* MakePurpleButton(int id, ButtonListener* listener, const std::string& label);
// A label-less button on a two-cell strip (hover, pressed); a toggle shows
// its hover cell while pressed.
BrambleButton* MakeEmbeddedButton(int id, ButtonListener* listener, Image* image, bool toggle);
SimpleButton* MakeSimpleButton(int id, ButtonListener* listener, Image* image, int extraWidth, int extraHeight);

// Style 0: a box with its label beside it; style 1: a button-like box with a
// centred label. Null for any other style.
BrambleCheckbox* MakeCheckbox(int id, CheckboxListener* listener, int style);
// The same, labelled and widened to its label.
BrambleCheckbox* MakeCheckbox2(int id, CheckboxListener* listener, const std::string& label, int style);
BrambleCheckbox* MakeRadioButton(int id, CheckboxListener* listener, const std::string& label, int style);

ListWidget* MakeListWidget(int id, ListListener* listener);

// A field with no background of its own: the text box picture is drawn
// around it by DrawEditBox.
void SetupEditWidget(EditWidget* edit);
EditWidget* CreateEditWidget(int id, EditListener* listener);
// Profile names: at most 12 characters and 190 pixels in the name font.
void DoNameWidthEnforce(EditWidget* edit);
// The text box picture around the field, drawn from a context translated to
// the field's parent.
void DrawEditBox(Graphics* g, EditWidget* edit);

// Sizes a dialog to its header (at least minWidth wide) and places it: over
// the open dialog of the lowest id when there is one (lower under a dialog in
// its picture layout), else at top (150 less the box's top inset when top is
// negative) kept above y 580, and beside the main menu while it is shown
// unless centerOnScreen.
void PositionDialog(Dialog* dialog, int minWidth, bool centerOnScreen, int top);

} // namespace Quib
