// The member table, its index rule, registration and dispatch.
#include "framework/raster/SWMembers.h"

namespace Quib {

// Registration fills this table. SWDrawTriangle draws nothing while an entry is null, so calls are
// dropped until SWTri_AddAllDrawTriFuncs, or an SWTri_AddDrawTriFunc for that index, has run.
DrawTriFunc gDrawTriFunc[kDrawTriFuncCount] = {};

// Entries run format by format in SWTri_Index order, 32 per format, with TEX, TALPHA, MOD, GLOB
// and BLEND nested as index weights 16, 8, 4, 2 and 1.
const DrawTriFunc kDrawTriMembers[kDrawTriFuncCount] = {
#define SW_MEMBER(fmt, F, T, A, M, G, B) &SW_MEMBER_NAME(F, T, A, M, G, B),
    SW_MEMBERS_OF_FORMAT(, 8888) SW_MEMBERS_OF_FORMAT(, 0888) SW_MEMBERS_OF_FORMAT(, 0565)
        SW_MEMBERS_OF_FORMAT(, 0555)
#undef SW_MEMBER
};

// Any unlisted value, 0x8888 included, maps to code 0, the 8888 members.
int SWTri_FormatCode(int pixelFormat)
{
    switch (pixelFormat) {
    case 0x888:
        return 1;
    case 0x565:
        return 2;
    case 0x555:
        return 3;
    default:
        return 0;
    }
}

int SWTri_Index(bool tex, bool talpha, bool mod, bool glob, int pixelFormat, bool blend)
{
    // Example: a textured, modulated, global, nearest 0x565 member gives 2*32 + 16 + 4 + 2 = 86.
    return SWTri_FormatCode(pixelFormat) * 32 + tex * 16 + talpha * 8 + mod * 4 + glob * 2 + blend;
}

void SWTri_AddDrawTriFunc(bool tex, bool talpha, bool mod, bool glob, int pixelFormat, bool blend, DrawTriFunc func)
{
    gDrawTriFunc[SWTri_Index(tex, talpha, mod, glob, pixelFormat, blend)] = func;
}

void SWTri_AddAllDrawTriFuncs()
{
    for (int i = 0; i < kDrawTriFuncCount; ++i)
        gDrawTriFunc[i] = kDrawTriMembers[i];
}

namespace SWHelper {

void SWDrawTriangle(bool tex, bool talpha, bool mod, bool glob, SWVertex* vertices, unsigned int* bits,
                    unsigned int pitch, const SWTextureInfo* texture, SWDiffuse& diffuse, int pixelFormat,
                    bool blend)
{
    if (DrawTriFunc func = gDrawTriFunc[SWTri_Index(tex, talpha, mod, glob, pixelFormat, blend)])
        func(vertices, bits, pitch, texture, diffuse);
}

} // namespace SWHelper
} // namespace Quib
