// SPDX-License-Identifier: MIT
// Frame cost of N sprites of one texture on the 800 x 1280 headless frame, against the same
// quads drawn by a raw GL ES 2.0 loop in the same process: sprites standing still, and sprites
// that all move every frame.
#include "BenchSupport.h"
#include "engine/Nodes.h"

#include <random>

using namespace engine;
using namespace benchsupport;

// moving: every frame every sprite stands somewhere else (as in play, where actions move them):
// the engine sets each position inside its frame, the raw loop writes the same positions.
static void spritesFrame(benchmark::State& state, bool moving) {
    platform();
    const int n = int(state.range(0));
    Ptr<Texture2D> texture = Texture2D::createWithImage(roundPicture(32));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 800), y(0, 1280);
    std::vector<Vec2> positions(static_cast<size_t>(n));
    for (auto& pos : positions)
        pos = {x(rng), y(rng)};
    // Frame k shifts every sprite by shift(k) points to the right.
    auto shift = [](int frame) { return float(frame % 16) * 0.5f; };

    Ptr<Scene> scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (const Vec2& pos : positions) {
        Ptr<Sprite> s = Sprite::createWithTexture(texture);
        s->setPosition(pos);
        scene->addChild(s);
        sprites.push_back(s.get());
    }
    int engineFrame = 0, rawFrame = 0;
    if (moving)
        scene->schedule(
            [&](float) {
                const float dx = shift(++engineFrame);
                for (size_t i = 0; i < sprites.size(); ++i)
                    sprites[i]->setPosition(positions[i].x + dx, positions[i].y);
            },
            0, "move");
    compareSceneWithRaw(state, scene, [&](RawQuadLoop& raw, GLuint fbo) {
        const float dx = moving ? shift(++rawFrame) : 0;
        RawVertex* v = raw.quads(size_t(n));
        for (const Vec2& pos : positions) {
            writeQuad(v, pos.x + dx, pos.y, 32, 32, {255, 255, 255, 255});
            v += 4;
        }
        raw.draw(fbo, kFrameWidth, kFrameHeight, 800, 1280, texture->getName(), GL_ONE,
                 GL_ONE_MINUS_SRC_ALPHA, true);
    });
}

static void BM_SpritesFrame(benchmark::State& state) {
    spritesFrame(state, false);
}
static void BM_MovingSpritesFrame(benchmark::State& state) {
    spritesFrame(state, true);
}
BENCHMARK(BM_SpritesFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovingSpritesFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
