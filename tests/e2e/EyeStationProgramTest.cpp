// A whole eye makeover with the real program: from the title through hall 1 to the eye make-up
// station, every tool of both phases (tweezers over the five hairs, the curler over the lashes,
// mascara, eyeliner, eye shadow and a new eye colour), Next twice, the finish screen and back to
// the hall. The saved picture, the store and the `state` lines are read from outside, as a
// player's device would show them.
#include "engine/Settings.h"
#include "support/ProgramTest.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using salontest::picture;
using salontest::ProgramRun;
using salontest::scenes;
using Stack = std::vector<std::string>;

namespace {

// Title, hall selection, hall 1, Next, the eye station's button in the hall, and its `state`.
const std::string kIntoTheEyeStation = "wait 1\n"
                                       "tap 227 373\n" // Play
                                       "wait 1\n"
                                       "tap 198 880\n" // hall 1
                                       "wait 1\n"
                                       "tap 750 1200\n" // Next
                                       "wait 1\n"
                                       "tap 720 230\n" // the eye station's button
                                       "wait 1\n"
                                       "state\n";

// A finger pressed at the first point and moved through the others (20 moves, a frame each, from
// one to the next), then released at the last. Pressed on a strip item, it picks the item and
// carries it on.
std::string fingerPath(const std::vector<std::pair<int, int>>& points) {
    auto line = [](const char* verb, int x, int y) {
        return std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    std::string script = line("press", points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) {
        auto [x0, y0] = points[i - 1];
        auto [x1, y1] = points[i];
        for (int k = 1; k <= 20; ++k)
            script += line("move", x0 + (x1 - x0) * k / 20, y0 + (y1 - y0) * k / 20);
    }
    return script + line("release", points.back().first, points.back().second);
}

// Pixels of a rectangle (x, y from the picture's top) whose colours differ by more than a little.
int differingPixels(const engine::Image& a, const engine::Image& b, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            engine::Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12) ++count;
        }
    return count;
}

// Each tool tapped, then (for the tools with items) item 1 or 2 pressed in the strip and carried
// onto the eye in the same touch.
std::string firstPhase() {
    return "tap 100 950\nwait 1\n" // tweezers
           + fingerPath({{100, 80}, {250, 900}, {350, 900}, {450, 900}, {550, 900}, {650, 900}}) +
           "wait 2\n"
           "tap 100 770\nwait 1\n" // the curler, picked up where it rests
           + fingerPath({{400, 170}, {465, 560}, {470, 590}}) + "wait 1\nstate\n";
}

std::string secondPhase() {
    return "tap 720 1100\nwait 1\n" // Next: the make-up
           "tap 100 950\nwait 1\n"  // mascara
           + fingerPath({{100, 80}, {240, 650}, {640, 650}}) +
           "wait 1\n"
           "tap 100 770\nwait 1\n" // eyeliner
           + fingerPath({{100, 80}, {200, 560}, {420, 640}, {640, 560}}) +
           "wait 1\n"
           "tap 700 950\nwait 1\n" // eye shadow
           + fingerPath({{100, 80}, {220, 670}, {420, 700}, {620, 670}}) +
           "wait 1\n"
           "tap 700 770\nwait 1\n" // eye colour 2, touched onto the eye
           + fingerPath({{300, 80}, {420, 548}}) + "wait 1\nstate\n";
}

// Next on the station, a `state` and a shot of the finish screen, its Next back to the hall and a
// `state` there.
const char* const kFinish = "tap 720 1100\n"
                            "frames 2\n"
                            "state\n"
                            "shot finish.png\n"
                            "wait 0.5\n" // a new screen's menus take no tap in their first 400 ms
                            "tap 740 1100\n"
                            "wait 1\n"
                            "state\n";

class EyeStationProgram : public salontest::ProgramTest {
protected:
    EyeStationProgram() : ProgramTest("salon-eye-e2e") {}

    ProgramRun headless(const std::string& script, const std::string& data) {
        return ProgramTest::headless(dir / data, dir / (data + "-out"), writeScript(script, data + ".salon"));
    }
};

TEST_F(EyeStationProgram, AMakeoverWithEveryToolFromTheTitleToTheHall) {
    ProgramRun run = headless(kIntoTheEyeStation + firstPhase() + secondPhase() + kFinish, "play");
    ASSERT_EQ(run.status, 0) << run.err;
    auto states = salontest::states(run.out);
    ASSERT_EQ(states.size(), 5u) << run.out;
    EXPECT_EQ(scenes(states[0]), (Stack{"StartScreen", "EyelashScreen"}));

    // After the first phase: every hair plucked, the lashes curled, Next out.
    const auto& plucked = states[1]["screen"];
    EXPECT_EQ(plucked["phase"], 1);
    for (const auto& hair : plucked["hairs"])
        EXPECT_EQ(hair["visible"], false) << hair.dump();
    EXPECT_EQ(plucked["lashes"]["curled"], true);
    EXPECT_EQ(plucked["nextVisible"], true);
    // After the second: the make-up tools, the new eye colour, nothing paid yet.
    const auto& madeUp = states[2]["screen"];
    EXPECT_EQ(madeUp["phase"], 2);
    EXPECT_EQ(madeUp["eyeColour"], 2);
    EXPECT_EQ(madeUp["inHand"], nullptr);
    EXPECT_EQ(states[2]["globals"]["g_nCoin"], 0);

    EXPECT_EQ(scenes(states[3]), (Stack{"StartScreen", "FinishScreen"}));
    EXPECT_EQ(scenes(states[4]), (Stack{"StartScreen", "HallScreen"}));
    EXPECT_EQ(states[4]["globals"]["g_nCoin"], 5);
    EXPECT_EQ(states[4]["globals"]["g_nExperience"], 1);

    // The same station finished untouched (the curler shows Next; Next twice), for comparison.
    ProgramRun plain =
        headless(kIntoTheEyeStation + "tap 100 770\nwait 1\ntap 720 1100\nwait 1\n" + kFinish, "plain");
    ASSERT_EQ(plain.status, 0) << plain.err;
    auto saved = picture(dir / "play" / "screenshot0.png");
    auto untouched = picture(dir / "plain" / "screenshot0.png");
    ASSERT_TRUE(saved && untouched);
    EXPECT_EQ(saved->width, 800);
    EXPECT_EQ(saved->height, 1280);
    // Rows are counted from the top (row = 1280 - design y). The hairs stand at y 900 (row 380).
    for (int x : {250, 350, 450, 550, 650})
        EXPECT_GT(differingPixels(*saved, *untouched, x - 15, 350, 30, 60), 100)
            << "the hair at x " << x << " is gone";
    // Mascara over the lashes (y 650), liner along the lid, shadow above it, and the iris left of
    // the pupil.
    EXPECT_GT(differingPixels(*saved, *untouched, 260, 610, 360, 40), 500) << "mascara and liner show";
    EXPECT_GT(differingPixels(*saved, *untouched, 260, 570, 360, 30), 500) << "the eye shadow shows";
    EXPECT_GT(differingPixels(*saved, *untouched, 340, 690, 40, 80), 1500) << "the iris has its new colour";
    // The bars and the tools are not part of the picture: the corners match.
    EXPECT_EQ(differingPixels(*saved, *untouched, 0, 0, 800, 60), 0);
    // The finish screen shows the saved picture.
    auto finish = picture(dir / "play-out" / "finish.png");
    ASSERT_TRUE(finish);
    EXPECT_LT(differingPixels(*finish, *saved, 200, 400, 400, 500), 100);

    // The store holds one makeover's pay.
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "play").string()));
    EXPECT_EQ(store.getInt("COIN", -1), 5);
    EXPECT_EQ(store.getInt("EXPERIENCE", -1), 1);
    store.close();
}

} // namespace
