// The first complete makeover with the real program: from the title through hall 1 to the wax
// station, a soap stroke and a knife stroke, Next, the finish screen and back to the hall. The
// saved picture, the stored coins and experience, and the strokes kept over a background
// period are checked from outside, as a player's device would show them.
#include "engine/Settings.h"
#include "support/ProgramTest.h"
#include "support/ScriptPlay.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using salontest::differingPixels;
using salontest::fingerPath;
using salontest::picture;
using salontest::ProgramRun;
using salontest::scenes;
using Stack = std::vector<std::string>;

namespace {

// Title, hall selection, hall 1, the wax station, and its `state`.
const std::string kIntoTheWaxStation = std::string(salontest::kIntoTheWaxStation) + "state\n";

// Soap 1 pressed in the strip and carried onto the leg, across it at y = 500; then knife 1 the
// same way, down the leg at x = 417.
std::string soapAndKnife() {
    return "tap 80 950\nwait 1\n" + fingerPath({{100, 80}, {300, 500}, {540, 500}}) +
           "wait 1\ntap 80 820\nwait 1\n" + fingerPath({{100, 80}, {417, 250}, {417, 800}}) + "wait 1\n";
}

const std::string kFinish = salontest::kFinishAndBackToTheHall;

class WaxStationProgram : public salontest::ProgramTest {
protected:
    WaxStationProgram() : ProgramTest("salon-wax-e2e") {}

    // salon --headless on data directory `data` with the script.
    ProgramRun headless(const std::string& script, const std::string& data) {
        return ProgramTest::headless(dir / data, dir / (data + "-out"), writeScript(script, data + ".salon"));
    }
};

TEST_F(WaxStationProgram, AMakeoverFromTheTitleToTheFinishScreenAndBack) {
    ProgramRun run = headless(kIntoTheWaxStation + soapAndKnife() + kFinish, "play");
    ASSERT_EQ(run.status, 0) << run.err;
    auto states = salontest::states(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out;
    EXPECT_EQ(scenes(states[0]), (Stack{"StartScreen", "WaxSalonScreen"}));
    EXPECT_EQ(scenes(states[1]), (Stack{"StartScreen", "FinishScreen"}));
    EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "HallScreen"}));
    EXPECT_EQ(states[2]["globals"]["g_nCoin"], 5);

    // The saved picture: the whole design space, the leg with both strokes on it.
    auto saved = picture(dir / "play" / "screenshot0.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 800);
    EXPECT_EQ(saved->height, 1280);

    // The same station finished untouched, for comparison.
    // (Next shows once tool 1 is tapped; the strip it raises is not part of the picture.)
    ProgramRun plain = headless(kIntoTheWaxStation + "tap 80 950\nwait 1\n" + kFinish, "plain");
    ASSERT_EQ(plain.status, 0) << plain.err;
    auto untouched = picture(dir / "plain" / "screenshot0.png");
    ASSERT_TRUE(untouched);
    // Rows are counted from the top: design y 500 is row 780; the soap crossed the shin there,
    // left of the knife, which ran down x = 417.
    EXPECT_GT(differingPixels(*saved, *untouched, 300, 770, 80, 20), 200) << "the soap stroke shows";
    EXPECT_GT(differingPixels(*saved, *untouched, 407, 600, 20, 300), 300) << "the knife stroke shows";
    EXPECT_EQ(differingPixels(*saved, *untouched, 0, 0, 800, 60), 0) << "the bars are not in the picture";
    // The leg and its hair lie over the station's background picture.
    auto back =
        picture(fs::path(std::getenv("SALON_RESOURCES") ? std::getenv("SALON_RESOURCES") : "Resources") /
                "images" / "waxsalon_back.png");
    ASSERT_TRUE(back);
    EXPECT_GT(differingPixels(*untouched, *back, 317, 680, 200, 200), 20000) << "the leg is in the picture";
    // The finish screen shows the saved picture.
    auto finish = picture(dir / "play-out" / "finish.png");
    ASSERT_TRUE(finish);
    EXPECT_LT(differingPixels(*finish, *saved, 200, 400, 400, 700), 100);

    // What the store holds after the run.
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "play").string()));
    EXPECT_EQ(store.getInt("COIN", -1), 5);
    EXPECT_EQ(store.getInt("EXPERIENCE", -1), 1);
    store.close();
}

TEST_F(WaxStationProgram, StrokesSurviveABackgroundPeriod) {
    ProgramRun run = headless(kIntoTheWaxStation + soapAndKnife() +
                                  "shot before.png\n"
                                  "background\n"
                                  "foreground\n"
                                  "wait 1\n"
                                  "state\n"
                                  "shot after.png\n",
                              "away");
    ASSERT_EQ(run.status, 0) << run.err;
    auto states = salontest::states(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(states[1]["screen"]["class"], "WaxSalonScreen");
    EXPECT_EQ(states[1]["screen"]["currentTool"], 1);
    auto before = picture(dir / "away-out" / "before.png");
    auto after = picture(dir / "away-out" / "after.png");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(differingPixels(*before, *after, 0, 0, 800, 1280), 0);
    // The knife's band is in both (the hair is gone there).
    auto plainRun = headless(kIntoTheWaxStation + "tap 80 950\nwait 1\nshot plain.png\n", "plain");
    ASSERT_EQ(plainRun.status, 0) << plainRun.err;
    auto plain = picture(dir / "plain-out" / "plain.png");
    ASSERT_TRUE(plain);
    EXPECT_GT(differingPixels(*after, *plain, 407, 600, 20, 300), 300);
}

} // namespace
