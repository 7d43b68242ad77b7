#pragma once
// What the stage and challenge catalogues need of the application: alerts,
// the file check, character lookup, the content folder and the pack-failure
// dialog. The application implements it; tests supply their own.
#include <cstdint>
#include <string>

namespace Quib {

class CatalogueHost {
public:
    virtual ~CatalogueHost() = default;

    virtual void Popup(const std::string& text) = 0;
    // Whether a content file exists, loose or in an added pack.
    virtual bool FileExists(const std::string& path) = 0;
    // -1 when no character has the name.
    virtual int32_t GetCharacterIdByName(const std::string& name) = 0;
    // The content folder; false when it cannot be found.
    virtual bool GetResourceFolder(std::string* folder) = 0;
    // A level pack failed while the main menu is up: tell the player.
    virtual void ShowLevelPackError() = 0;
};

} // namespace Quib
