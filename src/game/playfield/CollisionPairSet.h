#pragma once
// The broad phase's pairs as one sorted array: a ball meets few objects at
// a time, so finding, adding and dropping a pair in the array is cheaper
// than in a tree, and the walk over the pairs reads memory in order. Each
// pair keeps the leading fields of its order (sort ids and kind) beside it,
// so a search compares numbers instead of visiting objects. It answers as
// the ordered set it replaces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/playfield/CollisionPair.h"

namespace Quib {

class CollisionPairSet {
public:
    struct Entry : CollisionPair {
        uint64_t mKey;  // the ball's sort id, then the other object's kind
        uint32_t mKey2; // the other object's sort id
        // The two objects' records in their collision manager.
        int32_t mBallRecord;
        int32_t mRecord2;
    };
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    // An int32 as an unsigned number of the same order.
    static uint32_t Order(int32_t value) { return uint32_t(value) ^ 0x80000000u; }
    // The first part of the key of every pair under a ball with the sort id.
    static uint64_t BallKey(int32_t sortId) { return uint64_t(Order(sortId)) << 32; }
    static Entry MakeEntry(const CollisionPair& pair)
    {
        Entry entry;
        entry.mBall = pair.mBall;
        entry.mObj2 = pair.mObj2;
        entry.mKey = BallKey(pair.mBall->mSortId) | Order(pair.mObj2->mShape);
        entry.mKey2 = Order(pair.mObj2->mSortId);
        entry.mBallRecord = pair.mBall->mCollisionRecord;
        entry.mRecord2 = pair.mObj2->mCollisionRecord;
        return entry;
    }
    // The order of CollisionPairLess.
    static bool Less(const Entry& a, const Entry& b)
    {
        if (a.mKey != b.mKey)
            return a.mKey < b.mKey;
        if (a.mKey2 != b.mKey2)
            return a.mKey2 < b.mKey2;
        // Equal keys are almost always the same pair.
        if (a.mBall == b.mBall && a.mObj2 == b.mObj2)
            return false;
        return CollisionPairLess()(a, b);
    }

    iterator begin() { return mPairs.begin(); }
    iterator end() { return mPairs.end(); }
    const_iterator begin() const { return mPairs.begin(); }
    const_iterator end() const { return mPairs.end(); }
    size_t size() const { return mPairs.size(); }
    bool empty() const { return mPairs.empty(); }
    const Entry& operator[](size_t i) const { return mPairs[i]; }
    void clear() { mPairs.clear(); }

    // Where the pair is or would go.
    size_t Position(const Entry& entry) const { return Position(entry, 0, mPairs.size()); }
    // The same among the pairs from first to last, in order: a binary
    // search by the keys whose steps do not branch on them, which a search
    // among pairs coming and going at random would mispredict. Equal keys
    // are almost always the same pair; other pairs of equal keys are
    // ordered by a search of their own.
    size_t Position(const Entry& entry, size_t first, size_t last) const
    {
        const Entry* pairs = mPairs.data();
        const unsigned __int128 key = WideKey(entry);
        size_t count = last - first;
        if (count == 0)
            return first;
        size_t base = first;
        while (count > 1) {
            const size_t half = count / 2;
            base += size_t(WideKey(pairs[base + half]) < key) * half;
            count -= half;
        }
        base += size_t(WideKey(pairs[base]) < key);
        const Entry& at = pairs[std::min(base, last - 1)];
        const bool found = (base == last) | (WideKey(at) != key) | ((at.mBall == entry.mBall) & (at.mObj2 == entry.mObj2));
        if (found) [[likely]]
            return base;
        return size_t(std::lower_bound(mPairs.begin() + ptrdiff_t(base), mPairs.begin() + ptrdiff_t(last), entry, Less) -
            mPairs.begin());
    }
    bool At(size_t i, const Entry& entry) const { return i < mPairs.size() && !Less(entry, mPairs[i]); }
    bool contains(const CollisionPair& pair) const
    {
        const Entry entry = MakeEntry(pair);
        return At(Position(entry), entry);
    }

    std::pair<iterator, bool> insert(const CollisionPair& pair)
    {
        const Entry entry = MakeEntry(pair);
        const size_t i = Position(entry);
        if (At(i, entry))
            return {mPairs.begin() + ptrdiff_t(i), false};
        return {mPairs.insert(mPairs.begin() + ptrdiff_t(i), entry), true};
    }
    size_t erase(const CollisionPair& pair)
    {
        const Entry entry = MakeEntry(pair);
        const size_t i = Position(entry);
        if (!At(i, entry))
            return 0;
        mPairs.erase(mPairs.begin() + ptrdiff_t(i));
        return 1;
    }
    iterator erase(iterator at) { return mPairs.erase(at); }
    // Drops the pairs the predicate names. A position into the set moves with
    // the pairs, to the first one kept at or after it; true when the pair
    // it stood at was dropped.
    template <class Pred>
    bool EraseIf(Pred pred, size_t& position)
    {
        size_t kept = 0;
        size_t moved = position;
        bool dropped = false;
        for (size_t i = 0; i < mPairs.size(); ++i) {
            const bool drop = pred(mPairs[i]);
            if (i == position) {
                moved = kept;
                dropped = drop;
            }
            if (!drop)
                mPairs[kept++] = mPairs[i];
        }
        if (position >= mPairs.size())
            moved = kept;
        mPairs.resize(kept);
        position = moved;
        return dropped;
    }
    // Takes over a sorted array of entries, leaving the old one.
    void Swap(std::vector<Entry>& entries) { mPairs.swap(entries); }
    void InsertAt(size_t i, const Entry& entry) { mPairs.insert(mPairs.begin() + ptrdiff_t(i), entry); }
    void EraseAt(size_t i) { mPairs.erase(mPairs.begin() + ptrdiff_t(i)); }

private:
    // Both keys as one number of the same order.
    static unsigned __int128 WideKey(const Entry& entry)
    {
        return (static_cast<unsigned __int128>(entry.mKey) << 32) | entry.mKey2;
    }

    std::vector<Entry> mPairs;
};

} // namespace Quib
