// SPDX-License-Identifier: MIT
// The flappy flight: the start on the first touch, the lift and its cap, the items and what they
// do to the clock and the bird, the crash, the fall and the hills' wrap.
#include "MiniGame/MGFlappyScreen.h"
#include "engine/Director.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Leaves the game waiting for its first touch; tests that need it in flight go through the next
// helper.
MGFlappyScreen* pushFlappy(GameHarness& h) {
    Director::instance().pushScene(MGFlappyScreen::scene());
    h.frames(1);
    h.lookAtNewScreen();
    return h.screen<MGFlappyScreen>();
}

// Started, with the bird held up by a test that sets its speed each frame as it needs.
MGFlappyScreen* flyingFlappy(GameHarness& h) {
    // A null screen is passed on untouched, so that the calling test's own assertion reports it.
    // The tap is spent on starting the round and does not lift the bird.
    MGFlappyScreen* game = pushFlappy(h);
    if (game) h.tap(400, 640);
    return game;
}

// Looks only at the screen's direct children and needs the whole text to match, so a floating "1s"
// is not confused with a clock showing bare digits.
int labelsReading(const MGFlappyScreen* game, const std::string& text) {
    int n = 0;
    for (const auto& child : game->getChildren()) {
        auto* label = dynamic_cast<const Label*>(child.get());
        if (label && label->getString() == text) ++n;
    }
    return n;
}

} // namespace

TEST(MGFlappyTest, BeforeTheFirstTouchTheHillsScrollAndTheBirdHangsStillAndTheTouchOnlyStarts) {
    GameHarness h;
    MGFlappyScreen* game = pushFlappy(h);
    ASSERT_NE(game, nullptr);
    const float offset = game->getTerrainOffset();
    h.advance(1);
    // The hills move 200 points a second, or 3.33 a frame; the tolerance of 4 allows for about one
    // frame more or less.
    EXPECT_NEAR(game->getTerrainOffset() - offset, 200, 4);
    EXPECT_EQ(game->getBird()->getPosition(), Vec2(400, 740));
    EXPECT_TRUE(game->isHintShown());
    EXPECT_EQ(game->getTimeLabel()->getString(), "0");

    h.press(400, 640);
    EXPECT_TRUE(game->isStarted());
    EXPECT_FALSE(game->isHintShown());
    EXPECT_EQ(game->getTimeLeft(), 25);
    // The bird already falls in the frame that handles the touch, so it is just under 740. A lift
    // would have put it well above.
    EXPECT_LT(game->getBird()->getPositionY(), 740.0f) << "the first touch does not lift the bird";
    EXPECT_EQ(game->getTimeLabel()->getString(), "25");
    h.release(400, 640);
    for (int i = 0; i < 60; ++i) {
        game->setBirdVelocity(0.33f); // level flight
        h.frames(1);
    }
    EXPECT_EQ(game->getTimeLeft(), 24);
    // The score grows with time in the air, about ten for each second, without any item being
    // caught.
    EXPECT_NEAR(game->getScore(), 10, 1);
}

TEST(MGFlappyTest, ATapLiftsTheBirdAHundredAtOnceButNeverAboveAThousand) {
    struct Case {
        float from, to;
    };
    // The lift is 100 with a ceiling of 1000, and fractions are dropped: 899.5 + 100 = 999.5
    // becomes 999, while 950 + 100 stops at 1000.
    for (Case c : {Case{500, 600}, Case{950, 1000}, Case{1000, 1000}, Case{899.5f, 999}}) {
        GameHarness h;
        MGFlappyScreen* game = flyingFlappy(h);
        ASSERT_NE(game, nullptr);
        game->getBird()->setPositionY(c.from);
        game->setBirdVelocity(-3);
        h.press(400, 640); // the touch comes before the frame's movement
        // The expected fall starts from rest, 5 * -9.8 / 60 = -0.82, so the tap must also wipe out
        // the downward speed of -3 set above. From 500 the bird ends the frame at about 599.18.
        const float fell = 5 * (-9.8f / 60);
        EXPECT_NEAR(game->getBird()->getPositionY(), c.to + fell, 0.01) << c.from;
        h.release(400, 640);
    }
}

TEST(MGFlappyTest, ItemsChangeTheClockAndBlackAndYellowOnesThrowTheBirdUp) {
    struct Case {
        int type;
        int clock;
        bool bounces;
        const char* label;
        Color3B colour;
    };
    const Case cases[] = {
        {MGFLAPPY_ITEM_BLACK, -1, true, "-1s", {0, 0, 0}},
        {MGFLAPPY_ITEM_YELLOW, 1, true, "1s", {0, 255, 0}},
        {MGFLAPPY_ITEM_HEART, 3, false, "3s", {0, 255, 0}},
    };
    for (const Case& c : cases) {
        GameHarness h;
        MGFlappyScreen* game = flyingFlappy(h);
        ASSERT_NE(game, nullptr);
        // A slow fall tells the two outcomes apart: an item that throws the bird up leaves exactly
        // 6, and the heart leaves the speed negative.
        game->setBirdVelocity(-1);
        const int before = game->getTimeLeft();
        // Placed right on the bird, so the very next frame catches it.
        game->addItem(c.type, game->getBird()->getPosition());
        h.frames(1);
        EXPECT_TRUE(game->getItems().empty()) << c.label;
        EXPECT_EQ(game->getTimeLeft(), before + c.clock) << c.label;
        EXPECT_EQ(game->getTimeLabel()->getString(), std::to_string(before + c.clock));
        if (c.bounces)
            EXPECT_EQ(game->getBirdVelocity(), 6.0f) << c.label;
        else
            EXPECT_LT(game->getBirdVelocity(), 0.0f) << c.label;
        ASSERT_EQ(labelsReading(game, c.label), 1) << c.label;
        // 66 frames are 1.1 seconds, by which time the label must have removed itself.
        for (int i = 0; i < 66; ++i) {
            game->setBirdVelocity(0.33f); // level flight while the label rises
            h.frames(1);
        }
        EXPECT_EQ(labelsReading(game, c.label), 0) << c.label << ": gone after its rise";
    }
}

TEST(MGFlappyTest, ABlackItemWithOneSecondLeftEndsTheRoundAtTheNextTick) {
    GameHarness h;
    MGFlappyScreen* game = flyingFlappy(h);
    ASSERT_NE(game, nullptr);
    // Puts the round half a second into the current tick, so the item's effect can be seen before
    // the clock next moves by itself.
    h.advance(0.5);
    game->setClock(1);
    game->addItem(MGFLAPPY_ITEM_BLACK, game->getBird()->getPosition());
    h.frames(1);
    EXPECT_EQ(game->getTimeLeft(), 0);
    // Reaching 0 through an item does not end the round; the next tick does, taking the clock from
    // 0 to -1.
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    h.advance(0.6);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
    EXPECT_EQ(game->getTimeLeft(), -1);
}

TEST(MGFlappyTest, AfterLightningTapsDoNothingItemsFreezeTheHillsScrollAndTheBirdFallsOut) {
    GameHarness h;
    MGFlappyScreen* game = flyingFlappy(h);
    ASSERT_NE(game, nullptr);
    game->getBird()->setPositionY(700);
    game->setBirdVelocity(0);
    // The lightning lies on the bird, while the heart waits well away from it to show whether
    // items still move after the crash.
    game->addItem(MGFLAPPY_ITEM_LIGHTING, {400, 700});
    MGFlappyItem* heart = game->addItem(MGFLAPPY_ITEM_HEART, {700, 300});
    h.frames(1);
    ASSERT_TRUE(game->isCrashed());
    // Unlike the other kinds, lightning is not used up when hit, so both items are still in the
    // list.
    EXPECT_EQ(game->getItems().size(), 2u) << "the lightning stays where it is";
    const Vec2 heartAt = heart->getPosition();
    const float offset = game->getTerrainOffset();
    const float y = game->getBird()->getPositionY();
    h.tap(400, 640);
    EXPECT_LT(game->getBird()->getPositionY(), y) << "no lift";
    EXPECT_EQ(heart->getPosition(), heartAt);
    EXPECT_GT(game->getTerrainOffset(), offset);
    const int scoreAtCrash = game->getScore();
    // The limit of 600 frames, ten seconds, makes a fall that never ends fail the check below
    // instead of hanging the test.
    for (int i = 0; i < 600 && game->getPhase() == MGRoundScreen::ROUND_PLAYING; ++i)
        h.frames(1);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_OVER);
    EXPECT_LT(game->getBird()->getPositionY(), 50.0f);
    EXPECT_GT(game->getScore(), scoreAtCrash) << "the score ticks on while it falls";
    EXPECT_EQ(game->getGameOverLayer()->getZOrder(), 2);
}

TEST(MGFlappyTest, GroupsOfOneKindComeInFromTheRightWhenTheClockAsks) {
    GameHarness h;
    MGFlappyScreen* game = flyingFlappy(h);
    ASSERT_NE(game, nullptr);
    // 70 frames take the clock past exactly one tick, from 25 to 24, which brings in the first
    // group.
    for (int i = 0; i < 70; ++i) {
        game->setBirdVelocity(0.33f); // level flight, clear of everything
        game->getBird()->setPositionY(1100);
        h.frames(1);
    }
    EXPECT_EQ(game->getTimeLeft(), 24);
    ASSERT_FALSE(game->getItems().empty());
    EXPECT_LE(game->getItems().size(), 4u);
    const int kind = game->getItems()[0]->itemType;
    // Holds the previous item's x. Starting at 800, it demands that the first item is beyond 790
    // and that each later one is less than 10 to the left of the one before.
    float x = 800;
    for (const auto& item : game->getItems()) {
        EXPECT_EQ(item->itemType, kind);
        EXPECT_GT(item->getPositionX(), x - 10);
        x = item->getPositionX();
        EXPECT_GE(item->getPositionY(), 150.0f);
    }
    // The request for a group is cleared once the group has been made; otherwise the same tick
    // could bring in more.
    EXPECT_FALSE(game->isSpawnDue());
}

TEST(MGFlappyTest, TheScrollWrapsFromKeyPointFortyOneToTwoWithTheSameHills) {
    GameHarness h;
    MGFlappyScreen* game = pushFlappy(h);
    ASSERT_NE(game, nullptr);
    Terrain* t = game->getTerrain();
    ASSERT_NE(t, nullptr);
    const float wrapAt = t->keyPoint(41).x;
    // Five points short of the wrap: at 3.33 a frame, the first frame stops 1.67 before it and the
    // second crosses it.
    game->setTerrainOffset(wrapAt - 5);
    h.frames(1);
    const float before = game->getTerrainOffset();
    ASSERT_LT(before, wrapAt);
    // Copied because the next frame changes the strip that vertices() points to.
    std::vector<Vec2> hillsBefore(t->vertices(), t->vertices() + t->getVertexCount());
    h.frames(1);
    EXPECT_LT(game->getTerrainOffset(), before) << "wrapped";
    // The scroll lands exactly on key point 2, so the part of the frame's step that went past the
    // wrap is not carried over.
    EXPECT_EQ(game->getTerrainOffset(), t->keyPoint(2).x);
    EXPECT_EQ(t->getPosition().x, 100 - t->keyPoint(2).x);
    // The strip after the jump is the one before it, 7553 to the left in the terrain's space.
    const float shift = t->keyPoint(40).x;
    // With no vertices the loop below would pass without comparing anything.
    ASSERT_GT(t->getVertexCount(), 0);
    for (int i = 0; i < t->getVertexCount(); ++i) {
        const Vec2 v = t->vertices()[i] + Vec2(shift, 0);
        const auto same = std::find_if(hillsBefore.begin(), hillsBefore.end(), [v](Vec2 w) {
            return std::fabs(w.x - v.x) < 0.05f && std::fabs(w.y - v.y) < 0.05f;
        });
        // The new strip may reach further right than the old one did, so only vertices left of the
        // old strip's last point need a partner. The 0.05 tolerance absorbs float rounding from
        // the large shift.
        if (v.x < hillsBefore.back().x) {
            EXPECT_NE(same, hillsBefore.end()) << "vertex " << i;
        }
    }
}
