/*
 * Keeps the installed brick texture source as a plain pointer; setting one replaces it without
 * freeing the old.
 */
#include "game/playfield/BrickTextureSource.h"

namespace Quib {

namespace {
BrickTextureSource* gBrickTextureSource = nullptr;
}

BrickTextureSource* GetBrickTextureSource()
{
    return gBrickTextureSource;
}

void SetBrickTextureSource(BrickTextureSource* source)
{
    gBrickTextureSource = source;
}

} // namespace Quib
