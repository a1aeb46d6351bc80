// SPDX-License-Identifier: MIT
// The salon hall: what the level decides (customers, badges, the suggested station), the
// delayed hint and Next, the station buttons and the answers from the screens it pushes.
#include "Hall/HallScreen.h"

#include "GameState.h"
#include "ScreenFactories.h"
#include "Stations/StationRegistry.h"
#include "TestLayers.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Textures.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace engine;

namespace {

// Compares the end of the texture's path with the name, so a directory in front of the file name
// does not matter. A null sprite or one without a texture counts as not showing the picture, which
// lets callers pass the result of a failed dynamic_cast straight in.
bool showsPicture(Sprite* sprite, const std::string& name) {
    if (!sprite || !sprite->getTexture()) return false;
    const std::string& path = sprite->getTexture()->getPath();
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

// The hall of `hallNumber` pushed over the title screen, as Next of the hall selection leaves it.
HallScreen* showHall(GameHarness& h, int hallNumber) {
    // The global is set as well as the argument, because the selection screen's Next leaves both.
    // The title screen stays below, so tests expect "StartScreen" first in the stack.
    g_currentHall = hallNumber;
    Director::instance().pushScene(HallScreen::scene(hallNumber));
    h.frames(1);
    h.lookAtNewScreen();
    return h.screen<HallScreen>();
}

} // namespace

// Experience is set after the harness has started but before the hall is built, as no refresh
// follows. Customers match the level up to five, and the badges start two stations above the
// level: level 3 shows 3 customers and badges on 5, 6 and 7, while level 6 has no station left to
// mark.
TEST(HallScreen, LevelDecidesCustomersAndBadges) {
    struct Case {
        int experience, level, customers;
        std::vector<int> badges;
    };
    const Case cases[] = {
        {0, 1, 1, {3, 4, 5, 6, 7}},
        {7, 3, 3, {5, 6, 7}},
        {25, 6, 5, {}},
        {33, 7, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("experience " + std::to_string(c.experience));
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        g_nExperience = c.experience;
        HallScreen* hall = showHall(h, 1);
        ASSERT_TRUE(hall);
        EXPECT_EQ(hall->getLevel(), c.level);
        EXPECT_EQ(hall->getLevelBar()->getLevel(), c.level);
        // All five customers exist at their places whatever the level; the level only decides
        // which are visible. At level 3, indexes 0 to 2 show and 3 and 4 are hidden.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(hall->getCustomer(i)->isVisible(), i < c.customers) << "customer " << i + 1;
            EXPECT_EQ(hall->getCustomer(i)->getPosition(), GIRL_POS[i]);
        }
        Json d = h.describe();
        EXPECT_EQ(d["class"], "HallScreen");
        EXPECT_EQ(d["badges"], Json(c.badges));
        // The badge marks a level; it never blocks the station's button.
        for (int station = 1; station <= STATION_COUNT; ++station)
            EXPECT_TRUE(hall->getStationButton(station)->isEnabled());
        // The hint hangs over a visible customer.
        EXPECT_LT(hall->getHintCustomer(), c.customers);
        // The customer index counts from 0 and picks the position, while the suggested station
        // counts from 1 and picks the picture.
        EXPECT_EQ(hall->getHint()->getPosition(), HALLHINT_POS[hall->getHintCustomer()]);
        EXPECT_TRUE(
            showsPicture(hall->getHint(), "hall_tip" + std::to_string(hall->getSuggestedStation()) + ".png"));
    }
}

// Wherever a hint bubble hangs, it covers no drawn pixel of the level bar or the coin bar.
TEST(HallScreen, NoHintBubbleCoversTheBars) {
    // The hall is needed only for its two bars. The bubbles are made separately below, so the
    // check covers each pairing of station and customer and not just the one this hall happened to
    // suggest.
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    HallScreen* hall = showHall(h, 1);
    ASSERT_TRUE(hall);
    // The node drawn alone into a design-space picture, and its pixels' alphas.
    auto alphas = [](Node* node) {
        // The target is cleared to transparent first, so a pixel the node leaves undrawn reads as
        // alpha 0. All pictures have the same size, which makes one index mean the same screen
        // pixel in each.
        Ptr<RenderTexture> drawn = RenderTexture::create(800, 1280);
        drawn->beginWithClear(0, 0, 0, 0);
        node->visit();
        drawn->end();
        // Pixels come as four bytes with alpha last, so the vector shrinks to a quarter: pixel 2
        // takes its alpha from byte 11.
        std::vector<uint8_t> px = drawn->readPixels(), alpha(px.size() / 4);
        for (size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = px[i * 4 + 3];
        return alpha;
    };
    std::vector<uint8_t> bars = alphas(hall->getLevelBar());
    std::vector<uint8_t> coinBar = alphas(hall->getCoinBar());
    // Keeps the stronger alpha of the two bars at each pixel, so the loops below need one
    // comparison for both.
    for (size_t i = 0; i < bars.size(); ++i)
        bars[i] = std::max(bars[i], coinBar[i]);
    for (int station = 1; station <= STATION_COUNT; ++station)
        for (int customer = 0; customer < 5; ++customer) {
            SCOPED_TRACE("hint of station " + std::to_string(station) + " over customer " +
                         std::to_string(customer + 1));
            Ptr<Sprite> hint = Sprite::create("hall_tip" + std::to_string(station) + ".png");
            ASSERT_TRUE(hint && hint->hasTexture());
            hint->setPosition(HALLHINT_POS[customer]);
            std::vector<uint8_t> bubble = alphas(hint);
            // Each comparison adds 1 or 0, so a failure reports how many pixels overlap.
            int covered = 0;
            // Soft shadows aside: both drawn at least half opaque.
            for (size_t i = 0; i < bars.size(); ++i)
                covered += bars[i] >= 128 && bubble[i] >= 128;
            EXPECT_EQ(covered, 0) << "pixels of the bars under the bubble";
        }
}

TEST(HallScreen, SuggestionRangeGrowsWithTheLevel) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    struct Case {
        int experience;
        std::set<int> stations;
    };
    // The range reaches one station past the level: level 1 suggests 1 or 2, level 3 suggests 1 to
    // 4, and level 6 reaches 7.
    const Case cases[] = {
        {0, {1, 2}},
        {7, {1, 2, 3, 4}},
        {25, {1, 2, 3, 4, 5, 6, 7}},
        {33, {1, 2, 3, 4, 5, 6, 7}},
    };
    // Enough builds for the share of station 7 to be measurable: with eight equal draws, stations
    // 1 to 6 expect about 200 each and station 7 about 400.
    constexpr int kBuilds = 1600;
    for (const Case& c : cases) {
        SCOPED_TRACE("experience " + std::to_string(c.experience));
        g_nExperience = c.experience;
        // Reseeding for each case makes the draws repeatable and independent of the cases before
        // it, so the statistical bounds below cannot fail at random.
        seedRandom(7);
        std::map<int, int> seen;
        for (int i = 0; i < kBuilds; ++i) {
            // The halls are built without being pushed as scenes, and the Ptr drops its hold on
            // each at the end of its pass.
            Ptr<HallScreen> hall = HallScreen::create(1);
            ASSERT_TRUE(hall);
            ++seen[hall->getSuggestedStation()];
        }
        std::set<int> stations;
        for (auto [station, count] : seen)
            stations.insert(station);
        // Comparing whole sets catches both a station outside the range and one that never came
        // up.
        EXPECT_EQ(stations, c.stations);
        if (c.experience == 33) {
            // Level 7 draws one of 1..8 and caps it: station 7 comes twice as often as the others.
            const double others = double(kBuilds - seen[7]) / 6;
            // With the expected 400 and 200 the ratio is 2; the bounds of 1.6 and 2.4 leave room
            // for the spread of a random draw. An even draw over seven stations would give a ratio
            // near 1 and fail.
            EXPECT_GT(seen[7], 1.6 * others);
            EXPECT_LT(seen[7], 2.4 * others);
        }
    }
}

TEST(HallScreen, HintAndNextAppearAfterOneAndAHalfSeconds) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    HallScreen* hall = showHall(h, 1);
    ASSERT_TRUE(hall);
    const int suggested = hall->getSuggestedStation();
    EXPECT_TRUE(suggested == 1 || suggested == 2);

    // 1.3 s is just short of the delay, and the further 1.0 s below brings the total to 2.3 s,
    // well past it.
    h.advance(1.3);
    EXPECT_FALSE(hall->getNextButton()->isVisible());
    EXPECT_FALSE(hall->getHint()->isVisible());
    // Clearing the log limits the next check to what this tap causes.
    h.log().clear();
    h.tap(740, 1100); // Next is not there yet
    EXPECT_FALSE(h.log().contains("makeStationScene"));

    h.advance(1.0);
    EXPECT_TRUE(hall->getNextButton()->isVisible());
    EXPECT_TRUE(hall->getHint()->isVisible());
    h.tap(740, 1100);
    h.advance(0.7);
    // Next replaces the hall instead of covering it, so only the title is left under the suggested
    // station.
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", stationClassName(suggested)}));
}

// A fresh harness per station is needed because the tap leaves the hall. The buttons answer at
// once, without the delay that Next and the hint have.
TEST(HallScreen, EveryStationButtonGoesThroughTheLauncher) {
    for (int station = 1; station <= STATION_COUNT; ++station) {
        SCOPED_TRACE("station " + std::to_string(station));
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        HallScreen* hall = showHall(h, 1);
        ASSERT_TRUE(hall);
        const Vec2 at = hall->getStationButton(station)->getPosition();
        h.tap(at.x, at.y);
        // The cache was emptied before the station was built: it holds the station's pictures
        // and none of the hall's.
        EXPECT_EQ(TextureCache::instance().textureForKey("hall1.png"), nullptr);
        EXPECT_GT(TextureCache::instance().getTextureCount(), 0u);
        // The station replaces the hall through the fade.
        h.advance(0.7);
        EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", stationClassName(station)}));
    }
}

TEST(HallScreen, AnswersRefreshCoinsAndFurniture) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    g_nCoin = 3;
    HallScreen* hall = showHall(h, 2);
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->getCoinBar()->getCoin(), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(showsPicture(hall->getSeat(i), "hall_sofa_icon1.png"));

    g_nCoin = 42;
    // The answer handler is called directly, so this checks the refresh alone, apart from any
    // observer registration.
    hall->coinUpdate(nullptr);
    EXPECT_EQ(hall->getCoinBar()->getCoin(), 42);
    EXPECT_EQ(h.describe()["coinBar"], 42);

    // Remembered so that the checks after the update can tell whether the customers or the
    // suggestion were made anew.
    Sprite* customer = hall->getCustomer(0);
    const int suggested = hall->getSuggestedStation();
    // The chair number selects the seat picture: 3 must turn all four seats from
    // hall_sofa_icon1.png to hall_sofa_icon3.png.
    g_hallChair = 3;
    g_hallTable = 2;
    hall->hallUpdate(nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(showsPicture(hall->getSeat(i), "hall_sofa_icon3.png"));
        EXPECT_EQ(hall->getSeat(i)->getPosition(), CHAIR_POS[i]);
        EXPECT_EQ(hall->getSeat(i)->getZOrder(), 1);
    }
    // Nothing else is rebuilt.
    EXPECT_EQ(hall->getCustomer(0), customer);
    EXPECT_EQ(hall->getSuggestedStation(), suggested);
    // Counts the hall's own children, because getSeat shows one seat per index and would hide a
    // second set added on top. Children that are not sprites become null in the cast and are not
    // counted.
    int seats = 0;
    for (const Ptr<Node>& child : hall->getChildren())
        if (showsPicture(dynamic_cast<Sprite*>(child.get()), "hall_sofa_icon3.png")) ++seats;
    EXPECT_EQ(seats, 4);
}

TEST(HallScreen, CoinBarOpensTheCoinScreenAndShowsTheBalanceOnReturn) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    HallScreen* hall = showHall(h, 1);
    ASSERT_TRUE(hall);
    h.tap(550, 1100);
    // The hall starts listening with the tap itself, before the fade to the coin screen has run,
    // and must have stopped by the time it is back on top.
    EXPECT_TRUE(NotificationCenter::instance().isObserving(hall, "COIN_UPDATE"));
    h.advance(0.7);
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", "HallScreen", "AddCoinScreen"}));
    g_nCoin = 9; // as a won coin round leaves it
    h.back();
    h.advance(0.7);
    // The same object comes back, since the hall stayed on the stack under the coin screen.
    ASSERT_EQ(h.screen<HallScreen>(), hall);
    EXPECT_EQ(hall->getCoinBar()->getCoin(), 9);
    EXPECT_FALSE(NotificationCenter::instance().isObserving(hall, "COIN_UPDATE"));
}

TEST(HallScreen, FurnishingButtonWaitsForTheAnswerAndPushesFurnishing) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    HallScreen* hall = showHall(h, 1);
    ASSERT_TRUE(hall);
    h.tap(90, 370);
    // Checked before time advances: the observer has to be in place by the time the furnishing
    // screen can answer.
    EXPECT_TRUE(NotificationCenter::instance().isObserving(hall, "HALL_UPDATE"));
    h.advance(0.7);
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", "HallScreen", "HallUpdateScreen"}));
}

TEST(HallScreen, HomeAndBackReturnToTheTitle) {
    for (bool useKey : {true, false}) {
        SCOPED_TRACE(useKey ? "back key" : "home button");
        GameHarness h;
        ASSERT_TRUE(h.started()) << h.error();
        ASSERT_TRUE(showHall(h, 1));
        // Without clearing, a banner call logged while the hall was opening could satisfy the
        // check at the end.
        h.log().clear();
        if (useKey)
            h.back();
        else
            h.tap(60, 1100);
        h.frames(1);
        EXPECT_EQ(h.sceneClasses(), std::vector<std::string>{"StartScreen"});
        EXPECT_TRUE(h.log().contains("showAdBannerAtTopSide(false)"));
    }
}
