#pragma once
// One HTTP/1.0 GET: the absolute URL made from a base and a relative one,
// its parts (protocol, host, port, path) and the request text. No transfer
// takes place on this platform: a started transfer stays pending with
// nothing received, and nothing ever waits for it.
#include <cstdint>
#include <string>

namespace Quib {

class HTTPTransfer {
public:
    enum Result { RESULT_DONE = 0, RESULT_IDLE = 1, RESULT_PENDING = 2, RESULT_FAILED = 3 };

    HTTPTransfer();
    virtual ~HTTPTransfer() = default;

    void Get(const std::string& baseURL, const std::string& relURL);
    static std::string GetAbsURL(const std::string& baseURL, const std::string& relURL);
    void PrepareTransfer(const std::string& url);
    void GetHelper(const std::string& url);
    void StartTransfer();
    int GetResultCode() const { return mResult; }
    // Empty while the transfer is pending.
    std::string GetContent() const;
    void Reset();

    int32_t mTransferId;
    std::string mSendText;
    std::string mSpecifiedBaseURL;
    std::string mSpecifiedRelURL;
    std::string mURL;
    std::string mProtocol;
    std::string mHost;
    int32_t mPort = 80;
    std::string mPath;
    std::string mContent;
    int32_t mResult = RESULT_IDLE;
};

} // namespace Quib
