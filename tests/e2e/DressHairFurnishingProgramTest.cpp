// SPDX-License-Identifier: MIT
// The hair colour station, the dress-up station and hall furnishing with the real program: a
// makeover at each station from the title to the finish screen and back to the hall (the saved
// picture and the pay checked from outside), and the hall furnished with a sofa won by a memory
// round and a table, shown at once on Back and again after the program is started anew.
#include "engine/Settings.h"
#include "support/MemoryRoundScript.h"
#include "support/ProgramTest.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using salontest::picture;
using salontest::scenes;
using salontest::tapLine;
using Stack = std::vector<std::string>;

namespace {

// Title, hall selection, hall 1 (its Next), and the hall's own screen.
const char* const kIntoHallOne = "wait 1\n"
                                 "tap 227 373\n" // Play
                                 "wait 1\n"
                                 "tap 198 880\n" // hall 1
                                 "wait 1\n"
                                 "tap 750 1200\n" // Next
                                 "wait 2\n";

// Next on the station, the finish screen, its Next back to the hall.
const char* const kFinish = "tap 720 1100\n"
                            "frames 2\n"
                            "state\n"
                            "wait 0.5\n"
                            "tap 740 1100\n"
                            "wait 1\n"
                            "state\n";

// Strip item n (1..4 on the first page).
std::string stripItem(int n) {
    return tapLine(100 + 200 * (n - 1), 80) + "wait 1\n";
}

// A finger pressed at the first point and moved through the others, a few points a frame.
std::string fingerPath(std::vector<std::pair<int, int>> points) {
    std::string script =
        "press " + std::to_string(points[0].first) + " " + std::to_string(points[0].second) + "\n";
    for (size_t i = 1; i < points.size(); ++i) {
        auto [x0, y0] = points[i - 1];
        auto [x1, y1] = points[i];
        for (int k = 1; k <= 30; ++k)
            script += "move " + std::to_string(x0 + (x1 - x0) * k / 30) + " " +
                      std::to_string(y0 + (y1 - y0) * k / 30) + "\n";
    }
    auto [x, y] = points.back();
    return script + "release " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
}

// Pixels that differ by more than a little in a rectangle (x, y from the top of the picture).
int differingPixels(const engine::Image& a, const engine::Image& b, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            engine::Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12) ++count;
        }
    return count;
}

std::optional<engine::Image> resourcePicture(const std::string& name) {
    const char* root = std::getenv("SALON_RESOURCES");
    return picture(fs::path(root ? root : "Resources") / "images" / name);
}

class StationsProgram : public salontest::ProgramTest {
protected:
    StationsProgram() : ProgramTest("salon-stations-e2e") {}

    // salon --headless on data directory `data` (fresh unless it exists) with the script; its
    // `state` lines, parsed. Pictures from `shot` go to data + "-out", at full size only with
    // `fullFrame`: the saved pictures are the design size whatever the frame, and a small frame
    // makes a run several times faster.
    std::vector<json> run(const std::string& script, const std::string& data, bool fullFrame = false) {
        fs::path scriptPath = writeScript(script, "run" + std::to_string(++runs) + ".salon");
        salontest::ProgramRun program =
            headless(dir / data, dir / (data + "-out"), scriptPath,
                     {"--frame", fullFrame ? "800x1280" : "80x128", "--seed", "7"});
        EXPECT_EQ(program.status, 0) << program.err << "\nscript:\n" << script;
        return salontest::states(program.out);
    }

    salontest::LookAhead lookAhead() {
        return [this](const std::string& script) {
            std::vector<json> states = run(script, "look");
            fs::remove_all(dir / "look");
            return states;
        };
    }

    // A whole makeover at the station behind hall button (x, y) with `work` in between; checks
    // the way through and the pay, and gives the saved picture.
    std::optional<engine::Image> makeover(int x, int y, const std::string& work, const std::string& data,
                                          const std::string& stationClass) {
        std::vector<json> states =
            run(std::string(kIntoHallOne) + tapLine(x, y) + "wait 1\nstate\n" + work + kFinish, data);
        EXPECT_EQ(states.size(), 3u);
        if (states.size() != 3) return std::nullopt;
        EXPECT_EQ(scenes(states[0]), (Stack{"StartScreen", stationClass}));
        EXPECT_EQ(scenes(states[1]), (Stack{"StartScreen", "FinishScreen"}));
        EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "HallScreen"}));
        engine::SettingsStore& store = engine::SettingsStore::instance();
        EXPECT_TRUE(store.open((dir / data).string()));
        EXPECT_EQ(store.getInt("COIN", -1), 5);
        EXPECT_EQ(store.getInt("EXPERIENCE", -1), 1);
        store.close();
        auto saved = picture(dir / data / "screenshot0.png");
        if (saved) {
            EXPECT_EQ(saved->width, 800);
            EXPECT_EQ(saved->height, 1280);
        }
        return saved;
    }

    int runs = 0;
};

// The bars (rows 140 to 220) and the tool column (x 30 to 170) are not in a saved picture: there
// it shows the station's background.
void expectNoControlsIn(const engine::Image& saved, const engine::Image& back) {
    EXPECT_EQ(differingPixels(saved, back, 0, 140, 800, 80), 0) << "no bars";
    // The tool column (buttons centred at x 100) ends where the customer's hair begins, at x 155.
    EXPECT_EQ(differingPixels(saved, back, 30, 250, 120, 700), 0) << "no tool buttons or hint";
}

TEST_F(StationsProgram, AHairMakeoverFromTheTitleToTheFinishScreenAndBack) {
    // Style 2 (the style tool, its strip, a touch away from the buttons, the 2.4 s restyle),
    // then colour 2 carried from the strip across the crown of the hair.
    auto saved = makeover(90, 80,
                          "tap 100 950\nwait 1\n" + stripItem(2) + "tap 600 300\nwait 3\n" +
                              "tap 100 770\nwait 1\n" + fingerPath({{300, 80}, {330, 760}, {670, 760}}),
                          "hair", "HairColorScreen");
    ASSERT_TRUE(saved);
    auto plain = makeover(90, 80, "tap 100 950\nwait 1\n", "plain", "HairColorScreen");
    ASSERT_TRUE(plain);
    // Rows from the top: design y 760 is row 520. The new style and its dye differ there.
    EXPECT_GT(differingPixels(*saved, *plain, 330, 500, 340, 40), 2000) << "style 2 and its dye show";
    auto back = resourcePicture("dress_back.png");
    ASSERT_TRUE(back);
    expectNoControlsIn(*saved, *back);
}

TEST_F(StationsProgram, ADressUpMakeoverFromTheTitleToTheFinishScreenAndBack) {
    // Dress 2, shoes 2 and necklace 2, each put on from its strip.
    auto saved = makeover(555, 230,
                          "tap 100 950\nwait 1\n" + stripItem(2) + "tap 100 780\nwait 1\n" + stripItem(2) +
                              "tap 100 610\nwait 1\n" + stripItem(2),
                          "dress", "DressScreen");
    ASSERT_TRUE(saved);
    auto plain = makeover(555, 230, "tap 100 950\nwait 1\n", "plain", "DressScreen");
    ASSERT_TRUE(plain);
    // The dress (rows 600 to 900 around x 400) and the shoes (row 1020) differ from dress 1.
    EXPECT_GT(differingPixels(*saved, *plain, 300, 600, 200, 300), 20000) << "dress 2 shows";
    EXPECT_GT(differingPixels(*saved, *plain, 310, 1000, 180, 40), 500) << "the shoes show";
    auto back = resourcePicture("dress_back.png");
    ASSERT_TRUE(back);
    EXPECT_GT(differingPixels(*plain, *back, 300, 300, 200, 700), 50000) << "the figure is in the picture";
    expectNoControlsIn(*saved, *back);
}

TEST_F(StationsProgram, TheHallIsFurnishedWithAWonSofaAndATableAndKeepsThemAfterARestart) {
    // The furnishing button, the sofa tool, sofa 3: locked, so the picker opens.
    const std::string intoPicker = std::string(kIntoHallOne) + "shot fresh.png\n" + tapLine(90, 370) +
                                   "wait 1\n" + tapLine(100, 780) + "wait 1\n" + stripItem(3);
    const std::string won = salontest::playMemoryPerfectly(
        lookAhead(), intoPicker + salontest::pickMemoryGame(lookAhead(), intoPicker));
    ASSERT_FALSE(won.empty());
    // Back on the furnishing screen: sofa 3 now, then the table tool and table 2, then Back.
    const std::string script = won + "state\n" + stripItem(3) + tapLine(100, 610) + "wait 1\n" +
                               stripItem(2) + "state\n" + tapLine(80, 1100) +
                               "wait 1\nstate\nshot furnished.png\n";
    std::vector<json> states = run(script, "player", true);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(scenes(states[0]), (Stack{"StartScreen", "HallScreen", "HallUpdateScreen"}));
    EXPECT_EQ(states[0]["globals"]["g_opendItems"][38 * 3 + 1], true) << "sofa 3 won";
    EXPECT_EQ(states[1]["screen"]["furniture"], (json{{"bench", 1}, {"chair", 3}, {"table", 2}}));
    EXPECT_EQ(scenes(states[2]), (Stack{"StartScreen", "HallScreen"}));
    EXPECT_EQ(states[2]["screen"]["furniture"], (json{{"bench", 1}, {"chair", 3}, {"table", 2}}));

    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_EQ(store.getInt("HALLCHAIR", -1), 3);
    EXPECT_EQ(store.getInt("HALLTABLE", -1), 2);
    EXPECT_TRUE(store.getBool("OPENEDITEM381", false));
    store.close();

    // The program started again on the same progress shows the same hall.
    std::vector<json> again = run(std::string(kIntoHallOne) + "state\nshot again.png\n", "player", true);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["globals"]["g_hallChair"], 3);
    EXPECT_EQ(again[0]["globals"]["g_hallTable"], 2);
    auto fresh = picture(dir / "player-out" / "fresh.png");
    auto furnished = picture(dir / "player-out" / "furnished.png");
    auto restarted = picture(dir / "player-out" / "again.png");
    ASSERT_TRUE(fresh && furnished && restarted);
    // The furniture lies in rows 450 to 800 (design y 480 to 830).
    EXPECT_GT(differingPixels(*furnished, *fresh, 0, 450, 800, 350), 10000) << "the new sofas and table show";
    EXPECT_EQ(differingPixels(*restarted, *furnished, 0, 450, 800, 350), 0) << "the same after a restart";
}

} // namespace
