// SPDX-License-Identifier: MIT
#include "Hall/HallUpdateScreen.h"

#include "GameState.h"
#include "ScreenScene.h"
#include "SoundTable.h"
#include "Stations/StationRegistry.h"
#include "engine/Base.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Textures.h"

using namespace engine;

namespace {
// The salon hall draws the same furniture at the same places and z-orders, so this screen shows
// the hall as it will look: the bench over the table, both over the sofas.
constexpr int kSofaZ = 1, kTableZ = 3, kBenchZ = 4;
} // namespace

// The row's background is the hall being furnished, read when the screen is made.
void HallUpdateScreen::buildContent() {
    placeSofas(g_hallChair);
    placeTable(g_hallTable);
    placeBench(g_hallBench);
}

void HallUpdateScreen::placeSofas(int item) {
    for (size_t i = 0; i < sofas.size(); ++i) {
        if (sofas[i]) background->removeChild(sofas[i]);
        Ptr<Sprite> sofa = Sprite::create(format("hall_sofa_icon%d.png", item));
        sofa->setPosition(seatPlaces[i]);
        background->addChild(sofa, kSofaZ);
        sofas[i] = sofa;
    }
}

void HallUpdateScreen::placeTable(int item) {
    if (tableSprite) background->removeChild(tableSprite);
    Ptr<Sprite> table = Sprite::create(format("hall_table%d.png", item));
    table->setPosition(kTablePosition);
    background->addChild(table, kTableZ);
    tableSprite = table;
}

void HallUpdateScreen::placeBench(int item) {
    if (benchSprite) background->removeChild(benchSprite);
    Ptr<Sprite> bench = Sprite::create(format("hall_bench%d.png", item));
    bench->setPosition(kBenchPosition);
    background->addChild(bench, kBenchZ);
    benchSprite = bench;
}

void HallUpdateScreen::useItem(int itemNumber) {
    // Put into the hall and stored at once; nothing is held for a touch.
    playCue(CUE_FURNISHING_PLACED);
    hideItemSelectMenu();
    switch (currentTool) {
    case TOOL_BENCH:
        placeBench(itemNumber);
        setHallBench(itemNumber);
        break;
    case TOOL_SOFA:
        placeSofas(itemNumber);
        setHallChair(itemNumber);
        break;
    case TOOL_TABLE:
        placeTable(itemNumber);
        setHallTable(itemNumber);
        break;
    default:
        break;
    }
    purgeCaches();
}

void HallUpdateScreen::leaveStation() {
    // The hall below rebuilds its furniture inside the post, before it shows again.
    NotificationCenter::instance().post(NOTIFICATION_HALL_UPDATE);
    TextureCache::instance().removeAllTextures();
    Director::instance().popScene();
}

bool HallUpdateScreen::onTouchBegan(Touch* touch) {
    (void)convertTouchToNodeSpace(touch);
    return false; // furniture is picked from the strips; the hall picture takes no touch
}

void HallUpdateScreen::describe(Json& d) const {
    StationScreen::describe(d);
    d["hall"] = g_currentHall;
    d["furniture"] = Json{{"bench", g_hallBench}, {"chair", g_hallChair}, {"table", g_hallTable}};
}
