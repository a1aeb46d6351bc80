// SPDX-License-Identifier: MIT
// Cost of one 500-stamp brush stroke into a render texture (the paint surfaces' inner loop:
// move the brush, visit it, between begin and end), against the same stamps drawn by a raw
// GL ES 2.0 loop in the same process.
#include "BenchSupport.h"
#include "engine/Nodes.h"

#include <cmath>

using namespace engine;
using namespace benchsupport;

static void BM_BrushStroke500(benchmark::State& state) {
    platform();
    constexpr int kStamps = 500, kSize = 512;
    Ptr<RenderTexture> canvas = RenderTexture::create(kSize, kSize);
    Ptr<Sprite> brush = Sprite::createWithTexture(Texture2D::createWithImage(roundPicture(50)));
    brush->setBlendFunc({GL_ONE, GL_ONE});
    // A curved stroke across the canvas, one point per stamp.
    std::vector<Vec2> path;
    for (int i = 0; i < kStamps; ++i)
        path.push_back({30 + 0.9f * float(i), 256 + 150 * std::sin(float(i) / 80)});

    // The raw loop targets its own framebuffer on a render target texture of the same size.
    Ptr<Texture2D> rawTarget = Texture2D::createRenderTarget(kSize, kSize);
    GLuint rawFbo = 0;
    glGenFramebuffers(1, &rawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, rawFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rawTarget->getName(), 0);
    RawQuadLoop raw;

    Timing engineTime, rawTime;
    int drawCalls = 0;
    for (auto _ : state) {
        engineTime.measure([&] {
            Renderer& r = Renderer::instance();
            int before = r.getDrawCalls();
            canvas->begin();
            for (const Vec2& p : path) {
                brush->setPosition(p);
                brush->visit();
            }
            canvas->end();
            glFinish();
            drawCalls = r.getDrawCalls() - before;
        });
        rawTime.measure([&] {
            RawVertex* v = raw.quads(kStamps);
            for (const Vec2& p : path) {
                writeQuad(v, p.x, p.y, 50, 50, {255, 255, 255, 255});
                v += 4;
            }
            raw.draw(rawFbo, kSize, kSize, kSize, kSize, brush->getTexture()->getName(), GL_ONE, GL_ONE,
                     false);
        });
    }
    report(state, engineTime, rawTime, drawCalls);
    glDeleteFramebuffers(1, &rawFbo);
}
BENCHMARK(BM_BrushStroke500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
