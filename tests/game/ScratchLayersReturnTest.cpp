// Painting across a return from the background, on every station that keeps scratch layers: the
// layers are rebuilt 0.5 s after the return, and neither what was painted in that half second
// nor the rest of a stroke held down across the rebuild may be lost. Read on the layer's pixels.
#include "Controls/ItemScrollView.h"
#include "Controls/NSPMenu.h"
#include "GameState.h"
#include "SalonApp.h"
#include "Stations/EyelashScreen.h"
#include "Stations/HairColorScreen.h"
#include "Stations/StationRegistry.h"
#include "Stations/WaxSalonScreen.h"
#include "Surfaces/ScratchOffLayer.h"
#include "engine/Director.h"
#include "support/GameHarness.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// How a player paints in a station that keeps scratch layers over a background period. The
// stations come from the registry's rows that keep scratch layers; each built one needs its row
// here.
struct ScratchStation {
    int number; // the registry's station number
    const char* what;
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
    {STATION_WAX,
     "soap",
     [](GameHarness& h, StationScreen* station) {
         h.tap(80, 950); // the soap tool
         h.advance(0.9);
         pickStripItem(h, station, 1);
     },
     [](StationScreen* station) { return static_cast<WaxSalonScreen*>(station)->soapLayer.get(); },
     {300, 500},
     {400, 500},
     {530, 500}},
    {STATION_EYELASH,
     "mascara",
     [](GameHarness& h, StationScreen* station) {
         // The tweezers, the curler (Next shows), Next into the make-up, then the mascara.
         for (Vec2 p : {Vec2(100, 950), Vec2(100, 770), Vec2(720, 1100), Vec2(100, 950)}) {
             h.tap(p.x, p.y);
             h.advance(0.9);
         }
         pickStripItem(h, station, 1);
     },
     [](StationScreen* station) { return static_cast<EyelashScreen*>(station)->eyelashLayer.get(); },
     {260, 650},
     {430, 650},
     {600, 650}},
    {STATION_HAIRCOLOR,
     "dye",
     [](GameHarness& h, StationScreen* station) {
         h.tap(100, 770); // the colour tool
         h.advance(0.9);
         pickStripItem(h, station, 1);
     },
     [](StationScreen* station) { return static_cast<HairColorScreen*>(station)->dyeLayer.get(); },
     {330, 760},
     {500, 760},
     {670, 760}},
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
    int tested = 0;
    for (const StationRow& station : stationRows()) {
        if (!station.keepsScratch || !station.scene) continue;
        SCOPED_TRACE(station.className());
        const ScratchStation* found = nullptr;
        for (const ScratchStation& r : kScratchStations)
            if (r.number == station.number) found = &r;
        ASSERT_NE(found, nullptr) << "a station that keeps scratch layers needs a row here";
        const ScratchStation& row = *found;
        SCOPED_TRACE(row.what);
        ++tested;
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        g_currentHall = 1;
        Director::instance().pushScene(station.scene());
        h.advance(0.5); // past the first 400 ms on top, when its menus take no tap
        auto* screen = h.screen<StationScreen>();
        ASSERT_NE(screen, nullptr);
        row.takeBrush(h, screen);

        h.background();
        h.foreground();
        // Painted in the half second before the rebuild, and held down across it.
        h.press(row.from.x, row.from.y);
        moveAlong(h, row.from, row.mid, 0.25);
        ScratchOffLayer* before = row.paintedLayer(screen);
        const int paintedBefore = shownAround(before, (row.from + row.mid) * 0.5f, 20);
        ASSERT_GT(paintedBefore, 0) << "the stroke paints before the rebuild";
        // The finger rests while the layers are rebuilt.
        moveAlong(h, row.mid, row.mid, 0.1);
        ASSERT_EQ(row.paintedLayer(screen), before) << "not rebuilt yet";
        const std::vector<uint8_t> pixelsBefore = before->displayTexture->readPixels();
        moveAlong(h, row.mid, row.mid, 0.2);
        ScratchOffLayer* rebuilt = row.paintedLayer(screen);
        ASSERT_NE(rebuilt, before) << "rebuilt " << SalonApp::kRestoreDelay << " s after the return";
        ASSERT_TRUE(rebuilt->displayTexture);
        EXPECT_EQ(rebuilt->displayTexture->readPixels(), pixelsBefore);

        moveAlong(h, row.mid, row.to, 0.25);
        h.release(row.to.x, row.to.y);
        EXPECT_GT(shownAround(row.paintedLayer(screen), (row.mid + row.to) * 0.5f, 20), 0)
            << "the held stroke goes on painting after the rebuild";
        EXPECT_EQ(shownAround(row.paintedLayer(screen), (row.from + row.mid) * 0.5f, 20), paintedBefore);
    }
    EXPECT_GT(tested, 0) << "the wax station keeps scratch layers";
}
