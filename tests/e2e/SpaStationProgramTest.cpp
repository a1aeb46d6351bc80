// A whole facial with the real program: from the title through hall 1 to the spa station, the
// bowl, the towel, the spot remover and a nose piece, Next, the finish screen and back to the
// hall. The saved picture, the `state` lines and the stored pay are checked from outside.
#include "engine/Settings.h"
#include "support/ProgramTest.h"
#include "support/ScriptPlay.h"

#include <filesystem>
#include <string>
#include <vector>

using salontest::differingPixels;
using salontest::fingerPath;
using salontest::picture;
using salontest::ProgramRun;
using salontest::scenes;
using Stack = std::vector<std::string>;

namespace {

// Title, hall selection, hall 1, and the spa's button in the hall.
const std::string kIntoTheSpa = salontest::intoStationOfHallOne(245, 80) + "state\n";

// Item 1 of each tool, pressed in the strip and carried onto the face (round the left of the
// pack's box, so that only the strokes meant paint): two pack bands, a towel wipe down the middle
// of them, the remover through the first spot, a nose piece over the nose.
std::string facial() {
    const std::pair<int, int> item1{100, 80};
    return "tap 100 950\nwait 1\n" + fingerPath({item1, {100, 620}, {300, 620}, {500, 620}}) + "wait 1\n" +
           fingerPath({item1, {100, 660}, {300, 660}, {500, 660}}) + "wait 1\n" + "tap 100 770\nwait 1\n" +
           fingerPath({item1, {100, 560}, {400, 560}, {400, 720}}) + "wait 1\n" + "tap 700 950\nwait 1\n" +
           fingerPath({item1, {288, 300}, {288, 505}}) + "wait 2\n" + "tap 700 770\nwait 1\n" +
           fingerPath({item1, {600, 300}, {410, 470}}) + "wait 1\nstate\n";
}

const std::string kFinish = salontest::kFinishAndBackToTheHall;

class SpaStationProgram : public salontest::ProgramTest {
protected:
    SpaStationProgram() : ProgramTest("salon-spa-e2e") {}

    ProgramRun run(const std::string& script, const std::string& data) {
        return headless(dir / data, dir / (data + "-out"), writeScript(script, data + ".salon"));
    }
};

TEST_F(SpaStationProgram, AFacialFromTheTitleToTheFinishScreenAndBack) {
    ProgramRun played = run(kIntoTheSpa + facial() + kFinish, "play");
    ASSERT_EQ(played.status, 0) << played.err;
    auto states = salontest::states(played.out);
    ASSERT_EQ(states.size(), 4u) << played.out;
    EXPECT_EQ(scenes(states[0]), (Stack{"StartScreen", "SpaScreen"}));
    const auto& spa = states[1]["screen"];
    EXPECT_EQ(spa["class"], "SpaScreen");
    EXPECT_EQ(spa["spots"][0]["visible"], false) << "the remover took the first spot";
    EXPECT_EQ(spa["spots"][1]["visible"], true);
    EXPECT_EQ(spa["nosePiece"]["placed"], true);
    EXPECT_EQ(spa["nosePiece"]["item"], 1);
    EXPECT_EQ(spa["nextVisible"], true);
    EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "FinishScreen"}));
    EXPECT_EQ(scenes(states[3]), (Stack{"StartScreen", "HallScreen"}));
    EXPECT_EQ(states[3]["globals"]["g_nCoin"], 5);

    auto saved = picture(dir / "play" / "screenshot0.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 800);
    EXPECT_EQ(saved->height, 1280);

    // The same station finished untouched, for comparison (the bowl's tap shows Next).
    ProgramRun plain = run(kIntoTheSpa + "tap 100 950\nwait 1\n" + kFinish, "plain");
    ASSERT_EQ(plain.status, 0) << plain.err;
    auto untouched = picture(dir / "plain" / "screenshot0.png");
    ASSERT_TRUE(untouched);
    // Rows count from the top: design y 640 is row 640. The pack shows left and right of the
    // towel's band (x 375 to 425) and not inside it; the spot at (288, 515) is gone; the nose
    // piece lies over (410, 475).
    EXPECT_GT(differingPixels(*saved, *untouched, 310, 630, 50, 20), 800) << "the pack shows";
    EXPECT_GT(differingPixels(*saved, *untouched, 440, 630, 50, 20), 800) << "the pack shows";
    EXPECT_LT(differingPixels(*saved, *untouched, 385, 600, 30, 60), 20) << "the towel wiped it";
    EXPECT_GT(differingPixels(*saved, *untouched, 278, 755, 20, 20), 150) << "the spot is gone";
    EXPECT_GT(differingPixels(*saved, *untouched, 360, 780, 100, 50), 2000) << "the nose piece shows";
    EXPECT_EQ(differingPixels(*saved, *untouched, 0, 0, 800, 60), 0) << "the bars are not in the picture";
    // The finish screen shows the saved picture.
    auto finish = picture(dir / "play-out" / "finish.png");
    ASSERT_TRUE(finish);
    EXPECT_LT(differingPixels(*finish, *saved, 200, 400, 400, 700), 100);

    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "play").string()));
    EXPECT_EQ(store.getInt("COIN", -1), 5);
    EXPECT_EQ(store.getInt("EXPERIENCE", -1), 1);
    store.close();
}

} // namespace
