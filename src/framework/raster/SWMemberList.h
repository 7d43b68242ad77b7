#pragma once
// The 128 members of the DrawTriangle family, in table order. Each line names
// one member by its format and flags; the users of this list turn it into
// declarations, definitions and the registration list.
//
// SW_MEMBER(format, FMT, TEX, TALPHA, MOD, GLOB, BLEND), FMT being the format
// spelled as in the member's name.

#define SW_MEMBERS_OF_FLAGS(fmt, F, T, A, M)                                                                 \
    SW_MEMBER(fmt, F, T, A, M, 0, 0)                                                                         \
    SW_MEMBER(fmt, F, T, A, M, 0, 1)                                                                         \
    SW_MEMBER(fmt, F, T, A, M, 1, 0)                                                                         \
    SW_MEMBER(fmt, F, T, A, M, 1, 1)

#define SW_MEMBERS_OF_FORMAT(fmt, F)                                                                         \
    SW_MEMBERS_OF_FLAGS(fmt, F, 0, 0, 0)                                                                     \
    SW_MEMBERS_OF_FLAGS(fmt, F, 0, 0, 1)                                                                     \
    SW_MEMBERS_OF_FLAGS(fmt, F, 0, 1, 0)                                                                     \
    SW_MEMBERS_OF_FLAGS(fmt, F, 0, 1, 1)                                                                     \
    SW_MEMBERS_OF_FLAGS(fmt, F, 1, 0, 0)                                                                     \
    SW_MEMBERS_OF_FLAGS(fmt, F, 1, 0, 1)                                                                     \
    SW_MEMBERS_OF_FLAGS(fmt, F, 1, 1, 0)                                                                     \
    SW_MEMBERS_OF_FLAGS(fmt, F, 1, 1, 1)

#define SW_ALL_MEMBERS                                                                                       \
    SW_MEMBERS_OF_FORMAT(Format::k8888, 8888)                                                                \
    SW_MEMBERS_OF_FORMAT(Format::k0888, 0888)                                                                \
    SW_MEMBERS_OF_FORMAT(Format::k0565, 0565)                                                                \
    SW_MEMBERS_OF_FORMAT(Format::k0555, 0555)

#define SW_MEMBER_NAME(F, T, A, M, G, B) DrawTriangle_##F##_TEX##T##_TALPHA##A##_MOD##M##_GLOB##G##_BLEND##B
