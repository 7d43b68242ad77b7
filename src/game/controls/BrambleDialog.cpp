/*
 * A Dialog that slides up and down onto and off the screen, hangs from a drawn chain, and uses the
 * game's fonts, colours and BrambleButtons. DoScroll or DoScrollOff set the direction and target.
 * Each Update then calls StepScroll, which moves the dialog at a speed that drops as it nears the
 * target. EndScroll then either starts a queued target or, after scrolling off, detaches the
 * dialog and may delete it. Clicks are ignored while it moves, and the content-edge getters
 * combine the content and background insets.
 */
#include "game/controls/BrambleDialog.h"

#include <algorithm>
#include <cstdlib>

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int kHeaderFontId = FONT_OVERLOAD24GRAD1_ID;
constexpr int kLinesFontId = FONT_PLAINOUTLINE_ID;
const Insets kContentInsets(35, 20, 35, 26);
constexpr int kSpaceAfterHeader = 32;
const Color kHeaderColor(0x63F7FF);

constexpr int kScreenHeight = 600;
// Where a dialog that is above the screen comes to rest.
constexpr int kDefaultRestY = 100;
constexpr int kMinSpeed = 10;
constexpr int kMaxSpeed = 40;
constexpr int kSlowdown = 5;
// The chain hangs from the connector on the box's top edge.
constexpr int kConnectorTop = 6;
constexpr int kChainGap = 30;

} // namespace

BrambleDialog::BrambleDialog(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                             const std::string& footer, int32_t buttonMode)
    : Dialog(IMAGE_DLG_DIALOGBOX, IMAGE_DLG_BUTTON3, id, isModal, header, lines, footer, buttonMode)
{
    mClipToBounds = false;
    mContentInsets = kContentInsets;
    SetHeaderFont(GetFontById(kHeaderFontId));
    SetLinesFont(GetFontById(kLinesFontId));
    // The button image's height divided by three.
    mButtonHeight = IMAGE_DLG_BUTTON3 ? IMAGE_DLG_BUTTON3->GetHeight() / 3 : 0;
    // The base's buttons are replaced by BrambleButtons with the same id, listener, label and
    // rectangle; the originals are deleted inside MakeButtonCopy.
    mAcceptButton = MakeButtonCopy(mAcceptButton);
    mDeclineButton = MakeButtonCopy(mDeclineButton);
    SetupButton(mAcceptButton, false);
    SetupButton(mDeclineButton, false);
    for (int slot : {COLOR_BUTTON_TEXT, COLOR_BUTTON_TEXT_HILITE, COLOR_LINES})
        SetColor(slot, Color::White);
    SetColor(COLOR_HEADER, kHeaderColor);
    mSpaceAfterHeader = kSpaceAfterHeader;
}

BrambleButton* BrambleDialog::MakeButtonCopy(DialogButton* button)
{
    if (!button)
        return nullptr;
    // The copy takes the old rectangle before the original is deleted. Callers must drop the old
    // pointer and use the returned one.
    BrambleButton* copy = Quib::MakeButton(button->mId, button->mListener, button->mLabel);
    copy->Resize(button->mX, button->mY, button->mWidth, button->mHeight);
    delete button;
    return copy;
}

void BrambleDialog::DoScroll(int direction)
{
    if (gQuibAppBase)
        gQuibAppBase->PlaySample(SOUND_DIALOG_MOVE);
    mScrollDirection = direction;
    // A dialog sitting above the screen (mY < 0) comes to rest at y 100; otherwise it returns to
    // its current y.
    mScrollTarget = mY < 0 ? kDefaultRestY : mY;
    // A positive direction comes down from just above the screen; any other comes up from the
    // bottom edge at 600.
    const int startY = direction > 0 ? -mHeight : kScreenHeight;
    mScrollBounce = 0;
    mRestingY = startY;
    // Only a downward entry keeps a queued target to chain after it.
    if (direction <= 0)
        mQueuedScrollTarget = NO_SCROLL;
    mDeleteAfterScroll = false;
    mScrollingOff = false;
    Resize(mX, startY, mWidth, mHeight);
    mFlagsMod = FlagsMod();
    mTakesMouse = true;
}

void BrambleDialog::DoScrollOff(bool deleteAfter)
{
    if (gQuibAppBase)
        gQuibAppBase->PlaySample(SOUND_DIALOG_MOVE);
    mScrollDirection = -1;
    mScrollingOff = true;
    mScrollTarget = -mHeight;
    mDeleteAfterScroll = deleteAfter;
    // A newer dialog of the same id may already own the table entry.
    if (gQuibAppBase && gQuibAppBase->GetDialog(mId) == this)
        gQuibAppBase->KillDialog(mId, false, false);
    // While leaving, the dialog takes neither mouse nor keyboard input.
    mFlagsMod.mRemove |= WF_MOUSE | WF_KEYBOARD;
    mTakesMouse = false;
}

void BrambleDialog::FinishScroll()
{
    // Moves only mY and leaves the scroll active, for StepScroll and EndScroll to finish.
    if (IsScrolling())
        mY = mScrollTarget;
}

void BrambleDialog::CancelScroll()
{
    // Stops where the dialog is, drops any queued target and sideways drift, and gives input back.
    mFlagsMod = FlagsMod();
    mTakesMouse = true;
    mScrollDirection = -1;
    mScrollTarget = NO_SCROLL;
    mQueuedScrollTarget = NO_SCROLL;
    mScrollStepX = 0;
}

bool BrambleDialog::IsScrolling()
{
    return mScrollTarget != NO_SCROLL;
}

int BrambleDialog::GetLeft()
{
    return mX + mContentInsets.mLeft + mBackgroundInsets.mLeft;
}

int BrambleDialog::GetRight()
{
    return mX + mWidth - mContentInsets.mLeft - mBackgroundInsets.mLeft;
}

int BrambleDialog::GetWidth()
{
    // The content width: the dialog's width less both content insets and both background insets.
    return mWidth - mContentInsets.mLeft - mContentInsets.mRight - mBackgroundInsets.mLeft -
           mBackgroundInsets.mRight;
}

int BrambleDialog::GetTop()
{
    const int headerHeight = mHeaderFont ? mHeaderFont->GetHeight() : 0;
    return mY + mContentInsets.mTop + mBackgroundInsets.mTop + headerHeight + mSpaceAfterHeader - 12;
}

void BrambleDialog::Update()
{
    Dialog::Update();
    if (IsScrolling())
        StepScroll();
    if (mAlwaysDirty)
        MarkDirty();
}

void BrambleDialog::StepScroll()
{
    // Moving down, the target includes mScrollBounce, an overshoot below mScrollTarget. Reaching
    // it turns the direction upward, so the dialog rises back.
    const int target = mScrollTarget + (mScrollDirection > 0 ? mScrollBounce : 0);
    // The speed is a fifth of the distance left, clamped to 10 to 40 pixels per update: 300 away
    // moves 40, 100 away moves 20, 30 away moves 10.
    int speed = std::clamp(std::abs(mY - target) / kSlowdown, kMinSpeed, kMaxSpeed);
    if (mScrollingOff && mFastScrollOff)
        speed = kMaxSpeed;
    int y = mY;
    bool ended = false;
    if (mScrollDirection < 0) {
        y -= speed;
        if (y <= target) {
            y = target;
            ended = true;
        }
    } else {
        y += speed;
        if (y >= target) {
            y = target;
            if (mScrollBounce >= 1) {
                // Overshot: rise back to the target.
                mScrollDirection = -1;
                mScrollBounce = 0;
            } else {
                ended = true;
            }
        }
    }
    // mScrollStepX moves the dialog sideways by that much on each step.
    Resize(mX + mScrollStepX, y, mWidth, mHeight);
    if (ended)
        EndScroll();
}

void BrambleDialog::EndScroll()
{
    mScrollTarget = NO_SCROLL;
    mRestingY = mY;
    // A queued target starts a new leg in the current direction and skips the removal below.
    if (mQueuedScrollTarget != NO_SCROLL) {
        mScrollTarget = mQueuedScrollTarget;
        mQueuedScrollTarget = NO_SCROLL;
        return;
    }
    if (!mScrollingOff)
        return;
    // Scrolling off ends by detaching from the parent and, with deleteAfter, by a deferred delete.
    if (mParent)
        mParent->RemoveWidget(this);
    if (mDeleteAfterScroll && gQuibAppBase)
        gQuibAppBase->SafeDeleteWidget(this);
}

void BrambleDialog::Draw(Graphics* g)
{
    Dialog::Draw(g);
    // The hook draws over the dialog, and the chain over both.
    if (mDrawHook)
        mDrawHook(this, g);
    if (mShowChain)
        DrawChain(g);
}

void BrambleDialog::DrawChain(Graphics* g)
{
    Image* connector = IMAGE_DLG_CONNECTOR;
    Image* segment = IMAGE_DLG_SEGMENT;
    if (!connector || !segment)
        return;
    // Positions are relative to the dialog. The connector's bottom sits 6 pixels below the top
    // edge, and the links start 30 pixels above the connector's top.
    const int connectorY = kConnectorTop - connector->GetHeight();
    const int segmentX = (mWidth - segment->GetWidth()) / 2;
    // Links up to the top of the screen.
    for (int y = connectorY - kChainGap; mY + y + segment->GetHeight() >= 0; y -= mChainSpacing)
        g->DrawImage(segment, segmentX, y);
    // The connector is drawn after the links, so it covers the lowest one.
    g->DrawImage(connector, (mWidth - connector->GetWidth()) / 2, connectorY);
}

void BrambleDialog::KeyDown(KeyCode key)
{
    // Return presses the accept button only when the dialog has no decline button; otherwise the
    // base handles the key.
    if (key == KEYCODE_RETURN && mAcceptButton && !mDeclineButton) {
        ButtonDepress(mAcceptButton->mId);
        return;
    }
    Dialog::KeyDown(key);
}

void BrambleDialog::MouseDown(int x, int y, int clickCount)
{
    // Clicks are dropped while the dialog moves.
    if (!IsScrolling())
        Dialog::MouseDown(x, y, clickCount);
}

void BrambleDialog::ButtonPress(int32_t) {}

} // namespace Quib
