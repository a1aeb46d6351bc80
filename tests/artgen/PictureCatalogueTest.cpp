// SPDX-License-Identifier: MIT
// Every picture name the game's code forms for the shell, the halls, the controls, the wax
// station and the mini-game frame is produced by the generator, at a size its layout holds. The
// stations' and games' pictures are named from the game's own rows, which must agree with the
// words the generator draws from.
#include "GameState.h"
#include "MiniGame/MiniGameTable.h"
#include "PictureWords.h"
#include "Stations/StationRegistry.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

struct Size {
    int w = 0, h = 0;
};

// The generator's own list: "name WxH" a line.
std::map<std::string, Size> generatedPictures() {
    std::map<std::string, Size> pictures;
    FILE* out = popen("\"" ARTGEN_PROGRAM "\" --list", "r");
    if (!out) return pictures;
    char name[256];
    Size s;
    while (std::fscanf(out, "%255s %dx%d", name, &s.w, &s.h) == 3)
        pictures[name] = s;
    pclose(out);
    return pictures;
}

std::string format(const char* fmt, int a) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, fmt, a);
    return buffer;
}

std::string format(const char* fmt, const char* s, int a) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, fmt, s, a);
    return buffer;
}

std::string format(const char* fmt, int a, int b) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, fmt, a, b);
    return buffer;
}

// The names the game forms, each format filled with the numbers it is used with.
std::vector<std::string> namesTheGameForms() {
    std::vector<std::string> names = {
        // title and hall selection
        "start_background.png",
        "start_character.png",
        "start_title.png",
        "start_btn_start.png",
        "start_btn_minigame.png",
        "hallselect_back.png",
        "hallselect_btn_back.png",
        "hallselect_btn_next.png",
        "hallselect_lock.png",
        "hallselect_check.png",
        // controls
        "lock.png",
        "coin_coin.png",
        "itemsmenuback.png",
        "dotwhite.png",
        "dotgray.png",
        "coinbar.png",
        "levelbar.png",
        "levelbar_green.png",
        // salon hall, finish, coin earning
        "hall_bottom_pad.png",
        "hall_btn_home.png",
        "hall_btn_next.png",
        "hall_btn_update.png",
        "coin_back.png",
        "coin_btn_close.png",
        // station frame and the wax station
        "btn_back.png",
        "btn_back_pressed.png",
        "btn_next.png",
        "btn_next_pressed.png",
        "arrow.png",
        "waxsalon_back.png",
        "waxsalon_leg.png",
        "waxsalon_hairs.png",
        "waxsalon_shampoo.png",
        "waxsalon_stamp.png",
        // mini-game picker, tips, pause and the round frame
        "minigame_background.png",
        "minigame_guide_practise.png",
        "minigame_guide_unlock.png",
        "minigame_close.png",
        "minigame_play.png",
        "minigame_pause_background.png",
        "minigame_pause_bar.png",
        "minigame_pause_cancel.png",
        "minigame_pause_restart.png",
        "minigame_pause_quit.png",
        "minigame_targetbar.png",
        "minigame_targetscore.png",
        "minigame_scorebar.png",
        "minigame_bar_clock.png",
        "minigame_score.png",
        "minigame_pause.png",
        "minigame_gameover.png",
        "minigame_gameover_ok.png",
        "minigame_dialog_back.png",
        "minigame_dialog_score.png",
        "minigame_dialog_targetscore.png",
        "minigame_dialog_highscore.png",
        "minigame_dialog_done.png",
        "minigame_dialog_success.png",
        "minigame_dialog_failed.png",
        "minigame_countdown3.png",
        "minigame_countdown2.png",
        "minigame_countdown1.png",
        "minigame_countdowngo.png",
        // the games' backgrounds and the memory cards
        "special_back.png",
        "matchcard_back.png",
        "sort_back.png",
        "flappy_back.png",
        "fish_back.png",
        "dxball_back.png",
        "matchcard_card_back.png",
    };
    for (int station = 1; station <= STATION_COUNT; ++station)
        for (const char* state : {"_normal.png", "_disabled.png"})
            names.push_back(stationRow(station)->hallButton.picture + std::string(state));
    for (int h = 1; h <= 4; ++h) {
        names.push_back(format("hall%d.png", h));
        names.push_back(format("hallselect_hall%d.png", h));
    }
    for (int g = 1; g <= 5; ++g)
        names.push_back(format("girl%d.png", g));
    for (int l = 2; l <= STATION_COUNT - 1; ++l)
        names.push_back(format("level%d.png", l));
    for (int s = 1; s <= STATION_COUNT; ++s)
        names.push_back(format("hall_tip%d.png", s));
    for (int b = 1; b <= MINIGAME_COUNT; ++b)
        names.push_back(format("coin_btn%d.png", b));
    for (int p = 1; p <= 16; ++p)
        names.push_back(format("matchcard_card%d.png", p));
    // the furniture shown in the hall, by the item numbers of its categories
    for (int n = 1; n <= itemCount[38]; ++n)
        names.push_back(format("hall_sofa_icon%d.png", n));
    for (int n = 1; n <= itemCount[39]; ++n)
        names.push_back(format("hall_table%d.png", n));
    for (int n = 1; n <= itemCount[37]; ++n)
        names.push_back(format("hall_bench%d.png", n));
    // strip icons of the wax station's and hall furnishing's categories
    for (int category : {11, 12, 13, 14, 37, 38, 39})
        for (int n = 1; n <= itemCount[category]; ++n)
            names.push_back(format("%s_icon%d.png", strFileNamePrefix[category], n));
    // tool buttons: the wax station's four and hall furnishing's three
    for (int t = 1; t <= 4; ++t) {
        names.push_back(format("waxsalon_toolmenu%d.png", t));
        names.push_back(format("waxsalon_toolmenuselected%d.png", t));
    }
    for (int t = 1; t <= 3; ++t) {
        names.push_back(format("hallupgrade_toolmenu%d.png", t));
        names.push_back(format("hallupgrade_toolmenuselected%d.png", t));
    }
    // the wax tools' finger pictures and layers, by item number
    for (int n = 1; n <= itemCount[11]; ++n) {
        names.push_back(format("waxsalon_soap%d.png", n));
        names.push_back(format("waxsalon_soaptool%d.png", n));
        names.push_back(format("waxsalon_knife%d.png", n));
        names.push_back(format("waxsalon_shampootool%d.png", n));
        for (int frame = 1; frame <= 3; ++frame)
            names.push_back(format("waxsalon_tape%d_%d.png", n, frame));
    }
    for (int k = 0; k < MINIGAME_COUNT; ++k)
        for (const char* name : {miniGameRow(k).button, miniGameRow(k).tip, miniGameRow(k).title})
            names.push_back(name);
    return names;
}

class PictureCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pictures_ = generatedPictures(); }
    static std::map<std::string, Size> pictures_;
    static Size size(const std::string& name) {
        auto it = pictures_.find(name);
        return it == pictures_.end() ? Size{} : it->second;
    }
};

std::map<std::string, Size> PictureCatalogue::pictures_;

} // namespace

TEST_F(PictureCatalogue, EveryNameTheGameFormsIsDrawn) {
    ASSERT_FALSE(pictures_.empty()) << "artgen --list printed nothing";
    for (const std::string& name : namesTheGameForms())
        EXPECT_TRUE(pictures_.count(name)) << name;
}

// The other stations and games are drawn too: every category's strip icons and every station's
// tool buttons, by the same tables the game uses.
TEST_F(PictureCatalogue, EveryStripIconAndToolButtonIsDrawn) {
    for (int category = 0; category < ITEM_CATEGORY_COUNT; ++category)
        for (int n = 1; n <= itemCount[category]; ++n)
            EXPECT_TRUE(pictures_.count(format("%s_icon%d.png", strFileNamePrefix[category], n)))
                << strFileNamePrefix[category] << n;
    for (const StationRow& row : stationRows()) {
        const std::string& prefix = row.family.toolPicturePrefix;
        for (size_t t = 1; t <= row.family.tools.size(); ++t)
            for (const char* state : {"_toolmenu", "_toolmenuselected"})
                EXPECT_TRUE(pictures_.count(prefix + state + std::to_string(t) + ".png"))
                    << prefix << state << t;
    }
}

// The generator draws the stations' and games' pictures from its word lists; the rows name the
// pictures the game loads. A row and its words that drift apart would show a missing picture.
TEST_F(PictureCatalogue, TheRowsNameThePicturesOfTheGeneratorsWords) {
    ASSERT_EQ(picturewords::kStationButtons.size(), size_t(STATION_COUNT));
    for (int station = 1; station <= STATION_COUNT; ++station)
        EXPECT_EQ(std::string(stationRow(station)->hallButton.picture),
                  std::string("hall_") + picturewords::kStationButtons[size_t(station - 1)])
            << "station " << station;
    ASSERT_EQ(picturewords::kGames.size(), size_t(MINIGAME_COUNT));
    for (int k = 0; k < MINIGAME_COUNT; ++k) {
        const picturewords::Game& words = picturewords::kGames[size_t(k)];
        const MiniGameRow& row = miniGameRow(k);
        SCOPED_TRACE(row.className);
        EXPECT_EQ(std::string(row.button), std::string("minigame_btn_") + words.button + ".png");
        EXPECT_EQ(std::string(row.tip), std::string(words.tip) + "_tip.png");
        EXPECT_EQ(std::string(row.title), std::string(words.tip) + "_tip_title.png");
        EXPECT_EQ(row.coinReward, words.coinReward) << "the coin button shows what the round pays";
    }
}

TEST_F(PictureCatalogue, FullScreenBackgroundsAreTheDesignSize) {
    for (const char* name : {"start_background.png", "hallselect_back.png", "hall1.png", "hall4.png",
                             "coin_back.png", "waxsalon_back.png", "minigame_background.png",
                             "minigame_pause_background.png", "matchcard_back.png", "dxball_back.png",
                             "nailsalon_back.png", "eye_back.png", "lipstick_back.png", "dress_back.png"}) {
        EXPECT_EQ(size(name).w, 800) << name;
        EXPECT_EQ(size(name).h, 1280) << name;
    }
}

// The sizes the layouts assume: a wrong size shows as overlapping or misplaced pictures.
TEST_F(PictureCatalogue, PicturesFitTheirLayouts) {
    // memory cards of about 158 x 222 on a grid with that pitch
    for (int p = 1; p <= 16; ++p) {
        Size card = size(format("matchcard_card%d.png", p));
        EXPECT_LE(card.w, 158);
        EXPECT_GE(card.w, 130);
        EXPECT_LE(card.h, 222);
        EXPECT_GE(card.h, 190);
    }
    // strip icons fit their 200-wide slots and the strip is at least 160 high
    for (int category : {11, 12, 13, 14, 37, 38, 39})
        for (int n = 1; n <= itemCount[category]; ++n) {
            Size icon = size(format("%s_icon%d.png", strFileNamePrefix[category], n));
            EXPECT_LE(icon.w, 200) << strFileNamePrefix[category] << n;
            EXPECT_LE(icon.h, 160) << strFileNamePrefix[category] << n;
        }
    EXPECT_EQ(size("itemsmenuback.png").w, 800);
    EXPECT_GE(size("itemsmenuback.png").h, 160);
    // hall buttons in their 395 x 407 grid
    for (int h = 1; h <= 4; ++h) {
        EXPECT_LE(size(format("hallselect_hall%d.png", h)).w, 395);
        EXPECT_LE(size(format("hallselect_hall%d.png", h)).h, 407);
    }
    // the wax layers are the leg's size (they are centred on the same point)
    Size leg = size("waxsalon_leg.png");
    for (const std::string& layer : {std::string("waxsalon_hairs.png"), std::string("waxsalon_shampoo.png"),
                                     format("waxsalon_soap%d.png", 1), format("waxsalon_soap%d.png", 4)}) {
        EXPECT_EQ(size(layer).w, leg.w) << layer;
        EXPECT_EQ(size(layer).h, leg.h) << layer;
    }
    // the tape is held at its anchor (0.5, 0.8) and turned 45 degrees; the stamp lands 55 left of
    // and 135 below the finger with the same turn, so in the tape's own frame it lies 56.6 right of
    // and 134.4 below the anchor and must fall inside the tape picture
    Size stamp = size("waxsalon_stamp.png");
    ASSERT_GT(stamp.w, 0);
    for (int n = 1; n <= itemCount[14]; ++n)
        for (int frame = 1; frame <= 3; ++frame) {
            Size tape = size(format("waxsalon_tape%d_%d.png", n, frame));
            double cx = tape.w * 0.5 + 56.57, cy = tape.h * 0.8 - 134.35; // from the bottom left
            EXPECT_GE(cx - stamp.w / 2.0, 0) << n << "_" << frame;
            EXPECT_LE(cx + stamp.w / 2.0, tape.w) << n << "_" << frame;
            EXPECT_GE(cy - stamp.h / 2.0, 0) << n << "_" << frame;
            EXPECT_LE(cy + stamp.h / 2.0, tape.h) << n << "_" << frame;
        }
    // the level bar's fill is no wider than the bar it fills
    EXPECT_LT(size("levelbar_green.png").w, size("levelbar.png").w);
    EXPECT_GT(size("levelbar_green.png").w, size("levelbar.png").w / 2);
}
