// Reading the stage configuration files into the catalogue.
#include "game/catalogue/StageMgr.h"

#include "core/Common.h"
#include "game/catalogue/CatalogueHost.h"
#include "game/catalogue/CatalogueNumbers.h"
#include "game/catalogue/TrophyMgr.h"
#include "orv/ConfigParser.h"
#include "orv/ParserException.h"

namespace Quib {

namespace {

// The value after the last one read is present only when a comma follows.
bool More(StringParser& values)
{
    return values.CheckNextChar(',');
}

std::string ReadWord(StringParser& values)
{
    return values.ReadString(true, true);
}

std::string ReadText(StringParser& values)
{
    return values.ReadString(false, true);
}

// Whether the next value is quoted, without moving on.
bool NextIsQuoted(StringParser& values)
{
    // Saves the read position, because SkipWhitespace and CheckNextChar both move it. Restoring it
    // undoes both, so the caller's next read still sees the quote.
    const int pos = values.mPos;
    values.SkipWhitespace();
    const bool quoted = values.CheckNextChar('"');
    values.mPos = pos;
    return quoted;
}

} // namespace

bool IsSafeLevelName(const std::string& name)
{
    // Rejects either separator and any "..", even one inside a name. For example "lvl_1" passes,
    // while "pack/lvl", "a\b" and "x..y" all fail.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

StageMgr::StageMgr(CatalogueHost* host, TrophyMgr* trophies) : mHost(host), mTrophyMgr(trophies) {}

StageMgr::~StageMgr() = default;

// The main configuration replaces the whole catalogue, so it clears first. A pack is read on top
// of the stages that are already there.
bool StageMgr::Load(const char* path)
{
    if (!path) {
        Clear();
        return ReadConfig(kConfigPath, false);
    }
    return ReadConfig(path, true);
}

bool StageMgr::ReadConfig(const std::string& path, bool isPack)
{
    // A broken level pack must not take the adventure with it: what it
    // added is dropped and the catalogues stay as they were before it.
    const std::vector<SmartPtr<StageInfo>> oldStages = mStages;
    const auto oldLevels = mLevelMap;
    const auto oldTips = mTips;
    const auto oldCredits = mCredits;
    TrophyMgr::Snapshot oldTrophies;
    if (mTrophyMgr)
        oldTrophies = mTrophyMgr->TakeSnapshot();

    ConfigParser parser(true);
    std::string error;
    try {
        parser.Open(path);
        // The Stage group being read, or null outside one. Keys inside any other group then reach
        // ReadStageConfig with null.
        StageInfo* stage = nullptr;
        while (parser.ReadNext()) {
            if (parser.mItemKind == ConfigParser::ITEM_GROUP_START) {
                // Only top-level Stage and Page groups are accepted. A group at depth 2, or of any
                // other type, is reported as unexpected.
                if (parser.GetGroupDepth() == 1 && parser.GroupTypeIs("Stage")) {
                    mStages.push_back(new StageInfo);
                    stage = mStages.back().Get();
                } else if (parser.GetGroupDepth() == 1 && parser.GroupTypeIs("Page")) {
                    if (mTrophyMgr)
                        mTrophyMgr->ReadTrophyPage(parser, isPack);
                    else
                        TrophyMgr::SkipGroup(parser);
                } else {
                    parser.ErrorUnexpectedGroupType();
                }
            } else if (parser.mItemKind == ConfigParser::ITEM_KEY) {
                // Keys at depth 0 are global (tips, credits, random exclusions). Deeper keys
                // belong to the current stage.
                if (parser.GetGroupDepth() == 0)
                    ReadKeyVal(parser);
                else
                    ReadStageConfig(parser, stage, isPack);
            } else if (parser.mItemKind == ConfigParser::ITEM_GROUP_END) {
                // Any group end clears the stage, so keys after a Stage group closes no longer
                // attach to it.
                stage = nullptr;
            }
        }
        // An error can be recorded without a throw, so both paths read the message. An empty
        // message means the file loaded.
        error = parser.GetError();
    } catch (const ParserException&) {
        error = parser.GetError();
    }
    if (error.empty())
        return true;

    if (mHost)
        mHost->Popup("Stage error: " + error);
    // A failed pack is rolled back to the snapshot. A failed main configuration leaves nothing,
    // because Clear empties the whole catalogue.
    if (isPack) {
        mStages = oldStages;
        mLevelMap = oldLevels;
        mTips = oldTips;
        mCredits = oldCredits;
        if (mTrophyMgr)
            mTrophyMgr->RestoreSnapshot(oldTrophies);
    } else {
        Clear();
    }
    return false;
}

void StageMgr::ReadKeyVal(ConfigParser& parser)
{
    StringParser& values = parser.GetValParser();
    // For example "ExcludeRandStages = 2, 5" marks every level of stage indexes 1 and 4. The loop
    // reads one number per comma.
    if (parser.KeyIs("ExcludeRandStages")) {
        do {
            // Stage numbers count from 1.
            const int index = ReadIntAtLeast(parser, values, 1) - 1;
            StageInfo* stage = GetStageInfo(index);
            // Stops at the first missing stage; the stages listed before it stay marked.
            if (!stage) {
                parser.Error(StrFormat("Stage not found: %d", index));
                return;
            }
            for (const SmartPtr<LevelInfo>& level : stage->mLevels)
                level->mExcludeRandom = true;
        } while (More(values));
    } else if (parser.KeyIs("ExcludeRandLevels")) {
        SetExcludeForLevels(parser, true);
    } else if (parser.KeyIs("IncludeRandLevels")) {
        SetExcludeForLevels(parser, false);
    } else if (parser.KeyIs("Tip")) {
        mTips.push_back(ReadText(values));
    } else if (parser.KeyIs("Credit")) {
        const std::string text = ReadText(values);
        // A line before the first page marker still needs a page to go on.
        if (text == "newPage" || mCredits.empty())
            mCredits.push_back({"newPage"});
        if (text != "newPage")
            mCredits.back().push_back(text);
    } else {
        parser.ErrorUnexpectedKey();
    }
}

void StageMgr::SetExcludeForLevels(ConfigParser& parser, bool exclude)
{
    StringParser& values = parser.GetValParser();
    do {
        // Looked up in mLevelMap, whose StringLessNoCase ordering makes the name match regardless
        // of case.
        const std::string name = ReadWord(values);
        LevelInfo* level = GetLevelInfoByName(name);
        if (!level) {
            parser.Error("Level not found: " + name);
            return;
        }
        level->mExcludeRandom = exclude;
    } while (More(values));
}

void StageMgr::ReadStageConfig(ConfigParser& parser, StageInfo* stage, bool isPack)
{
    // A key with no current Stage group, for example one inside a group of another type.
    if (!stage) {
        parser.ErrorUnexpectedKey();
        return;
    }
    StringParser& values = parser.GetValParser();
    // Set on every key, so the flag follows the file that is being read.
    stage->mIsLevelPack = isPack;
    if (parser.KeyIs("Name"))
        stage->mName = ReadWord(values);
    else if (parser.KeyIs("Desc"))
        stage->mDesc = ReadWord(values);
    else if (parser.KeyIs("Level"))
        ReadLevel(parser, stage, isPack);
    else if (parser.KeyIs("Dialog"))
        ReadDialog(parser, stage);
    else if (parser.KeyIs("Decal"))
        ReadDecal(parser, stage);
    else if (parser.KeyIs("StageDialog"))
        ReadStageDialog(parser, stage);
    else
        parser.ErrorUnexpectedKey();
}

// The value is name[, display name[, ace score]]; a pack may add an unlock stage after these. For
// example "lvl1, Meadow, 120000, 3".
void StageMgr::ReadLevel(ConfigParser& parser, StageInfo* stage, bool isPack)
{
    StringParser& values = parser.GetValParser();
    SmartPtr<LevelInfo> level = new LevelInfo;
    level->mFileName = ReadWord(values);
    // Returns before anything is stored, so a rejected name is added to neither the stage nor the
    // map.
    if (!IsSafeLevelName(level->mFileName)) {
        parser.Error("Invalid level name: " + level->mFileName);
        return;
    }
    level->mDisplayName = level->mFileName;
    if (More(values)) {
        level->mDisplayName = ReadWord(values);
        if (More(values))
            level->mAceScore = values.ReadInt();
    }
    if (isPack) {
        level->mIsLevelPack = true;
        if (More(values))
            level->mUnlockStage = values.ReadInt();
    }
    // Both numbers are 0-based indexes. The stage being read is always the last one pushed, so its
    // index is the stage count minus 1.
    level->mLevelNum = int32_t(stage->mLevels.size());
    level->mStageNum = int32_t(mStages.size()) - 1;
    stage->mLevels.push_back(level);
    // A repeated name replaces the map entry, while the earlier LevelInfo stays in its stage's
    // list. GetNumLevels therefore counts that name once.
    mLevelMap[level->mFileName] = level;
}

void StageMgr::ReadDialog(ConfigParser& parser, StageInfo* stage)
{
    StringParser& values = parser.GetValParser();
    // Compared before the step to 0-based, which the smallest int cannot take.
    const int number = values.ReadInt();
    // The file numbers levels from 1, so "Dialog = 1, ..." addresses index 0.
    LevelInfo* level = number < 1 ? nullptr : stage->GetLevelInfo(number - 1);
    if (!level) {
        parser.Error("Invalid level num.");
        return;
    }
    values.CheckNextChar(',');
    // A quoted text replaces the dialog, while an unquoted one is appended. This lets a long
    // dialog continue over several Dialog lines.
    const bool quoted = NextIsQuoted(values);
    std::string text;
    values.ReadHTMLString(&text);
    if (quoted)
        level->mDialogText = text;
    else
        level->mDialogText += text;
    if (More(values)) {
        level->mDialogTitle = ReadWord(values);
        // Stage numbers count from 1; 0 names none.
        if (More(values))
            level->mDialogStage = ReadIntAtLeast(parser, values, 0) - 1;
    }
}

void StageMgr::ReadDecal(ConfigParser& parser, StageInfo* stage)
{
    StringParser& values = parser.GetValParser();
    stage->mDecals.emplace_back();
    StageInfo::DecalInfo& decal = stage->mDecals.back();
    // Each required field must be preceded by a comma; when it is not, the message names the field
    // that is missing.
    auto require = [&](const char* message) {
        if (!More(values))
            parser.Error(message);
    };
    decal.mImageName = ReadWord(values);
    require("No layer specified for decal.");
    decal.mLayer = values.ReadInt();
    require("No emit rate mod specified for decal.");
    decal.mEmitRateMod = ReadFiniteFloat(parser, values, 1.0f);
    require("No x pos specified for decal.");
    decal.mX = values.ReadInt();
    require("No y pos specified for decal.");
    decal.mY = values.ReadInt();
    // The hover box is optional as a whole. After y, either nothing more follows or all four hover
    // values do.
    if (!More(values))
        return;
    decal.mHoverX = values.ReadInt();
    require("No hover y specified for decal.");
    decal.mHoverY = values.ReadInt();
    require("No hover width specified for decal.");
    decal.mHoverWidth = values.ReadInt();
    require("No hover height specified for decal.");
    decal.mHoverHeight = values.ReadInt();
    // Trailing strings in a fixed order, stopping at the first one that is absent. Given only a
    // tip and an alpha curve, the x and y curves stay empty.
    std::string* optional[] = {&decal.mTipText, &decal.mAlphaCurve, &decal.mXCurve, &decal.mYCurve};
    for (std::string* text : optional) {
        if (!More(values))
            return;
        *text = ReadWord(values);
    }
}

void StageMgr::ReadStageDialog(ConfigParser& parser, StageInfo* stage)
{
    StringParser& values = parser.GetValParser();
    const int num = values.ReadInt();
    // Only texts 1 to 5 exist; num - 1 then indexes the slot.
    if (num < 1 || num > StageInfo::kNumStoryTexts) {
        parser.Error("Invalid text num.");
        return;
    }
    values.CheckNextChar(',');
    std::vector<StoryData>& slot = stage->mStoryData[num - 1];
    // The slot keeps a single record. Later lines for the same number append text, and overwrite
    // the stage only when they give one.
    if (slot.empty())
        slot.emplace_back();
    std::string text;
    values.ReadHTMLString(&text);
    slot[0].mText += text;
    if (More(values))
        slot[0].mStage = values.ReadInt(-1);
}

void StageMgr::Clear()
{
    // The loaded and failed pack lists survive, so LoadLevelPacks does not retry those packs after
    // a Clear.
    mLastUseCount = 0;
    mStages.clear();
    mLevelMap.clear();
    mTips.clear();
    mCredits.clear();
}

StageInfo* StageMgr::GetStageInfo(int index) const
{
    return index < 0 || size_t(index) >= mStages.size() ? nullptr : mStages[size_t(index)].Get();
}

LevelInfo* StageMgr::GetLevelInfoByName(const std::string& name) const
{
    auto found = mLevelMap.find(name);
    return found == mLevelMap.end() ? nullptr : found->second.Get();
}

int StageMgr::GetNumStages(bool excludePacks) const
{
    int count = 0;
    for (const SmartPtr<StageInfo>& stage : mStages)
        count += !(excludePacks && stage->mIsLevelPack);
    return count;
}

int StageMgr::GetNumLevels(bool excludePacks) const
{
    int count = 0;
    // Counts map entries, that is, distinct level names without regard to case, not the entries of
    // the stage lists.
    for (const auto& entry : mLevelMap)
        count += !(excludePacks && entry.second->mIsLevelPack);
    return count;
}

const std::string& StageMgr::GetTip(unsigned long n) const
{
    static const std::string kNone;
    // Wraps by modulo. With 3 tips, n = 7 gives tip 1. The empty static is returned by reference,
    // so it must outlive every call.
    return mTips.empty() ? kNone : mTips[n % mTips.size()];
}

} // namespace Quib
