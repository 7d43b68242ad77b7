/*
 * Adds the product layer on top of QuibAppBase. The constructor reads the build number and date
 * from the stamped area and creates the ad-list manager. InitPropertiesHook loads the partner
 * properties and the ad list during the base Init. The registry hooks keep the refer id and the
 * time of the last update query. The object registers itself in gQuibApp, and the destructor
 * clears it only if it still points here.
 */
#include "framework/app/QuibApp.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/Common.h"
#include "core/MTRand.h"
#include "core/Win32Emulation.h"
#include "framework/app/InternetManager.h"
#include "framework/app/SignatureCheck.h"

namespace Quib {

namespace {

char gBuildInfoArea[64] = "00000000";

} // namespace

const char* BUILD_INFO_MARKER = gBuildInfoArea;
QuibApp* gQuibApp = nullptr;

QuibApp::QuibApp() : mInternetManager(new InternetManager(this))
{
    gQuibApp = this;
    mCompanyName = "Kestro";
    mFullCompanyName = "Kestro Games";
    // Copies at most the eight digit places into a terminated buffer, so atoi cannot read on into
    // the date.
    char number[9] = {};
    std::memcpy(number, BUILD_INFO_MARKER, strnlen(BUILD_INFO_MARKER, 8));
    mBuildNum = std::atoi(number);
    // A date is read only when all eight digit places are filled, and at most up to the area's end
    // less the digits and the terminator.
    if (strnlen(BUILD_INFO_MARKER, 8) == 8)
        mBuildDate = std::string(BUILD_INFO_MARKER + 8, strnlen(BUILD_INFO_MARKER + 8, sizeof(gBuildInfoArea) - 9));
}

QuibApp::~QuibApp()
{
    delete mInternetManager;
    if (gQuibApp == this)
        gQuibApp = nullptr;
}

void QuibApp::Init()
{
    OutputDebugStringA(StrFormat("Product: %s\r\n", mProdName.c_str()).c_str());
    OutputDebugStringA(StrFormat("BuildNum: %d\r\n", mBuildNum).c_str());
    OutputDebugStringA(StrFormat("BuildDate: %s\r\n", mBuildDate.c_str()).c_str());
    QuibAppBase::Init();
}

void QuibApp::InitPropertiesHook()
{
    // Runs before the base Init reads the registry, so partner values are already in the tables
    // when ReadFromRegistry looks them up.
    LoadProperties("properties/partner.xml", false, false);
    mProdName = GetString("ProdName", mProdName);
    mIsWindowed = GetBoolean("DefaultWindowed", mIsWindowed);
    std::string title = GetString("Title");
    // The title changes only when the properties give one, and the product version is appended to
    // it.
    if (!title.empty())
        mTitle = title + " " + mProductVersion;
    mInternetManager->Init();
}

void QuibApp::ReadFromRegistry()
{
    QuibAppBase::ReadFromRegistry();
    RegistryReadString("ReferId", &mReferId);
    // A ReferId property overrides the value from the registry.
    mReferId = GetString("ReferId", mReferId);
    // When no time has been stored yet, the current time is recorded.
    if (!RegistryReadInteger("LastVerCheckQueryTime", &mLastVerCheckQueryTime))
        mLastVerCheckQueryTime = int32_t(std::time(nullptr));
    mFullCompanyName = GetString("PartnerName", mFullCompanyName);
}

void QuibApp::WriteToRegistry()
{
    QuibAppBase::WriteToRegistry();
    RegistryWriteInteger("LastVerCheckQueryTime", mLastVerCheckQueryTime);
}

void QuibApp::PreDisplayHook() {}

void QuibApp::PreTerminate()
{
    // A popup ad is tried at exit only when no URL was opened for exit, a popup ad is available,
    // and the low bit of Rand is zero.
    if (mURLOpenedForExit || !mInternetManager->HasNewAds(AD_POPUP, true) || (Rand() & 1) != 0)
        return;
    mInternetManager->TryShowAd();
}

void QuibApp::URLOpenSucceeded(const std::string& url)
{
    QuibAppBase::URLOpenSucceeded(url);
    if (mShutdownOnURLOpen)
        mURLOpenedForExit = true;
}

std::string QuibApp::GetGameSEHInfo()
{
    std::string info = QuibAppBase::GetGameSEHInfo();
    info += StrFormat("Build Num: %d\r\n", mBuildNum);
    info += "Build Date: " + mBuildDate + "\r\n";
    if (!mReferId.empty())
        info += "ReferId: " + mReferId + "\r\n";
    return info;
}

bool QuibApp::CheckSignature(const Buffer& buffer, const std::string& fileName)
{
    // mSkipSignatureChecks bypasses the data signature check entirely.
    return mSkipSignatureChecks || CheckDataSignature(buffer, fileName);
}

bool QuibApp::ShouldCheckForUpdate()
{
    return false;
}

void QuibApp::UpdateCheckQueried()
{
    mLastVerCheckQueryTime = int32_t(std::time(nullptr));
}

void QuibApp::OpenUpdateURL()
{
    // The update URL is empty here, and the application shuts down after trying to open it.
    OpenURL(mInternetManager->GetUpdateURL(), true);
    Shutdown();
}

} // namespace Quib
