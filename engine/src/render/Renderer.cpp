// SPDX-License-Identifier: MIT
#include "engine/Render.h"
#include "engine/Textures.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Collects textured quads in memory and draws them in batches, each with one texture and one blend
// pair, while tracking the framebuffer, projection and scissor box they are drawn with. Quads
// queue up until the state changes, the batch is full or something flushes; drawBatch then uploads
// them and issues the draw call. Targets and clips nest as stacks inside the span from beginFrame
// to endFrame, and queued quads must be drawn before either changes, because a batch uses whatever
// is in force when it is drawn. Running counters let a caller copy a run of queued quads and
// append it again later. Nothing is drawn before initGL succeeds or after releaseGL.
constexpr int kMaxQuads = Renderer::kMaxBatchQuads;

// Colour travels with each vertex, not in a uniform, so quads of different tints can share one
// draw call.
const char* kSpriteVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* kSpriteFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Here the position is a vec4: GL fills missing components with z = 0 and w = 1, so callers may
// supply two, three or four. The tint is one uniform for the whole draw.
const char* kPositionTextureVertexShader = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* kPositionTextureFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_color;
}
)";

// Returns 0 on failure, after logging the reason and deleting the shader; GL never uses 0 as a
// shader name, so linkProgram can test for it.
GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        log("Renderer: shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint linkProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    // Both shaders are compiled before either is checked, so a log shows the errors of both.
    // Whichever one did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes away with the program,
    // so no shader names have to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetProgramInfoLog(program, sizeof info - 1, nullptr, info);
        log("Renderer: program does not link: %s", info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// The overlap of two boxes. {0, 0, 100, 50} and {80, 40, 40, 40} give corners (80, 40) and (100,
// 50), so {80, 40, 20, 10}. Boxes that do not meet get a zero width or height, never a negative
// one, which glScissor would reject.
PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

struct Renderer::Impl {
    GLuint spriteProgram = 0;
    GLint aPosition = -1, aTexCoord = -1, aColor = -1, uMVP = -1, uTexture = -1;
    GLuint vbo = 0, ibo = 0;
    GLuint whiteTexture = 0;

    std::vector<QuadVertex> vertices; // kMaxBatchQuads * 4, allocated once
    // The scissor box of a batch drawn within a box of its own (drawQuadWithin), in pixels.
    bool batchWindowed = false;
    PixelBox batchWindow;
    // What the last frame began with (beginFrame).
    struct FrameKey {
        int width = 0, height = 0;
        float designWidth = 0, designHeight = 0;
        unsigned fbo = 0;
        int originX = 0, originY = 0;
        bool operator==(const FrameKey&) const = default;
    } lastFrame;

    // The current target: the screen or a render texture.
    struct Target {
        GLuint fbo = 0;
        int originX = 0, originY = 0; // the frame's place in the screen framebuffer; 0 in a texture
        int width = 0, height = 0;
        float pixelsPerPointX = 1, pixelsPerPointY = 1;
        std::array<float, 16> projection{};
    };
    // The target being drawn into, and those to return to. An empty stack means that the screen is
    // current.
    Target current;
    std::vector<Target> targetStack;
    // A popped target is bound again only when something is drawn into it: a frame that goes
    // from one render texture to the next, or to the next frame, does not switch to the screen
    // in between.
    bool bindDue = false;

    struct Clip {
        PixelBox box;
        size_t level; // targetStack.size() when it was pushed
    };
    std::vector<Clip> clips;

    // A clip is in force only in the target it was pushed in. A clip pushed on the screen has
    // level 0; while a render texture is open the stack size is 1, so that clip rests, and it
    // counts again once the texture is popped.
    bool topClipIsCurrent() const { return !clips.empty() && clips.back().level == targetStack.size(); }
    void applyTopClip() const {
        if (topClipIsCurrent()) {
            const PixelBox& b = clips.back().box;
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.x, b.y, b.w, b.h);
        }
    }
    // Clears bindDue, so binding a new target also cancels a bind still owed to an earlier one.
    // The scissor box is left to the callers.
    void bindTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, current.fbo);
        glViewport(current.originX, current.originY, current.width, current.height);
        bindDue = false;
    }
    // The pixels a draw may touch now: the target, within the clip when one is in force.
    PixelBox drawablePixels() const {
        PixelBox all{current.originX, current.originY, current.width, current.height};
        return topClipIsCurrent() ? intersect(all, clips.back().box) : all;
    }
};

// Initialised at compile time, so it can be reached from other static initialisers whatever their
// order. The Impl is made later, by initGL.
constinit Renderer Renderer::instance_;

// May be called again: with a context still in use the old GL objects are deleted first, and after
// releaseGL(true) they are simply made anew. On failure ready_ stays false and the drawing methods
// do nothing.
bool Renderer::initGL() {
    if (!impl_) impl_ = new Impl();
    Impl& m = *impl_;
    if (ready_) releaseGL(false);

    m.spriteProgram = linkProgram(kSpriteVertexShader, kSpriteFragmentShader);
    ptProgram_ = PositionTextureProgram{};
    ptProgramTried_ = false;
    if (!m.spriteProgram) {
        log("Renderer: the shader programs could not be built");
        return false;
    }
    m.aPosition = glGetAttribLocation(m.spriteProgram, "a_position");
    m.aTexCoord = glGetAttribLocation(m.spriteProgram, "a_texCoord");
    m.aColor = glGetAttribLocation(m.spriteProgram, "a_color");
    m.uMVP = glGetUniformLocation(m.spriteProgram, "u_MVPMatrix");
    m.uTexture = glGetUniformLocation(m.spriteProgram, "u_texture");
    // A uniform can only be set on the program in use. The sampler's unit is stored in the
    // program, so drawBatch need not set it for each draw.
    glUseProgram(m.spriteProgram);
    glUniform1i(m.uTexture, 0);
    glUseProgram(0);

    // Quads share one static index buffer: 0 1 2, 2 1 3 per quad.
    std::vector<uint16_t> indices(size_t(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        // Quad 1 has base 4 and the indices 4 5 6, 6 5 7: corners 1 and 2 are the shared diagonal.
        // Sixteen-bit indices reach 65536 vertices, so kMaxQuads must not exceed 16384.
        uint16_t base = uint16_t(q * 4);
        uint16_t* i = &indices[size_t(q) * 6];
        i[0] = base;
        i[1] = uint16_t(base + 1);
        i[2] = uint16_t(base + 2);
        i[3] = uint16_t(base + 2);
        i[4] = uint16_t(base + 1);
        i[5] = uint16_t(base + 3);
    }
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    // A single white pixel: multiplied by the vertex colour it gives that colour, so solid quads
    // go through the sprite shader and batch like textured ones.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m.whiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, 0);

    m.vertices.assign(size_t(kMaxQuads) * 4, QuadVertex{});
    // The append code writes through this pointer, so the vector must not be resized without
    // setting it again.
    batchVertices_ = m.vertices.data();
    // Quads still queued are dropped, yet counted as gone from the batch: batchFirst_ + quadCount_
    // is the running total that run marks are compared with, and it must not fall.
    batchFirst_ += uint64_t(quadCount_);
    quadCount_ = 0;
    m.targetStack.clear();
    drawingToTarget_ = false;
    m.clips.clear();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    ++generation_;
    ++keepStamp_; // texture and buffer names of the old context mean nothing now
    ++breaks_;
    updateKeepable();
    ready_ = true;
    return true;
}

// Built on first request. A failure is remembered in ptProgramTried_, so later calls return the
// empty program (name 0) without compiling again; a call before initGL does not count as a try.
// The reference is to a member that releaseGL and initGL reset, so names copied from it do not
// outlive the context.
const PositionTextureProgram& Renderer::positionTextureProgram() {
    if (ptProgramTried_ || !ready_) return ptProgram_;
    ptProgramTried_ = true;
    PositionTextureProgram p;
    p.program = linkProgram(kPositionTextureVertexShader, kPositionTextureFragmentShader);
    if (!p.program) {
        log("Renderer: the position-and-texture program could not be built");
        return ptProgram_;
    }
    p.aPosition = glGetAttribLocation(p.program, "a_position");
    p.aTexCoord = glGetAttribLocation(p.program, "a_texCoord");
    p.uMVPMatrix = glGetUniformLocation(p.program, "u_MVPMatrix");
    p.uTexture = glGetUniformLocation(p.program, "u_texture");
    p.uColor = glGetUniformLocation(p.program, "u_color");
    // The caller may be in the middle of its own drawing, so the program it had in use is put back
    // after the uniforms are set.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(p.program);
    glUniform1i(p.uTexture, 0);
    glUniform4f(p.uColor, 1, 1, 1, 1);
    glUseProgram(GLuint(previous));
    ptProgram_ = p;
    return ptProgram_;
}

// With contextLost the names are only forgotten: their objects went with the context, and deleting
// the same numbers in a new one could hit unrelated objects. Otherwise the context must be
// current. Queued quads are discarded, not drawn, and the Impl is kept for the next initGL.
void Renderer::releaseGL(bool contextLost) {
    if (!impl_) return;
    Impl& m = *impl_;
    if (!contextLost && ready_) {
        glDeleteProgram(m.spriteProgram);
        if (ptProgram_.program) glDeleteProgram(ptProgram_.program);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteTextures(1, &m.whiteTexture);
    }
    m.spriteProgram = 0;
    ptProgram_ = PositionTextureProgram{};
    ptProgramTried_ = false;
    m.vbo = m.ibo = m.whiteTexture = 0;
    batchFirst_ += uint64_t(quadCount_);
    quadCount_ = 0;
    batchTexture_ = 0;
    m.targetStack.clear();
    drawingToTarget_ = false;
    m.clips.clear();
    ++keepStamp_;
    ++breaks_;
    updateKeepable();
    ready_ = false;
}

void Renderer::beginFrame(int framebufferWidth, int framebufferHeight, float designWidth,
                          float designHeight) {
    if (!ready_) return;
    Impl& m = *impl_;
    // Must come before the target stack is cleared: leftover quads still belong to the target and
    // clip that were in force when they were queued.
    if (quadCount_ > 0) flush();
    if (!m.targetStack.empty()) {
        log("Renderer: a render texture was left open (begin without end); closing it");
        m.targetStack.clear();
        drawingToTarget_ = false;
    }
    m.clips.clear();
    ++breaks_;
    updateKeepable();
    // Kept quads were made for one frame size, mapping and framebuffer.
    const Impl::FrameKey frame{framebufferWidth, framebufferHeight, designWidth,   designHeight,
                               screenFbo_,       screenOriginX_,    screenOriginY_};
    if (!(frame == m.lastFrame)) {
        m.lastFrame = frame;
        ++keepStamp_;
    }
    m.current.fbo = screenFbo_;
    m.current.originX = screenOriginX_;
    m.current.originY = screenOriginY_;
    m.current.width = framebufferWidth;
    m.current.height = framebufferHeight;
    // A frame 960 pixels wide showing a design 480 points wide has 2 pixels per point.
    m.current.pixelsPerPointX = designWidth > 0 ? float(framebufferWidth) / designWidth : 1.0f;
    m.current.pixelsPerPointY = designHeight > 0 ? float(framebufferHeight) / designHeight : 1.0f;
    m.current.projection = orthoMatrix(0, designWidth, 0, designHeight);
    projection_ = m.current.projection;
    m.bindTarget();
    updateDrawable();
    // What was drawn since the last frame ended (render-texture work done by touch handling
    // before this frame began) belongs to this frame.
    ++counts_.targetBinds;
    counts_.framePixels = double(framebufferWidth) * double(framebufferHeight);
    // The clear covers the frame's box: a scissor box left on by drawing code must not limit
    // it, and the backdrop around a window's frame is not the frame's.
    glEnable(GL_SCISSOR_TEST);
    glScissor(m.current.originX, m.current.originY, framebufferWidth, framebufferHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// The flush comes first because it may add a draw call to the totals read below. The counters then
// start from zero, so render-texture work done before the next beginFrame goes to the next frame.
void Renderer::endFrame() {
    if (!ready_) return;
    flush();
    lastDrawCalls_ = drawCalls_;
    counts_.drawCalls = drawCalls_;
    lastCounts_ = counting() ? counts_ : FrameCounts{};
    counts_ = FrameCounts{};
    drawCalls_ = 0;
}

void Renderer::pushTarget(unsigned fbo, int width, int height) {
    if (!ready_) return;
    Impl& m = *impl_;
    // Only what is queued needs the old target bound: going on to another target skips it.
    if (quadCount_ > 0) flush();
    // The screen's clip (a scroll view) does not apply inside a render texture.
    if (m.topClipIsCurrent()) glDisable(GL_SCISSOR_TEST);
    // The whole target is saved, with its scale and projection, so render textures can be opened
    // inside one another.
    m.targetStack.push_back(m.current);
    drawingToTarget_ = true;
    ++breaks_;
    updateKeepable();
    m.current.fbo = fbo;
    m.current.originX = m.current.originY = 0;
    m.current.width = width;
    m.current.height = height;
    // Inside a render texture one unit is one pixel, with (0, 0) at the lower left.
    m.current.pixelsPerPointX = m.current.pixelsPerPointY = 1;
    m.current.projection = orthoMatrix(0, float(width), 0, float(height));
    projection_ = m.current.projection;
    m.bindTarget();
    updateDrawable();
    if constexpr (counting()) ++counts_.targetBinds;
}

// Goes back to the previous target. Only the bind is put off; projection, clip and drawable area
// change at once. Code that draws with GL directly must therefore call flushToDraw first, or it
// would still hit the old framebuffer.
void Renderer::popTarget() {
    if (!ready_) return;
    Impl& m = *impl_;
    if (quadCount_ > 0) flush();
    if (m.targetStack.empty()) {
        log("Renderer: popTarget without pushTarget");
        return;
    }
    bool hadClip = m.topClipIsCurrent();
    // Clips pushed in this target and never popped go with it. The size is read before the target
    // is popped: in a single render texture it is 1, so clips of level 1 are dropped and the
    // screen's, level 0, stay.
    while (!m.clips.empty() && m.clips.back().level >= m.targetStack.size())
        m.clips.pop_back();
    if (hadClip) glDisable(GL_SCISSOR_TEST);
    m.current = m.targetStack.back();
    m.targetStack.pop_back();
    drawingToTarget_ = !m.targetStack.empty();
    ++breaks_;
    updateKeepable();
    projection_ = m.current.projection;
    m.bindDue = true;
    // The scissor box is not part of a framebuffer's state, so it can be set before the bind that
    // is due.
    m.applyTopClip();
    updateDrawable();
}

// For code about to draw with GL itself: what was queued earlier lands underneath, and the right
// framebuffer is bound even when the queue was empty.
void Renderer::flushToDraw() {
    if (!ready_) return;
    flush();
    bindTargetIfDue();
}

void Renderer::bindTargetIfDue() {
    if (!impl_->bindDue) return;
    impl_->bindTarget();
    if constexpr (counting()) ++counts_.targetBinds;
}

// Gives the area a draw can reach as left, bottom, right, top in the target's units; it must be
// run after each change of target or clip. With the frame at (100, 50), 2 pixels per point and a
// clip box {300, 250, 200, 100}, the offset is (200, 200) and the result {100, 100, 200, 150}.
void Renderer::updateDrawable() {
    const Impl& m = *impl_;
    const PixelBox box = m.drawablePixels();
    const float sx = m.current.pixelsPerPointX, sy = m.current.pixelsPerPointY;
    const float x = float(box.x - m.current.originX), y = float(box.y - m.current.originY);
    drawable_ = {x / sx, y / sy, (x + float(box.w)) / sx, (y + float(box.h)) / sy};
}

// Adds the pixels of the quad's bounding box that fall within the clip or window, so a rotated
// quad counts for more than it covers. At 2 pixels per point, a quad from x = 0 to 100 in a target
// 150 pixels wide counts min(200, 150) - 0 = 150 across.
void Renderer::countQuad(const QuadVertex* v) {
    const Impl& m = *impl_;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    const PixelBox box = m.batchWindowed ? m.batchWindow : m.drawablePixels();
    // In the target's pixels, from its own origin (a window's frame may sit inside a backdrop).
    const double sx = m.current.pixelsPerPointX, sy = m.current.pixelsPerPointY;
    const double bx = box.x - m.current.originX, by = box.y - m.current.originY;
    const double w = std::min(x1 * sx, bx + box.w) - std::max(x0 * sx, bx);
    const double h = std::min(y1 * sy, by + box.h) - std::max(y0 * sy, by);
    if (w <= 0 || h <= 0) return;
    (m.targetStack.empty() ? counts_.screenPixels : counts_.offscreenPixels) += w * h;
}

QuadVertex* Renderer::appendQuad(Texture2D* texture, unsigned blendSrc, unsigned blendDst) {
    return texture ? appendQuad(texture->getName(), blendSrc, blendDst) : nullptr;
}

// Draws the queued batch and reserves count quads at the start of the emptied buffer. The count
// must not exceed kMaxQuads, and the caller must fill all the room before anything draws the
// batch.
QuadVertex* Renderer::startBatch(unsigned textureName, unsigned blendSrc, unsigned blendDst, int count) {
    if (!ready_) return nullptr;
    drawBatch(); // a batch of other state is no flush of the caller's: runs may begin here
    batchTexture_ = textureName;
    batchSrc_ = blendSrc;
    batchDst_ = blendDst;
    // Counted when the batch is drawn: the caller fills the vertices after this returns.
    QuadVertex* room = &batchVertices_[size_t(quadCount_) * 4];
    quadCount_ += count;
    return room;
}

// Copies the quads appended since the mark, and fails if a flush or a change of target or clip
// came in between. With batchFirst_ 100, quadCount_ 8 and a mark at 105, the total is 108, so 3
// quads are copied, starting at quad 5 of the batch. Had the batch been drawn at 106, the first of
// them would be gone and the result false. No quads since the mark is a success with an empty run.
bool Renderer::takeRun(const RunMark& mark, QuadRun& run) const {
    const uint64_t appended = batchFirst_ + uint64_t(quadCount_);
    if (breaks_ != mark.breaks || appended < mark.appended) return false;
    const size_t quads = size_t(appended - mark.appended);
    // Every quad since the mark must be in the batch being filled.
    if (quads > 0 && mark.appended < batchFirst_) return false;
    const QuadVertex* first = batchVertices_ + (size_t(quadCount_) - quads) * 4;
    run.vertices.assign(first, first + quads * 4);
    run.texture = batchTexture_;
    run.blendSrc = batchSrc_;
    run.blendDst = batchDst_;
    return true;
}

// Appends a copied run in one memcpy when it fits the batch's state and room, else in a new batch.
// Nothing is transformed again, so the vertices are right only under the mapping they were made
// for, and a run must not be larger than kMaxQuads.
void Renderer::appendRun(const QuadRun& run) {
    const int quads = int(run.vertices.size() / 4);
    if (quads == 0 || !ready_) return;
    QuadVertex* room;
    if (quadCount_ == 0 || quadCount_ + quads > kMaxQuads || run.texture != batchTexture_ ||
        run.blendSrc != batchSrc_ || run.blendDst != batchDst_) {
        room = startBatch(run.texture, run.blendSrc, run.blendDst, quads);
    } else {
        room = &batchVertices_[size_t(quadCount_) * 4];
        quadCount_ += quads;
    }
    std::memcpy(room, run.vertices.data(), run.vertices.size() * sizeof(QuadVertex));
}

// True only on the screen with no clip pushed. Each change to either stack has to be followed by
// this call.
void Renderer::updateKeepable() {
    keepable_ = impl_ && impl_->targetStack.empty() && impl_->clips.empty();
}

void Renderer::drawQuad(Texture2D* texture, const QuadVertex (&quad)[4], unsigned blendSrc,
                        unsigned blendDst) {
    QuadVertex* v = appendQuad(texture, blendSrc, blendDst);
    if (v) std::copy(quad, quad + 4, v);
}

void Renderer::drawSolidQuad(const Vec2 (&corners)[4], Color4B color, unsigned blendSrc, unsigned blendDst) {
    if (!ready_) return;
    QuadVertex* v = appendQuad(impl_->whiteTexture, blendSrc, blendDst);
    // All four corners sample the centre of the one white pixel. They must come in index order,
    // with corners 1 and 2 on the diagonal.
    for (int i = 0; i < 4; ++i)
        v[i] = QuadVertex{corners[i].x, corners[i].y, 0.5f, 0.5f, color.r, color.g, color.b, color.a};
}

// Draws one quad cut to a box, at the price of its own draw call. What is queued is flushed first,
// so that the scissor box cannot cut it.
void Renderer::drawQuadWithin(Texture2D* texture, const QuadVertex (&quad)[4], unsigned blendSrc,
                              unsigned blendDst, const Rect& box) {
    if (!ready_ || !texture) return;
    Impl& m = *impl_;
    if (!m.targetStack.empty()) {
        // Inside a render texture the scissor box belongs to the texture's owner.
        drawQuad(texture, quad, blendSrc, blendDst);
        return;
    }
    flush();
    const float sx = m.current.pixelsPerPointX, sy = m.current.pixelsPerPointY;
    PixelBox window;
    // Edges are rounded outwards, so that a partly covered pixel is kept. At 1.5 pixels per point,
    // x from 10.3 to 20.2 becomes 15.45 to 30.3, so pixels 15 to 31, a width of 16.
    window.x = int(std::floor(box.getMinX() * sx)) + m.current.originX;
    window.y = int(std::floor(box.getMinY() * sy)) + m.current.originY;
    window.w = int(std::ceil(box.getMaxX() * sx)) + m.current.originX - window.x;
    window.h = int(std::ceil(box.getMaxY() * sy)) + m.current.originY - window.y;
    window = intersect(window, m.drawablePixels());
    if (window.w <= 0 || window.h <= 0) return;
    drawQuad(texture, quad, blendSrc, blendDst);
    // Tells countQuad to measure against this box during the flush below. The quad is only queued
    // so far, so the scissor box set next still applies to it.
    m.batchWindowed = true;
    m.batchWindow = window;
    glEnable(GL_SCISSOR_TEST);
    glScissor(window.x, window.y, window.w, window.h);
    flush();
    m.batchWindowed = false;
    // Back to the clip in force, or none.
    if (m.topClipIsCurrent())
        m.applyTopClip();
    else
        glDisable(GL_SCISSOR_TEST);
}

// Counts as a break even when nothing is queued, so a run marked before it can no longer be taken.
void Renderer::flush() {
    ++breaks_;
    drawBatch();
}

void Renderer::drawBatch() {
    if (!ready_ || quadCount_ == 0) return;
    bindTargetIfDue();
    Impl& m = *impl_;
    // Every piece of state is set again for each draw call: code that draws with GL directly
    // (the terrain, blend and scissor changes) may have changed any of it since the last one.
    glUseProgram(m.spriteProgram);
    // The projection is read at draw time, not when the quads were queued; this is why the target
    // methods flush before they replace current.
    glUniformMatrix4fv(m.uMVP, 1, GL_FALSE, m.current.projection.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glEnable(GL_BLEND);
    glBlendFunc(batchSrc_, batchDst_);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // Fresh storage of the used size: the driver need not wait for the previous draw, and a
    // small batch does not pay for the whole capacity.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(QuadVertex)) * quadCount_ * 4, m.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(GLuint(m.aPosition));
    glVertexAttribPointer(GLuint(m.aPosition), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(GLuint(m.aTexCoord));
    glVertexAttribPointer(GLuint(m.aTexCoord), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(GLuint(m.aColor));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GLuint(m.aColor), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
    glDrawElements(GL_TRIANGLES, quadCount_ * 6, GL_UNSIGNED_SHORT, nullptr);
    if constexpr (counting())
        for (int q = 0; q < quadCount_; ++q)
            countQuad(&m.vertices[size_t(q) * 4]);
    // An array left enabled would also be read by a later direct draw that uses other attributes.
    glDisableVertexAttribArray(GLuint(m.aPosition));
    glDisableVertexAttribArray(GLuint(m.aTexCoord));
    glDisableVertexAttribArray(GLuint(m.aColor));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    ++drawCalls_;
    batchFirst_ += uint64_t(quadCount_);
    quadCount_ = 0;
}

// Queued quads sample their texture only when the batch is drawn, so this has to run before its
// pixels change or its name is deleted. A batch has one texture, so one comparison is enough.
void Renderer::flushIfUsing(unsigned textureName) {
    if (ready_ && quadCount_ > 0 && batchTexture_ == textureName) flush();
}

void Renderer::pushClip(const Rect& designRect) {
    if (!ready_) return;
    Impl& m = *impl_;
    flush();
    const float sx = m.current.pixelsPerPointX, sy = m.current.pixelsPerPointY;
    PixelBox box;
    // Edges are rounded, not sizes, so neighbouring clips meet without gap or overlap. At 2 pixels
    // per point, 0 to 10.3 and 10.3 to 20 become 0 to 21 and 21 to 40.
    box.x = int(std::lround(designRect.getMinX() * sx));
    box.y = int(std::lround(designRect.getMinY() * sy));
    box.w = std::max(0, int(std::lround(designRect.getMaxX() * sx)) - box.x);
    box.h = std::max(0, int(std::lround(designRect.getMaxY() * sy)) - box.y);
    box.x += m.current.originX;
    box.y += m.current.originY;
    // A nested clip can only narrow the one around it. A clip of an outer target does not count
    // here, since its box is in another framebuffer's pixels.
    if (m.topClipIsCurrent()) box = intersect(box, m.clips.back().box);
    m.clips.push_back({box, m.targetStack.size()});
    updateKeepable();
    m.applyTopClip();
    updateDrawable();
}

void Renderer::popClip() {
    if (!ready_) return;
    Impl& m = *impl_;
    flush();
    // Also refuses to pop a clip that belongs to an outer target.
    if (!m.topClipIsCurrent()) {
        log("Renderer: popClip without pushClip");
        return;
    }
    m.clips.pop_back();
    updateKeepable();
    if (m.topClipIsCurrent())
        m.applyTopClip();
    else
        glDisable(GL_SCISSOR_TEST);
    updateDrawable();
}

// Column-major, as GL expects, mapping the given edges to -1 and 1. For left 0 and right 480, m[0]
// is 2/480 and m[12] is -1, so x = 0 gives -1 and x = 480 gives 1. Opposite edges must differ, or
// the division is by zero.
std::array<float, 16> orthoMatrix(float left, float right, float bottom, float top) {
    std::array<float, 16> m{};
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -1.0f;
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[15] = 1.0f;
    return m;
}

// Column-major product a * b: applied to a point, b acts first and then a.
std::array<float, 16> multiplyMatrix(const std::array<float, 16>& a, const std::array<float, 16>& b) {
    std::array<float, 16> r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[size_t(k * 4 + row)] * b[size_t(col * 4 + k)];
            r[size_t(col * 4 + row)] = sum;
        }
    return r;
}

// Gives x' = a*x + c*y + tx and y' = b*x + d*y + ty, and leaves z as it is.
std::array<float, 16> affineToMatrix(const AffineTransform& t) {
    std::array<float, 16> m{};
    m[0] = t.a;
    m[1] = t.b;
    m[4] = t.c;
    m[5] = t.d;
    m[10] = 1.0f;
    m[12] = t.tx;
    m[13] = t.ty;
    m[15] = 1.0f;
    return m;
}

} // namespace engine
