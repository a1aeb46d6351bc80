// SPDX-License-Identifier: MIT
#include "Stations/DressScreen.h"

#include "ScreenScene.h"
#include "Stations/StationRegistry.h"
#include "engine/Base.h"
#include "engine/Textures.h"

using namespace engine;

namespace {

// By Tool: the shoes lie over everything, the dress over the jewellery, the jewellery over the
// body (z-order 1).
constexpr const char* kPrefixes[DressScreen::kKinds] = {"dress_dress", "dress_shoes", "dress_necklace",
                                                        "dress_earing", "dress_bracelet"};
constexpr int kZOrders[DressScreen::kKinds] = {5, 6, 2, 3, 4};
constexpr const char* kKindNames[DressScreen::kKinds] = {"dress", "shoes", "necklace", "earrings",
                                                         "bracelet"};
constexpr int kBodyZ = 1;

} // namespace

const Vec2 DressScreen::kFigurePosition(400, 640);

const char* DressScreen::kindPrefix(int kind) {
    return kind >= 0 && kind < kKinds ? kPrefixes[kind] : "";
}

int DressScreen::kindZOrder(int kind) {
    return kind >= 0 && kind < kKinds ? kZOrders[kind] : 0;
}

Ptr<Sprite> DressScreen::spriteFromType(const char* prefix, int n) {
    if (n == 0) return nullptr;
    return Sprite::create(format("%s%d.png", prefix, n));
}

void DressScreen::addChildToZ(Sprite* sprite, int z) {
    if (!sprite) return;
    sprite->setPosition(kFigurePosition);
    background->addChild(sprite, z);
}

void DressScreen::buildContent() {
    Ptr<Sprite> figure = Sprite::create("dress_body.png");
    figure->setPosition(kFigurePosition);
    background->addChild(figure, kBodyZ);
    body = figure;
    // She arrives in dress 1 and nothing else.
    wear(TOOL_DRESS, 1);
}

void DressScreen::wear(int kind, int itemNumber) {
    if (wornSprites[kind]) background->removeChild(wornSprites[kind]);
    Ptr<Sprite> piece = spriteFromType(kPrefixes[kind], itemNumber);
    addChildToZ(piece, kZOrders[kind]);
    wornSprites[kind] = piece;
    wornItem[kind] = piece ? itemNumber : 0;
}

void DressScreen::useItem(int itemNumber) {
    // Put on at once: no item is held for a touch.
    hideItemSelectMenu();
    if (currentTool >= 0 && currentTool < kKinds) wear(currentTool, itemNumber);
    purgeCaches();
}

bool DressScreen::onTouchBegan(Touch* touch) {
    (void)convertTouchToNodeSpace(touch);
    return false; // every piece is put on from the strip; the figure takes no touch
}

void DressScreen::describe(Json& d) const {
    StationScreen::describe(d);
    Json& pieces = d["worn"] = Json::object();
    for (int kind = 0; kind < kKinds; ++kind)
        pieces[kKindNames[kind]] = wornItem[kind];
}
