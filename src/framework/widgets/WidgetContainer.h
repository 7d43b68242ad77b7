#pragma once
// The base of every widget and of the widget manager: an ordered list of
// children and the walks over it (update, fractional update, draw, hit test),
// plus the dirty marking that decides what the manager redraws.
//
// Children are kept sorted by z-order, backmost first. The update walk keeps
// its place in mIterPos, so widgets may add, remove and reorder children from
// inside any update; the draw walk and the hit test must not see the list change.
#include <cstdint>
#include <list>

#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/ModalFlags.h"

namespace Quib {

class Graphics;
class Widget;
class WidgetManager;

class WidgetContainer {
public:
    using WidgetList = std::list<Widget*>;

    WidgetList mChildren;
    WidgetManager* mManager = nullptr; // the manager points to itself
    WidgetContainer* mParent = nullptr;
    bool mIteratorMoved = false;
    WidgetList::iterator mIterPos;
    int32_t mLastManagerUpdate = 0;
    int32_t mUpdateCount = 0;
    bool mDirty = false;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mHasAlpha = false;
    bool mClipToBounds = true;
    FlagsMod mFlagsMod;
    int32_t mOverlayPriority = 0;
    int32_t mZOrder = 0;

    WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;
    // Releases the list; the children are neither removed nor deleted, only
    // told that their parent is gone.
    virtual ~WidgetContainer();

    virtual TRect<int> GetRect();
    // Strict: rectangles that only share an edge do not intersect.
    virtual bool Intersects(WidgetContainer* other);
    virtual void MarkDirty();
    virtual void MarkDirtyFull();
    virtual void MarkDirtyFull(WidgetContainer* child);
    virtual void MarkDirty(WidgetContainer* child);
    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);
    virtual void Update();
    virtual void UpdateAll(ModalFlags* flags);
    virtual void UpdateF(float fraction);
    virtual void UpdateFAll(ModalFlags* flags, float fraction);
    virtual void Draw(Graphics* g);
    // g is translated to this container's top-left corner.
    virtual void DrawAll(ModalFlags* flags, Graphics* g);

    // Adds once; a widget that has another parent must be removed from it first.
    void AddWidget(Widget* widget);
    // Detaches a child without deleting it; a non-child is left alone.
    void RemoveWidget(Widget* widget);
    // Virtual so that a widget holding pointers to its own children can forget
    // them when they are deleted through a recursive removal.
    virtual void RemoveAllWidgets(bool doDelete = false, bool recursive = false);
    void BringToFront(Widget* widget);
    // Moves widget directly in front of reference, taking its z-order.
    void PutInfront(Widget* widget, Widget* reference);
    // Whether a is met no later than b, depth first, back to front.
    bool IsBelow(Widget* a, Widget* b);
    void MarkAllDirty();
    TPoint<int> GetAbsPos();
    // (x, y) in this container's coordinates; the local outputs may be null.
    Widget* GetWidgetAtHelper(int x, int y, int32_t flags, bool* found, int* localX = nullptr,
                             int* localY = nullptr);
    void InsertWidgetHelper(WidgetList::iterator position, Widget* widget);

    // Takes a child out of the list with no hook and no dirty marking; only
    // for a child that is being destroyed.
    void UnlinkDyingChild(Widget* widget);

private:
    // Keeps a running update walk on its place when the element under it leaves.
    void EraseChild(WidgetList::iterator position);
    // 0: neither met yet, 1: a met first, 2: b met first.
    int IsBelowHelper(Widget* a, Widget* b);
};

} // namespace Quib
