/*
 * Every key and typed character goes through ProcessKey. It snapshots text, caret and anchor, runs
 * one editing helper, then applies the length and pixel limits, clamps the caret and scrolls with
 * FocusCursor. Next it either restores the snapshot when the listener vetoes the text, or keeps it
 * as the undo copy when the edit began a new undo step. Mouse input turns x into a caret index
 * with GetCharAt, and a double click selects a word. Draw paints the text twice: once plainly,
 * then clipped to the selection or caret in highlight colours.
 */
#include "framework/widgets/EditWidget.h"

#include <cstdlib>
#include <utility>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

namespace Quib {

const int gEditWidgetColors[5][3] = {
    {255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255},
};

namespace {

// Characters that ProcessKey takes as copy, cut, paste and undo commands rather than as text.
constexpr char kCopy = 3;
constexpr char kCut = 24;
constexpr char kPaste = 22;
constexpr char kUndo = 26;
// Text is drawn this far inside the frame on each side.
constexpr int kTextInset = 4;
// A point this far right of a character's middle puts the caret after it.
constexpr int kCaretSlack = 5;
constexpr int kCaretWidth = 2;

} // namespace

// The listener may be null; every call on it checks first.
EditWidget::EditWidget(int32_t id, EditListener* listener) : mId(id), mListener(listener) {
    SetColors(gEditWidgetColors, 5);
}

void EditWidget::SetFont(Font* font, Font* widthCheckFont) {
    // The field keeps a duplicate; a null font leaves Draw showing no text and makes AcceptsTyped
    // refuse every character.
    mFont.reset(font ? font->Duplicate() : nullptr);
    // Earlier width checks are replaced, not added to; the -1 limit means the field's mMaxWidth
    // applies in this font.
    ClearWidthCheckFonts();
    if (widthCheckFont)
        AddWidthCheckFont(widthCheckFont, -1);
}

void EditWidget::AddWidthCheckFont(Font* font, int maxWidth) {
    // The font is dereferenced, so it must not be null.
    mWidthChecks.push_back(WidthCheck{std::unique_ptr<Font>(font->Duplicate()), maxWidth});
}

void EditWidget::ClearWidthCheckFonts() {
    mWidthChecks.clear();
}

void EditWidget::SetText(const std::string& text, bool resetScroll) {
    mText = text;
    // Anchor 0 with the caret at the end selects everything; for empty text both are 0, an empty
    // selection.
    mSelectionAnchor = 0;
    mCaret = int32_t(mText.size());
    if (resetScroll)
        mScrollPos = 0;
    else
        FocusCursor(true);
    MarkDirty();
}

const std::string& EditWidget::GetDisplayString() {
    if (!mMaskChar)
        return mText;
    if (mMaskedText.size() != mText.size())
        mMaskedText.assign(mText.size(), mMaskChar);
    return mMaskedText;
}

bool EditWidget::IsPartOfWord(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u >= 192;
}

int EditWidget::DisplayWidth(int from, int to) {
    const std::string& display = GetDisplayString();
    const int length = int(display.size());
    // Clamping makes out-of-range indices, such as a caret of -1, measure 0 pixels instead of
    // making substr throw.
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    return mFont ? mFont->StringWidth(display.substr(size_t(from), size_t(to - from))) : 0;
}

int EditWidget::GetCharAt(int x, int) {
    const int length = int(GetDisplayString().size());
    int result = 0;
    // The caret lands after each character whose middle plus kCaretSlack is at or left of x; with
    // 10-pixel characters from 0, x = 12 passes the first (5 + 5 = 10) but not the second (15 + 5
    // = 20), giving 1.
    for (int i = mScrollPos; i < length; ++i) {
        const int before = DisplayWidth(mScrollPos, i);
        const int through = DisplayWidth(mScrollPos, i + 1);
        if (x >= (before + through) / 2 + kCaretSlack)
            result = i + 1;
    }
    return result;
}

void EditWidget::FocusCursor(bool bigJump) {
    const int step = bigJump ? 10 : 1;
    // Steps back past the caret, flooring at 0; with big jumps, scroll 25 and caret 3 go 15, 5,
    // then 0.
    while (mCaret < mScrollPos) {
        mScrollPos -= step;
        if (mScrollPos < 1)
            mScrollPos = 0;
        MarkDirty();
    }
    if (!mFont || mWidth <= 2 * kTextInset)
        return;
    const int last = int(GetDisplayString().size()) - 1;
    // Scrolls right while the caret's pixel offset from the first shown character reaches the
    // usable width, mWidth minus both insets; at width 108 that is 100 pixels.
    while (DisplayWidth(0, mCaret) - DisplayWidth(0, mScrollPos) >= mWidth - 2 * kTextInset) {
        // Capped at the last character index so at least one character stays in view.
        const int next = std::min(mScrollPos + step, last);
        // One character wider than the field: scrolling further cannot help.
        if (next <= mScrollPos)
            break;
        mScrollPos = next;
        MarkDirty();
    }
}

void EditWidget::HiliteWord() {
    const std::string& display = GetDisplayString();
    const int length = int(display.size());
    // A caret at or past the end selects nothing.
    if (mCaret >= length)
        return;
    mSelectionAnchor = mCaret;
    while (mSelectionAnchor > 0 && IsPartOfWord(display[size_t(mSelectionAnchor - 1)]))
        --mSelectionAnchor;
    // The anchor walks back over word characters before the caret and the caret forward over those
    // after it; in "ab cd" with the caret on the space, anchor 0 and caret 4, then 5 after the
    // step below, select all five.
    while (mCaret < length - 1 && IsPartOfWord(display[size_t(mCaret + 1)]))
        ++mCaret;
    ++mCaret;
}

bool EditWidget::IsKeyHeld(KeyCode key) const {
    // True only while the field is in a manager whose key table marks the key as down.
    return mManager && mManager->mKeyDown[size_t(key)];
}

void EditWidget::CopySelection() {
    WidgetHost* app = GetApp();
    if (!app || !HasSelection())
        return;
    // Copies the display string, so a masked field puts mask characters on the clipboard.
    app->CopyToClipboard(GetDisplayString().substr(size_t(SelectionStart()), size_t(SelectionEnd() - SelectionStart())));
}

void EditWidget::DeleteSelection() {
    const int start = SelectionStart();
    // Callers check for a selection first; afterwards there is none.
    mText.erase(size_t(start), size_t(SelectionEnd() - start));
    mCaret = start;
    mSelectionAnchor = -1;
}

bool EditWidget::ListenerAllowsChar(char c) {
    return !mListener || mListener->AllowChar(mId, c);
}

bool EditWidget::Paste() {
    WidgetHost* app = GetApp();
    const std::string clipboard = app ? app->GetClipboard() : std::string();
    // With no application or an empty clipboard nothing changes and no undo step is taken.
    if (clipboard.empty())
        return false;
    std::string kept;
    // Only the first line is pasted; characters the font gives no width, or the listener refuses,
    // are dropped.
    for (char c : clipboard) {
        if (c == '\r' || c == '\n')
            break;
        if (mFont && mFont->CharWidth(c) != 0 && ListenerAllowsChar(c))
            kept.push_back(c);
    }
    // An empty selection (anchor equal to caret) replaces an empty range, the same as inserting.
    if (mSelectionAnchor != -1) {
        const int start = SelectionStart();
        mText.replace(size_t(start), size_t(SelectionEnd() - start), kept);
        mCaret = start;
        mSelectionAnchor = -1;
    } else {
        mText.insert(size_t(mCaret), kept);
    }
    // True even when every character was filtered out, so an undo step is still taken.
    mCaret += int32_t(kept.size());
    return true;
}

bool EditWidget::Backspace() {
    if (mText.empty())
        return false;
    if (HasSelection()) {
        DeleteSelection();
        return true;
    }
    const int oldCaret = mCaret;
    // At caret 0 nothing is erased but the caret becomes -1, which ProcessKey clamps back to 0.
    if (oldCaret > 0)
        mText.erase(size_t(oldCaret - 1), 1);
    mSelectionAnchor = -1;
    mCaret = oldCaret - 1;
    // Backspacing from caret 5 sets mLastEditPos to 3, so the next one at caret 4 matches 3 + 1
    // and joins the same undo step; true means a new step.
    const bool continuesRun = oldCaret == mLastEditPos + 1;
    mLastEditPos = oldCaret - 2;
    return !continuesRun;
}

bool EditWidget::Delete() {
    if (mText.empty())
        return false;
    if (HasSelection()) {
        DeleteSelection();
        return true;
    }
    if (size_t(mCaret) < mText.size())
        mText.erase(size_t(mCaret), 1);
    // Repeated deletes leave the caret in place, so equal positions continue one undo step.
    const bool continuesRun = mCaret == mLastEditPos;
    mLastEditPos = mCaret;
    return !continuesRun;
}

void EditWidget::MoveLeft(bool control, bool shift) {
    if (control) {
        // Skips separators, then the word, landing at the start of the previous word.
        while (mCaret > 0 && !IsPartOfWord(mText[size_t(mCaret - 1)]))
            --mCaret;
        while (mCaret > 0 && IsPartOfWord(mText[size_t(mCaret - 1)]))
            --mCaret;
    } else if (shift || mSelectionAnchor == -1) {
        // Can reach -1 at the start; ProcessKey clamps it. Without shift, an existing selection
        // collapses to its start instead.
        --mCaret;
    } else {
        mCaret = SelectionStart();
    }
}

void EditWidget::MoveRight(bool control, bool shift) {
    const int last = int(mText.size()) - 1;
    if (control) {
        const bool collapseSelection = HasSelection() && !shift;
        // In "ab cd" from caret 0 this walks to 1, then to 2 over the space, then the final step
        // gives 3, the start of "cd".
        while (mCaret < last && IsPartOfWord(mText[size_t(mCaret + 1)]))
            ++mCaret;
        while (mCaret < last && !IsPartOfWord(mText[size_t(mCaret + 1)]))
            ++mCaret;
        if (collapseSelection)
            mCaret = SelectionEnd();
        else
            ++mCaret;
    } else if (shift || mSelectionAnchor == -1) {
        ++mCaret;
    } else {
        mCaret = SelectionEnd();
    }
}

bool EditWidget::AcceptsTyped(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    WidgetHost* app = GetApp();
    // Bytes up to 255 are accepted with no application or when it allows extended characters,
    // otherwise only up to 127.
    const unsigned highest = !app || app->GetAllowExtendedChars() ? 255 : 127;
    // Bytes below 32, the command characters among them, are never inserted.
    return u >= 32 && u <= highest && mFont && mFont->StringWidth(std::string(1, c)) >= 1 && ListenerAllowsChar(c);
}

bool EditWidget::TypeChar(char c, bool& undoable) {
    if (!AcceptsTyped(c))
        return false;
    if (HasSelection()) {
        const int start = SelectionStart();
        // Replacing a selection always starts a new undo step.
        mText.replace(size_t(start), size_t(SelectionEnd() - start), 1, c);
        mCaret = start + 1;
        mSelectionAnchor = -1;
        undoable = true;
    } else {
        mText.insert(size_t(mCaret), 1, c);
        mSelectionAnchor = -1;
        // Typing at 3 leaves mLastEditPos 3 and caret 4; the next character at 4 matches 3 + 1 and
        // joins the same undo step.
        undoable = mCaret != mLastEditPos + 1;
        mLastEditPos = mCaret;
        ++mCaret;
    }
    FocusCursor(false);
    return true;
}

void EditWidget::ProcessKey(KeyCode key, char c) {
    // A modifier pressed alone changes nothing.
    if (key == KEYCODE_SHIFT || key == KEYCODE_CONTROL)
        return;
    const bool shift = IsKeyHeld(KEYCODE_SHIFT);
    const bool control = IsKeyHeld(KEYCODE_CONTROL);
    bool clearSelection = !shift;
    // Shift starts a selection at the caret when there is none, so moves extend it from there.
    if (shift && mSelectionAnchor == -1)
        mSelectionAnchor = mCaret;
    // The state before the edit, restored on a veto or kept as the undo copy.
    const EditState before{mText, mCaret, mSelectionAnchor};
    bool undoable = false;

    if (c == kCopy) {
        CopySelection();
        // Copying keeps the selection in place.
        clearSelection = false;
    } else if (c == kCut) {
        if (HasSelection()) {
            CopySelection();
            DeleteSelection();
            undoable = true;
        }
    } else if (c == kPaste) {
        undoable = Paste();
    } else if (c == kUndo) {
        // Undo swaps the present state with the copy, so a second undo redoes; it never counts as
        // undoable, and it ends any typing run.
        mLastEditPos = -1;
        std::swap(mText, mUndoCopy);
        std::swap(mCaret, mUndoCaret);
        std::swap(mSelectionAnchor, mUndoAnchor);
        clearSelection = false;
    } else if (key == KEYCODE_BACK) {
        undoable = Backspace();
    } else if (key == KEYCODE_RETURN) {
        // Return only reports the text; nothing is edited.
        if (mListener)
            mListener->EditWidgetText(mId, mText);
    } else if (key == KEYCODE_END) {
        mCaret = int32_t(mText.size());
    } else if (key == KEYCODE_HOME) {
        mCaret = 0;
    } else if (key == KEYCODE_LEFT) {
        MoveLeft(control, shift);
    } else if (key == KEYCODE_RIGHT) {
        MoveRight(control, shift);
    } else if (key == KEYCODE_DELETE) {
        undoable = Delete();
    } else if (!TypeChar(c, undoable)) {
        clearSelection = false;
    }

    // Negative limits other than -1 act as 0 and empty the text.
    if (mMaxLength != -1 && mText.size() > size_t(std::max(mMaxLength, 0)))
        mText.resize(size_t(std::max(mMaxLength, 0)));
    EnforceMaxPixels();
    // Helpers and trimming can leave the caret out of range; from here on it lies in 0 to the text
    // length.
    mCaret = std::clamp(mCaret, 0, int32_t(mText.size()));
    // A moved caret restarts the blink in the shown phase.
    if (mCaret != before.mCaret) {
        mBlinkCounter = 0;
        mCaretVisible = true;
    }
    FocusCursor(true);
    // Without shift any selection is dropped; an empty one is always dropped.
    if (clearSelection || mSelectionAnchor == mCaret)
        mSelectionAnchor = -1;
    // The listener sees the result of every processed key, even moves; a veto restores the
    // snapshot and leaves the undo copy as it was.
    if (mListener && !mListener->AllowText(mId, mText)) {
        mText = before.mText;
        mCaret = before.mCaret;
        mSelectionAnchor = before.mAnchor;
    } else if (undoable) {
        // The undo copy changes only when an edit began a new step, so a run of typing undoes as
        // one.
        mUndoCopy = before.mText;
        mUndoCaret = before.mCaret;
        mUndoAnchor = before.mAnchor;
    }
    MarkDirty();
}

void EditWidget::EnforceMaxPixels() {
    // Without width checks the text is trimmed from its end to mMaxWidth in mFont; with them only
    // the check fonts limit it, each to its own limit or mMaxWidth.
    if (mWidthChecks.empty()) {
        if (mMaxWidth > 0 && mFont) {
            while (!mText.empty() && mFont->StringWidth(mText) > mMaxWidth)
                mText.pop_back();
        }
        return;
    }
    for (WidthCheck& check : mWidthChecks) {
        const int limit = check.mMaxWidth > 0 ? check.mMaxWidth : mMaxWidth;
        if (limit <= 0)
            continue;
        while (!mText.empty() && check.mFont->StringWidth(mText) > limit)
            mText.pop_back();
    }
}

void EditWidget::MarkDirty() {
    // A see-through background shows what lies behind the field.
    if (GetColor(COLOR_BKG).mAlpha == 255)
        Widget::MarkDirty();
    else
        MarkDirtyFull();
}

void EditWidget::Update() {
    Widget::Update();
    if (!mHasFocus)
        return;
    // The caret toggles once every mBlinkPeriod + 1 updates while focused, every 41 at the default
    // 40.
    if (++mBlinkCounter > mBlinkPeriod) {
        mCaretVisible = !mCaretVisible;
        mBlinkCounter = 0;
        MarkDirty();
    }
}

void EditWidget::Draw(Graphics* g) {
    g->SetColor(GetColor(COLOR_BKG));
    g->FillRect(0, 0, mWidth, mHeight);
    if (mFont) {
        const std::string& display = GetDisplayString();
        // Starts at the scroll position; a scroll past the end shows nothing.
        const std::string shown = display.substr(std::min(size_t(std::max(mScrollPos, 0)), display.size()));
        const int top = (mHeight - mFont->GetHeight()) / 2;
        const int scrolled = DisplayWidth(0, mScrollPos);
        // Pass 0 paints all text in the text colour inside the insets; pass 1 repaints it clipped
        // to the caret or selection over a highlight fill. Each pass works on its own copy of g,
        // so clips and colours don't leak.
        for (int pass = 0; pass < 2; ++pass) {
            Graphics text(*g);
            text.SetFont(mFont.get());
            if (pass == 0) {
                text.ClipRect(kTextInset, 0, mWidth - 2 * kTextInset, mHeight);
                text.SetColor(GetColor(COLOR_TEXT));
            } else {
                int caretX = DisplayWidth(0, mCaret) - scrolled;
                int otherX = HasSelection() ? DisplayWidth(0, mSelectionAnchor) - scrolled : caretX + kCaretWidth;
                // In the hidden phase an empty selection covers nothing.
                if (!mCaretVisible)
                    caretX += kCaretWidth;
                const int right = mWidth - 2 * kTextInset;
                // Both edges stay within the visible text area.
                caretX = std::clamp(caretX, 0, std::max(right, 0));
                otherX = std::clamp(otherX, 0, std::max(right, 0));
                text.ClipRect(std::min(caretX, otherX) + kTextInset, top, std::abs(otherX - caretX),
                              mFont->GetHeight());
                // Unfocused, pass 1 only repaints the text in its plain colour, so the selection
                // and caret do not show.
                if (mHasFocus) {
                    text.SetColor(GetColor(COLOR_HILITE));
                    text.FillRect(0, 0, mWidth, mHeight);
                    text.SetColor(GetColor(COLOR_HILITE_TEXT));
                } else {
                    text.SetColor(GetColor(COLOR_TEXT));
                }
            }
            text.DrawString(shown, kTextInset, top + mFont->GetAscent());
        }
    }
    g->SetColor(GetColor(COLOR_OUTLINE));
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

void EditWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    // A new width can hide the caret, so scrolling is redone.
    FocusCursor(false);
}

bool EditWidget::WantsFocus() {
    return true;
}

void EditWidget::GotFocus() {
    Widget::GotFocus();
    mCaretVisible = true;
    mBlinkCounter = 0;
    MarkDirty();
}

void EditWidget::LostFocus() {
    Widget::LostFocus();
    // The selection is kept while unfocused; only the caret is hidden.
    mCaretVisible = false;
    MarkDirty();
}

void EditWidget::KeyDown(KeyCode key) {
    // Letters other than Z arrive as typed characters instead.
    const bool letterKey = key >= 'A' && key <= 'Y';
    // A key the listener refuses is not processed, but Widget::KeyDown still receives it.
    if (!letterKey && (!mListener || mListener->AllowKey(mId, key)))
        ProcessKey(key, 0);
    Widget::KeyDown(key);
}

void EditWidget::KeyChar(char c) {
    // AllowKey is not asked for typed characters; AllowChar filters them while typing.
    ProcessKey(KEYCODE_UNKNOWN, c);
    Widget::KeyChar(c);
}

void EditWidget::MouseEnter() {
    Widget::MouseEnter();
    SetAppCursor(CURSOR_TEXT);
}

void EditWidget::MouseLeave() {
    Widget::MouseLeave();
    SetAppCursor(CURSOR_POINTER);
}

void EditWidget::MouseDown(int x, int y, int button, int clickCount) {
    Widget::MouseDown(x, y, button, clickCount);
    // A click drops any selection and puts the caret under the pointer.
    mSelectionAnchor = -1;
    mCaret = GetCharAt(x, y);
    // A double click selects the word and marks the release to select again at the release point.
    if (clickCount > 1) {
        mDoubleClickPending = true;
        HiliteWord();
    }
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseUp(int x, int y, int button, int clickCount) {
    Widget::MouseUp(x, y, button, clickCount);
    // A click without a drag leaves an empty selection, which is dropped here.
    if (mSelectionAnchor == mCaret)
        mSelectionAnchor = -1;
    if (mDoubleClickPending) {
        mSelectionAnchor = -1;
        mCaret = GetCharAt(x, y);
        mDoubleClickPending = false;
        HiliteWord();
    }
    MarkDirty();
}

void EditWidget::MouseDrag(int x, int y) {
    Widget::MouseDrag(x, y);
    // Dragging selects from where the caret stood at the mouse-down.
    if (mSelectionAnchor == -1)
        mSelectionAnchor = mCaret;
    mCaret = GetCharAt(x, y);
    MarkDirty();
    FocusCursor(false);
}

} // namespace Quib
