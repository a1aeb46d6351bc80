// SPDX-License-Identifier: MIT
// The review tour: every screen a player can reach, played into through the real screens and
// taps, each drawn and checked: the screen expected is the one showing, it loaded every picture
// it asked for, and its frame is not one flat colour (a screen that failed to draw).
//
// With SALON_REVIEW_DIR set, each stop also leaves its picture there (scripts/review.sh makes the
// folder and the contact sheet); SALON_REVIEW_FRAME (WxH, default 800x1280 then, else 200x320)
// sets the frame's size.
#include "Controls/LevelBar.h"
#include "GameState.h"
#include "Hall/AddCoinScreen.h"
#include "Hall/HallScreen.h"
#include "Hall/HallSelectionScreen.h"
#include "MiniGame/MGRoundScreen.h"
#include "MiniGame/MiniGameScreen.h"
#include "MiniGame/MiniGameTipScreen.h"
#include "ScreenFactories.h"
#include "StartScreen.h"
#include "Stations/StationRegistry.h"
#include "engine/Director.h"
#include "support/GameFlow.h"
#include "support/StationPlay.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace engine;

namespace {

GameHarness::Options tourOptions() {
    GameHarness::Options o;
    const char* dir = std::getenv("SALON_REVIEW_DIR");
    const bool keep = dir && *dir;
    o.frameWidth = keep ? 800 : 200;
    o.frameHeight = keep ? 1280 : 320;
    if (const char* frame = std::getenv("SALON_REVIEW_FRAME"); frame && *frame) {
        int w = 0, h = 0;
        if (std::sscanf(frame, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) o.frameWidth = w, o.frameHeight = h;
    }
    // Every hall open, so that the tour reaches all four.
    o.presetStore = [](SettingsStore& store) {
        for (int hall = 1; hall < 4; ++hall)
            store.setBool(("OPENEDHALL" + std::to_string(hall)).c_str(), true);
    };
    return o;
}

// The share of the frame taken by its most common colour (to 1/16 of each channel).
double flatShare(const Image& frame) {
    std::map<int, int> counts;
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2) {
            Color4B p = frame.pixel(x, y);
            ++counts[(p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4)];
        }
    int most = 0, all = 0;
    for (auto [colour, n] : counts) {
        most = std::max(most, n);
        all += n;
    }
    return all ? double(most) / all : 1.0;
}

class Tour {
public:
    explicit Tour(GameHarness& h) : h_(h) {
        const char* dir = std::getenv("SALON_REVIEW_DIR");
        if (dir && *dir) dir_ = dir;
    }

    // One stop: the running screen must be `screenClass`; its picture is checked and kept.
    void stop(const std::string& name, const std::string& screenClass) {
        SCOPED_TRACE(name);
        ++number_;
        EXPECT_EQ(sceneClassName(h_.runningScene()), screenClass);
        for (size_t i = logSeen_; i < h_.log().lines().size(); ++i) {
            const std::string& line = h_.log().lines()[i];
            EXPECT_EQ(line.find("cannot load picture"), std::string::npos) << line;
            EXPECT_EQ(line.find("no frame named"), std::string::npos) << line;
        }
        logSeen_ = h_.log().lines().size();
        Image frame = h_.frame();
        EXPECT_LT(flatShare(frame), 0.9) << "the frame is nearly one colour: the screen did not draw";
        if (dir_.empty()) return;
        char file[256];
        std::snprintf(file, sizeof file, "%s/%02d_%s.png", dir_.c_str(), number_, name.c_str());
        std::string error;
        EXPECT_TRUE(frame.savePng(file, &error)) << error;
    }

    GameHarness& h_;

private:
    std::string dir_;
    int number_ = 0;
    size_t logSeen_ = 0;
};

int experienceForLevel(int level) {
    int experience = 0;
    while (levelOf(experience) < level)
        ++experience;
    return experience;
}

void showScene(GameHarness& h, Ptr<Scene> scene, double seconds) {
    Director::instance().replaceScene(scene);
    h.advance(seconds);
}

// Each station's name as its files are named, for the picture names.
const char* stationName(int station) {
    switch (station) {
    case STATION_LIPSTICK:
        return "lipstick";
    case STATION_WAX:
        return "wax";
    case STATION_NAIL:
        return "nails";
    case STATION_DRESS:
        return "dress_up";
    case STATION_EYELASH:
        return "eyes";
    case STATION_HAIRCOLOR:
        return "hair";
    case STATION_SPA:
        return "spa";
    default:
        return "furnishing";
    }
}

const char* const kGameNames[8] = {"odd_one_out", "memory", "sorting", "tap",
                                   "jump",        "flappy", "fishing", "brick_breaker"};

// A few seconds of play as a child plays: the games that wait for a first touch get it, the
// flappy bird is kept in the air.
void playABit(GameHarness& h, int number) {
    if (number == 6) {
        for (int i = 0; i < 5; ++i) {
            h.tap(400, 640);
            h.advance(0.5);
        }
        return;
    }
    if (number >= 5) h.tap(400, 640);
    h.advance(number == 8 ? 1.0 : 3.0); // the brick breaker's ball is soon past an idle paddle
}

// On the picker: the list dragged until game `number`'s button shows, then the button tapped.
void openTip(GameHarness& h, int number) {
    auto* picker = h.screen<MiniGameScreen>();
    ASSERT_NE(picker, nullptr);
    const float y = picker->buttonCentre(number).y;
    const float shift = y < 250 ? 250 - y : y > 1050 ? 1050 - y : 0;
    if (shift != 0) {
        h.drag(400, 600, 400, 600 + shift, 0.5);
        h.advance(1.0);
    }
    Vec2 c = picker->buttonCentre(number);
    tapMenu(h, c);
}

// From the title: the picker, the game's tip screen, Play, and the countdown where there is one.
MGRoundScreen* startPracticeRound(GameHarness& h, int number) {
    tapMenu(h, StartScreen::kMiniGamePosition);
    openTip(h, number);
    tapMenu(h, MiniGameTipScreen::kPlayPosition);
    auto* game = h.screen<MGRoundScreen>();
    if (game && game->rules().start == MG_START_COUNTDOWN) h.advance(MGRoundScreen::kCountdownSeconds);
    return game;
}

} // namespace

TEST(ReviewTour, EveryScreenAPlayerReachesIsDrawn) {
    GameHarness h(tourOptions());
    ASSERT_TRUE(h.started()) << h.error();
    Tour tour(h);

    // --- title and hall selection ---
    h.advance(2.0);
    tour.stop("title", "StartScreen");
    tapMenu(h, StartScreen::kPlayPosition);
    h.advance(1.0);
    tour.stop("hall_selection", "HallSelectionScreen");
    Vec2 hallOne = HallSelectionScreen::hallPosition(1);
    tapMenu(h, hallOne);
    tour.stop("hall_selection_chosen", "HallSelectionScreen");

    // --- the four halls at levels 1 and 7 ---
    for (int level : {1, 7}) {
        g_nExperience = experienceForLevel(level);
        for (int hall = 1; hall <= 4; ++hall) {
            g_currentHall = hall;
            showScene(h, HallScreen::scene(hall), 2.5); // the hint and Next come after 1.5 s
            tour.stop("hall" + std::to_string(hall) + "_level" + std::to_string(level), "HallScreen");
        }
    }

    // --- from hall 1: furnishing and the coin screen ---
    g_nExperience = experienceForLevel(3);
    g_currentHall = 1;
    showScene(h, HallScreen::scene(1), 2.0);
    tapMenu(h, HallScreen::kUpdatePosition);
    h.advance(1.0);
    tour.stop("furnishing", stationRow(STATION_HALL_FURNISHING)->className());
    h.back();
    h.advance(1.5);
    tapMenu(h, HallScreen::kCoinBarPosition);
    tour.stop("coin_screen", "AddCoinScreen");
    h.back();
    h.advance(1.5);

    // --- the seven stations from hall 1's buttons, fresh and mid-makeover; the last is finished ---
    g_nExperience = experienceForLevel(7); // every station open
    const int stations[] = {STATION_NAIL,     STATION_WAX,       STATION_EYELASH, STATION_SPA,
                            STATION_LIPSTICK, STATION_HAIRCOLOR, STATION_DRESS};
    for (int station : stations) {
        const StationRow* row = stationRow(station);
        ASSERT_NE(row, nullptr) << "station " << station;
        showScene(h, HallScreen::scene(1), 2.0);
        tapMenu(h, row->hallButton.position);
        h.advance(0.5);
        auto* screen = h.screen<StationScreen>();
        ASSERT_NE(screen, nullptr) << stationName(station);
        const std::string cls = sceneClassName(h.runningScene());
        tour.stop(std::string(stationName(station)) + "_fresh", cls);
        StationPlay play(h, screen);
        // Each tool's first item, stroked across the customer where the station paints.
        for (int tool = 1; tool <= int(screen->toolButtons.size()) && tool <= 3; ++tool) {
            play.tapTool(tool);
            play.pickItem(1);
            play.stroke({300, 640}, {520, 700});
        }
        tour.stop(std::string(stationName(station)) + "_makeover", cls);
        if (station == STATION_DRESS) {
            Vec2 next = screen->nextButton->getPosition();
            h.tap(next.x, next.y);
            h.advance(1.5);
            tour.stop("finish", "FinishScreen");
        }
    }

    // --- the picker in both modes, every tip screen, pause, every game mid-play and at its end ---
    Director::instance().popToRootScene();
    h.advance(1.5);
    tapMenu(h, StartScreen::kMiniGamePosition);
    tour.stop("picker_practice", "MiniGameScreen");
    for (int number = 1; number <= 8; ++number) {
        openTip(h, number);
        tour.stop(std::string("tip_") + kGameNames[number - 1], "MiniGameTipScreen");
        h.back();
        h.advance(1.5);
    }
    tapMenu(h, MiniGameScreen::kClosePosition);
    h.advance(1.0);

    for (int number = 1; number <= 8; ++number) {
        const std::string game = kGameNames[number - 1];
        SCOPED_TRACE(game);
        MGRoundScreen* round = startPracticeRound(h, number);
        ASSERT_NE(round, nullptr);
        const std::string cls = sceneClassName(h.runningScene());
        playABit(h, number);
        tour.stop(game + "_playing", cls);
        if (number == 1) {
            tapMenu(h, {750, float(g_mgTopEdge) - 65});
            tour.stop("pause", "MiniGamePauseScreen");
            tapMenu(h, {700, 1050}); // continue
        }
        // The round's end as its clock or its own end condition brings it.
        round = h.screen<MGRoundScreen>();
        ASSERT_NE(round, nullptr);
        if (round->getPhase() == MGRoundScreen::ROUND_PLAYING) round->endRound();
        h.advance(1.0);
        tour.stop(game + "_over", cls);
        tapMenu(h, {400, 350}); // OK
        tour.stop(game + "_result", cls);
        tapMenu(h, {400, 380}); // Done: back to the picker
        ASSERT_NE(h.screen<MiniGameScreen>(), nullptr) << "Done did not return to the picker";
        tapMenu(h, MiniGameScreen::kClosePosition);
        h.advance(1.0);
    }

    // --- an unlock round: the picker's other guide, the target on the HUD and on the dialog ---
    AskingScreen* asker = nullptr;
    MGRoundScreen* round = startRoundScreen(h, 3, UNLOCK_ROUND, &asker);
    ASSERT_NE(round, nullptr);
    h.advance(2.0);
    tour.stop("sorting_unlock_round_playing", sceneClassName(h.runningScene()));
    round->endRound();
    h.advance(1.0);
    tapMenu(h, {400, 350});
    tour.stop("sorting_unlock_round_result", sceneClassName(h.runningScene()));
    tapMenu(h, {400, 380});
    tour.stop("picker_unlock", "MiniGameScreen");
}
