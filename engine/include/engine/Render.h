// SPDX-License-Identifier: MIT
// Render module: the batched quad renderer on GL ES 2.0 and the shader programs. Sprites of one
// texture and one blend are drawn in one draw call per run of equal state. The batch is
// flushed before any state change (texture, blend, render-target switch) and whenever code is
// about to call GL directly: call Renderer::flush() first (flushToDraw() before drawing).
#pragma once

#include "engine/Base.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

struct QuadVertex {
    float x, y; // design / render-target space
    float u, v;
    uint8_t r, g, b, a; // premultiplied tint
};

// Quads that went into one batch in a row: one texture and blend, no draw call or state change
// between them. Kept by a node whose subtree drew them, to be put back on a later frame.
struct QuadRun {
    unsigned texture = 0, blendSrc = 0, blendDst = 0;
    std::vector<QuadVertex> vertices; // 4 a quad
};

// The position-and-texture program (no vertex colour) for nodes that draw with GL directly.
struct PositionTextureProgram {
    unsigned program = 0;
    int aPosition = -1;  // vec2 or vec4 attribute "a_position"
    int aTexCoord = -1;  // vec2 attribute "a_texCoord"
    int uMVPMatrix = -1; // mat4 uniform "u_MVPMatrix"
    int uTexture = -1;   // sampler2D uniform "u_texture"
    int uColor = -1;     // vec4 uniform "u_color" (premultiplied tint, default white)
};

class Renderer {
public:
    static Renderer& instance() { return instance_; }

    // Creates shaders and buffers in the current GL context; again after a context loss.
    bool initGL();
    // Deletes them (contextLost: the context is already gone, only forget the names).
    void releaseGL(bool contextLost = false);
    bool isReady() const { return ready_; }
    // Bumped by every initGL: GL objects made under an older generation (framebuffers of render
    // textures) are dead and must be made again.
    unsigned contextGeneration() const { return generation_; }

    // The framebuffer the frame is drawn into (0 for a window, an FBO when headless).
    void setScreenFramebuffer(unsigned fbo) { screenFbo_ = fbo; }
    unsigned getScreenFramebuffer() const { return screenFbo_; }
    // Where the frame sits in the screen framebuffer, in pixels from its bottom left: a window
    // draws the game in a box of its drawable (the rest is the window's backdrop). The viewport,
    // the frame's clear and the clips are placed there; (0, 0) when the frame fills it.
    void setScreenOrigin(int x, int y) {
        screenOriginX_ = x;
        screenOriginY_ = y;
    }

    // Binds the screen framebuffer, sets the viewport and the projection (orthographic, origin
    // bottom left, in design points) and clears the frame (and only the frame) to opaque black.
    void beginFrame(int framebufferWidth, int framebufferHeight, float designWidth, float designHeight);
    void endFrame(); // flushes and closes the frame's statistics
    // Render textures: draws go to fbo, projected in its pixels. Nests; the scissor box the
    // caller set stays in force (the renderer's own clip belongs to the screen and is lifted).
    // The target popped back to is bound when the batch next draws into it, or flushToDraw().
    void pushTarget(unsigned fbo, int width, int height);
    void popTarget();
    bool isDrawingToTarget() const { return drawingToTarget_; }

    // True when a box (in the current target's drawing units) covers no pixel of the target or of
    // its clip: drawing it would change nothing, so callers leave it out of the batch.
    bool coversNoPixel(float minX, float minY, float maxX, float maxY) const {
        // A pixel is drawn when its centre lies inside: a box ending on the edge misses it.
        return ready_ && (maxX <= drawable_.minX || minX >= drawable_.maxX || maxY <= drawable_.minY ||
                          minY >= drawable_.maxY);
    }

    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const QuadVertex (&quad)[4], unsigned blendSrc, unsigned blendDst);
    void drawSolidQuad(const Vec2 (&corners)[4], Color4B color, unsigned blendSrc, unsigned blendDst);
    // The quad in a draw call of its own, limited to a box (in the current target's drawing
    // units, rounded out to whole pixels, within the clip): for a picture whose pixels outside
    // the box would change nothing, so that they are not filled. On the screen only: inside a
    // render texture the quad joins the batch whole.
    void drawQuadWithin(Texture2D* texture, const QuadVertex (&quad)[4], unsigned blendSrc, unsigned blendDst,
                        const Rect& box);
    // Room for one quad in the batch, to be filled by the caller (the sprite path writes its
    // vertices straight into the batch). Valid until the next renderer call; null without a GL
    // context. The quad joins the batch when the batch draws the same GL texture with the same
    // blend, which costs a few comparisons here; otherwise the batch is drawn first.
    QuadVertex* appendQuad(Texture2D* texture, unsigned blendSrc, unsigned blendDst);
    QuadVertex* appendQuad(unsigned textureName, unsigned blendSrc, unsigned blendDst) {
        if (quadCount_ == 0 || quadCount_ == kMaxBatchQuads || textureName != batchTexture_ ||
            blendSrc != batchSrc_ || blendDst != batchDst_)
            return startBatch(textureName, blendSrc, blendDst, 1);
        return &batchVertices_[quadCount_++ * 4];
    }

    // Keeping runs (Node::visit): between markRun() and takeRun(), the quads appended are copied
    // out if they form one run of the current batch and nothing else reached GL through the
    // renderer (no draw call of its own, no flush, clip or target change, nothing noted by
    // noteUnkeptDrawing). appendRun puts a kept run back as if its quads were appended again.
    struct RunMark {
        unsigned breaks;
        uint64_t appended;
    };
    // Only on the screen outside any clip: the vertices a node makes there depend on nothing
    // but its own state, its parents' transforms and keepStamp().
    bool canKeepRuns() const { return ready_ && keepable_; }
    // Changes whenever the frame's size, mapping or framebuffer, or the GL context, does.
    unsigned keepStamp() const { return keepStamp_; }
    RunMark markRun() const { return {breaks_, batchFirst_ + uint64_t(quadCount_)}; }
    bool takeRun(const RunMark& mark, QuadRun& run) const;
    void appendRun(const QuadRun& run);
    // Drawing that cannot be put back from a copy happened (a node of a class of its own).
    void noteUnkeptDrawing() { ++breaks_; }
    // One batch holds at most this many quads: their vertices must stay addressable by 16-bit
    // indices (ES 2.0 has no 32-bit indices without an extension).
    static constexpr int kMaxBatchQuads = 16383;
    void flush();
    // Flushes and binds the current target: for code about to draw with GL itself (flush() is
    // enough before changing state such as the scissor box).
    void flushToDraw();
    // A texture about to be deleted flushes the batch that still refers to it.
    void flushIfUsing(unsigned textureName);

    // Column-major projection of the current target.
    const std::array<float, 16>& getProjection() const { return projection_; }
    // Built the first time a node asks for it (the title draws nothing with it: launch skips its
    // compile); program 0 if it cannot be built.
    const PositionTextureProgram& positionTextureProgram();

    // The scroll view's clipping, in design points on the current target; nested clips
    // intersect.
    void pushClip(const Rect& designRect);
    void popClip();

    // Statistics of the last finished frame, and of the frame being drawn.
    int getDrawCallsLastFrame() const { return lastDrawCalls_; }
    int getDrawCalls() const { return drawCalls_; }

    // What a frame cost the GPU, counted only in builds made with SALON_RENDER_STATS (the
    // benchmarks' preset): the counting sits on every quad, which the game need not pay for.
    // Elsewhere every figure stays 0 and `counting()` is false.
    struct FrameCounts {
        int drawCalls = 0;
        int targetBinds = 0;        // framebuffer binds: the frame's own, and each render-texture switch
        double screenPixels = 0;    // pixels blended into the screen (quads' boxes within the target)
        double offscreenPixels = 0; // pixels blended into render textures
        double framePixels = 0;     // the screen's own size in pixels
        double overdraw() const { return framePixels > 0 ? screenPixels / framePixels : 0; }
    };
    static constexpr bool counting() {
#ifdef SALON_RENDER_STATS
        return true;
#else
        return false;
#endif
    }
    const FrameCounts& lastFrameCounts() const {
        return lastCounts_;
    }

private:
    constexpr Renderer() = default;
    static Renderer instance_;
    bool ready_ = false;
    // The batch being filled: quads of one texture and blend, drawn by flush().
    QuadVertex* batchVertices_ = nullptr; // room for kMaxBatchQuads quads
    int quadCount_ = 0;
    unsigned batchTexture_ = 0, batchSrc_ = 1 /* GL_ONE */, batchDst_ = 0x0303 /* GL_ONE_MINUS_SRC_ALPHA */;
    bool drawingToTarget_ = false;
    // Room for count quads in a new batch (after drawing the one being filled).
    QuadVertex* startBatch(unsigned textureName, unsigned blendSrc, unsigned blendDst, int count);
    void drawBatch();
    // What runs are kept against (see markRun).
    unsigned breaks_ = 0;     // flushes and other work a run may not span
    uint64_t batchFirst_ = 0; // quads appended before the current batch began, since start
    bool keepable_ = false;   // the screen is the target and no clip is in force
    unsigned keepStamp_ = 0;
    void updateKeepable();
    unsigned generation_ = 0;
    unsigned screenFbo_ = 0;
    int screenOriginX_ = 0, screenOriginY_ = 0;
    std::array<float, 16> projection_{};
    PositionTextureProgram ptProgram_;
    bool ptProgramTried_ = false; // since the context was made
    int drawCalls_ = 0, lastDrawCalls_ = 0;
    FrameCounts counts_, lastCounts_;
    // The pixels a draw may touch now (the target, within its clip), in drawing units.
    struct {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    } drawable_;
    void updateDrawable();
    void bindTargetIfDue();
    void countQuad(const QuadVertex* v);
    struct Impl;
    Impl* impl_ = nullptr;
};

// Column-major 4x4 helpers.
std::array<float, 16> orthoMatrix(float left, float right, float bottom, float top);
std::array<float, 16> multiplyMatrix(const std::array<float, 16>& a, const std::array<float, 16>& b);
std::array<float, 16> affineToMatrix(const AffineTransform& t);

} // namespace engine
