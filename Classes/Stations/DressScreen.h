// SPDX-License-Identifier: MIT
// DressScreen: the dress-up station. The customer stands in full figure and is dressed from five
// strips: a dress, shoes, a necklace, earrings and a bracelet. A pick is put on at once and
// replaces the piece of its kind; a piece can be exchanged but never taken off, and dress 1 is
// worn from the start. The station claims no touches and keeps no scratch layer; every piece hangs
// under `background`, so the saved picture shows the dressed figure.
#pragma once

#include "Stations/StationOf.h"

#include <array>

class DressScreen : public StationOf<DressScreen, STATION_DRESS> {
public:
    enum Tool { TOOL_DRESS = 0, TOOL_SHOES = 1, TOOL_NECKLACE = 2, TOOL_EARRINGS = 3, TOOL_BRACELET = 4 };
    static constexpr int kKinds = 5;
    static const engine::Vec2 kFigurePosition; // the body and every piece, centred here

    // The picture-name prefix and z-order under `background` of kind (a Tool).
    static const char* kindPrefix(int kind);
    static int kindZOrder(int kind);

    // A sprite of "<prefix><n>.png", or none for n = 0.
    static engine::Ptr<engine::Sprite> spriteFromType(const char* prefix, int n);
    // Puts the sprite at the figure's place under `background` at z; no sprite does nothing.
    void addChildToZ(engine::Sprite* sprite, int z);

    bool onTouchBegan(engine::Touch* touch) override;

    void describe(Json& d) const override;

    // Item number worn of each kind (0 for none) and its sprite.
    int worn(int kind) const { return wornItem[kind]; }
    engine::Sprite* wornSprite(int kind) const { return wornSprites[kind]; }

    engine::Sprite* body = nullptr;
    // dressSprite, shoesSprite, necklaceSprite, earringSprite, braceletSprite, by Tool.
    std::array<engine::Sprite*, kKinds> wornSprites{};

protected:
    void buildContent() override;
    void useItem(int itemNumber) override;

private:
    void wear(int kind, int itemNumber);
    std::array<int, kKinds> wornItem{};
};
