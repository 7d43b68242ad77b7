/*
 * Holds a z-ordered list of child widgets and runs the per-frame walks over it. Update, fractional
 * update and draw pass one ModalFlags object down the tree; each container applies its own
 * modifier on entry and restores it on exit. Dirty marking climbs to the root, which alone works
 * out which overlapping top-level siblings must repaint as well. Children are also added, removed,
 * reordered and hit-tested here. A child erased during a walk is tolerated: EraseChild advances
 * the walk's shared iterator and flags it, so the walk skips its own step.
 */
#include "framework/widgets/WidgetContainer.h"

#include <algorithm>
#include <iterator>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Quib {

namespace {

// Restores the two flag words when a walk leaves a container; mIsOver stays.
class SavedFlags {
public:
    // The modifier is applied on construction, and the destructor restores both words on every
    // exit path, early returns included.
    SavedFlags(ModalFlags* flags, const FlagsMod& mod)
        : mFlags(flags), mOver(flags->mOverFlags), mUnder(flags->mUnderFlags) {
        flags->ModFlags(mod);
    }
    ~SavedFlags() {
        mFlags->mOverFlags = mOver;
        mFlags->mUnderFlags = mUnder;
    }
    SavedFlags(const SavedFlags&) = delete;
    SavedFlags& operator=(const SavedFlags&) = delete;

private:
    ModalFlags* mFlags;
    int32_t mOver;
    int32_t mUnder;
};

} // namespace

// Starting at end means an erase made outside any walk never matches the iterator.
WidgetContainer::WidgetContainer() : mIterPos(mChildren.end()) {}

WidgetContainer::~WidgetContainer() {
    // Children are orphaned, not deleted.
    for (Widget* child : mChildren)
        child->mParent = nullptr;
}

TRect<int> WidgetContainer::GetRect() {
    return TRect<int>(mX, mY, mWidth, mHeight);
}

bool WidgetContainer::Intersects(WidgetContainer* other) {
    return mX < other->mX + other->mWidth && mY < other->mY + other->mHeight && other->mX < mX + mWidth &&
           other->mY < mY + mHeight;
}

void WidgetContainer::MarkDirty() {
    if (mParent)
        mParent->MarkDirty(this);
    else
        mDirty = true;
}

void WidgetContainer::MarkDirtyFull() {
    if (mParent)
        mParent->MarkDirtyFull(this);
    else
        mDirty = true;
}

void WidgetContainer::MarkDirty(WidgetContainer* child) {
    // An already dirty child stops here, which also ends the recursion between overlapping
    // siblings.
    if (child->mDirty)
        return;
    MarkDirty();
    child->mDirty = true;
    if (mParent)
        return;
    // Only the root knows which top-level widgets overlap: a see-through one
    // shows what is behind it, an opaque one only needs what lies in front.
    if (child->mHasAlpha) {
        MarkDirtyFull(child);
        return;
    }
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end())
        return;
    // Only overlapping visible siblings later in the list, which are drawn in front, need
    // repainting over an opaque child.
    for (++it; it != mChildren.end(); ++it) {
        Widget* sibling = *it;
        if (sibling->mVisible && sibling->Intersects(child))
            MarkDirty(sibling);
    }
}

void WidgetContainer::MarkDirtyFull(WidgetContainer* child) {
    MarkDirtyFull();
    child->mDirty = true;
    if (mParent)
        return;
    auto position = std::find(mChildren.begin(), mChildren.end(), child);
    if (position == mChildren.end())
        return;

    // Behind the child: everything it overlaps must be repainted, down to the
    // first opaque sibling that covers it whole.
    TRect<int> area = child->GetRect().Intersection(TRect<int>(0, 0, mWidth, mHeight));
    for (auto it = std::make_reverse_iterator(position); it != mChildren.rend(); ++it) {
        Widget* sibling = *it;
        if (!sibling->mVisible)
            continue;
        // A visible opaque sibling behind that contains both corners of the area hides everything
        // further back, so it is marked and the walk stops.
        if (!sibling->mPartlyTransparent && !sibling->mHasAlpha && sibling->Contains(area.mX, area.mY) &&
            sibling->Contains(area.mX + area.mWidth - 1, area.mY + area.mHeight - 1)) {
            sibling->MarkDirty();
            break;
        }
        if (sibling->Intersects(child))
            MarkDirty(sibling);
    }
    for (auto it = std::next(position); it != mChildren.end(); ++it) {
        Widget* sibling = *it;
        if (sibling->mVisible && sibling->Intersects(child))
            MarkDirty(sibling);
    }
}

void WidgetContainer::AddedToManager(WidgetManager* manager) {
    for (Widget* child : mChildren) {
        child->mManager = manager;
        child->AddedToManager(manager);
        // MarkDirty runs once per child, so a container with no children is not marked here.
        MarkDirty();
    }
}

void WidgetContainer::RemovedFromManager(WidgetManager* manager) {
    for (Widget* child : mChildren) {
        manager->DisableWidget(child);
        child->RemovedFromManager(manager);
        child->mManager = nullptr;
    }
    // A popup that leaves the manager's tree is forgotten by the manager.
    if (manager->mPopupWidget == this)
        manager->mPopupWidget = nullptr;
}

void WidgetContainer::Update() {
    ++mUpdateCount;
}

void WidgetContainer::UpdateAll(ModalFlags* flags) {
    SavedFlags saved(flags, mFlagsMod);
    if (flags->GetFlags() & WF_MARK_DIRTY)
        MarkDirty();
    if (!mManager)
        return;
    // Update runs at most once per manager update count, even if the tree is walked twice in one
    // update.
    if ((flags->GetFlags() & WF_UPDATE) && mLastManagerUpdate != mManager->mUpdateCount) {
        mLastManagerUpdate = mManager->mUpdateCount;
        Update();
    }
    // The loop advances only when EraseChild has not already moved mIterPos, so a child removed
    // during its own update is not skipped over twice.
    for (mIterPos = mChildren.begin(); mIterPos != mChildren.end();) {
        Widget* child = *mIterPos;
        mIteratorMoved = false;
        // Once the base modal widget is reached, mIsOver stays set for it and the later siblings,
        // since SavedFlags restores only the two flag words.
        if (mManager && child == mManager->mBaseModalWidget)
            flags->mIsOver = true;
        child->UpdateAll(flags);
        if (!mIteratorMoved)
            ++mIterPos;
    }
}

void WidgetContainer::UpdateF(float) {}

void WidgetContainer::UpdateFAll(ModalFlags* flags, float fraction) {
    SavedFlags saved(flags, mFlagsMod);
    if (!mManager)
        return;
    if (flags->GetFlags() & WF_UPDATE)
        UpdateF(fraction);
    for (mIterPos = mChildren.begin(); mIterPos != mChildren.end();) {
        Widget* child = *mIterPos;
        mIteratorMoved = false;
        if (mManager && child == mManager->mBaseModalWidget)
            flags->mIsOver = true;
        child->UpdateFAll(flags, fraction);
        if (!mIteratorMoved)
            ++mIterPos;
    }
}

void WidgetContainer::Draw(Graphics*) {}

void WidgetContainer::DrawAll(ModalFlags* flags, Graphics* g) {
    // If this container's overlay priority is above the lowest deferred one, the manager's
    // deferred overlays are flushed before it draws.
    if (mManager && mOverlayPriority > mManager->mMinDeferredPriority)
        mManager->FlushDeferredOverlayWidgets(mOverlayPriority);
    SavedFlags saved(flags, mFlagsMod);
    if (mClipToBounds && (flags->GetFlags() & WF_CLIP))
        g->ClipRect(0, 0, mWidth, mHeight);
    if (mChildren.empty()) {
        if (flags->GetFlags() & WF_DRAW)
            Draw(g);
        return;
    }
    if (flags->GetFlags() & WF_DRAW) {
        // Push and pop around Draw so state set while drawing the container does not reach its
        // children; a leaf needs no such guard.
        g->PushState();
        Draw(g);
        g->PopState();
    }
    for (Widget* child : mChildren) {
        if (!child->mVisible)
            continue;
        if (mManager && child == mManager->mBaseModalWidget)
            flags->mIsOver = true;
        // Each child draws through its own copy of the context, translated to its corner.
        Graphics childGraphics(*g);
        childGraphics.Translate(child->mX, child->mY);
        child->DrawAll(flags, &childGraphics);
        // The dirty flag is cleared only for visible children, once they are drawn.
        child->mDirty = false;
    }
}

void WidgetContainer::AddWidget(Widget* widget) {
    // A widget already in the list is ignored, so it is never added twice.
    if (std::find(mChildren.begin(), mChildren.end(), widget) != mChildren.end())
        return;
    InsertWidgetHelper(mChildren.end(), widget);
    widget->mManager = mManager;
    widget->mParent = this;
    if (mManager) {
        widget->AddedToManager(mManager);
        widget->MarkDirtyFull();
        mManager->RehupMouse();
    }
    MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* widget) {
    if (std::find(mChildren.begin(), mChildren.end(), widget) == mChildren.end())
        return;
    // The removal walk runs while the widget is still listed, so its old area is repainted.
    widget->WidgetRemovedHelper();
    widget->mParent = nullptr;
    // The hooks run above may have changed the list.
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it != mChildren.end())
        EraseChild(it);
}

void WidgetContainer::RemoveAllWidgets(bool doDelete, bool recursive) {
    // The front child is taken each time because RemoveWidget erases it; its own children are
    // removed only after it has left this list.
    while (!mChildren.empty()) {
        Widget* child = mChildren.front();
        RemoveWidget(child);
        if (recursive)
            child->RemoveAllWidgets(doDelete, recursive);
        if (doDelete)
            delete child;
    }
}

void WidgetContainer::BringToFront(Widget* widget) {
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it == mChildren.end())
        return;
    EraseChild(it);
    InsertWidgetHelper(mChildren.end(), widget);
    widget->OrderInManagerChanged();
}

void WidgetContainer::PutInfront(Widget* widget, Widget* reference) {
    // Taking the reference's z-order keeps the widget in the same band; with no reference in the
    // list it goes to the end of its own band.
    if (reference)
        widget->mZOrder = reference->mZOrder;
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it == mChildren.end())
        return;
    EraseChild(it);
    auto start = std::find(mChildren.begin(), mChildren.end(), reference);
    if (start != mChildren.end())
        ++start;
    InsertWidgetHelper(start, widget);
    widget->OrderInManagerChanged();
}

bool WidgetContainer::IsBelow(Widget* a, Widget* b) {
    // True only when a is reached before b in a depth-first walk from back to front; false when
    // neither is found.
    return IsBelowHelper(a, b) == 1;
}

int WidgetContainer::IsBelowHelper(Widget* a, Widget* b) {
    for (Widget* child : mChildren) {
        if (child == a)
            return 1;
        if (child == b)
            return 2;
        if (int decided = child->IsBelowHelper(a, b))
            return decided;
    }
    return 0;
}

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget* child : mChildren) {
        child->mDirty = true;
        child->MarkAllDirty();
    }
}

TPoint<int> WidgetContainer::GetAbsPos() {
    if (!mParent)
        return TPoint<int>(mX, mY);
    TPoint<int> parent = mParent->GetAbsPos();
    return TPoint<int>(parent.mX + mX, parent.mY + mY);
}

Widget* WidgetContainer::GetWidgetAtHelper(int x, int y, int32_t flags, bool* found, int* localX, int* localY) {
    int32_t modFlags = mFlagsMod.Apply(flags);
    // Children are searched from the front of the list backwards, so the topmost hit wins.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        Widget* child = *it;
        int childX = x - child->mX;
        int childY = y - child->mY;
        if ((modFlags & WF_MOUSE) && child->mVisible) {
            bool foundInside = false;
            // Descending first lets a hit on a grandchild win over its parent.
            Widget* inside = child->GetWidgetAtHelper(childX, childY, modFlags, &foundInside, localX, localY);
            if (foundInside) {
                *found = true;
                return inside;
            }
            TRect<int> hit = child->GetInsetRect();
            // The inset rectangle is tested in this container's coordinates and IsPointVisible in
            // the child's own.
            if (child->mTakesMouse && x >= hit.mX && x < hit.mX + hit.mWidth && y >= hit.mY &&
                y < hit.mY + hit.mHeight && child->IsPointVisible(childX, childY)) {
                if (localX)
                    *localX = childX;
                if (localY)
                    *localY = childY;
                *found = true;
                return child;
            }
        }
        // Children behind the base modal widget are searched with the manager's below-modal
        // modifier applied.
        if (mManager && child == mManager->mBaseModalWidget)
            modFlags = mManager->mBelowModalFlagsMod.Apply(modFlags);
    }
    *found = false;
    return nullptr;
}

void WidgetContainer::InsertWidgetHelper(WidgetList::iterator position, Widget* widget) {
    // Example: in z-orders [0, 0, 1, 2], a z 1 widget inserted from the end steps back past the 2
    // and lands after the existing 1; inserted from the start, it lands before that 1.
    const int32_t z = widget->mZOrder;
    auto it = position;
    while (it != mChildren.end() && (*it)->mZOrder < z)
        ++it;
    if (it != mChildren.end() && ((*it)->mZOrder == z || it == mChildren.begin())) {
        mChildren.insert(it, widget);
        return;
    }
    while (it != mChildren.begin() && (*std::prev(it))->mZOrder > z)
        --it;
    mChildren.insert(it, widget);
}

void WidgetContainer::UnlinkDyingChild(Widget* widget) {
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it != mChildren.end())
        EraseChild(it);
}

void WidgetContainer::EraseChild(WidgetList::iterator position) {
    // If the erased child is the one the walk is on, the iterator moves to the next child first
    // and the walk is told not to step again.
    if (position == mIterPos) {
        ++mIterPos;
        mIteratorMoved = true;
    }
    mChildren.erase(position);
}

} // namespace Quib
