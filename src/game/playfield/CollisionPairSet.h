#pragma once
// The broad phase's pairs as one sorted array: a ball meets few objects at
// a time, so finding, adding and dropping a pair in the array is cheaper
// than in a tree, and the walk over the pairs reads memory in order. It
// answers as the ordered set it replaces.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "game/playfield/CollisionPair.h"

namespace Quib {

class CollisionPairSet {
public:
    using iterator = std::vector<CollisionPair>::iterator;
    using const_iterator = std::vector<CollisionPair>::const_iterator;

    iterator begin() { return mPairs.begin(); }
    iterator end() { return mPairs.end(); }
    const_iterator begin() const { return mPairs.begin(); }
    const_iterator end() const { return mPairs.end(); }
    size_t size() const { return mPairs.size(); }
    bool empty() const { return mPairs.empty(); }
    const CollisionPair& operator[](size_t i) const { return mPairs[i]; }
    void clear() { mPairs.clear(); }

    // Where the pair is or would go.
    size_t Position(const CollisionPair& pair) const
    {
        return size_t(std::lower_bound(mPairs.begin(), mPairs.end(), pair, CollisionPairLess()) - mPairs.begin());
    }
    bool At(size_t i, const CollisionPair& pair) const
    {
        return i < mPairs.size() && !CollisionPairLess()(pair, mPairs[i]);
    }
    bool contains(const CollisionPair& pair) const { return At(Position(pair), pair); }

    std::pair<iterator, bool> insert(const CollisionPair& pair)
    {
        const size_t i = Position(pair);
        if (At(i, pair))
            return {mPairs.begin() + ptrdiff_t(i), false};
        return {mPairs.insert(mPairs.begin() + ptrdiff_t(i), pair), true};
    }
    size_t erase(const CollisionPair& pair)
    {
        const size_t i = Position(pair);
        if (!At(i, pair))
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
    void InsertAt(size_t i, const CollisionPair& pair) { mPairs.insert(mPairs.begin() + ptrdiff_t(i), pair); }
    void EraseAt(size_t i) { mPairs.erase(mPairs.begin() + ptrdiff_t(i)); }

private:
    std::vector<CollisionPair> mPairs;
};

} // namespace Quib
