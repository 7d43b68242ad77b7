#pragma once
// Declarations of the 128 members of the DrawTriangle family and the constant
// list that registration copies into the table.
#include "framework/raster/SWMemberList.h"
#include "framework/raster/SWRaster.h"

namespace Quib {

#define SW_MEMBER(fmt, F, T, A, M, G, B)                                                                     \
    void SW_MEMBER_NAME(F, T, A, M, G, B)(SWHelper::SWVertex * vertices, void* bits, unsigned int pitch,     \
                                          const SWHelper::SWTextureInfo* texture,                            \
                                          SWHelper::SWDiffuse& diffuse);
SW_MEMBERS_OF_FORMAT(, 8888)
SW_MEMBERS_OF_FORMAT(, 0888)
SW_MEMBERS_OF_FORMAT(, 0565)
SW_MEMBERS_OF_FORMAT(, 0555)
#undef SW_MEMBER

// Every member in index order.
extern const DrawTriFunc kDrawTriMembers[kDrawTriFuncCount];

} // namespace Quib
