// SPDX-License-Identifier: MIT
// Playing a station as a player does, for the stations' tests: tap a tool button, pick an item of
// its strip, draw a stroke on the customer, and read which pixels of a scratch-off layer show.
//   StationPlay play(game, intoStation(game, STATION_SPA));
//   play.tapTool(1); play.pickItem(2); play.stroke({300, 500}, {500, 500});
//   EXPECT_GT(shownIn(station->packLayer, around({400, 500}, 10)), 0);
#pragma once

#include "Controls/ItemScrollView.h"
#include "Controls/NSPMenu.h"
#include "Controls/NSPMenuItemImage.h"
#include "GameHarness.h"
#include "Stations/StationScreen.h"
#include "Surfaces/ScratchOffLayer.h"
#include "engine/Base.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

// Display pixels of a layer with any alpha, inside a design-space rectangle.
inline int shownIn(const ScratchOffLayer* layer, engine::Rect r) {
    if (!layer || !layer->displayTexture) return 0;
    const int w = layer->displayTexture->getPixelsWide(), h = layer->displayTexture->getPixelsHigh();
    std::vector<uint8_t> px = layer->displayTexture->readPixels();
    engine::Vec2 lo = layer->toMaskSpace(r.origin);
    int count = 0;
    for (int y = std::max(0, int(lo.y)); y < std::min(h, int(lo.y + r.size.height)); ++y)
        for (int x = std::max(0, int(lo.x)); x < std::min(w, int(lo.x + r.size.width)); ++x)
            count += px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] > 0;
    return count;
}
inline int shownAnywhere(const ScratchOffLayer* layer) {
    return shownIn(layer, engine::Rect(0, 0, 800, 1280));
}
inline engine::Rect around(engine::Vec2 p, float half) {
    return engine::Rect(p.x - half, p.y - half, 2 * half, 2 * half);
}

class StationPlay {
public:
    StationPlay(GameHarness& game, StationScreen* station) : game_(&game), station_(station) {}

    // A tool button tapped where the station put it, then time for the strip to slide and for
    // the menu's 800 ms window to pass.
    void tapTool(int n) {
        ASSERT_TRUE(station_ && n >= 1 && n <= int(station_->toolButtons.size())) << "tool " << n;
        engine::Vec2 at = station_->toolButtons[size_t(n - 1)]->getPosition();
        game_->tap(at.x, at.y);
        game_->advance(0.9);
    }

    NSPMenuItemImage* stripButton(int itemNumber) const {
        NSPMenu* menu = station_->itemStrip->getMenu();
        return menu ? dynamic_cast<NSPMenuItemImage*>(menu->getChildByTag(itemNumber)) : nullptr;
    }

    // What the strip's menu does when the item is pressed: the station's callback, with the
    // button as sender.
    void pickItem(int itemNumber) {
        NSPMenuItemImage* button = stripButton(itemNumber);
        ASSERT_NE(button, nullptr) << "item " << itemNumber;
        station_->onItemClicked(button);
        game_->advance(0.3);
    }

    // One touch across the picture, then time for the strip to come back and for the menus'
    // 800 ms window, which every touch restarts, to pass.
    void stroke(engine::Vec2 from, engine::Vec2 to, double seconds = 0.3) {
        game_->drag(from.x, from.y, to.x, to.y, seconds);
        game_->advance(0.9);
    }

    // Several strokes of one item, each picked afresh (one pick serves one stroke).
    void strokes(int tool, int item, const std::vector<std::pair<engine::Vec2, engine::Vec2>>& lines) {
        for (const auto& [from, to] : lines) {
            if (station_->currentTool != tool - 1) tapTool(tool);
            pickItem(item);
            stroke(from, to);
        }
    }

private:
    GameHarness* game_;
    StationScreen* station_;
};
