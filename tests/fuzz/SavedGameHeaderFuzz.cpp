// Reads the head of saved games, as the check before a game starts reads it
// to describe the game: damaged input must end in a refusal or a
// DataReaderException, never a crash or undefined behaviour; a header that
// reads must read the same again.
#include <cstdint>
#include <cstdlib>

#include "game/app/SavedGameHeader.h"
#include "orv/DataReaderException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Quib::SavedGameHeader header;
    try {
        if (!header.Read(data, size))
            return 0;
    } catch (const Quib::DataReaderException&) {
        return 0;
    }
    Quib::SavedGameHeader again;
    if (!again.Read(data, size) || again.mLevelName != header.mLevelName || again.mScore != header.mScore ||
        again.mSecondName != header.mSecondName)
        std::abort();
    return 0;
}
