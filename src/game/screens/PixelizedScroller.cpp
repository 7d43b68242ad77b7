/*
 * Runs the credits' dot-matrix programme: Update starts each pending action whose trigger time has
 * come, steps its three curves until all have triggered, counts down its hold and then ends it,
 * while Draw renders every running page through a per-key cache of enlarged dotted copies.
 * mOwnedImages lists the images the scroller deletes: pages handed over with own set and every
 * copy getCachedImage makes. An ending action deletes its owned page and its key's copy only once
 * no other running or pending action carries that key, and cleanup deletes them all at once.
 * Positions snap to whole cells and are clamped to int.
 */
#include "game/screens/PixelizedScroller.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "core/Common.h"
#include "core/Saturate.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr uint32_t kDebugRectColor = 0xFF0000;
constexpr uint32_t kNamedEntryColor = 0x00FF00;
// The debug overlay's columns of running actions.
constexpr int kEntriesPerColumn = 7;
constexpr int kEntryHeight = 75;

// Off-screen display images draw in software like memory images; without a
// display (tools, tests) a memory image is all there is.
MemoryImage* NewDisplayImage()
{
    if (gQuibAppBase && gQuibAppBase->mDDInterface)
        return new DDImage(gQuibAppBase->mDDInterface);
    return new MemoryImage();
}

// Curve strings come from the credits script: the displacement and the
// placement are kept within int however large the script's numbers are.
int CellPosition(int origin, int cell, int offset, int displacement)
{
    // Adds the offset in whole cells and snaps the displacement to whole cells, truncating toward
    // zero: cell 4, origin 100, offset 3 and displacement 10 give 100 + 12 + 8 = 120; displacement
    // -10 gives 104.
    return SaturateToInt32(int64_t(origin) + int64_t(cell) * offset + int64_t(cell) * (displacement / cell));
}

void OutlineInRed(Graphics& g, const TRect<int>& rect)
{
    // Restoring the colour keeps the page's alpha colour in place for the draw that follows.
    const Color previous = g.GetColor();
    g.SetColor(Color(kDebugRectColor));
    g.DrawRect(rect);
    g.SetColor(previous);
}

} // namespace

PixelizedScroller::PixelizedScroller(const TRect<int>& rect, int dotSize) : mDotSize(dotSize), mRect(rect)
{
    // A zero dot size would make CellPosition divide by zero.
    assert(dotSize > 0);
    cleanup();
}

PixelizedScroller::~PixelizedScroller()
{
    cleanup();
}

PixelizedScroller::Action& PixelizedScroller::AddNewAction(MemoryImage* image, ETransitionType type, int delay,
                                                           bool own)
{
    Action& action = mPendingActions.emplace_back();
    action.mImage = image;
    action.mType = type;
    action.mTimePause = 0;
    // Delays -1 and 0 give the same time; any trigger time at or before mTime starts in the next
    // Update.
    action.mTriggerTime = delay == -1 ? mTime : mTime + delay;
    // Null and already listed images are skipped, so each owned image is deleted once.
    if (own && image && !IsOwned(image))
        mOwnedImages.push_back(image);
    return action;
}

void PixelizedScroller::Update()
{
    for (size_t i = 0; i < mPendingActions.size();) {
        if (mPendingActions[i].mTriggerTime > mTime) {
            ++i;
            continue;
        }
        // Copied out before the erase, which would destroy the element doAction reads.
        Action due = std::move(mPendingActions[i]);
        mPendingActions.erase(mPendingActions.begin() + std::ptrdiff_t(i));
        doAction(due);
    }
    // Because this loop runs after the start loop, an action started in this call gets its first
    // curve step at once.
    for (size_t i = 0; i < mActiveActions.size();) {
        ActiveAction& action = mActiveActions[i];
        if (!Finished(action)) {
            action.mCurveX.IncInVal();
            action.mCurveY.IncInVal();
            action.mCurveAlpha.IncInVal();
            ++action.mFrameCount;
        } else if (action.mTimePause > 0) {
            --action.mTimePause;
            ++action.mFrameCount;
        } else {
            // endAction erases slot i, so i stays put to visit the action moved into it.
            endAction(i);
            continue;
        }
        ++i;
    }
    ++mTime;
}

bool PixelizedScroller::IsDone() const
{
    return mPendingActions.empty() && mActiveActions.empty();
}

void PixelizedScroller::cleanup()
{
    // Cached copies are also in mOwnedImages, so the loop below deletes them.
    mCache.clear();
    for (MemoryImage* image : mOwnedImages)
        delete image;
    mOwnedImages.clear();
    mActiveActions.clear();
    mPendingActions.clear();
}

void PixelizedScroller::doAction(Action& action)
{
    assert(ImageHasOneKey(action));
    ActiveAction& active = mActiveActions.emplace_back();
    // Copies the scheduled fields into the base; the curves and the frame count keep their fresh
    // defaults.
    static_cast<Action&>(active) = action;
    const std::pair<CurvedVal*, const std::string*> curves[] = {
        {&active.mCurveX, &active.mTransInX},
        {&active.mCurveY, &active.mTransInY},
        {&active.mCurveAlpha, &active.mTransInAlpha},
    };
    for (const auto& [curve, text] : curves) {
        if (!text->empty()) {
            curve->SetCurve(*text);
            continue;
        }
        // Without a string the curve is finished from the start, so that
        // the page still ends after its hold.
        curve->mInMax = 0;
        curve->mTriggered = true;
    }
}

bool PixelizedScroller::Finished(ActiveAction& action)
{
    // A curve with an empty string is triggered from the start, so the longest curve decides.
    return action.mCurveX.HasBeenTriggered() && action.mCurveY.HasBeenTriggered() &&
           action.mCurveAlpha.HasBeenTriggered();
}

bool PixelizedScroller::IsOwned(const MemoryImage* image) const
{
    return std::find(mOwnedImages.begin(), mOwnedImages.end(), image) != mOwnedImages.end();
}

bool PixelizedScroller::KeyInUse(const std::string& key, size_t index) const
{
    // Only the ending action is skipped; pending actions with the key will still need the copy.
    for (size_t i = 0; i < mActiveActions.size(); ++i)
        if (i != index && mActiveActions[i].mCacheKey == key)
            return true;
    return std::any_of(mPendingActions.begin(), mPendingActions.end(),
                       [&](const Action& pending) { return pending.mCacheKey == key; });
}

bool PixelizedScroller::ImageHasOneKey(const Action& action) const
{
    auto sameImageOtherKey = [&](const Action& other) {
        return other.mImage == action.mImage && other.mCacheKey != action.mCacheKey;
    };
    return !action.mImage ||
           (std::none_of(mActiveActions.begin(), mActiveActions.end(), sameImageOtherKey) &&
            std::none_of(mPendingActions.begin(), mPendingActions.end(), sameImageOtherKey));
}

void PixelizedScroller::Release(MemoryImage* image)
{
    mOwnedImages.erase(std::find(mOwnedImages.begin(), mOwnedImages.end(), image));
    delete image;
}

void PixelizedScroller::endAction(size_t index)
{
    const ActiveAction& ending = mActiveActions[index];
    // Both checks run before anything is freed or erased, while ending still refers to a live
    // element.
    const auto cached = mCache.find(ending.mCacheKey);
    const bool keyInUse = KeyInUse(ending.mCacheKey, index);
    // The page and its key's copy are deleted only when no other action carries the key, and only
    // if owned.
    if (!keyInUse && IsOwned(ending.mImage))
        Release(ending.mImage);
    if (!keyInUse && cached != mCache.end() && IsOwned(cached->second)) {
        Release(cached->second);
        mCache.erase(cached);
    }
    mActiveActions.erase(mActiveActions.begin() + std::ptrdiff_t(index));
}

void PixelizedScroller::Draw(Graphics* g)
{
    g->SetClipRect(mRect);
    for (ActiveAction& action : mActiveActions)
        if (action.mImage)
            DrawAction(*g, action);
    g->ClearClipRect();
}

void PixelizedScroller::DrawAction(Graphics& g, ActiveAction& action)
{
    const int cell = 2 * mDotSize;
    MemoryImage* copy = getCachedImage(action.mCacheKey, action.mImage);
    int dx = 0;
    int dy = 0;
    if (action.mType == TRANSITION_CURVES) {
        // The curve output is a fraction of the rectangle: width 400, multiplier 1 and output 0.5
        // give dx 200, before CellPosition snaps it to cells.
        dx = SaturateToInt32(mRect.mWidth * (double(action.mTransInXMult) * action.mCurveX.GetOutVal()));
        dy = SaturateToInt32(mRect.mHeight * (double(action.mTransInYMult) * action.mCurveY.GetOutVal()));
    }
    const int x = CellPosition(mRect.mX, cell, action.mOffsetX, dx);
    const int y = CellPosition(mRect.mY, cell, action.mOffsetY, dy);

    const double alpha = action.mCurveAlpha.GetOutVal();
    // Only a translucent alpha colorizes; both settings are reset after either branch.
    if (alpha != 1.0) {
        g.SetColor(Color(255, 255, 255, SaturateToInt32(alpha * 255)));
        g.SetColorizeImages(true);
    }

    if (action.mFrameRate > 0) {
        const MemoryImage* source = action.mImage;
        const int celWidth = source->GetCelWidth() * cell;
        const int celHeight = source->GetCelHeight() * cell;
        if (mShowDebugRects)
            OutlineInRed(g, TRect<int>(x, y, celWidth, celHeight));
        // Each cel holds for mFrameRate updates: rate 3 at frame count 10 gives cel 3, drawn from
        // 3 * celWidth when the source has 4 columns.
        const int frame = action.mFrameCount / action.mFrameRate;
        if (source->mCelColumns > 1)
            g.DrawImage(copy, x, y, TRect<int>(frame % source->mCelColumns * celWidth, 0, celWidth, celHeight));
        else if (source->mCelRows > 1)
            g.DrawImage(copy, x, y, TRect<int>(0, frame % source->mCelRows * celHeight, celWidth, celHeight));
    } else {
        if (mShowDebugRects)
            OutlineInRed(g, TRect<int>(x, y, copy->mWidth, copy->mHeight));
        g.DrawImage(copy, x, y);
    }

    g.SetColor(Color::White);
    g.SetColorizeImages(false);
}

MemoryImage* PixelizedScroller::getCachedImage(const std::string& key, MemoryImage* source)
{
    const auto found = mCache.find(key);
    // A cached key returns its copy and ignores source.
    if (found != mCache.end())
        return found->second;
    MemoryImage* copy = PixelizeImage(source, mDotSize);
    // Listed as owned too, so endAction or cleanup deletes it.
    mCache.emplace(key, copy);
    mOwnedImages.push_back(copy);
    return copy;
}

MemoryImage* PixelizedScroller::PixelizeImage(MemoryImage* source, int dotSize)
{
    const int cell = 2 * dotSize;
    const int sourceWidth = source->mWidth;
    // The copy is cell times larger each way: at dot size 2 a 3 x 2 source becomes 12 x 8.
    const size_t width = size_t(sourceWidth) * size_t(cell);
    MemoryImage* copy = NewPageImage(int(width), source->mHeight * cell);

    const uint32_t* from = source->GetBits();
    uint32_t* to = copy->GetBits(); // blank
    for (int y = 0; y < source->mHeight; ++y) {
        const uint32_t* sourceRow = from + size_t(y) * size_t(sourceWidth);
        uint32_t* row = to + size_t(y) * size_t(cell) * width;
        for (int x = 0; x < sourceWidth; ++x)
            std::fill_n(row + size_t(x) * size_t(cell), dotSize, sourceRow[x]);
        // Repeats that row down the dot; the rest of each cell keeps the blank fill, forming the
        // gaps.
        for (int i = 1; i < dotSize; ++i)
            std::copy_n(row, width, row + size_t(i) * width);
    }
    copy->BitsChanged();
    return copy;
}

MemoryImage* PixelizedScroller::NewPageImage(int width, int height)
{
    MemoryImage* image = NewDisplayImage();
    image->Create(width, height);
    image->SetImageMode(true, true);
    return image;
}

void PixelizedScroller::DrawDebug(Graphics* g)
{
    g->SetColor(Color::Black);
    g->FillRect(10, 10, 200, 550);
    g->SetColor(Color::White);
    g->SetFont(FONT_MINI7);
    g->DrawString(StrFormat("Actions: %d + %d, Time: %d", int(mActiveActions.size()), int(mPendingActions.size()),
                            mTime),
                  35, 30);
    g->DrawString(StrFormat("Clean/Cache: %d/%d", int(mOwnedImages.size()), int(mCache.size())), 35, 20);
    for (size_t i = 0; i < mActiveActions.size(); ++i)
        DrawDebugEntry(*g, int(i), mActiveActions[i]);
    g->DrawRect(mRect);
}

void PixelizedScroller::DrawDebugEntry(Graphics& g, int index, ActiveAction& action)
{
    // Entries 0 to 6 fill the left column: index 9 goes to x 115 with b = 30 + 75 * 2 = 180.
    const bool firstColumn = index < kEntriesPerColumn;
    const int x = firstColumn ? 15 : 115;
    const int b = 30 + kEntryHeight * (firstColumn ? index : index - kEntriesPerColumn);
    if (!action.mName.empty())
        g.SetColor(Color(kNamedEntryColor));
    g.DrawString(StrFormat("Name:%s", action.mName.c_str()), x, b + 15);
    g.DrawString(StrFormat("TrigTime:%d", action.mTriggerTime), x, b + 25);
    g.DrawString(StrFormat("OffY:%d", action.mOffsetY), x, b + 35);
    g.DrawString(StrFormat("Src:%d", action.mImage ? 1 : 0), x, b + 45);
    g.DrawString(StrFormat("MaxX:%.1f", action.mCurveX.mInMax), x, b + 55);
    g.DrawString(StrFormat("MaxY:%.1f", action.mCurveY.mInMax), x, b + 65);
    g.DrawString(StrFormat("MaxAlpha:%.1f", action.mCurveAlpha.mInMax), x, b + 75);
    g.SetColor(Color::White);
}

} // namespace Quib
