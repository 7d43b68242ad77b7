// The registry-style settings of the application: typed values under plain
// key names, kept by the settings store and switched on by mRegKey.
#include <cstring>

#include "framework/app/QuibAppBase.h"
#include "framework/app/SettingsStore.h"

namespace Quib {

// Every write is refused while mRegKey is empty. ReadFromRegistry sets mRegKey from the
// RegistryKey property, so nothing is stored before a key is known.
bool QuibAppBase::RegistryWrite(const std::string& key, int type, const void* data, uint32_t length)
{
    if (mRegKey.empty())
        return false;
    SettingsStore::Value value;
    value.mType = type;
    switch (type) {
    case REG_STRING:
        // strnlen stops at the first NUL within length. For example, "abc\0xyz" with length 7 is
        // stored as "abc".
        value.mBytes = std::string(static_cast<const char*>(data), strnlen(static_cast<const char*>(data), length));
        break;
    case REG_INTEGER:
        // Fewer than 4 bytes is refused rather than read past the end of data.
        if (length < sizeof(int32_t))
            return false;
        std::memcpy(&value.mInteger, data, sizeof(int32_t));
        break;
    case REG_BINARY:
        value.mBytes = std::string(static_cast<const char*>(data), length);
        break;
    default:
        return false;
    }
    return Settings().Set(key, value);
}

bool QuibAppBase::RegistryWriteString(const std::string& key, const std::string& value)
{
    return RegistryWrite(key, REG_STRING, value.c_str(), uint32_t(value.size()));
}

bool QuibAppBase::RegistryWriteInteger(const std::string& key, int value)
{
    int32_t stored = value;
    return RegistryWrite(key, REG_INTEGER, &stored, sizeof(stored));
}

bool QuibAppBase::RegistryWriteBoolean(const std::string& key, bool value)
{
    return RegistryWriteInteger(key, value ? 1 : 0);
}

// For strings, a 0 is written just after the copied bytes. The caller's buffer must therefore hold
// *length + 1 bytes. A string longer than *length fails and copies nothing.
bool QuibAppBase::RegistryReadKey(const std::string& key, int* type, uint8_t* data, uint32_t* length)
{
    SettingsStore::Value value;
    if (mRegKey.empty() || key.empty() || !Settings().Get(key, &value))
        return false;
    *type = value.mType;
    switch (value.mType) {
    case REG_STRING:
        if (value.mBytes.size() > *length)
            return false;
        std::memcpy(data, value.mBytes.data(), value.mBytes.size());
        data[value.mBytes.size()] = 0;
        return true;
    case REG_INTEGER:
        if (*length < sizeof(int32_t))
            return false;
        std::memcpy(data, &value.mInteger, sizeof(int32_t));
        return true;
    default:
        // Binary and other types copy at most *length bytes. Longer values are cut short and the
        // call still reports success.
        std::memcpy(data, value.mBytes.data(), std::min<size_t>(value.mBytes.size(), *length));
        return true;
    }
}

bool QuibAppBase::RegistryReadString(const std::string& key, std::string* value)
{
    uint8_t buffer[1024];
    // Passing 1023 leaves the last of the 1024 bytes for the terminator that RegistryReadKey
    // writes after a string of up to 1023 bytes.
    uint32_t length = 1023;
    int type = -1;
    if (!RegistryReadKey(key, &type, buffer, &length) || type != REG_STRING)
        return false;
    buffer[1023] = 0;
    *value = reinterpret_cast<const char*>(buffer);
    return true;
}

bool QuibAppBase::RegistryReadInteger(const std::string& key, int* value)
{
    int32_t stored = 0;
    uint32_t length = sizeof(stored);
    int type = -1;
    // A key stored under another type fails here, even when its bytes would fit, so a string is
    // never read as a number.
    if (!RegistryReadKey(key, &type, reinterpret_cast<uint8_t*>(&stored), &length) || type != REG_INTEGER)
        return false;
    *value = stored;
    return true;
}

bool QuibAppBase::RegistryReadBoolean(const std::string& key, bool* value)
{
    int stored = 0;
    if (!RegistryReadInteger(key, &stored))
        return false;
    *value = stored != 0;
    return true;
}

void QuibAppBase::RegistryEraseKey(const std::string& key)
{
    if (!mRegKey.empty())
        Settings().Erase(key);
}

// Properties must be loaded before this runs, because the RegistryKey property can replace
// mRegKey. Volumes are stored as percents: a stored 75 gives 0.75. A key that is not present
// leaves the current value as it is.
void QuibAppBase::ReadFromRegistry()
{
    mReadFromRegistry = true;
    mRegKey = GetString("RegistryKey", mRegKey);
    if (mRegKey.empty())
        return;

    int value = 0;
    if (RegistryReadInteger("MusicVolume", &value))
        mMusicVolume = value / 100.0;
    if (RegistryReadInteger("SfxVolume", &value))
        mSfxVolume = value / 100.0;
    // The stored value is read straight into mMuteCount. WriteToRegistry only ever writes 0 or 1
    // here.
    RegistryReadInteger("Muted", &mMuteCount);
    if (RegistryReadInteger("ScreenMode", &value))
        mIsWindowed = value == 0;
    RegistryReadInteger("PreferredX", &mPreferredX);
    RegistryReadInteger("PreferredY", &mPreferredY);
    if (RegistryReadInteger("CustomCursors", &value)) {
        mCustomCursorsEnabled = value != 0;
        EnforceCursor();
    }
    if (RegistryReadInteger("WaitForVSync", &value))
        mWaitForVSync = value != 0;
    // InProgress is set to 1 below and cleared by WriteToRegistry. A 1 found at start therefore
    // means the previous run never wrote its settings.
    if (RegistryReadInteger("InProgress", &value))
        mLastShutdownWasGraceful = value == 0;
    // A screen saver run does not mark a session as in progress.
    if (!mIsScreenSaver)
        RegistryWriteInteger("InProgress", 1);
}

void QuibAppBase::WriteToRegistry()
{
    // int() truncates rather than rounds. A volume of 0.57 times 100 is 56.99999999999999, so 56
    // is stored.
    RegistryWriteInteger("MusicVolume", int(mMusicVolume * 100));
    RegistryWriteInteger("SfxVolume", int(mSfxVolume * 100));
    // Mutes counted in mAutoMuteCount are left out, so only mutes beyond them are saved as muted.
    RegistryWriteInteger("Muted", mMuteCount - mAutoMuteCount > 0 ? 1 : 0);
    RegistryWriteInteger("ScreenMode", mIsWindowed ? 0 : 1);
    RegistryWriteInteger("PreferredX", mPreferredX);
    RegistryWriteInteger("PreferredY", mPreferredY);
    RegistryWriteBoolean("CustomCursors", mCustomCursorsEnabled);
    RegistryWriteInteger("InProgress", 0);
    RegistryWriteBoolean("WaitForVSync", mWaitForVSync);
}

} // namespace Quib
