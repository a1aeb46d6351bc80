// SPDX-License-Identifier: MIT
// Frame cost of N sprites of one texture on the 800 x 1280 headless frame, against the same
// quads drawn by a raw GL ES 2.0 loop in the same process.
#include "BenchSupport.h"
#include "engine/Nodes.h"

#include <random>

using namespace engine;
using namespace benchsupport;

static void BM_SpritesFrame(benchmark::State& state) {
    platform();
    const int n = int(state.range(0));
    Ptr<Texture2D> texture = Texture2D::createWithImage(roundPicture(32));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 800), y(0, 1280);
    std::vector<Vec2> positions(static_cast<size_t>(n));
    for (auto& pos : positions)
        pos = {x(rng), y(rng)};

    Ptr<Scene> scene = Scene::create();
    for (const Vec2& pos : positions) {
        Ptr<Sprite> s = Sprite::createWithTexture(texture);
        s->setPosition(pos);
        scene->addChild(s);
    }
    compareSceneWithRaw(state, scene, [&](RawQuadLoop& raw, GLuint fbo) {
        RawVertex* v = raw.quads(size_t(n));
        for (const Vec2& pos : positions) {
            writeQuad(v, pos.x, pos.y, 32, 32, {255, 255, 255, 255});
            v += 4;
        }
        raw.draw(fbo, kFrameWidth, kFrameHeight, 800, 1280, texture->getName(), GL_ONE,
                 GL_ONE_MINUS_SRC_ALPHA, true);
    });
}
BENCHMARK(BM_SpritesFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
