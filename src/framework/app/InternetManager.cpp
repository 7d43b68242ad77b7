/*
 * Keeps the ad list in memory and in its text file. LoadAdList feeds each line of the file through
 * ParseAdLine into mAds, and SaveAdList writes each ad back through GenAdLine. Both first run
 * EnsureSufficientMoreGamesAds to top up the more-games ads. A parsed ad whose first file matches
 * an ad in mPrevAds takes over that ad's flags. Whether an ad counts as available is worked out
 * again from the files on disk each time CheckAdResources runs.
 */
#include "framework/app/InternetManager.h"

#include <cstdlib>
#include <set>

#include "core/Buffer.h"
#include "core/Common.h"
#include "core/StringLessNoCase.h"
#include "framework/app/QuibAppBase.h"

namespace Quib {

namespace {

const char kAdListFile[] = "adlist.txt";

// Splits at every single space, so consecutive spaces give empty tokens and an empty text gives
// one empty token.
std::vector<std::string> SplitOnSpaces(const std::string& text)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    for (;;) {
        size_t space = text.find(' ', start);
        tokens.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            return tokens;
        start = space + 1;
    }
}

} // namespace

InternetManager::InternetManager(QuibAppBase* app) : mApp(app) {}

InternetManager::~InternetManager()
{
    SaveAdList();
}

bool InternetManager::Init()
{
    return LoadAdList();
}

bool InternetManager::LoadAdList()
{
    Buffer buffer;
    // A missing or unreadable file leaves the list as it was, and Init reports failure.
    if (!mApp->ReadBufferFromFile(kAdListFile, &buffer))
        return false;
    while (!buffer.AtEnd())
        ParseAdLine(buffer.ReadLine(), false);
    EnsureSufficientMoreGamesAds();
    return true;
}

bool InternetManager::SaveAdList()
{
    if (mAds.empty())
        return true;
    EnsureSufficientMoreGamesAds();
    Buffer buffer;
    for (const AdInstance& ad : mAds)
        buffer.WriteLine(GenAdLine(ad));
    return mApp->WriteBufferToFile(kAdListFile, buffer);
}

void InternetManager::ParseAdLine(const std::string& line, bool fromReply)
{
    // Blank lines and lines of a single word are ignored.
    size_t begin = line.find_first_not_of(' ');
    if (begin == std::string::npos)
        return;
    size_t space = line.find(' ', begin);
    if (space == std::string::npos)
        return;
    std::string firstWord = StringToLower(line.substr(begin, space - begin));

    AdInstance ad;
    std::string rest;
    if (firstWord == "popup" || firstWord == "more") {
        ad.mType = firstWord == "popup" ? AD_POPUP : AD_MORE_GAMES;
        rest = line.substr(space + 1);
    } else if (firstWord[0] >= '0' && firstWord[0] <= '9') {
        ad.mType = AD_POPUP;
        rest = line.substr(begin);
    } else {
        return;
    }

    // Tokens are grouped by "|": group 0 holds the two numbers or the text and key, group 1 the
    // files, and group 2 the active and fill-in flags. Extra tokens in groups 0 and 2, and any
    // token in a later group, are ignored.
    int group = 0;
    int index = 0;
    for (const std::string& token : SplitOnSpaces(rest)) {
        if (token == "|") {
            ++group;
            index = 0;
            continue;
        }
        if (group == 0 && index < 2) {
            if (ad.mType == AD_POPUP)
                (index == 0 ? ad.mPopupNumber1 : ad.mPopupNumber2) = std::atoi(token.c_str());
            else
                (index == 0 ? ad.mMoreText : ad.mMoreKey) = token;
        } else if (group == 1) {
            ad.mFiles.push_back(token);
            // When the first file is read, the flags come from the earlier ad with the same first
            // file. A new ad is active, and it is fresh only when it came from a reply. Tokens in
            // group 2 can still override active and fill-in, but not fresh.
            if (ad.mFiles.size() == 1) {
                ad.mActive = true;
                if (const AdInstance* old = FindAdInstanceInList(mPrevAds, ad)) {
                    ad.mActive = old->mActive;
                    ad.mFillIn = old->mFillIn;
                    ad.mFresh = old->mFresh;
                } else {
                    ad.mFresh = fromReply;
                }
            }
        } else if (group == 2 && index < 2) {
            (index == 0 ? ad.mActive : ad.mFillIn) = std::atoi(token.c_str()) != 0;
        }
        ++index;
    }
    // Ads are appended even without files or numbers, so a repeated line gives a second entry.
    mAds.push_back(ad);
}

std::string InternetManager::GenAdLine(const AdInstance& ad)
{
    std::string line;
    if (ad.mType == AD_POPUP)
        line = StrFormat("popup %d %d |", ad.mPopupNumber1, ad.mPopupNumber2);
    else if (ad.mType == AD_MORE_GAMES)
        line = "more " + ad.mMoreText + " " + ad.mMoreKey + " |";
    for (const std::string& file : ad.mFiles)
        line += " " + file;
    // Example: a popup ad 3 7 with file a.png, active, gives "popup 3 7 | a.png | 1 0 ". The
    // trailing space parses back as an empty third token in group 2, which is ignored.
    line += " | ";
    line += ad.mActive ? "1 " : "0 ";
    line += ad.mFillIn ? "1 " : "0 ";
    return line;
}

std::string InternetManager::GetUpdateURL() const
{
    return std::string();
}

void InternetManager::CheckAdResources(AdInstance& ad)
{
    // An ad without files never has resources; otherwise every one of its files must exist.
    ad.mHasResources = !ad.mFiles.empty();
    for (const std::string& file : ad.mFiles)
        ad.mHasResources = ad.mHasResources && mApp->FileExists(file);
}

void InternetManager::CheckAdResources()
{
    for (AdInstance& ad : mAds)
        CheckAdResources(ad);
}

AdInstance* InternetManager::FindAdInstanceInList(std::list<AdInstance>& list, const AdInstance& ad)
{
    // Ads are identified by their first file, compared exactly; an ad without files matches
    // nothing.
    if (ad.mFiles.empty())
        return nullptr;
    for (AdInstance& entry : list) {
        if (!entry.mFiles.empty() && entry.mFiles[0] == ad.mFiles[0])
            return &entry;
    }
    return nullptr;
}

bool InternetManager::HasNewAds(int type, bool includeFresh)
{
    CheckAdResources();
    for (const AdInstance& ad : mAds) {
        if (ad.mType == type && ad.mHasResources && ad.mActive && (includeFresh || !ad.mFresh))
            return true;
    }
    return false;
}

void InternetManager::TryShowAd() {}

void InternetManager::EnsureSufficientMoreGamesAds()
{
    // The candidates start as earlier more-games ads whose files are present and which are absent
    // from the current list.
    std::list<AdInstance> candidates;
    for (const AdInstance& prev : mPrevAds) {
        AdInstance copy = prev;
        CheckAdResources(copy);
        if (copy.mType == AD_MORE_GAMES && copy.mHasResources && !FindAdInstanceInList(mAds, copy))
            candidates.push_back(copy);
    }

    std::set<std::string, StringLessNoCase> usedKeys;
    int32_t count = 0;
    for (AdInstance& ad : mAds) {
        CheckAdResources(ad);
        if (ad.mType != AD_MORE_GAMES || !ad.mHasResources)
            continue;
        // Fill-in ads go back into the candidates and are chosen afresh below. Only regular ads
        // that are not fresh count toward the minimum and claim their keys.
        if (ad.mFillIn) {
            candidates.push_back(ad);
        } else if (!ad.mFresh) {
            usedKeys.insert(ad.mMoreKey);
            ++count;
        }
    }
    // Every fill-in ad is removed here, including ones that were not made candidates because they
    // lacked resources or were popups.
    mAds.remove_if([](const AdInstance& ad) { return ad.mFillIn; });

    // take copies the candidate into mAds marked as fill-in, claims its key and returns the next
    // candidate.
    auto take = [&](std::list<AdInstance>::iterator it) {
        usedKeys.insert(it->mMoreKey);
        it->mFillIn = true;
        mAds.push_back(*it);
        ++count;
        return candidates.erase(it);
    };
    // The first pass skips keys already used, compared without case; the second pass fills any
    // remaining shortfall from what is left. With a minimum of 4, two counted ads and candidates
    // keyed A, a, B, the first pass takes A, skips a and takes B, reaching 4.
    for (auto it = candidates.begin(); it != candidates.end() && count < mMinMoreGamesAds;)
        it = usedKeys.count(it->mMoreKey) ? std::next(it) : take(it);
    for (auto it = candidates.begin(); it != candidates.end() && count < mMinMoreGamesAds;)
        it = take(it);
}

} // namespace Quib
