#pragma once
// The product layer between the framework and the game: the company names,
// the product's properties file "properties/partner.xml", the build stamp,
// the ad list, the signature check and the product's own settings.
#include <cstdint>
#include <string>

#include "framework/app/QuibAppBase.h"

namespace Quib {

class InternetManager;

// Reserved to be stamped after the build: eight decimal digits of build
// number, then the build date as text. An unstamped build reads as 0 and "".
extern const char* BUILD_INFO_MARKER;

class QuibApp : public QuibAppBase {
public:
    QuibApp();
    ~QuibApp() override;

    void PreTerminate() override;
    void WriteToRegistry() override;
    void ReadFromRegistry() override;
    void PreDisplayHook() override;
    void URLOpenSucceeded(const std::string& url) override;
    std::string GetGameSEHInfo() override;
    void Init() override;
    bool CheckSignature(const Buffer& buffer, const std::string& fileName) override;
    void InitPropertiesHook() override;

    // No update check is made.
    virtual bool ShouldCheckForUpdate();
    virtual void UpdateCheckQueried();
    virtual void OpenUpdateURL();

    InternetManager* mInternetManager;
    std::string mReferId;
    int32_t mLastVerCheckQueryTime = 0;
    bool mURLOpenedForExit = false;
    int32_t mBuildNum = 0;
    std::string mBuildDate;
};

extern QuibApp* gQuibApp;

} // namespace Quib
