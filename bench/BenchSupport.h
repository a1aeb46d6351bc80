// SPDX-License-Identifier: MIT
// Shared by the rendering benchmarks: the headless 800 x 1280 frame with a running scene, a
// minimal raw GL ES 2.0 loop doing the same drawing work (one dynamic vertex buffer, one draw
// call, glFinish per frame), and the engine / raw ratios of main-thread CPU and wall time.
#pragma once

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Nodes.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "engine/Textures.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

constexpr int kFrameWidth = 800, kFrameHeight = 1280;

class BenchApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().getView().setDesignResolutionSize(800, 1280,
                                                                       engine::ResolutionPolicy::ExactFit);
        return true;
    }
};

inline engine::HeadlessPlatform& platform() {
    static std::unique_ptr<engine::HeadlessPlatform> p;
    static BenchApp app;
    if (!p) {
        engine::setLogToStderr(false);
        std::string error;
        p = engine::HeadlessPlatform::create(kFrameWidth, kFrameHeight, &error);
        if (!p || !p->start(app)) {
            std::fprintf(stderr, "headless platform: %s\n", error.c_str());
            std::exit(1);
        }
    }
    return *p;
}

inline double threadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

inline double wallSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Main-thread CPU and wall time of a piece of work, summed over the iterations.
struct Timing {
    double cpu = 0, wall = 0;
    template <class Fn> void measure(Fn&& fn) {
        double c0 = threadCpuSeconds(), w0 = wallSeconds();
        fn();
        cpu += threadCpuSeconds() - c0;
        wall += wallSeconds() - w0;
    }
};

inline void report(benchmark::State& state, const Timing& engine, const Timing& raw, double drawCalls) {
    const double n = double(state.iterations());
    if (n <= 0) return;
    state.counters["engine_cpu_ms"] = engine.cpu / n * 1e3;
    state.counters["raw_cpu_ms"] = raw.cpu / n * 1e3;
    state.counters["engine_wall_ms"] = engine.wall / n * 1e3;
    state.counters["raw_wall_ms"] = raw.wall / n * 1e3;
    state.counters["cpu_ratio"] = raw.cpu > 0 ? engine.cpu / raw.cpu : 0;
    state.counters["wall_ratio"] = raw.wall > 0 ? engine.wall / raw.wall : 0;
    state.counters["draw_calls"] = drawCalls;
}

// Per-frame main-thread CPU of a game's frames, and what the renderer counted in the last one:
// reported as the mean, median and 90th percentile, draws and overdraw (the last two only in
// builds with the counting layer).
struct FrameSamples {
    std::vector<double> cpu;
    template <class Fn> void measure(Fn&& fn) {
        const double c0 = threadCpuSeconds();
        fn();
        cpu.push_back(threadCpuSeconds() - c0);
    }
    void report(benchmark::State& state) const {
        if (cpu.empty()) return;
        std::vector<double> sorted = cpu;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double p) { return sorted[size_t(p * double(sorted.size() - 1) + 0.5)] * 1e6; };
        double sum = 0;
        for (double c : cpu)
            sum += c;
        state.counters["mainCpu_us"] = sum / double(cpu.size()) * 1e6;
        state.counters["mainCpu_p50_us"] = at(0.5);
        state.counters["mainCpu_p90_us"] = at(0.9);
        const engine::Renderer::FrameCounts& counts = engine::Renderer::instance().lastFrameCounts();
        state.counters["draws"] = engine::Renderer::instance().getDrawCallsLastFrame();
        if (engine::Renderer::counting()) state.counters["overdraw"] = counts.overdraw();
    }
};

struct RawVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

// The hand-written loop the engine is measured against: the same shader the engine's sprites
// use, one vertex buffer filled every frame, one draw call.
class RawQuadLoop {
public:
    RawQuadLoop() {
        const char* vs = "#version 100\n"
                         "attribute vec2 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;\n"
                         "uniform mat4 u_MVPMatrix; varying vec2 v_texCoord; varying vec4 v_color;\n"
                         "void main() { gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);\n"
                         "  v_texCoord = a_texCoord; v_color = a_color; }\n";
        const char* fs = "#version 100\nprecision mediump float; uniform sampler2D u_texture;\n"
                         "varying vec2 v_texCoord; varying vec4 v_color;\n"
                         "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }\n";
        program_ = glCreateProgram();
        for (auto [type, src] :
             {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
            GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            glAttachShader(program_, s);
            glDeleteShader(s);
        }
        glLinkProgram(program_);
        aPos_ = glGetAttribLocation(program_, "a_position");
        aTex_ = glGetAttribLocation(program_, "a_texCoord");
        aCol_ = glGetAttribLocation(program_, "a_color");
        uMvp_ = glGetUniformLocation(program_, "u_MVPMatrix");
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    ~RawQuadLoop() {
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteProgram(program_);
    }

    // Room for count quads, filled by the caller.
    RawVertex* quads(size_t count) {
        vertices_.resize(count * 4);
        if (indexCount_ < count * 6) {
            std::vector<uint16_t> idx(count * 6);
            for (size_t q = 0; q < count; ++q) {
                uint16_t b = uint16_t(q * 4);
                uint16_t* i = &idx[q * 6];
                i[0] = b;
                i[1] = uint16_t(b + 1);
                i[2] = uint16_t(b + 2);
                i[3] = uint16_t(b + 2);
                i[4] = uint16_t(b + 1);
                i[5] = uint16_t(b + 3);
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
            indexCount_ = idx.size();
        }
        return vertices_.data();
    }

    // One frame into fbo (w x h pixels, projected in design units dw x dh): optional clear, one
    // buffer upload, one draw call, glFinish.
    void draw(GLuint fbo, int w, int h, float dw, float dh, GLuint texture, GLenum src, GLenum dst,
              bool clear) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        if (clear) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        const float mvp[16] = {2 / dw, 0, 0, 0, 0, 2 / dh, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        glUseProgram(program_);
        glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(RawVertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(GLuint(aPos_));
        glEnableVertexAttribArray(GLuint(aTex_));
        glEnableVertexAttribArray(GLuint(aCol_));
        glVertexAttribPointer(GLuint(aPos_), 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex),
                              (void*)offsetof(RawVertex, x));
        glVertexAttribPointer(GLuint(aTex_), 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex),
                              (void*)offsetof(RawVertex, u));
        glVertexAttribPointer(GLuint(aCol_), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex),
                              (void*)offsetof(RawVertex, r));
        glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        glDisableVertexAttribArray(GLuint(aPos_));
        glDisableVertexAttribArray(GLuint(aTex_));
        glDisableVertexAttribArray(GLuint(aCol_));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glFinish();
    }

private:
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0;
    GLint aPos_ = -1, aTex_ = -1, aCol_ = -1, uMvp_ = -1;
    std::vector<RawVertex> vertices_;
    size_t indexCount_ = 0;
};

// Runs the scene on the headless frame, then times every iteration's engine frame (one step,
// glFinish) against drawRaw(raw, fbo): the same drawing done by the raw loop into the screen's
// framebuffer. Reports both and the frame's draw calls, and ends the scene.
template <class DrawRaw>
void compareSceneWithRaw(benchmark::State& state, engine::Ptr<engine::Scene> scene, DrawRaw&& drawRaw) {
    engine::HeadlessPlatform& p = platform();
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene);
    p.step(); // the scene becomes the running one
    glFinish();

    RawQuadLoop raw;
    const GLuint fbo = engine::Renderer::instance().getScreenFramebuffer();
    Timing engineTime, rawTime;
    for (auto _ : state) {
        engineTime.measure([&] {
            p.step();
            glFinish();
        });
        rawTime.measure([&] { drawRaw(raw, fbo); });
    }
    report(state, engineTime, rawTime, engine::Renderer::instance().getDrawCallsLastFrame());
    director.end();
}

// An axis-aligned quad centred on (cx, cy), corners in the renderer's order.
inline void writeQuad(RawVertex* v, float cx, float cy, float w, float h, engine::Color4B c) {
    const float x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
    v[0] = {x0, y0, 0, 1, c.r, c.g, c.b, c.a};
    v[1] = {x1, y0, 1, 1, c.r, c.g, c.b, c.a};
    v[2] = {x0, y1, 0, 0, c.r, c.g, c.b, c.a};
    v[3] = {x1, y1, 1, 0, c.r, c.g, c.b, c.a};
}

// A soft round picture of size x size, straight alpha.
inline engine::Image roundPicture(int size) {
    engine::Image image;
    image.width = image.height = size;
    image.rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            float d = 1 - 2 * std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &image.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = 255;
            p[1] = uint8_t(128 + x * 127 / size);
            p[2] = 64;
            p[3] = uint8_t(d <= 0 ? 0 : d >= 1 ? 255 : d * 255);
        }
    return image;
}

// The play benchmarks' main: every benchmark runs 5 repetitions of at least 1 s (hundreds of
// frames; the report's median is then not one busy moment of the machine) unless the command
// line says otherwise: its flags come after these, and a later flag wins.
inline int runWithPlayDefaults(int argc, char** argv) {
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_min_time=1"),
                            const_cast<char*>("--benchmark_repetitions=5")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport

#define SALON_PLAY_BENCHMARK_MAIN()                                                                          \
    int main(int argc, char** argv) {                                                                        \
        return benchsupport::runWithPlayDefaults(argc, argv);                                                \
    }
