// SPDX-License-Identifier: MIT
// Frame cost of 1 to 8 full-screen colour layers (fill rate and blending), against the same
// quads drawn by a raw GL ES 2.0 loop in the same process.
#include "BenchSupport.h"
#include "engine/Nodes.h"

using namespace engine;
using namespace benchsupport;

static void BM_FullScreenLayers(benchmark::State& state) {
    platform();
    const int layers = int(state.range(0));
    const Color4B colour{40, 80, 160, 96};
    Ptr<Scene> scene = Scene::create();
    for (int i = 0; i < layers; ++i)
        scene->addChild(LayerColor::create(colour, 800, 1280));

    // The raw loop draws the same straight-alpha quads with a 1 x 1 white texture.
    const uint8_t white[4] = {255, 255, 255, 255};
    Ptr<Texture2D> whiteTexture = Texture2D::createWithPremultipliedPixels(1, 1, white);
    whiteTexture->setLinearFilter(false); // as the renderer's own white texture samples
    compareSceneWithRaw(state, scene, [&](RawQuadLoop& raw, GLuint fbo) {
        RawVertex* v = raw.quads(size_t(layers));
        for (int i = 0; i < layers; ++i, v += 4)
            writeQuad(v, 400, 640, 800, 1280, colour);
        raw.draw(fbo, kFrameWidth, kFrameHeight, 800, 1280, whiteTexture->getName(), GL_SRC_ALPHA,
                 GL_ONE_MINUS_SRC_ALPHA, true);
    });
}
BENCHMARK(BM_FullScreenLayers)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
