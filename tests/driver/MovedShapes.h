#pragma once
// Polygons that paths move step by step, and the bits of their edges: such a
// polygon carries the rounding of every step in its box and edges, which its
// record alone would rebuild a rounding apart where it stands.
#include <bit>
#include <cstdint>
#include <vector>

#include "game/board/Board.h"
#include "game/playfield/Line.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"

namespace Driver {

using Shape = std::vector<uint32_t>;

// A slab peg on a path of its own (kind and radius), turned by the angle and
// started where the path puts it.
inline Quib::Poly* SlabOnAPath(float x, float y, int32_t kind, int32_t radius, int32_t period, float angle = 0)
{
    auto* slab = new Quib::Poly();
    slab->InitFromRect(x, y, 46, 12);
    slab->SetIsPeg(true);
    auto* path = new Quib::Mover();
    path->mType = kind;
    path->mRadius = radius;
    path->mPeriod = period;
    path->mRotation = angle;
    path->SetPos(slab->mCenterX, slab->mCenterY);
    path->mX = slab->mCenterX;
    path->mY = slab->mCenterY;
    slab->mMover = path;
    slab->SetRotation(angle);
    slab->SetMoveUpdateCnt(0);
    return slab;
}

// The bits of every polygon's centre, turn, box and edges as the collisions
// read them.
inline Shape ShapeOf(Quib::Board& board)
{
    Shape shape;
    auto put = [&shape](float value) { shape.push_back(std::bit_cast<uint32_t>(value)); };
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : board.mObjects) {
        auto* poly = dynamic_cast<Quib::Poly*>(obj.Get());
        if (!poly)
            continue;
        poly->EnsureLines();
        for (float value : {poly->mCenterX, poly->mCenterY, poly->mRotation, poly->mBoxMinX, poly->mBoxMinY,
                            poly->mBoxMaxX, poly->mBoxMaxY})
            put(value);
        for (const Quib::SmartPtr<Quib::Line>& edge : poly->mLines)
            for (float value : {edge->mX1, edge->mY1, edge->mX2, edge->mY2, edge->mDX, edge->mDY, edge->mNormal.x,
                                edge->mNormal.y, edge->mBoxMinX, edge->mBoxMaxY})
                put(value);
    }
    return shape;
}

} // namespace Driver
