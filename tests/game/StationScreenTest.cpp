// SPDX-License-Identifier: MIT
// The station template serves every row of the station registry: the same code lays out each
// station's tools, Next, hint and strip from its row alone.
#include "Controls/ItemScrollView.h"
#include "GameState.h"
#include "ScreenScene.h"
#include "Stations/StationRegistry.h"
#include "engine/Director.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A station with nothing of its own: only its family row.
class RowOnlyStation : public StationScreen {
public:
    explicit RowOnlyStation(StationDescription d) : StationScreen(std::move(d)) {}
};

TEST(StationScreenTest, EveryFamilyRowBuildsItsToolsNextHintAndStrip) {
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    g_currentHall = 2;
    for (const StationRow& registryRow : stationRows()) {
        const StationDescription row = registryRow.description();
        SCOPED_TRACE(row.className);
        Ptr<RowOnlyStation> station(new RowOnlyStation(row));
        ASSERT_TRUE(station->init());
        Director::instance().pushScene(sceneOf(station));
        game.frames(2);

        ASSERT_EQ(station->toolButtons.size(), row.tools.size());
        for (size_t i = 0; i < row.tools.size(); ++i) {
            EXPECT_EQ(station->toolButtons[i]->getTag(), int(i) + 1);
            EXPECT_EQ(station->toolButtons[i]->getPosition(), row.tools[i].position);
            EXPECT_EQ(station->toolButtons[i]->isVisible(), row.tools[i].visible);
        }
        EXPECT_EQ(station->nextButton != nullptr, row.hasNextButton);
        EXPECT_EQ(station->toolHint->getPosition(), row.toolHintPosition);
        EXPECT_FLOAT_EQ(station->itemStrip->getPositionY(), -278);

        // Each tool shows its own category in the row's strip mode, an empty one included.
        for (int tool = 0; tool < int(row.tools.size()); ++tool) {
            station->currentTool = tool;
            station->showItemSelectMenu();
            int category = row.firstCategory + tool;
            EXPECT_EQ(station->itemStrip->getCategory(), category);
            EXPECT_EQ(station->itemStrip->getMode(), row.stripMode);
            for (int n = 1; n <= itemCount[category]; ++n)
                EXPECT_NE(station->itemStrip->getItem(n), nullptr) << category << " item " << n;
        }
        Director::instance().popScene();
        game.frames(2);
    }
    EXPECT_EQ(stationRow(STATION_HALL_FURNISHING)->description().backgroundPicture, "hall2.png");
}

} // namespace
