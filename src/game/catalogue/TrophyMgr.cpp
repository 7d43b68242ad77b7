// Reading levels/trophy.cfg and the Page groups of level packs.
#include "game/catalogue/TrophyMgr.h"

#include <cctype>

#include "core/Common.h"
#include "game/catalogue/CatalogueHost.h"
#include "game/catalogue/CatalogueNumbers.h"
#include "game/catalogue/StageMgr.h"
#include "game/kit/BrambleCommon.h"
#include "orv/ConfigParser.h"
#include "orv/ParserException.h"

namespace Quib {

namespace {

// Every word of a comma-separated list, in order.
std::vector<std::string> ReadWords(StringParser& values)
{
    std::vector<std::string> words;
    StringParser_ReadStringList(values, words);
    return words;
}

// True when text begins with prefix in any letter case. The length check comes first, so text
// shorter than the prefix, such as "ra" against "rand", is false rather than compared on a short
// substring.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const size_t length = std::char_traits<char>::length(prefix);
    return text.size() >= length && Quib::strcasecmp(text.substr(0, length).c_str(), prefix) == 0;
}

// Adds in 64 bits and clamps the sum to the int32 range, so INT32_MAX plus 1 stays INT32_MAX and a
// count never wraps negative.
int32_t SaturatedAdd(int32_t a, int64_t b)
{
    const int64_t sum = int64_t(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
}

// The hexadecimal number at the start of text, saturated; false when there is none.
bool ReadHexPrefix(const std::string& text, int64_t* value)
{
    *value = 0;
    // Reads leading hex digits of either case and stops at the first other character: "1fz" gives
    // 31 and true, "z" gives 0 and false. Each step is capped at INT32_MAX, so the int64 total
    // cannot overflow however long the digits run.
    size_t i = 0;
    for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = std::isdigit(static_cast<unsigned char>(text[i]))
                              ? text[i] - '0'
                              : std::tolower(static_cast<unsigned char>(text[i])) - 'a' + 10;
        *value = std::min<int64_t>(*value * 16 + digit, INT32_MAX);
    }
    return i > 0;
}

} // namespace

// Starts empty. A null host is kept as it is and checked at each use.
TrophyMgr::TrophyMgr(CatalogueHost* host) : mHost(host) { Clear(); }

TrophyMgr::~TrophyMgr() = default;

void TrophyMgr::Load(const char* path)
{
    ReadConfig(path ? path : kConfigPath);
}

void TrophyMgr::ReadConfig(const std::string& path)
{
    // Clearing before parsing means a successful read never keeps pages or trophies from an
    // earlier load.
    Clear();
    ConfigParser parser(true);
    std::string error;
    try {
        parser.Open(path);
        while (parser.ReadNext()) {
            if (parser.mItemKind == ConfigParser::ITEM_GROUP_START) {
                // At the top level only depth-1 Page groups may appear; any key or other group
                // reports an error. The message is read back from the parser below, whether or not
                // the parser throws.
                if (parser.GetGroupDepth() != 1 || !parser.GroupTypeIs("Page"))
                    parser.ErrorUnexpectedGroupType();
                ReadTrophyPage(parser, false);
            } else {
                parser.Error("Unexpected stuff");
            }
        }
        error = parser.GetError();
    } catch (const ParserException&) {
        error = parser.GetError();
    }
    // With no error text, what was read is kept. Otherwise the host, if any, shows the message and
    // the half-read catalogue is dropped.
    if (error.empty())
        return;
    if (mHost)
        mHost->Popup("Trophy error: " + error);
    Clear();
}

void TrophyMgr::ReadTrophyPage(ConfigParser& parser, bool isPack)
{
    // The depth of this Page group. Trophy groups must sit exactly one level below it, and the
    // group end at this depth finishes the page.
    const int pageDepth = parser.GetGroupDepth();
    const size_t pageIndex = mPages.size();
    mPages.emplace_back();
    mPages[pageIndex].mTitle = parser.GetGroupName();
    // The trophy whose group is open, or null between trophy groups. It joins the page when its
    // group starts, before its keys are read or its id is checked.
    SmartPtr<TrophyInfo> trophy;
    while (parser.ReadNext()) {
        TrophyPage& page = mPages[pageIndex];
        const int depth = parser.GetGroupDepth();
        if (parser.mItemKind == ConfigParser::ITEM_GROUP_START) {
            if (depth != pageDepth + 1 || !parser.GroupTypeIs("Trophy"))
                parser.ErrorUnexpectedGroupType();
            trophy = new TrophyInfo;
            trophy->mTitle = parser.GetGroupName();
            trophy->mIsLevelPack = isPack;
            page.mTrophies.push_back(trophy);
        } else if (parser.mItemKind == ConfigParser::ITEM_KEY) {
            // Keys inside a trophy group go to ReadTrophyConfig; keys at the page's own depth may
            // only be Desc or SmallDesc.
            if (depth > pageDepth && trophy) {
                ReadTrophyConfig(parser, trophy.Get());
            } else if (depth > pageDepth) {
                parser.ErrorUnexpectedKey();
            } else if (parser.KeyIs("Desc")) {
                page.mDesc = parser.GetValParser().ReadString(false, true);
            } else if (parser.KeyIs("SmallDesc")) {
                page.mSmallDesc = parser.GetValParser().ReadString(false, true);
            } else {
                parser.ErrorUnexpectedKey();
            }
        } else if (parser.mItemKind == ConfigParser::ITEM_GROUP_END) {
            // An end at the page's depth closes the page. Any other end closes the current trophy
            // and registers it. If the input runs out first, the loop simply ends.
            if (depth == pageDepth)
                return;
            if (trophy)
                EndTrophy(parser, page, trophy.Get());
            trophy = nullptr;
        }
    }
}

void TrophyMgr::EndTrophy(ConfigParser& parser, const TrophyPage& page, TrophyInfo* trophy)
{
    // A trophy that fails these checks stays on its page but is not in mTrophyMap, so
    // GetTrophyInfoById and GetNumTrophies never see it.
    if (trophy->mId == 0) {
        parser.Error("Must specifty trophy id.", false);
        return;
    }
    if (!mTrophyMap.emplace(trophy->mId, trophy).second) {
        parser.Error(StrFormat("Id already exists: %d", trophy->mId), false);
        return;
    }
    // A trophy without its own SmallDesc takes the page's, but only the one read so far. A page
    // SmallDesc written after a trophy group never reaches that trophy.
    if (trophy->mSmallDesc.empty())
        trophy->mSmallDesc = page.mSmallDesc;
}

void TrophyMgr::ReadTrophyConfig(ConfigParser& parser, TrophyInfo* trophy)
{
    StringParser& values = parser.GetValParser();
    // These tables map key names to TrophyInfo member pointers. The first match is read and the
    // method returns, so a key is tried as an int, then a bool, then a text, and only then against
    // the special keys below.
    struct IntKey {
        const char* mName;
        int32_t TrophyInfo::*mField;
    };
    static const IntKey kInts[] = {
        {"Id", &TrophyInfo::mId},
        {"Balls", &TrophyInfo::mBalls},
        {"NumOrange", &TrophyInfo::mNumOrange},
        {"Lives", &TrophyInfo::mLives},
        {"ScorePenaltyForNoOrange", &TrophyInfo::mScorePenaltyForNoOrange},
        {"StyleScoreReq", &TrophyInfo::mStyleScoreReq},
        {"UniqueStyleShotsReq", &TrophyInfo::mUniqueStyleShotsReq},
    };
    struct BoolKey {
        const char* mName;
        bool TrophyInfo::*mField;
    };
    static const BoolKey kBools[] = {
        {"ScoreReset", &TrophyInfo::mScoreReset},   {"ClearLevel", &TrophyInfo::mClearLevel},
        {"NoGreens", &TrophyInfo::mNoGreens},       {"FreeballCovered", &TrophyInfo::mFreeballCovered},
        {"NoFreeballs", &TrophyInfo::mNoFreeballs}, {"NoForceWin", &TrophyInfo::mNoForceWin},
        {"NoEndOnWin", &TrophyInfo::mNoEndOnWin},
    };
    struct TextKey {
        const char* mName;
        std::string TrophyInfo::*mField;
    };
    static const TextKey kTexts[] = {
        {"ThumbnailOverride", &TrophyInfo::mThumbnailOverride},
        {"BackgroundOverride", &TrophyInfo::mBackgroundOverride},
        {"Desc", &TrophyInfo::mDesc},
        {"InGameDesc", &TrophyInfo::mInGameDesc},
        {"SmallDesc", &TrophyInfo::mSmallDesc},
    };
    for (const IntKey& key : kInts)
        if (parser.KeyIs(key.mName)) {
            trophy->*key.mField = values.ReadInt();
            return;
        }
    for (const BoolKey& key : kBools)
        if (parser.KeyIs(key.mName)) {
            trophy->*key.mField = values.ReadBool();
            return;
        }
    for (const TextKey& key : kTexts)
        if (parser.KeyIs(key.mName)) {
            trophy->*key.mField = values.ReadString(false, true);
            return;
        }

    // A positive ScoreReq or ScoreCeil turns mScoreReset off, so order matters. "ScoreReset =
    // true" before "ScoreReq = 5000" ends false; after it, the flag ends true. Zero or negative
    // scores leave the flag alone.
    if (parser.KeyIs("ScoreReq") || parser.KeyIs("ScoreCeil")) {
        const int32_t score = values.ReadInt();
        (parser.KeyIs("ScoreReq") ? trophy->mScoreReq : trophy->mScoreCeil) = score;
        if (score > 0)
            trophy->mScoreReset = false;
    } else if (parser.KeyIs("GravityMod")) {
        trophy->mGravityMod = ReadFiniteFloat(parser, values, 1.0f);
    } else if (parser.KeyIs("ProjSpeedMod")) {
        trophy->mProjSpeedMod = ReadFiniteFloat(parser, values, 1.0f);
    } else if (parser.KeyIs("Levels")) {
        ReadLevels(parser, trophy);
    } else if (parser.KeyIs("StyleShots")) {
        // Each listed name adds one of that style shot, so a name listed twice counts 2. The first
        // unknown name reports an error, and the rest of the list is not read.
        for (const std::string& name : ReadWords(values)) {
            const int shot = GetStyleShotByName(name);
            if (shot == NUM_STYLESHOTS) {
                parser.Error("Style Shot not found: " + name);
                return;
            }
            trophy->mStyleShots[shot] = SaturatedAdd(trophy->mStyleShots[shot], 1);
        }
    } else if (parser.KeyIs("Powerups")) {
        ReadPowerups(parser, trophy);
    } else if (parser.KeyIs("Characters")) {
        // Each name becomes a stage through ReadCharacterStage, including None and Rand.
        for (const std::string& name : ReadWords(values))
            trophy->mCharacters.push_back(ReadCharacterStage(parser, name));
    } else if (parser.KeyIs("Opponents")) {
        // Opponents start with difficulty 0; OpponentDifficulty fills the difficulties in later.
        for (const std::string& name : ReadWords(values))
            trophy->mOpponents.push_back(OpponentInfo{ReadCharacterStage(parser, name), 0});
    } else if (parser.KeyIs("OpponentDifficulty")) {
        std::vector<int32_t> difficulties;
        StringParser_ReadIntList(values, difficulties);
        // The difficulty list pairs by position with the opponents already read, so Opponents must
        // come first in the group. With three opponents, "OpponentDifficulty = 1,2,3" sets them in
        // order, while a list of two is an error and changes nothing.
        if (difficulties.size() != trophy->mOpponents.size()) {
            parser.Error("OpponentDifficulty must have same number of entries as the number of opponents.  And be "
                         "specified second.");
            return;
        }
        for (size_t i = 0; i < difficulties.size(); ++i)
            trophy->mOpponents[i].mDifficulty = difficulties[i];
    } else {
        parser.ErrorUnexpectedKey();
    }
}

void TrophyMgr::ReadLevels(ConfigParser& parser, TrophyInfo* trophy)
{
    // Each name is stored as given, including names that fail the check below.
    trophy->mLevels = ReadWords(parser.GetValParser());
    for (const std::string& name : trophy->mLevels) {
        // Names that begin with "rand" in any case, and "pick" exactly in any case, are not files
        // and skip the check.
        if (StartsWithNoCase(name, "rand") || Quib::strcasecmp(name.c_str(), "pick") == 0)
            continue;
        // The name becomes a path: only a plain name may reach the file check.
        const bool found = IsSafeLevelName(name) && (!mHost || mHost->FileExists("levels/" + name + ".dat") ||
                                                     mHost->FileExists("levelpacks/" + name + ".dat"));
        if (!found)
            parser.Error("Level file not found: " + name);
    }
}

void TrophyMgr::ReadPowerups(ConfigParser& parser, TrophyInfo* trophy)
{
    // Each entry is either "Name" or "Name=count", with the count in hex.
    for (const std::string& entry : ReadWords(parser.GetValParser())) {
        std::string name = entry;
        int64_t count = 1;
        const size_t equals = entry.find('=');
        // The count after '=' is hexadecimal and capped at INT32_MAX, so "Name=a" means 10. With
        // no hex digits after '=', the whole entry, '=' included, is looked up as the name and the
        // count resets to 1.
        if (equals != std::string::npos && ReadHexPrefix(entry.substr(equals + 1), &count))
            name = entry.substr(0, equals);
        else
            count = 1;
        // MagicHat and TripleScore take the count outright, so the last entry for each wins. Other
        // powerups build up across entries, clamped by SaturatedAdd.
        if (name == "MagicHat") {
            trophy->mMagicHats = int32_t(count);
        } else if (name == "TripleScore") {
            trophy->mTripleScores = int32_t(count);
        } else {
            const int power = GetPowerupByName(name);
            if (power == POWERUP_COUNT) {
                parser.Error("Powerup not found: " + name);
                return;
            }
            trophy->mPowerups[power] = SaturatedAdd(trophy->mPowerups[power], count + 1);
        }
    }
}

int32_t TrophyMgr::ReadCharacterStage(ConfigParser& parser, const std::string& name)
{
    // "None" and "Rand", in any case, map to OpponentInfo sentinels instead of a character.
    if (Quib::strcasecmp(name.c_str(), "None") == 0)
        return OpponentInfo::kNone;
    if (Quib::strcasecmp(name.c_str(), "Rand") == 0)
        return OpponentInfo::kRandom;
    // Without a host no character is found, so every other name reports an error.
    const int32_t id = mHost ? mHost->GetCharacterIdByName(name) : -1;
    if (id < 0)
        parser.Error("Character not found: " + name);
    return GetStageForCharacter(id);
}

void TrophyMgr::Clear()
{
    mPages.clear();
    mTrophyMap.clear();
}

int TrophyMgr::GetNumTrophies(bool excludePacks) const
{
    // Counts only mTrophyMap, so trophies rejected at their group end are never counted. With
    // excludePacks, those read from level packs are skipped as well.
    int count = 0;
    for (const auto& entry : mTrophyMap)
        count += !(excludePacks && entry.second->mIsLevelPack);
    return count;
}

TrophyPage* TrophyMgr::GetTrophyPage(int index)
{
    // Any index out of range, negative ones included, gives null.
    return index < 0 || size_t(index) >= mPages.size() ? nullptr : &mPages[size_t(index)];
}

TrophyInfo* TrophyMgr::GetTrophyInfoById(int id) const
{
    auto found = mTrophyMap.find(id);
    return found == mTrophyMap.end() ? nullptr : found->second.Get();
}

int TrophyMgr::GetPowerupByName(const std::string& name)
{
    for (int i = 0; i < POWERUP_COUNT; ++i)
        if (Quib::strcasecmp(name.c_str(), powerup_names[i]) == 0)
            return i;
    return POWERUP_COUNT;
}

int TrophyMgr::GetStyleShotByName(const std::string& name)
{
    for (int i = 0; i < NUM_STYLESHOTS; ++i)
        if (Quib::strcasecmp(name.c_str(), styleshot_names[i]) == 0)
            return i;
    return NUM_STYLESHOTS;
}

TrophyMgr::Snapshot TrophyMgr::TakeSnapshot() const
{
    // Pages and the map are captured together, so RestoreSnapshot puts both back consistent with
    // each other.
    return Snapshot{mPages, mTrophyMap};
}

void TrophyMgr::RestoreSnapshot(const Snapshot& snapshot)
{
    mPages = snapshot.mPages;
    mTrophyMap = snapshot.mTrophyMap;
}

void TrophyMgr::SkipGroup(ConfigParser& parser)
{
    // The depth is recorded on entry. Ends of nested groups are deeper and are passed over, and
    // the loop stops at the matching end or when the input runs out.
    const int depth = parser.GetGroupDepth();
    while (parser.ReadNext())
        if (parser.mItemKind == ConfigParser::ITEM_GROUP_END && parser.GetGroupDepth() == depth)
            return;
}

} // namespace Quib
