/*
 * Builds one HTTP/1.0 GET request. Get resolves the relative URL against the base. GetHelper then
 * has PrepareTransfer split the result into protocol, host, port and path, writes the request text
 * and calls StartTransfer, which sends nothing. Reset and PrepareTransfer each take a fresh id
 * from a process-wide atomic counter, so a transfer's id changes every time it is restarted.
 */
#include "framework/app/HTTPTransfer.h"

#include <atomic>
#include <cstdlib>

namespace Quib {

namespace {

std::atomic<int32_t> gCurTransferId{0};

} // namespace

HTTPTransfer::HTTPTransfer() : mTransferId(gCurTransferId++) {}

void HTTPTransfer::Get(const std::string& baseURL, const std::string& relURL)
{
    mSpecifiedBaseURL = baseURL;
    mSpecifiedRelURL = relURL;
    GetHelper(GetAbsURL(baseURL, relURL));
}

std::string HTTPTransfer::GetAbsURL(const std::string& baseURL, const std::string& relURL)
{
    if (relURL.compare(0, 7, "http://") == 0)
        return relURL;
    if (!relURL.empty() && relURL[0] == '/') {
        size_t hostEnd = baseURL.find('/', 7);
        return (hostEnd == std::string::npos ? baseURL : baseURL.substr(0, hostEnd)) + relURL;
    }
    size_t lastSlash = baseURL.rfind('/');
    if (lastSlash == std::string::npos || lastSlash < 7)
        return baseURL + "/" + relURL;
    return baseURL.substr(0, lastSlash + 1) + relURL;
}

void HTTPTransfer::PrepareTransfer(const std::string& url)
{
    Reset();
    // Reset has already advanced the id once; this takes another, so the prepared transfer has an
    // id of its own.
    mTransferId = gCurTransferId++;
    mURL = url;
    mResult = RESULT_PENDING;
    mContent.clear();
    mPort = 80;

    size_t hostStart = 0;
    size_t slashes = url.find("//");
    if (slashes != std::string::npos) {
        hostStart = slashes + 2;
        mProtocol = url.substr(0, slashes > 0 ? slashes - 1 : 0);
    }
    size_t hostEnd = url.find('/', hostStart);
    mHost = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // A URL without a path asks for "/".
    mPath = hostEnd == std::string::npos ? std::string("/") : url.substr(hostEnd);
    size_t colon = mHost.find(':');
    // A port after ':' replaces the default 80 and is cut from the host, so "h:8080" gives host
    // "h" and port 8080.
    if (colon != std::string::npos) {
        mPort = std::atoi(mHost.c_str() + colon + 1);
        mHost.erase(colon);
    }
}

void HTTPTransfer::GetHelper(const std::string& url)
{
    PrepareTransfer(url);
    mSendText = "GET " + mPath + " HTTP/1.0\r\nUser-Agent: Mozilla/4.0 (compatible; kestro)\r\nHost: " + mHost +
                "\r\nConnection: close\r\n\r\n";
    StartTransfer();
}

void HTTPTransfer::StartTransfer()
{
    // Nothing is sent on this platform: the transfer stays pending and no
    // thread is left running that Reset or the destructor would wait for.
}

std::string HTTPTransfer::GetContent() const
{
    return mResult == RESULT_PENDING ? std::string() : mContent;
}

void HTTPTransfer::Reset()
{
    // Protocol, host and port keep their last values until PrepareTransfer overwrites them.
    mResult = RESULT_IDLE;
    mTransferId = gCurTransferId++;
    mContent.clear();
    mURL.clear();
    mSendText.clear();
    mPath.clear();
}

} // namespace Quib
