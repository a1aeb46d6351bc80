// SPDX-License-Identifier: MIT
// A nail makeover with the real program, headless: the title, hall 1, the hall's station
// button 3, a nail shape, a close-up, a polish stroke, a sticker, a bear dragged, back to the
// hand, Next, the finish screen and the hall again. The saved picture, the `state` lines and the
// store are read from outside, as a player's device would show them.
#include "engine/Settings.h"
#include "support/ProgramTest.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using salontest::lines;
using salontest::picture;
using salontest::ProgramRun;

namespace {

// Title, hall selection, hall 1, Next, then the nail station's button.
const char* const kIntoTheNailStation = "wait 1\n"
                                        "tap 227 373\n"
                                        "wait 1\n"
                                        "tap 198 880\n"
                                        "wait 1\n"
                                        "tap 750 1200\n"
                                        "wait 1\n"
                                        "tap 400 230\n"
                                        "wait 1\n"
                                        "state\n";

// Shape 1 for every nail, then the close-up of the middle finger's nail (area 2).
const char* const kShapeAndCloseUp = "tap 100 900\nwait 1\ntap 100 80\nwait 1\n"
                                     "tap 435 850\nwait 1\nstate\n";

// Polish 1 (lime) across the nail twice, sticker 1, bear 1 dragged from the middle down right.
const char* const kDecorateTheNail = "tap 100 900\nwait 1\ntap 100 80\nwait 1\n"
                                     "drag 330 560 470 720 0.5\nwait 1\n"
                                     "drag 300 700 500 600 0.5\nwait 1\n"
                                     "tap 100 300\nwait 1\ntap 100 80\nwait 1\n"
                                     "tap 700 900\nwait 1\ntap 100 80\nwait 1\n"
                                     "drag 400 640 450 560 0.5\nwait 1\n"
                                     "state\n";

// The hand button, Next, the finish screen, its Next back to the hall.
const char* const kHandAndFinish = "tap 100 1100\nwait 1\nstate\n"
                                   "tap 720 1100\nframes 2\nstate\nshot finish.png\n"
                                   "wait 0.5\n" // a new screen's menus take no tap in their first 400 ms
                                   "tap 740 1100\nwait 1\nstate\n";

class NailStationProgram : public salontest::ProgramTest {
protected:
    NailStationProgram() : ProgramTest("salon-nail-e2e") {}

    ProgramRun headless(const std::string& script, const std::string& data) {
        return ProgramTest::headless(dir / data, dir / (data + "-out"), writeScript(script, data + ".salon"));
    }
};

json parsed(const std::string& line) {
    json j = json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << line;
    return j;
}

// Pixels near the polish colour (168, 228, 65) in a rectangle (x, y from the top).
int limePixels(const engine::Image& image, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            engine::Color4B p = image.pixel(x, y);
            if (std::abs(p.r - 168) + std::abs(p.g - 228) + std::abs(p.b - 65) < 40) ++count;
        }
    return count;
}

TEST_F(NailStationProgram, ANailMakeoverFromTheTitleToTheFinishScreenAndBack) {
    ProgramRun run = headless(
        std::string(kIntoTheNailStation) + kShapeAndCloseUp + kDecorateTheNail + kHandAndFinish, "play");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> states = lines(run.out);
    ASSERT_EQ(states.size(), 6u) << run.out;

    json station = parsed(states[0]);
    EXPECT_EQ(station["scenes"], json({"StartScreen", "NailSalonMainScreen"})) << states[0];
    EXPECT_EQ(station["screen"]["salonMode"], "hand");
    ASSERT_EQ(station["screen"]["panes"].size(), 5u);

    json closeUp = parsed(states[1])["screen"];
    EXPECT_EQ(closeUp["salonMode"], "nail");
    EXPECT_EQ(closeUp["selectedPane"], 2);
    for (const json& pane : closeUp["panes"])
        EXPECT_EQ(pane["nailType"], 1);

    json decorated = parsed(states[2])["screen"];
    const json& nail = decorated["panes"][2];
    EXPECT_EQ(nail["sticker"], "nailsalon_sticker1.png");
    ASSERT_EQ(nail["decorations"].size(), 1u);
    EXPECT_EQ(nail["decorations"][0]["picture"], "nailsalon_bear1.png");
    EXPECT_NEAR(double(nail["decorations"][0]["x"]), 450, 1.0);
    EXPECT_NEAR(double(nail["decorations"][0]["y"]), 560, 1.0);
    EXPECT_EQ(decorated["currentTool"], 9);
    EXPECT_TRUE(decorated["stripUp"]);

    json hand = parsed(states[3])["screen"];
    EXPECT_EQ(hand["salonMode"], "hand");
    EXPECT_TRUE(hand["nextVisible"]);
    EXPECT_EQ(parsed(states[4])["scenes"], json({"StartScreen", "FinishScreen"})) << states[4];
    json hall = parsed(states[5]);
    EXPECT_EQ(hall["scenes"], json({"StartScreen", "HallScreen"})) << states[5];
    EXPECT_EQ(hall["globals"]["g_nCoin"], 5);
    EXPECT_EQ(hall["globals"]["g_nExperience"], 1);

    // The saved picture: the whole design space with the painted nail small on the hand. The
    // middle finger's nail is centred near design (433, 841), row 1280 - 841 = 439 from the top.
    auto saved = picture(dir / "play" / "screenshot0.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 800);
    EXPECT_EQ(saved->height, 1280);
    EXPECT_GT(limePixels(*saved, 403, 399, 60, 80), 150) << "the polish shows on the small nail";
    EXPECT_EQ(limePixels(*saved, 0, 0, 800, 300), 0) << "nothing lime above the hand";
    for (int otherNail : {0, 1, 3, 4}) {
        const json& area = hand["panes"][size_t(otherNail)]["area"];
        int x = int(area["x"]), top = 1280 - int(area["y"]) - int(area["height"]);
        EXPECT_EQ(limePixels(*saved, x, top, int(area["width"]), int(area["height"])), 0)
            << "nail " << otherNail << " stays bare";
    }
    auto finish = picture(dir / "play-out" / "finish.png");
    ASSERT_TRUE(finish);
    EXPECT_GT(limePixels(*finish, 403, 399, 60, 80), 100) << "the finish screen shows the picture";

    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "play").string()));
    EXPECT_EQ(store.getInt("COIN", -1), 5);
    EXPECT_EQ(store.getInt("EXPERIENCE", -1), 1);
    store.close();
}

TEST_F(NailStationProgram, ThePolishSurvivesABackgroundPeriodInTheCloseUp) {
    ProgramRun run = headless(std::string(kIntoTheNailStation) + kShapeAndCloseUp +
                                  "tap 100 900\nwait 1\ntap 100 80\nwait 1\n"
                                  "drag 330 560 470 720 0.5\nwait 1\n"
                                  "shot before.png\nbackground\nforeground\nwait 1\nshot after.png\n"
                                  "drag 470 560 330 720 0.5\nwait 1\nshot more.png\n",
                              "away");
    ASSERT_EQ(run.status, 0) << run.err;
    auto before = picture(dir / "away-out" / "before.png");
    auto after = picture(dir / "away-out" / "after.png");
    auto more = picture(dir / "away-out" / "more.png");
    ASSERT_TRUE(before && after && more);
    EXPECT_EQ(before->rgba, after->rgba) << "pixel for pixel";
    EXPECT_GT(limePixels(*more, 280, 492, 240, 320), limePixels(*after, 280, 492, 240, 320) + 500)
        << "painting goes on";
}

} // namespace
