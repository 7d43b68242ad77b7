#pragma once
// The file behind the application's registry-style settings: typed values
// (text, 32-bit integers, byte blocks) under plain key names, in one text
// file that is read once and rewritten atomically after every change.
//
// The file is ours and small; a damaged or foreign line is skipped, so a bad
// file costs at most the settings it garbled.
#include <cstdint>
#include <map>
#include <string>

namespace Quib {

class SettingsStore {
public:
    enum Type { TYPE_STRING = 0, TYPE_INTEGER = 1, TYPE_BINARY = 2 };

    struct Value {
        int mType = TYPE_STRING;
        int32_t mInteger = 0;
        std::string mBytes; // text or block
    };

    // Reads the file when it exists.
    explicit SettingsStore(std::string path);

    // $XDG_CONFIG_HOME/bramblewick/settings.txt
    static std::string DefaultPath();

    bool Get(const std::string& key, Value* value) const;
    // True when the file was rewritten with the value.
    bool Set(const std::string& key, const Value& value);
    bool Erase(const std::string& key);
    const std::string& Path() const { return mPath; }

private:
    void Load();
    bool Save() const;

    std::string mPath;
    std::map<std::string, Value> mValues;
};

} // namespace Quib
