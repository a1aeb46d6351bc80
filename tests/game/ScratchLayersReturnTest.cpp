// Painting across a return from the background, on every station that keeps scratch layers: the
// layers are rebuilt 0.5 s after the return, and neither what was painted in that half second
// nor the rest of a stroke held down across the rebuild may be lost. Read on the layer's pixels.
#include "Controls/ItemScrollView.h"
#include "Controls/NSPMenu.h"
#include "GameState.h"
#include "SalonApp.h"
#include "Stations/WaxSalonScreen.h"
#include "Surfaces/ScratchOffLayer.h"
#include "engine/Director.h"
#include "support/GameHarness.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A station that keeps scratch layers over a background period, and how a player takes a
// painting tool in it. A new such station joins the test with its row.
struct ScratchStation {
    const char* name;
    std::function<Ptr<Scene>()> scene;
    // Picks a tool and an item, so that the next touch on the picture paints.
    std::function<void(GameHarness&, StationScreen*)> takeBrush;
    // The layer that touch paints on.
    std::function<ScratchOffLayer*(StationScreen*)> paintedLayer;
    Vec2 from, mid, to; // a stroke across the picture, in design points
};

void pickStripItem(GameHarness& h, StationScreen* station, int itemNumber) {
    NSPMenu* menu = station->itemStrip->getMenu();
    MenuItem* button = menu ? dynamic_cast<MenuItem*>(menu->getChildByTag(itemNumber)) : nullptr;
    ASSERT_NE(button, nullptr) << "item " << itemNumber;
    station->onItemClicked(button);
    h.advance(0.3);
}

const ScratchStation kScratchStations[] = {
    {"wax: soap", [] { return WaxSalonScreen::scene(); },
     [](GameHarness& h, StationScreen* station) {
         h.tap(80, 950); // the soap tool
         h.advance(0.9);
         pickStripItem(h, station, 1);
     },
     [](StationScreen* station) { return static_cast<WaxSalonScreen*>(station)->soapLayer.get(); },
     {300, 500}, {400, 500}, {530, 500}},
};

// Display pixels with any alpha inside a design-space square around p.
int shownAround(ScratchOffLayer* layer, Vec2 p, float half) {
    if (!layer || !layer->displayTexture) return 0;
    const int w = layer->displayTexture->getPixelsWide(), ht = layer->displayTexture->getPixelsHigh();
    const std::vector<uint8_t> px = layer->displayTexture->readPixels();
    const Vec2 lo = layer->toMaskSpace(p - Vec2(half, half));
    int count = 0;
    for (int y = std::max(0, int(lo.y)); y < std::min(ht, int(lo.y + 2 * half)); ++y)
        for (int x = std::max(0, int(lo.x)); x < std::min(w, int(lo.x + 2 * half)); ++x)
            count += px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] > 0;
    return count;
}

// Moves the finger from a to b in one-frame steps over `seconds`.
void moveAlong(GameHarness& h, Vec2 a, Vec2 b, double seconds) {
    const int steps = int(seconds * 60);
    for (int i = 1; i <= steps; ++i)
        h.move(a.x + (b.x - a.x) * float(i) / float(steps), a.y + (b.y - a.y) * float(i) / float(steps));
}

} // namespace

TEST(ScratchLayersReturn, PaintingSinceTheReturnSurvivesTheRebuildAndAHeldStrokeGoesOn) {
    for (const ScratchStation& row : kScratchStations) {
        SCOPED_TRACE(row.name);
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        g_currentHall = 1;
        Director::instance().pushScene(row.scene());
        h.advance(0.5); // past the first 400 ms on top, when its menus take no tap
        auto* station = h.screen<StationScreen>();
        ASSERT_NE(station, nullptr);
        row.takeBrush(h, station);

        h.background();
        h.foreground();
        // Painted in the half second before the rebuild, and held down across it.
        h.press(row.from.x, row.from.y);
        moveAlong(h, row.from, row.mid, 0.25);
        ScratchOffLayer* before = row.paintedLayer(station);
        const int paintedBefore = shownAround(before, (row.from + row.mid) * 0.5f, 20);
        ASSERT_GT(paintedBefore, 0) << "the stroke paints before the rebuild";
        // The finger rests while the layers are rebuilt.
        moveAlong(h, row.mid, row.mid, 0.1);
        ASSERT_EQ(row.paintedLayer(station), before) << "not rebuilt yet";
        const std::vector<uint8_t> pixelsBefore = before->displayTexture->readPixels();
        moveAlong(h, row.mid, row.mid, 0.2);
        ScratchOffLayer* rebuilt = row.paintedLayer(station);
        ASSERT_NE(rebuilt, before) << "rebuilt " << SalonApp::kRestoreDelay << " s after the return";
        ASSERT_TRUE(rebuilt->displayTexture);
        EXPECT_EQ(rebuilt->displayTexture->readPixels(), pixelsBefore);

        moveAlong(h, row.mid, row.to, 0.25);
        h.release(row.to.x, row.to.y);
        EXPECT_GT(shownAround(row.paintedLayer(station), (row.mid + row.to) * 0.5f, 20), 0)
            << "the held stroke goes on painting after the rebuild";
        EXPECT_EQ(shownAround(row.paintedLayer(station), (row.from + row.mid) * 0.5f, 20), paintedBefore);
    }
}
