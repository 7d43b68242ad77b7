// The 32 members of the DrawTriangle family that write 0888 pixels.
#include "framework/raster/SWMemberTemplate.h"
#include "framework/raster/SWMembers.h"

namespace Quib {

using SWMember::Format;

// Each expansion defines one named member that forwards to the template instantiation for 0888 and
// its five flags, so no flag is tested per pixel.
#define SW_MEMBER(fmt, F, T, A, M, G, B)                                                                     \
    void SW_MEMBER_NAME(F, T, A, M, G, B)(SWHelper::SWVertex * vertices, void* bits, unsigned int pitch,     \
                                          const SWHelper::SWTextureInfo* texture,                            \
                                          SWHelper::SWDiffuse& diffuse)                                      \
    {                                                                                                        \
        SWMember::DrawTriangle<fmt, T, A, M, G, B>(vertices, bits, pitch, texture, diffuse);                 \
    }
// These are the 32 flag combinations of 0888, in the same order as table indices 32..63, since
// SWTri_FormatCode gives 0x888 the code 1.
SW_MEMBERS_OF_FORMAT(Format::k0888, 0888)
#undef SW_MEMBER

} // namespace Quib
