// SPDX-License-Identifier: MIT
#include "SampleStationScreen.h"

#include "engine/Textures.h"

using namespace engine;

void SampleStationScreen::buildContent() {
    // Everything under `background` is part of the saved picture; the menus above it are not.
    Ptr<Sprite> picture = Sprite::create("girl1.png");
    if (!picture) {
        log("SampleStationScreen: no customer picture; the station shows its background only");
        return;
    }
    picture->setPosition(417, 500);
    background->addChild(picture, 1);
    customer = picture;
}

void SampleStationScreen::useItem(int itemNumber) {
    // The item passed its lock and its price: this is where it changes the customer.
    StationScreen::useItem(itemNumber);
    ++itemsUsed;
}

void SampleStationScreen::describe(Json& d) const {
    // The common entries first, then what a bot needs to play this station. A list of things
    // goes in as an array of objects, e.g. d["stickers"].push_back(addPoint(sticker, at)).
    StationScreen::describe(d);
    d["itemsUsed"] = itemsUsed;
}
