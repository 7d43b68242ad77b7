#pragma once
// Every image of the set: registration by area, and writing them out.
#include "Catalogue.h"

namespace Content {

class ContactSheet;
class Output;

void AddInitImages(ImageCatalog& catalog);      // Init and Load
void AddInterfaceImages(ImageCatalog& catalog); // Interface and IP
void AddMenuImages(ImageCatalog& catalog);      // MainMenu, LevelSelect, Help
void AddGameImages(ImageCatalog& catalog);      // Game
void AddDialogImages(ImageCatalog& catalog);    // Dialog
void AddTrophyImages(ImageCatalog& catalog);    // Trophy
void AddCharacterImages(ImageCatalog& catalog); // Character
void AddSceneImages(ImageCatalog& catalog);     // LuckySpin, Story, Adventure, Credits

inline void AddAllImages(ImageCatalog& catalog)
{
    AddInitImages(catalog);
    AddInterfaceImages(catalog);
    AddMenuImages(catalog);
    AddGameImages(catalog);
    AddDialogImages(catalog);
    AddTrophyImages(catalog);
    AddCharacterImages(catalog);
    AddSceneImages(catalog);
}

// Draws and writes every image in its format; each also goes onto the sheet.
void WriteImages(Output& output, const ImageCatalog& catalog, ContactSheet* sheet);

} // namespace Content
