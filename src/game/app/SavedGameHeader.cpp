#include "game/app/SavedGameHeader.h"

#include <algorithm>

#include "game/board/LogicMgr.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataReader.h"

namespace Quib {

namespace {

bool IsScore(int32_t score)
{
    return score >= 0 && score <= kRecordCountLimit;
}

} // namespace

bool SavedGameHeader::Read(const uint8_t* data, size_t length)
{
    // Only the head is read: a longer record is cut to what a reader can address.
    DataReader reader;
    reader.OpenMemory(data, uint32_t(std::min<size_t>(length, UINT32_MAX)), false);
    mVersion = reader.ReadLong();
    if (mVersion > kNewestVersion)
        return false;
    mValid = reader.ReadBool();
    if (!mValid)
        return false;
    for (int32_t* field : {&mLevelIndex, &mInProgress, &mScore, &mBallsLeft, &mChallengeId})
        *field = int32_t(reader.ReadLong());
    // The continue dialog shows these, the level counted from 1.
    if (!IsScore(mScore) || mLevelIndex < 0 || mLevelIndex > LogicMgr::kMaxLevelCount || mBallsLeft < 0 ||
        mBallsLeft > LogicMgr::kMaxLevelCount)
        throw DataReaderException();
    reader.ReadString(mLevelName);
    mTwoPlayers = false;
    if (mVersion < kTwoPlayersSince)
        return true;
    mTwoPlayers = reader.ReadBit();
    reader.EndBit();
    if (mTwoPlayers) {
        mSecondScore = int32_t(reader.ReadLong());
        if (!IsScore(mSecondScore))
            throw DataReaderException();
        reader.ReadString(mFirstName);
        reader.ReadString(mSecondName);
    }
    return true;
}

} // namespace Quib
