/*
 * Maps each class id a stream may name to a function that makes an empty object of that class,
 * found by a linear search of one fixed table. ClassFactory allocates the match with new and falls
 * back to a plain PhysObj for an unknown id. IsKnownClassId tells a caller which case it got,
 * which the returned object alone cannot.
 */
#include "game/playfield/PhysObj.h"

#include "game/playfield/Ball.h"
#include "game/playfield/Brick.h"
#include "game/playfield/Emitter.h"
#include "game/playfield/Gun.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Line.h"
#include "game/playfield/Poly.h"

namespace Quib {

namespace {

using MakeObjectFunc = PhysObj* (*)();

struct ObjectClass {
    int32_t mClassId;
    // Moving and static balls have separate ids but one class, differing only in the constructor
    // argument.
    MakeObjectFunc mMake;
};

// Every class a stream may name, with how to make an empty one.
const ObjectClass kObjectClasses[] = {
    {CLASS_PHYSOBJ, []() -> PhysObj* { return new PhysObj(); }},
    {CLASS_MOVING_BALL, []() -> PhysObj* { return new Ball(false); }},
    {CLASS_STATIC_BALL, []() -> PhysObj* { return new Ball(true); }},
    {CLASS_LINE, []() -> PhysObj* { return new Line(); }},
    {CLASS_POLY, []() -> PhysObj* { return new Poly(); }},
    {CLASS_BRICK, []() -> PhysObj* { return new Brick(); }},
    {CLASS_GUN, []() -> PhysObj* { return new Gun(); }},
    {CLASS_HOLE, []() -> PhysObj* { return new Hole(); }},
    {CLASS_EMITTER, []() -> PhysObj* { return new Emitter(); }},
};

// Returns the first entry with the id, or null when none has it.
const ObjectClass* FindClass(int32_t classId)
{
    for (const ObjectClass& entry : kObjectClasses)
        if (entry.mClassId == classId)
            return &entry;
    return nullptr;
}

} // namespace

PhysObj* PhysObj::ClassFactory(int classId)
{
    if (const ObjectClass* entry = FindClass(classId))
        return entry->mMake();
    // An unknown id still yields an object, never null.
    return new PhysObj();
}

bool PhysObj::IsKnownClassId(int32_t classId)
{
    return FindClass(classId) != nullptr;
}

} // namespace Quib
