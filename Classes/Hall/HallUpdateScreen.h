// SPDX-License-Identifier: MIT
// HallUpdateScreen: hall furnishing. The hall being furnished fills the picture; the player picks
// a bench, a sofa model (shown at all four seating places) and a table from the strips. Each pick
// goes into the picture at once and into the saved progress at once, so every way of leaving
// keeps it. Built on the station template, with no Next and no saved picture; Back posts
// "HALL_UPDATE" (the hall below redraws its furniture) and pops back to the hall.
#pragma once

#include "Stations/StationOf.h"

#include <array>

class HallUpdateScreen : public StationOf<HallUpdateScreen, STATION_HALL_FURNISHING> {
public:
    enum Tool { TOOL_BENCH = 0, TOOL_SOFA = 1, TOOL_TABLE = 2 };
    // The four seating places, the same as the salon hall's.
    static constexpr std::array<engine::Vec2, 4> seatPlaces{{{379, 765}, {707, 637}, {225, 758}, {546, 660}}};
    static constexpr engine::Vec2 kTablePosition{320, 685};
    static constexpr engine::Vec2 kBenchPosition{446, 572};

    bool onTouchBegan(engine::Touch* touch) override;

    void describe(Json& d) const override;

    std::array<engine::Sprite*, 4> sofas{};
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* benchSprite = nullptr;

protected:
    void buildContent() override;
    void useItem(int itemNumber) override;
    void leaveStation() override;

private:
    void placeSofas(int item);
    void placeTable(int item);
    void placeBench(int item);
};
