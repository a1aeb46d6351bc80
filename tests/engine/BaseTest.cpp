// SPDX-License-Identifier: MIT
// Geometry, transforms, the log, the random sources, and what a Ptr lends.
#include "EngineTestSupport.h"

#include <cstdlib>
#include <type_traits>

using namespace engine;
using namespace enginetest;

namespace {

// A held Ptr lends its raw pointer; a temporary one cannot (`Sprite* s = Sprite::create();` would
// point at a freed sprite by the next statement).
static_assert(std::is_convertible_v<Ptr<Sprite>&, Sprite*>);
static_assert(std::is_convertible_v<const Ptr<Sprite>&, Node*>);
// A non-reference type given to is_convertible_v stands for a temporary, so this line and the next
// ask about the same kind of value: one converting to its own type, the other to the base.
static_assert(!std::is_convertible_v<Ptr<Sprite>, Sprite*>);
static_assert(!std::is_convertible_v<Ptr<Sprite>&&, Node*>);

// Checks each axis on its own, with a tolerance because the sine and cosine of a right angle are
// not exact in floating point.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST(Transform, AnchorRotationAndScaleMapNodePointsToTheParent) {
    struct Case {
        const char* name;
        Vec2 anchor, position;
        float rotation, scale;
        // The local point is in the node's own space, the expected one in its parent's. In
        // "rotation and scale together", (100, 50) lies (50, 25) from the anchor, doubles to (100,
        // 50), turns clockwise to (50, -100) and lands on (250, 200).
        Vec2 local, expected;
    };
    // A 100 x 50 node.
    const Case cases[] = {
        {"bottom-left anchor, no change", {0, 0}, {10, 20}, 0, 1, {0, 0}, {10, 20}},
        {"centred anchor puts the centre on the position",
         {0.5f, 0.5f},
         {200, 300},
         0,
         1,
         {50, 25},
         {200, 300}},
        {"corner of a centred node", {0.5f, 0.5f}, {200, 300}, 0, 1, {100, 50}, {250, 325}},
        {"90 degrees is clockwise: up becomes right", {0.5f, 0.5f}, {200, 300}, 90, 1, {50, 50}, {225, 300}},
        {"clockwise: right becomes down", {0.5f, 0.5f}, {200, 300}, 90, 1, {100, 25}, {200, 250}},
        {"scale about the anchor", {0.5f, 0.5f}, {200, 300}, 0, 2, {100, 50}, {300, 350}},
        {"rotation and scale together", {0.5f, 0.5f}, {200, 300}, 90, 2, {100, 50}, {250, 200}},
        {"rotation about a corner anchor", {0, 0}, {0, 0}, 180, 1, {100, 50}, {-100, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<Node> node = Node::create();
        // The anchor is a fraction of this size: 0.5, 0.5 means the point (50, 25).
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setRotation(c.rotation);
        node->setScale(c.scale);
        // The node has no parent, so its parent space is also world space. That lets the check
        // after this one feed the same expected point to convertToNodeSpace.
        expectNear(node->nodeToParentTransform().apply(c.local), c.expected);
        // And back again.
        expectNear(node->convertToNodeSpace(c.expected), c.local);
    }
}

TEST(Transform, WorldTransformGoesThroughEveryParent) {
    Ptr<Node> outer = Node::create(), inner = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    inner->setPosition(10, 0);
    inner->setRotation(90);
    outer->addChild(inner);
    // The innermost transform applies first: (0, 10) turns to (10, 0), moves to (20, 0) in the
    // outer node, doubles to (40, 0) and moves to (140, 100). Applying the parent first would give
    // another point.
    expectNear(inner->convertToWorldSpace(Vec2(0, 10)), Vec2(140, 100));
    expectNear(inner->convertToNodeSpace(Vec2(140, 100)), Vec2(0, 10));
}

TEST(Transform, BoundingBoxIsTheAxisAlignedBoxInTheParent) {
    Ptr<Node> node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    EXPECT_EQ(node->getBoundingBox(), Rect(150, 275, 100, 50));
    node->setRotation(90);
    // A quarter turn about the centre swaps the sides, so the box reaches 25 left of 200 and 50
    // below 300, which gives the origin (175, 250).
    const Rect r = node->getBoundingBox();
    EXPECT_NEAR(r.origin.x, 175, 1e-3);
    EXPECT_NEAR(r.origin.y, 250, 1e-3);
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 100, 1e-3);
}

TEST(Rect, TestsAreInclusiveOnEveryEdge) {
    const Rect r(10, 20, 30, 40);
    // The far edges are at 10 + 30 = 40 and 20 + 40 = 60, and points exactly on them count as
    // inside.
    for (Vec2 p : {Vec2(10, 20), Vec2(40, 20), Vec2(10, 60), Vec2(40, 60), Vec2(25, 60)})
        EXPECT_TRUE(r.containsPoint(p)) << p.x << "," << p.y;
    for (Vec2 p : {Vec2(9.99f, 30), Vec2(40.01f, 30), Vec2(20, 60.01f), Vec2(20, 19.99f)})
        EXPECT_FALSE(r.containsPoint(p)) << p.x << "," << p.y;
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5))); // touching at a corner
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 20, 5, 5)));
}

TEST(Rand48, MatchesTheCLibraryBitForBit) {
    Rand48 ours(1);
    ::srand48(1);
    // One wrong draw means the two states have parted, so ASSERT stops there and does not report
    // thousands of follow-on failures.
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(ours.lrand48(), ::lrand48()) << "draw " << i;
    // srand48 uses only the low 32 bits of its seed, so the negative seed and the one wider than
    // 32 bits check that ours cuts them the same way.
    for (long seed : {0L, 42L, -7L, 0x7fffffffL, 0x123456789L}) {
        SCOPED_TRACE(seed);
        ours.srand48(seed);
        ::srand48(seed);
        // The three kinds of draw share one state. Mixing them shows that each advances it by the
        // same step as the C library's.
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(ours.mrand48(), ::mrand48());
            ASSERT_EQ(ours.drand48(), ::drand48());
            ASSERT_EQ(ours.lrand48(), ::lrand48());
        }
    }
}

TEST(Random32, ASeedGivesTheSameSequence) {
    seedRandom(1234);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(random32());
    // Reseeding must restart the sequence from its first value, whatever was drawn before.
    seedRandom(1234);
    for (uint32_t v : first)
        EXPECT_EQ(random32(), v);
    seedRandom(1235);
    EXPECT_NE(random32(), first[0]);
}

TEST(Log, FormatsOneLinePerCallAndCapturesNest) {
    setLogToStderr(false);
    {
        // A capture takes lines for as long as it lives. The outer one also receives what is
        // logged while the inner one is open, hence three lines below.
        LogCapture outer;
        log("Screen Size:%f %f", 480.0, 800.0);
        {
            LogCapture inner;
            log("last %lld\n", 12LL);
            // The newline that ended the logged text is not part of the captured line.
            EXPECT_EQ(inner.lines(), std::vector<std::string>({"last 12"}));
        }
        log("%s", std::string(2000, 'x').c_str()); // longer than any fixed buffer
        ASSERT_EQ(outer.lines().size(), 3u);
        EXPECT_EQ(outer.lines()[0], "Screen Size:480.000000 800.000000");
        EXPECT_EQ(outer.lines()[1], "last 12");
        EXPECT_EQ(outer.lines()[2].size(), 2000u);
        EXPECT_EQ(outer.count("last"), 1);
    }
    setLogToStderr(true);
}

TEST(Format, WritesPrintfStyleIntoAStringOfAnyLength) {
    EXPECT_EQ(format("waxsalon_tape%d_%d.png", 2, 3), "waxsalon_tape2_3.png");
    EXPECT_EQ(format("%s", ""), "");
    EXPECT_EQ(format("%.6g", 0.1), "0.1");
    // Past any fixed buffer, and with the trailing newline kept (format is not a log line).
    std::string longText = format("%s\n", std::string(3000, 'y').c_str());
    // 3000 letters and the newline: nothing is cut off and no terminator is counted.
    EXPECT_EQ(longText.size(), 3001u);
    EXPECT_EQ(longText.back(), '\n');
}

TEST(Clock, VirtualTimeOfDayStartsAtARealisticDateAndMovesWithTheClock) {
    VirtualClock c;
    EXPECT_EQ(c.timeOfDayMillis(), 1709283600000LL);
    // The clock advances in seconds, so 1.5 adds 1500 to the milliseconds.
    c.advance(1.5);
    EXPECT_EQ(c.timeOfDayMillis(), 1709283601500LL);
    c.setTimeOfDayMicros(5'000'123'456LL);
    // Microseconds are cut down to whole milliseconds: the last 456 are dropped.
    EXPECT_EQ(c.timeOfDayMillis(), 5'000'123LL);
}

} // namespace
