#pragma once
// The credits' dot-matrix display: a timed programme of page images inside a
// display rectangle. Each page is drawn enlarged as square dots with
// transparent gaps between them, moved and faded along three curves, held
// for a while once all three have finished, then removed together with the
// images only it used. Every time is counted in updates.
//
// A plain class of the credits screen, used on the main thread only: the
// owner calls Update once per update and Draw from its own drawing, writes
// mTime, mRect and the debug switches directly, and refills the programme
// (mTime = 0, cleanup, AddNewAction...) once IsDone.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "framework/graphics/Rect.h"

namespace Quib {

class Graphics;
class MemoryImage;

class PixelizedScroller {
public:
    // How a page moves. Any value but TRANSITION_CURVES draws the page at its
    // offsets; its curves still time it and its alpha still applies.
    enum ETransitionType { TRANSITION_CURVES = 0 };

    // One scheduled page; the caller fills in what AddNewAction leaves open.
    struct Action {
        ETransitionType mType = TRANSITION_CURVES;
        MemoryImage* mImage = nullptr; // null: runs and times, draws nothing
        int mTimePause = 0;            // hold once all three curves have finished
        int mTriggerTime = 0;          // scroller time at or after which it starts
        int mOffsetX = 0;              // top-left corner inside mRect, in dots
        int mOffsetY = 0;
        int mFrameRate = 0; // updates per animation cel; 0 or less: a still page
        float mTransInXMult = 0;
        float mTransInYMult = 0;
        std::string mTransInX; // curve strings; empty counts as finished from the start
        std::string mTransInY;
        std::string mTransInAlpha;
        std::string mName; // shown by the debug overlay
        // Pages with equal keys share one pixelated copy, and their images
        // stay until the last of them ends. One image never carries two keys.
        std::string mCacheKey;
    };

    struct ActiveAction : Action {
        CurvedVal mCurveX;
        CurvedVal mCurveY;
        CurvedVal mCurveAlpha;
        int mFrameCount = 0; // updates since the start; drives the animation cels
    };

    PixelizedScroller(const TRect<int>& rect, int dotSize);
    ~PixelizedScroller();
    PixelizedScroller(const PixelizedScroller&) = delete;
    PixelizedScroller& operator=(const PixelizedScroller&) = delete;

    // Schedules a page delay updates from now (-1: now). With own set the
    // scroller deletes the image when it is no longer needed. The reference
    // holds until the next AddNewAction.
    Action& AddNewAction(MemoryImage* image, ETransitionType type, int delay, bool own);
    void Update();
    void Draw(Graphics* g);
    bool IsDone() const;
    // Ends every action at once and deletes every owned image; the time, the
    // rectangle and the switches stay.
    void cleanup();
    void DrawDebug(Graphics* g);

    void doAction(Action& action);
    // The key's pixelated copy, made from the source at the first request.
    MemoryImage* getCachedImage(const std::string& key, MemoryImage* source);
    // A new display image, owned by the caller, of 2n x 2n cells per source
    // pixel: an n x n dot of the pixel at the top left, the rest blank.
    static MemoryImage* PixelizeImage(MemoryImage* source, int dotSize);
    // A blank display image (a memory image while there is no display) with
    // its transparency and translucency forced on, as pages and their dotted
    // copies are. The caller owns it.
    static MemoryImage* NewPageImage(int width, int height);

    int mTime = 0;
    // std::string's ordering compares plain bytes, as the keys want.
    std::map<std::string, MemoryImage*> mCache; // not owned: the copies are in mOwnedImages
    std::vector<MemoryImage*> mOwnedImages;     // each image once
    std::vector<Action> mPendingActions;        // in the order added
    std::vector<ActiveAction> mActiveActions;   // in the order started, drawn so
    int mDotSize;
    bool mShowDebugRects = false; // outline every drawn page in red
    bool mShowDebugInfo = false;  // read by the owner, which then calls DrawDebug
    TRect<int> mRect;

private:
    static bool Finished(ActiveAction& action);
    bool IsOwned(const MemoryImage* image) const;
    // Another running or pending action than the running one at index carries the key.
    bool KeyInUse(const std::string& key, size_t index) const;
    void Release(MemoryImage* image);
    void endAction(size_t index);
    void DrawAction(Graphics& g, ActiveAction& action);
    void DrawDebugEntry(Graphics& g, int index, ActiveAction& action);
    // No other running or pending action carries the action's image under
    // another key, which would free it under that action (asserted).
    bool ImageHasOneKey(const Action& action) const;
};

} // namespace Quib
