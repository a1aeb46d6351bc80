// Families still to be drawn in this generator; each adds nothing yet, so the game logs the
// missing pictures by name.
#include "Catalogue.h"

void addHallFurniturePictures(Catalogue&) {}
void addWaxPictures(Catalogue&) {}
void addCoinScreenPictures(Catalogue&) {}
void addMiniGameMenuPictures(Catalogue&) {}
void addMiniGameFramePictures(Catalogue&) {}
void addMemoryCardPictures(Catalogue&) {}
