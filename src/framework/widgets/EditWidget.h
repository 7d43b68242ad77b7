#pragma once
// The single-line text field: Latin-1 text with a caret, a selection, a
// horizontal scroll position and a one-step undo copy. Edits come from keys
// and typed characters, with word-wise caret moves and clipboard cut, copy
// and paste through the application. Limits on the number of characters and
// on the drawn width; an optional mask character for passwords. The owner's
// EditListener can refuse any key or character and veto any resulting text.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class EditListener;

extern const int gEditWidgetColors[5][3];

class EditWidget : public Widget {
public:
    enum ColorIndex {
        COLOR_BKG = 0,
        COLOR_OUTLINE = 1,
        COLOR_TEXT = 2,
        COLOR_HILITE = 3, // selection and caret
        COLOR_HILITE_TEXT = 4,
    };

    // A font whose width of the text is limited too.
    struct WidthCheck {
        std::unique_ptr<Font> mFont;
        int32_t mMaxWidth; // 0 or less: the field's mMaxWidth
    };

    int32_t mId;
    std::string mText;
    std::string mMaskedText; // rebuilt on demand
    std::unique_ptr<Font> mFont;
    std::vector<WidthCheck> mWidthChecks;
    EditListener* mListener; // not owned
    bool mCaretVisible = false;
    bool mDoubleClickPending = false; // the release reselects the word
    int32_t mCaret = 0;
    int32_t mSelectionAnchor = -1; // -1: no selection; equal to mCaret: an empty one
    int32_t mBlinkCounter = 0;
    int32_t mBlinkPeriod = 40; // in updates
    int32_t mScrollPos = 0;    // first character shown
    int32_t mMaxLength = -1;   // -1: no limit
    int32_t mMaxWidth = -1;    // pixels in mFont; 0 or less: no limit
    char mMaskChar = 0;        // 0 shows the text itself
    std::string mUndoCopy;
    int32_t mUndoCaret = 0;
    int32_t mUndoAnchor = 0;
    // Where the last typed character, Backspace or Delete left off: a run of
    // them continuing from there is one undo step.
    int32_t mLastEditPos = 0;

    EditWidget(int32_t id, EditListener* listener);

    // Also used for typed characters (key 0) and keys (character 0).
    virtual void ProcessKey(KeyCode key, char c);
    // Selects the word (or the non-word character with its neighbours) at the caret.
    virtual void HiliteWord();
    // Keeps duplicates; a width-check font limits the text to mMaxWidth in it too.
    virtual void SetFont(Font* font, Font* widthCheckFont = nullptr);
    // Selects the whole text.
    virtual void SetText(const std::string& text, bool resetScroll = true);
    virtual bool IsPartOfWord(char c);
    // The caret position for a field-local point; y is not used.
    virtual int GetCharAt(int x, int y);
    // Scrolls so the caret is shown, in steps of 10 characters when big.
    virtual void FocusCursor(bool bigJump);

    void AddWidthCheckFont(Font* font, int maxWidth = -1);
    void ClearWidthCheckFonts();
    // The text, or as many mask characters.
    const std::string& GetDisplayString();

    using Widget::MarkDirty;
    void MarkDirty() override;
    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    bool WantsFocus() override;
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char c) override;
    void KeyDown(KeyCode key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int button, int clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

private:
    struct EditState {
        std::string mText;
        int32_t mCaret;
        int32_t mAnchor;
    };
    bool HasSelection() const { return mSelectionAnchor != -1 && mSelectionAnchor != mCaret; }
    int SelectionStart() const { return std::min(mSelectionAnchor, mCaret); }
    int SelectionEnd() const { return std::max(mSelectionAnchor, mCaret); }
    bool IsKeyHeld(KeyCode key) const;
    void DeleteSelection();
    void CopySelection();
    bool Paste();
    bool Backspace();
    bool Delete();
    void MoveLeft(bool control, bool shift);
    void MoveRight(bool control, bool shift);
    // Returns whether the character was accepted; sets undoable.
    bool TypeChar(char c, bool& undoable);
    bool AcceptsTyped(char c);
    bool ListenerAllowsChar(char c);
    void EnforceMaxPixels();
    // Width in mFont of display characters [from, to), clamped to the string.
    int DisplayWidth(int from, int to);
};

} // namespace Quib
