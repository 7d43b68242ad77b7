#pragma once
// The list of ads for the maker's other products, kept in "adlist.txt" in the
// current folder: popup ads and more-games ads, each with the files it needs.
// It is read at start, asked about during the run and written back at exit.
// No server is asked for a fresh list and no ad file is downloaded.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Quib {

class QuibAppBase;

enum AdType { AD_POPUP = 1, AD_MORE_GAMES = 2 };

struct AdInstance {
    int32_t mType = 0;
    int32_t mPopupNumber1 = 0;
    int32_t mPopupNumber2 = 0;
    std::vector<std::string> mFiles; // the first one identifies the ad
    bool mHasResources = false;
    bool mActive = false;
    bool mFillIn = false; // a more-games ad added only to fill the list up
    bool mFresh = false;  // not written to the file
    std::string mMoreText;
    std::string mMoreKey;
};

class InternetManager {
public:
    // The application answers whether files exist and reads and writes the list.
    explicit InternetManager(QuibAppBase* app);
    // One ad line: "popup n1 n2 | files | active fillIn" or "more text key | files | active fillIn".
    virtual void ParseAdLine(const std::string& line, bool fromReply);
    // Writes the list back.
    virtual ~InternetManager();
    InternetManager(const InternetManager&) = delete;
    InternetManager& operator=(const InternetManager&) = delete;

    bool Init();
    bool LoadAdList();
    // Writes nothing while the list is empty, so an old file stays.
    bool SaveAdList();
    static std::string GenAdLine(const AdInstance& ad);
    // Empty: no update address has been received.
    std::string GetUpdateURL() const;
    void CheckAdResources(AdInstance& ad);
    void CheckAdResources();
    static AdInstance* FindAdInstanceInList(std::list<AdInstance>& list, const AdInstance& ad);
    bool HasNewAds(int type, bool includeFresh);
    // Ads are not shown on this platform.
    void TryShowAd();
    // Fills the more-games ads up to mMinMoreGamesAds, preferring keys not yet shown.
    void EnsureSufficientMoreGamesAds();

    int32_t mMinMoreGamesAds = 4;
    std::list<AdInstance> mAds;
    std::list<AdInstance> mPrevAds;

private:
    QuibAppBase* mApp;
};

} // namespace Quib
