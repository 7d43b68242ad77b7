#pragma once
// Makes every write past a file size fail for one scope, standing in for a
// full disk. Unlike a read-only folder it also works when tests run as root.
#include <csignal>
#include <sys/resource.h>

namespace TestSupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        mHandler = std::signal(SIGXFSZ, SIG_IGN);
        mActive = getrlimit(RLIMIT_FSIZE, &mOld) == 0;
        rlimit tight = mOld;
        tight.rlim_cur = bytes;
        mActive = mActive && setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~FileSizeLimit()
    {
        if (mActive)
            setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return mActive; }

private:
    rlimit mOld{};
    void (*mHandler)(int) = nullptr;
    bool mActive = false;
};

} // namespace TestSupport
