// Lookups by resource id and the binding step every group's function shares;
// the tables they read are generated into Res.cpp.
#include <map>
#include <string>

#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The id's global when the id has a resource whose name starts with prefix.
void* Global(int id, char kindLetter) {
    // Resource names begin with a kind letter, checked here after the range check: an id outside
    // the table or of another kind gives null, so asking for a font with an image's id yields
    // nothing.
    if (id < 0 || id >= RESOURCE_ID_MAX || gResourceNames[id][0] != kindLetter)
        return nullptr;
    return gResources[id];
}

} // namespace

Image* GetImageById(int id) {
    // The table holds the address of each resource's global variable, so the result is the Image
    // pointer that variable currently holds.
    void* global = Global(id, 'I');
    return global ? *static_cast<Image**>(global) : nullptr;
}

Font* GetFontById(int id) {
    void* global = Global(id, 'F');
    return global ? *static_cast<Font**>(global) : nullptr;
}

int GetSoundById(int id) {
    void* global = Global(id, 'S');
    // A sound's global is an int32_t; a missing or mismatched id reads as 0.
    return global ? *static_cast<int32_t*>(global) : 0;
}

const char* GetStringIdById(int id) {
    // An id out of range names no resource and gives the empty string.
    if (id < 0 || id >= RESOURCE_ID_MAX)
        return "";
    return gResourceNames[id];
}

int GetIdByStringId(const char* name) {
    // Built once on the first call. Empty names are skipped, and for a repeated name emplace keeps
    // the lowest id.
    static const std::map<std::string, int> kIds = [] {
        std::map<std::string, int> ids;
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
            if (gResourceNames[id][0] != '\0')
                ids.emplace(gResourceNames[id], id);
        }
        return ids;
    }();
    auto it = kIds.find(name);
    // An unknown name maps to RESOURCE_ID_MAX, one past the table, which every lookup above
    // rejects.
    return it == kIds.end() ? RESOURCE_ID_MAX : it->second;
}

void ReplaceImageById(ResourceManager* manager, int id, MemoryImage* image) {
    manager->ReplaceImage(GetStringIdById(id), image);
    // The global is rebound after the manager, so code reading the global draws the new image.
    if (void* global = Global(id, 'I'))
        *static_cast<Image**>(global) = image;
}

Image* LoadImageById(ResourceManager* manager, int id) {
    Image* image = manager->LoadImage(GetStringIdById(id));
    if (void* global = Global(id, 'I'))
        *static_cast<Image**>(global) = image;
    return image;
}

// Ids are not range-checked, and every kind other than 'F' and 'I' is bound as a sound. The first
// throwing lookup ends the loop with false, and the ids bound before it stay bound.
bool ExtractResourceIds(ResourceManager* manager, const int32_t* ids, int count) {
    try {
        for (int i = 0; i < count; ++i) {
            const char* name = gResourceNames[ids[i]];
            void* global = gResources[ids[i]];
            switch (name[0]) {
            case 'F':
                *static_cast<Font**>(global) = manager->GetFontThrow(name);
                break;
            case 'I':
                *static_cast<Image**>(global) = manager->GetImageThrow(name);
                break;
            default:
                *static_cast<int32_t*>(global) = manager->GetSoundThrow(name);
                break;
            }
        }
    } catch (const ResourceManagerException&) {
        return false;
    }
    return true;
}

void UnbindResourceIds(const int32_t* ids, int count) {
    for (int i = 0; i < count; ++i) {
        void* global = gResources[ids[i]];
        // Sounds are cleared to 0, images and fonts to null.
        if (gResourceNames[ids[i]][0] == 'S')
            *static_cast<int32_t*>(global) = 0;
        else
            *static_cast<void**>(global) = nullptr;
    }
}

void UnbindResources() {
    for (int32_t id = 0; id < RESOURCE_ID_MAX; ++id) {
        // Only ids with a global are cleared; the id's address serves as a one-element list.
        if (gResources[id])
            UnbindResourceIds(&id, 1);
    }
}

} // namespace Quib
