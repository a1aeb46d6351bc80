// SPDX-License-Identifier: MIT
#include "StationChecks.h"

#include "Controls/ItemScrollView.h"
#include "Controls/NSPMenu.h"
#include "Controls/NSPMenuItemImage.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

// Reaches into a station's parts instead of touching the screen: an item is picked by handing its
// strip button to the station's callback, and the two checks read a sprite's texture path and a
// layer's pixels. A null sprite, layer or texture counts as showing nothing.
void pickStripItem(GameHarness& h, StationScreen* station, int itemNumber) {
    NSPMenu* menu = station->itemStrip->getMenu();
    auto* button = menu ? dynamic_cast<NSPMenuItemImage*>(menu->getChildByTag(itemNumber)) : nullptr;
    if (!button) {
        ADD_FAILURE() << "no item " << itemNumber << " in the strip";
        return;
    }
    station->onItemClicked(button);
    h.advance(0.3);
}

bool showsPicture(const Sprite* sprite, const std::string& name) {
    if (!sprite || !sprite->getTexture()) return false;
    const std::string& path = sprite->getTexture()->getPath();
    // Only the end of the path is compared, so "a/b.png" matches "b.png". The size test comes
    // first because the subtraction would wrap for a shorter path.
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

int paintedAround(const ScratchOffLayer* layer, Vec2 p, float half) {
    if (!layer || !layer->displayTexture) return 0;
    const int w = layer->displayTexture->getPixelsWide(), ht = layer->displayTexture->getPixelsHigh();
    const std::vector<uint8_t> px = layer->displayTexture->readPixels();
    const Vec2 lo = layer->toMaskSpace(p - Vec2(half, half));
    int count = 0;
    // The square is cut to the texture: with lo.x = -4 and half = 10, x runs from 0 to 15. The + 3
    // picks the alpha byte of each four-byte pixel.
    for (int y = std::max(0, int(lo.y)); y < std::min(ht, int(lo.y + 2 * half)); ++y)
        for (int x = std::max(0, int(lo.x)); x < std::min(w, int(lo.x + 2 * half)); ++x)
            count += px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] > 0;
    return count;
}
