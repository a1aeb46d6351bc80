// SPDX-License-Identifier: MIT
// The hill terrain: its fixed key points, its scrolling and when it rebuilds its strip, its
// stripes, and what it draws.
#include "MiniGame/Terrain.h"

#include "engine/Render.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

using namespace engine;

// Two terrains are built side by side, so hills that depended on what an earlier terrain had drawn
// from a shared random sequence would show up as a difference between them.
TEST(TerrainTest, SeedOneGivesTheSameHillsEveryTimeWithTheEndRepeatingTheStart) {
    GameHarness h;
    ASSERT_TRUE(h.started());
    Ptr<Terrain> first = Terrain::create();
    Ptr<Terrain> second = Terrain::create();
    ASSERT_EQ(first->keyPointCount(), 50);
    struct Point {
        int index;
        Vec2 at;
    };
    // Points 40 to 42 are points 1 to 3 moved right by 7553, as in 164 + 7553 = 7717. Point 39
    // takes its x from the first terrain, so there the first is checked for y 0 alone, while the
    // second must match that x too.
    const Point expected[] = {{0, {-200, 0}},
                              {1, {0, 50}},
                              {2, {164, 20}},
                              {3, {329, 105}},
                              {4, {536, 30}},
                              {5, {756, 121}},
                              {6, {917, 53}},
                              {40, {7553, 50}},
                              {41, {7717, 20}},
                              {42, {7882, 105}},
                              {39, {first->keyPoint(39).x, 0}}};
    for (const Point& p : expected) {
        EXPECT_EQ(first->keyPoint(p.index), p.at) << "key point " << p.index;
        EXPECT_EQ(second->keyPoint(p.index), p.at) << "key point " << p.index;
    }
    // Index 40 pairs with 1 and 49 with 10, so the copied stretch is ten points long.
    for (int i = 40; i < 50; ++i)
        EXPECT_EQ(first->keyPoint(i), first->keyPoint(i - 39) + Vec2(7553, 0)) << i;
    // The loop stops at 38 and starts at the step from 1 to 2, leaving out the 200 wide lead-in
    // and the join at 39.
    for (int i = 2; i < 39; ++i) {
        EXPECT_GT(first->keyPoint(i).x - first->keyPoint(i - 1).x, 159.0f);
        EXPECT_LT(first->keyPoint(i).x - first->keyPoint(i - 1).x, 240.0f);
    }
    // The last-built range is each terrain's own: the second draws its hills from the start too.
    EXPECT_GT(first->getVertexCount(), 0);
    EXPECT_EQ(second->getVertexCount(), first->getVertexCount());
    EXPECT_EQ(second->getLastBuiltRange(), first->getLastBuiltRange());
}

TEST(TerrainTest, SetOffsetXClampsMovesTheNodeAndRebuildsOnlyForANewRange) {
    GameHarness h;
    Ptr<Terrain> t = Terrain::create();
    // Scrolling ends 800, one screen width, before the last key point.
    const float end = t->keyPoint(49).x - 800;
    struct Case {
        float asked, applied;
    };
    for (Case c : {Case{-50, 0}, Case{1e6f, end}, Case{300, 300}}) {
        t->setOffsetX(c.asked);
        EXPECT_EQ(t->getOffsetX(), c.applied) << c.asked;
        // The node sits at 100 minus the offset, so offset 300 puts it at -200.
        EXPECT_EQ(t->getPositionX(), 100 - c.applied) << c.asked;
    }

    // A fresh terrain keeps the builds caused by the clamping cases out of the count. The baseline
    // is read after the first call, so it does not matter whether that call builds.
    Ptr<Terrain> s = Terrain::create();
    s->setOffsetX(0);
    const int built = s->getBuildCount();
    s->setOffsetX(0);
    EXPECT_EQ(s->getBuildCount(), built) << "the same offset again does nothing";
    s->setOffsetX(2);
    EXPECT_EQ(s->getBuildCount(), built) << "a step within the range only moves the node";
    EXPECT_EQ(s->getPositionX(), 98);
    // Past key point 2 on the left edge (offset - 100 > 164) the range changes.
    s->setOffsetX(265);
    EXPECT_EQ(s->getBuildCount(), built + 1);
    EXPECT_EQ(s->getFirstVisibleKeyPoint(), 2);
    EXPECT_LE(s->getVertexCount(), Terrain::kMaxHillVertices);
}

TEST(TerrainTest, TheStripeCountIsEvenFromTwoToTwenty) {
    for (unsigned r = 0; r < 40; ++r) {
        const int n = Terrain::stripeCountFor(r);
        EXPECT_EQ(n % 2, 0) << r;
        EXPECT_GE(n, 2) << r;
        EXPECT_LE(n, 20) << r;
    }
    // Seed 17 reaches the upper limit, which the range check alone would not prove.
    EXPECT_EQ(Terrain::stripeCountFor(17), 20);
    EXPECT_EQ(Terrain::stripeCountFor(1), 4);
    // The harness has to exist before the terrain, because the count is looked for in its log.
    GameHarness h;
    Ptr<Terrain> t = Terrain::create();
    EXPECT_EQ(t->getStripeCount() % 2, 0);
    EXPECT_TRUE(h.log().contains("nStripes = " + std::to_string(t->getStripeCount())));
    ASSERT_NE(t->getStripes(), nullptr);
    EXPECT_EQ(t->getStripes()->getContentSize(), Size(512, 512));
}

TEST(TerrainTest, DrawsGroundUnderTheHillLineAndNothingAboveIt) {
    GameHarness h;
    Ptr<Terrain> t = Terrain::create();
    // Offset 0 puts the node at x 100, which is the 100 between terrain and screen x below.
    t->setOffsetX(0);
    Ptr<RenderTexture> rt = RenderTexture::create(800, 300);
    // Clearing to alpha 0 lets an untouched pixel be told from a drawn one.
    rt->beginWithClear(0, 0, 0, 0);
    t->visit();
    rt->end();
    // Screen x 264 is terrain x 164, key point 2 at y 20; key point 4 (536, 30) is at screen 636.
    for (int x : {264, 636}) {
        // Height 10 is below both hill points (20 and 30) and 40 is above both.
        Color4B under = rt->readPixel(x, 10);
        EXPECT_EQ(under.a, 255) << x;
        EXPECT_GT(under.g, under.r) << x << ": green ground";
        EXPECT_EQ(rt->readPixel(x, 40).a, 0) << x << ": sky above the hill";
    }
}
