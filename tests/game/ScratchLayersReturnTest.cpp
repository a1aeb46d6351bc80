// SPDX-License-Identifier: MIT
// Painting across a return from the background, on every station that keeps scratch layers: the
// layers are rebuilt 0.5 s after the return, and neither what was painted in that half second
// nor the rest of a stroke held down across the rebuild may be lost. Read on the pixels of the
// render texture the stroke paints (a scratch layer's display, a nail's polish).
#include "Controls/ItemScrollView.h"
#include "Controls/NSPMenu.h"
#include "GameState.h"
#include "SalonApp.h"
#include "Stations/EyelashScreen.h"
#include "Stations/HairColorScreen.h"
#include "Stations/LipstickScreen.h"
#include "Stations/NailSalonMainScreen.h"
#include "Stations/SpaScreen.h"
#include "Stations/StationRegistry.h"
#include "Stations/WaxSalonScreen.h"
#include "Surfaces/ScratchOffLayer.h"
#include "engine/Director.h"
#include "support/GameHarness.h"

#include <algorithm>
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
    // The texture that touch paints on; it lies unscaled in the design space, centred on its
    // position. A rebuild replaces it.
    std::function<RenderTexture*(StationScreen*)> paintedTexture;
    Vec2 from, mid, to; // a stroke across the picture, in design points
    // A finger resting on the picture keeps adding paint under it (polish builds up; a scratch
    // mask is already full there), so the pixels under it are not compared across the rebuild.
    bool restingBuildsUp = false;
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
     [](StationScreen* station) {
         return static_cast<WaxSalonScreen*>(station)->soapLayer->displayTexture.get();
     },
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
     [](StationScreen* station) {
         return static_cast<EyelashScreen*>(station)->eyelashLayer->displayTexture.get();
     },
     {260, 650},
     {430, 650},
     {600, 650}},
    {STATION_SPA,
     "face pack",
     [](GameHarness& h, StationScreen* station) {
         h.tap(100, 950); // the bowl
         h.advance(0.9);
         pickStripItem(h, station, 1);
     },
     [](StationScreen* station) { return static_cast<SpaScreen*>(station)->packLayer->displayTexture.get(); },
     {300, 600},
     {400, 600},
     {500, 600}},
    {STATION_LIPSTICK,
     "lipstick",
     [](GameHarness& h, StationScreen* station) {
         h.tap(720, 950); // the lipstick
         h.advance(0.9);
         pickStripItem(h, station, 1);
     },
     [](StationScreen* station) {
         return static_cast<LipstickScreen*>(station)->lipLayer->displayTexture.get();
     },
     {280, 585},
     {380, 585},
     {480, 585}},
    {STATION_NAIL,
     "polish on the middle nail, close up",
     [](GameHarness& h, StationScreen* station) {
         h.tap(435, 850); // the middle finger's nail
         h.advance(0.9);
         h.tap(100, 900); // the polish tool
         h.advance(0.9);
         pickStripItem(h, station, 1);
     },
     [](StationScreen* station) {
         return static_cast<NailSalonMainScreen*>(station)->panes[2]->brushLayer->drawTexture.get();
     },
     {320, 600},
     {400, 640},
     {480, 680},
     true},
    {STATION_HAIRCOLOR,
     "dye",
     [](GameHarness& h, StationScreen* station) {
         h.tap(100, 770); // the colour tool
         h.advance(0.9);
         pickStripItem(h, station, 1);
     },
     [](StationScreen* station) {
         return static_cast<HairColorScreen*>(station)->dyeLayer->displayTexture.get();
     },
     {330, 760},
     {500, 760},
     {670, 760}},
};

// Pixels inside a design-space square around p that differ from `unpainted` (the texture's
// pixels before any stroke).
int paintedAround(RenderTexture* texture, const std::vector<uint8_t>& unpainted, Vec2 p, float half) {
    if (!texture) return 0;
    const int w = texture->getPixelsWide(), ht = texture->getPixelsHigh();
    const std::vector<uint8_t> px = texture->readPixels();
    if (px.size() != unpainted.size()) return 0;
    const Vec2 lo = p - Vec2(half, half) - texture->getPosition() + Vec2(w * 0.5f, ht * 0.5f);
    int count = 0;
    for (int y = std::max(0, int(lo.y)); y < std::min(ht, int(lo.y + 2 * half)); ++y)
        for (int x = std::max(0, int(lo.x)); x < std::min(w, int(lo.x + 2 * half)); ++x) {
            const size_t at = (size_t(y) * size_t(w) + size_t(x)) * 4;
            count +=
                !std::equal(px.begin() + long(at), px.begin() + long(at + 4), unpainted.begin() + long(at));
        }
    return count;
}

// The pixels of a texture, but those within `half` design points of p (in the texture's place)
// set to 0.
std::vector<uint8_t> pixelsAwayFrom(RenderTexture* texture, Vec2 p, float half) {
    std::vector<uint8_t> px = texture->readPixels();
    const int w = texture->getPixelsWide(), ht = texture->getPixelsHigh();
    const Vec2 c = p - texture->getPosition() + Vec2(w * 0.5f, ht * 0.5f);
    for (int y = std::max(0, int(c.y - half)); y < std::min(ht, int(c.y + half)); ++y)
        for (int x = std::max(0, int(c.x - half)); x < std::min(w, int(c.x + half)); ++x)
            std::fill_n(px.begin() + long((size_t(y) * size_t(w) + size_t(x)) * 4), 4, uint8_t(0));
    return px;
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
        ASSERT_NE(row.paintedTexture(screen), nullptr);
        const std::vector<uint8_t> unpainted = row.paintedTexture(screen)->readPixels();

        h.background();
        h.foreground();
        // Painted in the half second before the rebuild, and held down across it.
        h.press(row.from.x, row.from.y);
        moveAlong(h, row.from, row.mid, 0.25);
        Ptr<RenderTexture> before = row.paintedTexture(screen); // held, so a rebuild cannot reuse its address
        const int paintedBefore = paintedAround(before, unpainted, (row.from + row.mid) * 0.5f, 20);
        ASSERT_GT(paintedBefore, 0) << "the stroke paints before the rebuild";
        // The finger rests while the layers are rebuilt.
        moveAlong(h, row.mid, row.mid, 0.1);
        ASSERT_EQ(row.paintedTexture(screen), before) << "not rebuilt yet";
        const float resting = row.restingBuildsUp ? 40 : 0;
        const std::vector<uint8_t> pixelsBefore = pixelsAwayFrom(before, row.mid, resting);
        moveAlong(h, row.mid, row.mid, 0.2);
        RenderTexture* rebuilt = row.paintedTexture(screen);
        ASSERT_NE(rebuilt, before) << "rebuilt " << SalonApp::kRestoreDelay << " s after the return";
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(pixelsAwayFrom(rebuilt, row.mid, resting), pixelsBefore);

        moveAlong(h, row.mid, row.to, 0.25);
        h.release(row.to.x, row.to.y);
        EXPECT_GT(paintedAround(row.paintedTexture(screen), unpainted, (row.mid + row.to) * 0.5f, 20), 0)
            << "the held stroke goes on painting after the rebuild";
        EXPECT_EQ(paintedAround(row.paintedTexture(screen), unpainted, (row.from + row.mid) * 0.5f, 20),
                  paintedBefore);
    }
    EXPECT_GT(tested, 0) << "the wax station keeps scratch layers";
}
