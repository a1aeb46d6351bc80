// SPDX-License-Identifier: MIT
// Every screen's frame at its busiest, reached the way a player reaches it: the game booted as
// the tests boot it at the phone's 800 x 1280, the same touches a script plays (title, hall,
// station buttons, tools, an item carried from the strip), then each frame the finger moves a
// few points along a stroke (or stays still where the screen has nothing to drag) and the frame
// is drawn and finished. The mini-games are reached from the title's practice picker and played
// by a small player of their own that reads the round's description between frames (outside the
// timed region) as a bot would: it taps the odd picture, throws to the matching box, steers the
// jump to the next block, keeps the bird up, follows the ball with the paddle. A round that is
// over before a repetition begins is played again from the title; one that ends inside a
// repetition is said on the console and in the "roundEnded" counter.
//
// Each row is measured in 5 repetitions of at least 1 s. Per repetition: the main thread's CPU
// time per frame (llvmpipe rasterises on threads of its own, so this is the engine's and the
// game's cost) as its mean, median and 90th percentile, with glFinish inside; the wall time; the
// process's peak RSS; and, in a build with the renderer's counting layer (the `bench` preset),
// draw calls, framebuffer binds, overdraw (pixels blended into the screen per screen pixel) and
// the pixels blended into render textures.
#include "BenchSupport.h"
#include "GameHarness.h"
#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace engine;

namespace {

// Title, hall selection, hall 1 and its Next: the hall.
const std::string kIntoTheHall = "wait 1\ntap 227 373\nwait 1\ntap 198 880\nwait 1\ntap 750 1200\nwait 1\n";
std::string intoStation(int x, int y) {
    return kIntoTheHall + "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
}
// The picker as a locked hall opens it, and the memory game's tip screen from it.
const std::string kIntoThePicker = "wait 1\ntap 227 373\nwait 1\ntap 593 880\nwait 1\n";
const std::string kIntoTheMemoryTip = kIntoThePicker + "tap 602 1000\nwait 1\n";

// A finger pressed on the strip's first item and carried to `to` in 20 moves: the item in hand,
// the finger still down.
std::string carryFromStrip(int toX, int toY, int fromX = 100, int fromY = 80) {
    std::string s = "press " + std::to_string(fromX) + " " + std::to_string(fromY) + "\n";
    for (int k = 1; k <= 20; ++k)
        s += "move " + std::to_string(fromX + (toX - fromX) * k / 20) + " " +
             std::to_string(fromY + (toY - fromY) * k / 20) + "\n";
    return s;
}

// The practice picker from the title, and a game's round from it: its button, the tip's Play.
const std::string kIntoThePracticePicker = "wait 1\ntap 204 1159\nwait 1\n";
const std::string kScrollThePicker = "drag 400 400 400 900 0.5\nwait 1\n";
std::string intoRound(int x, int y, const std::string& scroll = "") {
    return kIntoThePracticePicker + scroll + "tap " + std::to_string(x) + " " + std::to_string(y) +
           "\nwait 1\ntap 720 1225\nwait 1\n";
}
const std::string kCountdown = "wait 5.2\n";

// What a game's player does in one frame: touches and tilts, applied inside the timed region.
struct Touch {
    enum Kind { DOWN, MOVE, UP, TILT } kind;
    Vec2 at;
    double tilt = 0;
};
// The player's hand between frames: whether its finger is down, and where.
struct Hand {
    bool down = false;
    Vec2 at;
    int frame = 0;
};
using Player = void (*)(const Json& screen, Hand& hand, std::vector<Touch>& touches);

// A member of a description, or null when it has none (the description is the game's to change).
const Json& field(const Json& j, const char* key) {
    static const Json none;
    return j.is_object() && j.contains(key) ? j[key] : none;
}

float num(const Json& j, const char* key) {
    const Json& v = field(j, key);
    return v.is_number() ? v.get<float>() : 0.0f;
}
bool flag(const Json& j, const char* key, bool otherwise) {
    const Json& v = field(j, key);
    return v.is_boolean() ? v.get<bool>() : otherwise;
}

// A tap takes two frames, as a finger's does: down in one, up in the next.
void tapAt(Hand& hand, std::vector<Touch>& touches, Vec2 at) {
    touches.push_back({Touch::DOWN, at});
    hand.down = true;
    hand.at = at;
}
bool liftFinger(Hand& hand, std::vector<Touch>& touches) {
    if (!hand.down) return false;
    touches.push_back({Touch::UP, hand.at});
    hand.down = false;
    return true;
}

void playOddOneOut(const Json& s, Hand& hand, std::vector<Touch>& touches) {
    if (liftFinger(hand, touches) || hand.frame % 8) return;
    for (const Json& cell : field(field(s, "grid"), "cells"))
        if (flag(cell, "odd", false)) tapAt(hand, touches, {num(cell, "x"), num(cell, "y")});
}

void playMemory(const Json& s, Hand& hand, std::vector<Touch>& touches) {
    if (liftFinger(hand, touches) || hand.frame % 20) return;
    const Json& cards = field(s, "cards");
    for (size_t k = 0; k < cards.size(); ++k) {
        const Json& card = cards[(size_t(hand.frame / 20) + k) % cards.size()];
        if (!flag(card, "faceUp", true)) {
            tapAt(hand, touches, {num(card, "x"), num(card, "y")});
            return;
        }
    }
}

// The column's front item thrown to the box of its kind (or to the left when none shows it).
void playSort(const Json& s, Hand& hand, std::vector<Touch>& touches) {
    const int step = hand.frame % 16;
    if (step == 0 && !field(s, "column").empty()) {
        const Json& front = field(s, "column")[0];
        float toX = num(s, "throwLeftX") - 120;
        for (const Json& box : field(s, "boxes"))
            if (flag(box, "shown", false) && field(box, "kind") == field(front, "kind") &&
                field(box, "side") == "right")
                toX = num(s, "throwRightX") + 120;
        hand.at = {num(front, "x"), num(front, "y")};
        touches.push_back({Touch::DOWN, hand.at});
        hand.down = true;
        touches.push_back({Touch::MOVE, {(hand.at.x + toX) / 2, hand.at.y}});
        hand.at.x = toX;
    } else if (step == 1 && hand.down) {
        touches.push_back({Touch::MOVE, hand.at});
    } else if (step == 2) {
        liftFinger(hand, touches);
    }
}

void playTap(const Json& s, Hand& hand, std::vector<Touch>& touches) {
    if (liftFinger(hand, touches) || hand.frame % 4) return;
    for (const Json& tube : field(s, "tubes"))
        if (flag(tube, "tappable", false) && field(tube, "kind") != "bomb") {
            const Json& a = field(tube, "touchArea");
            tapAt(hand, touches, {num(a, "x") + num(a, "width") / 2, num(a, "y") + num(a, "height") / 2});
            return;
        }
}

// Steers for the nearest block below, where the fall will meet it.
void playJump(const Json& s, Hand&, std::vector<Touch>& touches) {
    const float cx = num(field(s, "character"), "centreX");
    double tilt = 0, bestDy = 1e9;
    for (const Json& block : field(s, "blocks")) {
        const float bx = num(block, "x"), by = num(block, "y");
        if (bx < 20 || bx > 780 || by > 640 || 600 - by >= bestDy) continue;
        bestDy = 600 - by;
        tilt = std::clamp((bx - cx) / 150.0, -0.9, 0.9);
    }
    touches.push_back({Touch::TILT, {}, tilt});
}

void playFlappy(const Json& s, Hand& hand, std::vector<Touch>& touches) {
    if (liftFinger(hand, touches)) return;
    const Json& bird = field(s, "bird");
    if (num(bird, "velocity") <= 0.5f && num(bird, "centreY") < 700) tapAt(hand, touches, {400, 640});
}

void playFishing(const Json& s, Hand& hand, std::vector<Touch>& touches) {
    if (liftFinger(hand, touches) || hand.frame % 45 || flag(field(s, "line"), "casting", false)) return;
    tapAt(hand, touches, {400, 640});
}

// The finger stays down and the paddle follows the lowest ball.
void playBrickBreaker(const Json& s, Hand& hand, std::vector<Touch>& touches) {
    float x = num(field(s, "paddle"), "centreX"), lowest = 1e9f;
    for (const Json& ball : field(s, "balls"))
        if (num(ball, "y") < lowest) {
            lowest = num(ball, "y");
            x = num(ball, "x");
        }
    hand.at = {x, 300};
    touches.push_back({hand.down ? Touch::MOVE : Touch::DOWN, hand.at});
    hand.down = true;
}

struct Row {
    const char* name;
    std::string reach;     // the touches from the title to the busy moment
    const char* screen;    // the class the running screen must be
    Vec2 from, to;         // the stroke the held finger goes on drawing, back and forth
    float perFrame = 0;    // points a frame along it (0: the screen idle, no finger)
    Player play = nullptr; // a mini-game's player, instead of the stroke
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"title", "wait 1\n", "StartScreen", {}, {}, 0},
        {"hall_selection", "wait 1\ntap 227 373\nwait 1\n", "HallSelectionScreen", {}, {}, 0},
        {"hall", kIntoTheHall, "HallScreen", {}, {}, 0},
        {"furnishing_sofa_strip",
         intoStation(90, 370) + "tap 100 780\nwait 1\n",
         "HallUpdateScreen",
         {},
         {},
         0},
        {"wax_knife",
         intoStation(245, 230) + "tap 80 950\nwait 1\n" + carryFromStrip(300, 500) +
             "move 540 500\nrelease 540 500\nwait 1\ntap 80 820\nwait 1\n" + carryFromStrip(417, 250),
         "WaxSalonScreen",
         {417, 250},
         {417, 800},
         10},
        {"wax_knife_fast",
         intoStation(245, 230) + "tap 80 950\nwait 1\n" + carryFromStrip(300, 500) +
             "move 540 500\nrelease 540 500\nwait 1\ntap 80 820\nwait 1\n" + carryFromStrip(417, 250),
         "WaxSalonScreen",
         {417, 250},
         {417, 800},
         40},
        {"eye_eyeliner",
         intoStation(720, 230) + "tap 720 1100\nwait 1\ntap 100 770\nwait 1\n" + carryFromStrip(200, 560),
         "EyelashScreen",
         {200, 560},
         {640, 560},
         10},
        {"eye_shadow",
         intoStation(720, 230) + "tap 720 1100\nwait 1\ntap 700 950\nwait 1\n" + carryFromStrip(220, 670),
         "EyelashScreen",
         {220, 670},
         {620, 670},
         10},
        {"nail_polish_closeup",
         intoStation(400, 230) + "tap 100 900\nwait 1\ntap 100 80\nwait 1\ntap 435 850\nwait 1\n" +
             "tap 100 900\nwait 1\ntap 100 80\nwait 1\npress 330 560\n",
         "NailSalonMainScreen",
         {330, 560},
         {470, 720},
         10},
        {"nail_hand_view",
         intoStation(400, 230) + "tap 100 900\nwait 1\ntap 100 80\nwait 1\ntap 435 850\nwait 1\n" +
             "tap 100 900\nwait 1\ntap 100 80\nwait 1\ndrag 330 560 470 720 0.5\nwait 1\n" +
             "tap 100 300\nwait 1\ntap 100 80\nwait 1\ntap 700 900\nwait 1\ntap 100 80\nwait 1\n" +
             "drag 400 640 450 560 0.5\nwait 1\ntap 100 1100\nwait 1\n",
         "NailSalonMainScreen",
         {},
         {},
         0},
        {"spa_pack",
         intoStation(245, 80) + "tap 100 950\nwait 1\n" + carryFromStrip(100, 620),
         "SpaScreen",
         {100, 620},
         {500, 620},
         10},
        {"lipstick_light",
         intoStation(90, 230) + "tap 720 800\nwait 1\n" + carryFromStrip(100, 585),
         "LipstickScreen",
         {100, 585},
         {480, 585},
         10},
        {"hair_dye",
         intoStation(90, 80) + "tap 100 770\nwait 1\n" + carryFromStrip(330, 760, 300, 80),
         "HairColorScreen",
         {330, 760},
         {670, 760},
         10},
        {"dress_strip", intoStation(555, 230) + "tap 100 950\nwait 1\n", "DressScreen", {}, {}, 0},
        {"picker", kIntoThePicker, "MiniGameScreen", {}, {}, 0},
        {"memory_tip", kIntoTheMemoryTip, "MiniGameTipScreen", {}, {}, 0},
        {"memory_round",
         kIntoTheMemoryTip + "tap 720 1225\nwait 1\nwait 5.2\n",
         "MGMatchCardScreen",
         {},
         {},
         0},
        // The eight games' rounds at play, reached from the title's practice picker.
        {"odd_one_out", intoRound(223, 1000) + kCountdown, "MGSpecialOneScreen", {}, {}, 0, playOddOneOut},
        {"memory_flipping", intoRound(602, 1000) + kCountdown, "MGMatchCardScreen", {}, {}, 0, playMemory},
        {"sort_throwing", intoRound(223, 686) + kCountdown, "MGSortScreen", {}, {}, 0, playSort},
        {"tap_tubes", intoRound(602, 686) + kCountdown, "MGTapScreen", {}, {}, 0, playTap},
        {"jump_climbing", intoRound(223, 372) + "tap 400 640\n", "MGJumpScreen", {}, {}, 0, playJump},
        {"flappy_flight", intoRound(602, 372) + "tap 400 640\n", "MGFlappyScreen", {}, {}, 0, playFlappy},
        {"fishing",
         intoRound(223, 264, kScrollThePicker) + kCountdown,
         "MGFishScreen",
         {},
         {},
         0,
         playFishing},
        {"brick_breaker",
         intoRound(602, 264, kScrollThePicker),
         "MGDxBallScreen",
         {},
         {},
         0,
         playBrickBreaker},
    };
    return table;
}

// Plays the script's touch commands on the harness, as `salon --script` would.
void play(GameHarness& game, const std::string& script) {
    std::istringstream in(script);
    std::string verb;
    while (in >> verb) {
        float x = 0, y = 0, x2 = 0, y2 = 0;
        double s = 0;
        if (verb == "wait" && in >> s)
            game.advance(s);
        else if (verb == "frames" && in >> s)
            game.frames(int(s));
        else if (verb == "tap" && in >> x >> y)
            game.tap(x, y);
        else if (verb == "press" && in >> x >> y)
            game.press(x, y);
        else if (verb == "move" && in >> x >> y)
            game.move(x, y);
        else if (verb == "release" && in >> x >> y)
            game.release(x, y);
        else if (verb == "drag" && in >> x >> y >> x2 >> y2 >> s)
            game.drag(x, y, x2, y2, s);
        else {
            std::fprintf(stderr, "bench_screens: bad command \"%s\"\n", verb.c_str());
            return;
        }
    }
}

// One world at a time, kept across the repetitions of its row and made afresh for the next row.
struct World {
    const Row* row = nullptr;
    std::unique_ptr<GameHarness> game;
    std::string error;
    float along = 0, dir = 1;
    Hand hand;
};

bool roundIsOn(GameHarness& game) {
    return game.describe().value("phase", "") == "playing";
}

// The one world. It is dropped before main returns: left to static destruction, the game harness
// would be torn down after the engine's own statics it still uses.
World& theWorld() {
    static World world;
    return world;
}

World& worldFor(const Row& row) {
    World& world = theWorld();
    // A game's round that is over is played again from the title.
    if (world.row == &row && (!row.play || !world.error.empty() || roundIsOn(*world.game))) return world;
    world.game.reset(); // one game at a time: the next boots on a data directory of its own
    world = World{};
    world.row = &row;
    world.game = std::make_unique<GameHarness>(GameHarness::fullFrame());
    setLogSink(nullptr); // a log growing through the run is not the screen's cost
    if (!world.game->started()) {
        world.error = "the game did not start: " + world.game->error();
        return world;
    }
    play(*world.game, row.reach);
    const std::vector<std::string> stack = world.game->sceneClasses();
    if (stack.empty() || stack.back() != row.screen)
        world.error = std::string("play did not reach ") + row.screen + " (on " +
                      (stack.empty() ? std::string("nothing") : stack.back()) + ")";
    else if (row.play && !roundIsOn(*world.game))
        world.error = std::string("the round of ") + row.screen + " is not being played";
    return world;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void BM_Screen(benchmark::State& state, const Row* row) {
    World& w = worldFor(*row);
    if (!w.error.empty()) {
        std::fprintf(stderr, "bench_screens %s: %s\n", row->name, w.error.c_str());
        state.SkipWithError(w.error.c_str());
        return;
    }
    HeadlessPlatform& platform = w.game->platform();
    // The frames that reached the screen were only flushed: the driver still has them queued, and
    // the first finished frame would wait for all of them (and a second-long first frame would
    // set the benchmark's iteration count to 1 for every repetition).
    glFinish();
    const Vec2 d = row->to - row->from;
    const float length = d.length();
    std::vector<double> cpu;
    cpu.reserve(4096);
    double wall = 0, draws = 0, binds = 0, overdraw = 0, offscreen = 0;
    std::vector<Touch> touches;
    for (auto _ : state) {
        touches.clear();
        if (row->play) {
            row->play(w.game->describe(), w.hand, touches);
            ++w.hand.frame;
        }
        Vec2 at = row->from;
        if (row->perFrame > 0 && length > 0) {
            w.along += w.dir * row->perFrame;
            if (w.along > length || w.along < 0) {
                w.dir = -w.dir;
                w.along += 2 * w.dir * row->perFrame;
            }
            at = row->from + d * (w.along / length);
        }
        const double c0 = benchsupport::threadCpuSeconds(), w0 = benchsupport::wallSeconds();
        if (row->perFrame > 0) platform.touchMoveDesign(at);
        for (const Touch& t : touches) {
            if (t.kind == Touch::DOWN) platform.touchDownDesign(t.at);
            if (t.kind == Touch::MOVE) platform.touchMoveDesign(t.at);
            if (t.kind == Touch::UP) platform.touchUpDesign(t.at);
            if (t.kind == Touch::TILT) platform.accelerate(t.tilt, 0, 0);
        }
        platform.step();
        glFinish();
        cpu.push_back(benchsupport::threadCpuSeconds() - c0);
        wall += benchsupport::wallSeconds() - w0;
        const Renderer::FrameCounts& counts = Renderer::instance().lastFrameCounts();
        draws += Renderer::instance().getDrawCallsLastFrame();
        binds += counts.targetBinds;
        overdraw += counts.overdraw();
        offscreen += counts.offscreenPixels;
    }
    const double n = double(cpu.size());
    if (n <= 0) return;
    double sum = 0;
    for (double c : cpu)
        sum += c;
    state.counters["mainCpu_ms"] = sum / n * 1e3;
    state.counters["mainCpu_p50_ms"] = percentile(cpu, 0.5) * 1e3;
    state.counters["mainCpu_p90_ms"] = percentile(cpu, 0.9) * 1e3;
    state.counters["wall_ms"] = wall / n * 1e3;
    state.counters["draws"] = draws / n;
    if (Renderer::counting()) {
        state.counters["fboBinds"] = binds / n;
        state.counters["overdraw"] = overdraw / n;
        state.counters["offscreen_Mpx"] = offscreen / n * 1e-6;
    }
    if (row->play && !roundIsOn(*w.game)) {
        std::fprintf(stderr, "bench_screens %s: the round ended inside the repetition\n", row->name);
        state.counters["roundEnded"] = 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

const bool registered = [] {
    for (const Row& row : rows())
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + row.name).c_str(), BM_Screen, &row)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

int main(int argc, char** argv) {
    const int status = benchsupport::runWithPlayDefaults(argc, argv);
    theWorld().game.reset();
    return status;
}
