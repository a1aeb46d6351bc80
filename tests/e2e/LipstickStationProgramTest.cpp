// A whole lipstick makeover with the real program: from the title through hall 1 to the lipstick
// station, the paper, the tape, the spot remover, the light and the lipstick, Next, the finish
// screen and back to the hall. The saved picture, the `state` lines and the stored pay are
// checked from outside.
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

// Title, hall selection, hall 1, and the lipstick's button in the hall.
const std::string kIntoTheLipstick = salontest::intoStationOfHallOne(90, 230) + "state\n";

// Item 1 of each tool, pressed in the strip and carried onto the face: the paper over the third
// and second marks, the tape onto the hair, the remover through the first spot, a light stroke and
// then two lipstick strokes (which clear the light), reaching the lips round their left so that
// only the strokes meant paint.
std::string makeover() {
    const std::pair<int, int> item1{100, 80};
    auto colour = [&](int y) { return fingerPath({item1, {100, y}, {280, y}, {480, y}}) + "wait 1\n"; };
    return "tap 80 950\nwait 1\n" + fingerPath({item1, {420, 600}, {420, 440}, {701, 760}}) + "wait 1\n" +
           "tap 80 800\nwait 1\n" + fingerPath({item1, {600, 500}, {470, 700}}) + "wait 3\n" +
           "tap 80 650\nwait 1\n" + fingerPath({item1, {251, 300}, {251, 380}}) + "wait 2\n" +
           "tap 720 800\nwait 1\n" + colour(585) + "tap 720 950\nwait 1\n" + colour(560) + colour(610) +
           "state\n";
}

const std::string kFinish = salontest::kFinishAndBackToTheHall;

class LipstickStationProgram : public salontest::ProgramTest {
protected:
    LipstickStationProgram() : ProgramTest("salon-lipstick-e2e") {}

    ProgramRun run(const std::string& script, const std::string& data) {
        return headless(dir / data, dir / (data + "-out"), writeScript(script, data + ".salon"));
    }
};

TEST_F(LipstickStationProgram, AMakeoverFromTheTitleToTheFinishScreenAndBack) {
    ProgramRun played = run(kIntoTheLipstick + makeover() + kFinish, "play");
    ASSERT_EQ(played.status, 0) << played.err;
    auto states = salontest::states(played.out);
    ASSERT_EQ(states.size(), 4u) << played.out;
    EXPECT_EQ(scenes(states[0]), (Stack{"StartScreen", "LipstickScreen"}));
    const auto& lips = states[1]["screen"];
    EXPECT_EQ(lips["class"], "LipstickScreen");
    EXPECT_EQ(lips["marks"][0]["visible"], true);
    EXPECT_EQ(lips["marks"][1]["visible"], false);
    EXPECT_EQ(lips["marks"][2]["visible"], false);
    EXPECT_EQ(lips["hair"]["present"], false);
    EXPECT_EQ(lips["spots"][0]["visible"], false);
    EXPECT_EQ(lips["spots"][1]["visible"], true);
    EXPECT_EQ(lips["lips"]["picture"], "lipstick_lip1.png");
    EXPECT_EQ(lips["nextVisible"], true);
    EXPECT_EQ(lips["hintVisible"], false);
    EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "FinishScreen"}));
    EXPECT_EQ(scenes(states[3]), (Stack{"StartScreen", "HallScreen"}));
    EXPECT_EQ(states[3]["globals"]["g_nCoin"], 5);

    auto saved = picture(dir / "play" / "screenshot0.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 800);
    EXPECT_EQ(saved->height, 1280);

    // The same station finished untouched, for comparison (the paper's tap shows Next).
    ProgramRun plain = run(kIntoTheLipstick + "tap 80 950\nwait 1\n" + kFinish, "plain");
    ASSERT_EQ(plain.status, 0) << plain.err;
    auto untouched = picture(dir / "plain" / "screenshot0.png");
    ASSERT_TRUE(untouched);
    // Rows count from the top: design y is row 1280 - y.
    EXPECT_GT(differingPixels(*saved, *untouched, 300, 660, 160, 60), 4000) << "the lipstick shows";
    EXPECT_GT(differingPixels(*saved, *untouched, 400, 850, 40, 20), 300) << "mark 3 is wiped";
    EXPECT_GT(differingPixels(*saved, *untouched, 395, 515, 40, 30), 40) << "the hair is gone";
    EXPECT_GT(differingPixels(*saved, *untouched, 241, 890, 20, 20), 150) << "the spot is gone";
    EXPECT_EQ(differingPixels(*saved, *untouched, 213, 374, 40, 40), 0) << "mark 1 stays";
    EXPECT_EQ(differingPixels(*saved, *untouched, 0, 0, 800, 60), 0) << "the bars are not in the picture";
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
