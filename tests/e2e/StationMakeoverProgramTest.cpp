// SPDX-License-Identifier: MIT
// Whole makeovers with the real program, one row of a table per station: from the title through
// hall 1 to the station, the station's tools used as a finger uses them, Next, the finish screen
// and back to the hall. Each row says what its station's `state` shows after the work and where
// the saved picture differs from the same station finished untouched; every row is held to the
// same pay, the same saved picture and the same finish screen. The wax strokes also survive a
// background period.
#include "engine/Settings.h"
#include "support/ProgramTest.h"
#include "support/ScriptPlay.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using salontest::differingPixels;
using salontest::fingerPath;
using salontest::picture;
using salontest::ProgramRun;
using salontest::scenes;
using Stack = std::vector<std::string>;

namespace {

// A rectangle of the saved picture (x, y from its top: row = 1280 - design y) and how many of its
// pixels differ from the untouched station's: more than `count` (shows), or fewer (unchanged).
struct PixelCheck {
    int x, y, w, h;
    bool shows;
    int count;
    const char* what;
};

struct Makeover {
    const char* name;
    const char* className;
    std::string into;  // from the title to the station, then a `state`
    std::string play;  // the makeover, with the `state`s the row checks
    std::string plain; // the least that shows Next, for the untouched picture
    size_t states;     // `state` lines of the played run, the finish screen's and the hall's included
    std::function<void(const std::vector<json>&)> expectStates;
    std::vector<PixelCheck> pixels;
    int finishRows = 700; // rows from 400 down in which the finish screen shows the saved picture
};

// What gtest prints for a row, in test names and failures.
void PrintTo(const Makeover& m, std::ostream* os) {
    *os << m.name;
}

const std::pair<int, int> kItem1{100, 80}; // item 1 of a strip that is up

std::string into(int x, int y) {
    return salontest::intoStationOfHallOne(x, y) + "state\n";
}

std::vector<Makeover> makeovers() {
    std::vector<Makeover> rows;

    // The paper over the third and second marks, the tape onto the hair, the remover through the
    // first spot, a light stroke and then two lipstick strokes (which clear the light), reaching
    // the lips round their left so that only the strokes meant paint.
    auto colour = [](int y) { return fingerPath({kItem1, {100, y}, {280, y}, {480, y}}) + "wait 1\n"; };
    rows.push_back({
        .name = "Lipstick",
        .className = "LipstickScreen",
        .into = into(90, 230),
        .play = "tap 80 950\nwait 1\n" + fingerPath({kItem1, {420, 600}, {420, 440}, {701, 760}}) +
                "wait 1\n" + "tap 80 800\nwait 1\n" + fingerPath({kItem1, {600, 500}, {470, 700}}) +
                "wait 3\n" + "tap 80 650\nwait 1\n" + fingerPath({kItem1, {251, 300}, {251, 380}}) +
                "wait 2\n" + "tap 720 800\nwait 1\n" + colour(585) + "tap 720 950\nwait 1\n" + colour(560) +
                colour(610) + "state\n",
        .plain = "tap 80 950\nwait 1\n", // the paper's tap shows Next
        .states = 4,
        .expectStates =
            [](const std::vector<json>& states) {
                const json& lips = states[1]["screen"];
                EXPECT_EQ(lips["marks"][0]["visible"], true);
                EXPECT_EQ(lips["marks"][1]["visible"], false);
                EXPECT_EQ(lips["marks"][2]["visible"], false);
                EXPECT_EQ(lips["hair"]["present"], false);
                EXPECT_EQ(lips["spots"][0]["visible"], false);
                EXPECT_EQ(lips["spots"][1]["visible"], true);
                EXPECT_EQ(lips["lips"]["picture"], "lipstick_lip1.png");
                EXPECT_EQ(lips["nextVisible"], true);
                EXPECT_EQ(lips["hintVisible"], false);
            },
        .pixels = {{300, 660, 160, 60, true, 4000, "the lipstick shows"},
                   {400, 850, 40, 20, true, 300, "mark 3 is wiped"},
                   {395, 515, 40, 30, true, 40, "the hair is gone"},
                   {241, 890, 20, 20, true, 150, "the spot is gone"},
                   {213, 374, 40, 40, false, 1, "mark 1 stays"}},
    });

    // Soap 1 carried onto the leg, across it at y = 500; then knife 1 the same way, down the leg
    // at x = 417.
    rows.push_back({
        .name = "Wax",
        .className = "WaxSalonScreen",
        .into = into(245, 230),
        .play = "tap 80 950\nwait 1\n" + fingerPath({kItem1, {300, 500}, {540, 500}}) +
                "wait 1\ntap 80 820\nwait 1\n" + fingerPath({kItem1, {417, 250}, {417, 800}}) + "wait 1\n",
        .plain = "tap 80 950\nwait 1\n", // Next shows once tool 1 is tapped
        .states = 3,
        .expectStates = [](const std::vector<json>&) {},
        .pixels = {{300, 770, 80, 20, true, 200, "the soap stroke shows"},
                   {407, 600, 20, 300, true, 300, "the knife stroke shows"}},
    });

    // Item 1 of each tool carried onto the face (round the left of the pack's box, so that only
    // the strokes meant paint): two pack bands, a towel wipe down the middle of them, the remover
    // through the first spot, a nose piece over the nose.
    rows.push_back({
        .name = "Spa",
        .className = "SpaScreen",
        .into = into(245, 80),
        .play = "tap 100 950\nwait 1\n" + fingerPath({kItem1, {100, 620}, {300, 620}, {500, 620}}) +
                "wait 1\n" + fingerPath({kItem1, {100, 660}, {300, 660}, {500, 660}}) + "wait 1\n" +
                "tap 100 770\nwait 1\n" + fingerPath({kItem1, {100, 560}, {400, 560}, {400, 720}}) +
                "wait 1\n" + "tap 700 950\nwait 1\n" + fingerPath({kItem1, {288, 300}, {288, 505}}) +
                "wait 2\n" + "tap 700 770\nwait 1\n" + fingerPath({kItem1, {600, 300}, {410, 470}}) +
                "wait 1\nstate\n",
        .plain = "tap 100 950\nwait 1\n", // the bowl's tap shows Next
        .states = 4,
        .expectStates =
            [](const std::vector<json>& states) {
                const json& spa = states[1]["screen"];
                EXPECT_EQ(spa["spots"][0]["visible"], false) << "the remover took the first spot";
                EXPECT_EQ(spa["spots"][1]["visible"], true);
                EXPECT_EQ(spa["nosePiece"]["placed"], true);
                EXPECT_EQ(spa["nosePiece"]["item"], 1);
                EXPECT_EQ(spa["nextVisible"], true);
            },
        // The pack shows left and right of the towel's band (x 375 to 425) and not inside it; the
        // spot at (288, 515) is gone; the nose piece lies over (410, 475).
        .pixels = {{310, 630, 50, 20, true, 800, "the pack shows left of the towel's band"},
                   {440, 630, 50, 20, true, 800, "the pack shows right of the towel's band"},
                   {385, 600, 30, 60, false, 20, "the towel wiped it"},
                   {278, 755, 20, 20, true, 150, "the spot is gone"},
                   {360, 780, 100, 50, true, 2000, "the nose piece shows"}},
    });

    // Every tool of both phases: tweezers over the five hairs, the curler over the lashes, then
    // Next and mascara, eyeliner, eye shadow and eye colour 2 touched onto the eye.
    rows.push_back({
        .name = "Eye",
        .className = "EyelashScreen",
        .into = into(720, 230),
        .play = "tap 100 950\nwait 1\n" // tweezers
                + fingerPath({kItem1, {250, 900}, {350, 900}, {450, 900}, {550, 900}, {650, 900}}) +
                "wait 2\n"
                "tap 100 770\nwait 1\n" // the curler, picked up where it rests
                + fingerPath({{400, 170}, {465, 560}, {470, 590}}) +
                "wait 1\nstate\n"
                "tap 720 1100\nwait 1\n" // Next: the make-up
                "tap 100 950\nwait 1\n"  // mascara
                + fingerPath({kItem1, {240, 650}, {640, 650}}) +
                "wait 1\n"
                "tap 100 770\nwait 1\n" // eyeliner
                + fingerPath({kItem1, {200, 560}, {420, 640}, {640, 560}}) +
                "wait 1\n"
                "tap 700 950\nwait 1\n" // eye shadow
                + fingerPath({kItem1, {220, 670}, {420, 700}, {620, 670}}) +
                "wait 1\n"
                "tap 700 770\nwait 1\n" // eye colour 2
                + fingerPath({{300, 80}, {420, 548}}) + "wait 1\nstate\n",
        .plain = "tap 100 770\nwait 1\ntap 720 1100\nwait 1\n", // the curler shows Next; Next twice
        .states = 5,
        .expectStates =
            [](const std::vector<json>& states) {
                // After the first phase: every hair plucked, the lashes curled, Next out.
                const json& plucked = states[1]["screen"];
                EXPECT_EQ(plucked["phase"], 1);
                for (const json& hair : plucked["hairs"])
                    EXPECT_EQ(hair["visible"], false) << hair.dump();
                EXPECT_EQ(plucked["lashes"]["curled"], true);
                EXPECT_EQ(plucked["nextVisible"], true);
                // After the second: the make-up tools, the new eye colour, nothing paid yet.
                const json& madeUp = states[2]["screen"];
                EXPECT_EQ(madeUp["phase"], 2);
                EXPECT_EQ(madeUp["eyeColour"], 2);
                EXPECT_EQ(madeUp["inHand"], nullptr);
                EXPECT_EQ(states[2]["globals"]["g_nCoin"], 0);
            },
        // The hairs stand at y 900 (row 380); mascara over the lashes (y 650), liner along the
        // lid, shadow above it, and the iris left of the pupil.
        .pixels = {{235, 350, 30, 60, true, 100, "the hair at x 250 is gone"},
                   {335, 350, 30, 60, true, 100, "the hair at x 350 is gone"},
                   {435, 350, 30, 60, true, 100, "the hair at x 450 is gone"},
                   {535, 350, 30, 60, true, 100, "the hair at x 550 is gone"},
                   {635, 350, 30, 60, true, 100, "the hair at x 650 is gone"},
                   {260, 610, 360, 40, true, 500, "mascara and liner show"},
                   {260, 570, 360, 30, true, 500, "the eye shadow shows"},
                   {340, 690, 40, 80, true, 1500, "the iris has its new colour"}},
        .finishRows = 500,
    });
    return rows;
}

class StationMakeover : public salontest::ProgramTest, public ::testing::WithParamInterface<Makeover> {
protected:
    StationMakeover() : ProgramTest("salon-makeover-e2e") {}

    ProgramRun run(const std::string& script, const std::string& data) {
        return headless(dir / data, dir / (data + "-out"), writeScript(script, data + ".salon"));
    }
};

TEST_P(StationMakeover, FromTheTitleToTheFinishScreenAndBack) {
    const Makeover& m = GetParam();
    const std::string finish = salontest::kFinishAndBackToTheHall;
    ProgramRun played = run(m.into + m.play + finish, "play");
    ASSERT_EQ(played.status, 0) << played.err;
    auto states = salontest::states(played.out);
    ASSERT_EQ(states.size(), m.states) << played.out;
    EXPECT_EQ(scenes(states[0]), (Stack{"StartScreen", m.className}));
    for (size_t i = 1; i + 2 < states.size(); ++i)
        EXPECT_EQ(states[i]["screen"]["class"], m.className) << "state " << i;
    m.expectStates(states);
    EXPECT_EQ(scenes(states[states.size() - 2]), (Stack{"StartScreen", "FinishScreen"}));
    const json& hall = states.back();
    EXPECT_EQ(scenes(hall), (Stack{"StartScreen", "HallScreen"}));
    EXPECT_EQ(hall["globals"]["g_nCoin"], 5);
    EXPECT_EQ(hall["globals"]["g_nExperience"], 1);

    auto saved = picture(dir / "play" / "screenshot0.png");
    ProgramRun plain = run(m.into + m.plain + finish, "plain");
    ASSERT_EQ(plain.status, 0) << plain.err;
    auto untouched = picture(dir / "plain" / "screenshot0.png");
    ASSERT_TRUE(saved && untouched);
    EXPECT_EQ(saved->width, 800);
    EXPECT_EQ(saved->height, 1280);
    for (const PixelCheck& c : m.pixels) {
        const int differing = differingPixels(*saved, *untouched, c.x, c.y, c.w, c.h);
        if (c.shows)
            EXPECT_GT(differing, c.count) << c.what;
        else
            EXPECT_LT(differing, c.count) << c.what;
    }
    EXPECT_EQ(differingPixels(*saved, *untouched, 0, 0, 800, 60), 0) << "the bars are not in the picture";
    auto finishShot = picture(dir / "play-out" / "finish.png");
    ASSERT_TRUE(finishShot);
    EXPECT_LT(differingPixels(*finishShot, *saved, 200, 400, 400, m.finishRows), 100)
        << "the finish screen shows the saved picture";

    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "play").string()));
    EXPECT_EQ(store.getInt("COIN", -1), 5);
    EXPECT_EQ(store.getInt("EXPERIENCE", -1), 1);
    store.close();
}

INSTANTIATE_TEST_SUITE_P(Stations, StationMakeover, ::testing::ValuesIn(makeovers()),
                         [](const ::testing::TestParamInfo<Makeover>& info) { return info.param.name; });

class WaxStationProgram : public salontest::ProgramTest {
protected:
    WaxStationProgram() : ProgramTest("salon-wax-e2e") {}

    ProgramRun run(const std::string& script, const std::string& data) {
        return headless(dir / data, dir / (data + "-out"), writeScript(script, data + ".salon"));
    }
};

TEST_F(WaxStationProgram, TheLegLiesOverTheBackgroundAndStrokesSurviveABackgroundPeriod) {
    const Makeover wax = makeovers()[1];
    ProgramRun away = run(wax.into + wax.play +
                              "shot before.png\n"
                              "background\n"
                              "foreground\n"
                              "wait 1\n"
                              "state\n"
                              "shot after.png\n",
                          "away");
    ASSERT_EQ(away.status, 0) << away.err;
    auto states = salontest::states(away.out);
    ASSERT_EQ(states.size(), 2u) << away.out;
    EXPECT_EQ(states[1]["screen"]["class"], "WaxSalonScreen");
    EXPECT_EQ(states[1]["screen"]["currentTool"], 1);
    auto before = picture(dir / "away-out" / "before.png");
    auto after = picture(dir / "away-out" / "after.png");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(differingPixels(*before, *after, 0, 0, 800, 1280), 0);

    ProgramRun plainRun = run(wax.into + wax.plain + "shot plain.png\n", "plain");
    ASSERT_EQ(plainRun.status, 0) << plainRun.err;
    auto plain = picture(dir / "plain-out" / "plain.png");
    ASSERT_TRUE(plain);
    EXPECT_GT(differingPixels(*after, *plain, 407, 600, 20, 300), 300) << "the knife's band is in both";
    // The leg and its hair lie over the station's background picture.
    const char* resources = std::getenv("SALON_RESOURCES");
    auto back = picture(fs::path(resources ? resources : "Resources") / "images" / "waxsalon_back.png");
    ASSERT_TRUE(back);
    EXPECT_GT(differingPixels(*plain, *back, 317, 680, 200, 200), 20000) << "the leg is in the picture";
}

} // namespace
