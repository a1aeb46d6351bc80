// SPDX-License-Identifier: MIT
#include "MiniGame/Terrain.h"

#include "engine/Director.h"
#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {

// Generates a line of hill key points, joins them with cosine curves and draws the ground below as
// one textured triangle strip. init makes the stripes texture and then the key points, which also
// builds the first strip. From then on setOffsetX clamps the scroll, moves the node and calls
// resetHillVertices, which refills the vertex arrays that drawGL reads. The visible indices only
// move forward there, so resetVisibleKeyPoints has to come before a jump back to a smaller offset.
constexpr float kDepth = 512; // the strip reaches this far below the surface

// Corners bottom-left, bottom-right, top-left, top-right, each with its own straight colour
// (r, g, b, a in 0..1), drawn premultiplied over what is there.
// `white` is a white texel, so that the colours alone give the bands and gradients.
void shadedQuad(Texture2D* white, const Vec2 (&corner)[4], const Color4F (&colour)[4]) {
    QuadVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Color4F& c = colour[i];
        // Colour is multiplied by alpha here because the blend below adds the source unscaled:
        // white at alpha 0.3 becomes 77 in all four channels.
        quad[i] = {corner[i].x,
                   corner[i].y,
                   0.5f,
                   0.5f,
                   uint8_t(std::lround(c.r * c.a * 255)),
                   uint8_t(std::lround(c.g * c.a * 255)),
                   uint8_t(std::lround(c.b * c.a * 255)),
                   uint8_t(std::lround(c.a * 255))};
    }
    Renderer::instance().drawQuad(white, quad, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void solidQuad(Texture2D* white, const Vec2 (&corner)[4], Color4F c) {
    shadedQuad(white, corner, {c, c, c, c});
}

} // namespace

int Terrain::stripeCountFor(unsigned r) {
    // The remainder is 0 to 17, so n is 2 to 19, and an odd n goes up by one: r = 35 leaves 17,
    // gives 19 and returns 20.
    int n = int(r % 18) + 2;
    return n % 2 ? n + 1 : n;
}

bool Terrain::init() {
    if (!GLDrawNode::init()) return false;
    Size win = Director::instance().getWinSize();
    screenWidth = int(win.width);
    screenHeight = int(win.height);
    textureSize = kTextureSize;
    // The sizes set above must be known by now: the stripes use textureSize, and the key points
    // use the screen's width and height.
    generateStripes();
    generateHillKeyPoints();
    offsetX = 0;
    return true;
}

void Terrain::generateStripes() {
    // The count is drawn before the GL checks, so it is set even when no texture can be made.
    // After an early return no stripes sprite has been set, and drawGL skips its work without one.
    nStripes = stripeCountFor(random32());
    log("nStripes = %d", nStripes);
    if (!Renderer::instance().isReady()) {
        log("Terrain: no GL context, the hills are drawn without their stripes");
        return;
    }
    const float size = float(textureSize);
    Ptr<RenderTexture> rt = RenderTexture::create(textureSize, textureSize);
    if (!rt) {
        log("Terrain: the stripes texture could not be made");
        return;
    }
    const uint8_t texel[4] = {255, 255, 255, 255};
    Ptr<Texture2D> white = Texture2D::createWithPremultipliedPixels(1, 1, texel);
    rt->beginWithClear(0, 128.0f / 255.0f, 0, 1);

    // Dark bands falling to the right at 45 degrees.
    const float pitch = float((2 * textureSize) / nStripes);
    // An even stripe count lets the bands meet when the texture repeats, apart from what the
    // integer division drops: 8 stripes give a pitch of 128, a width of 64 and exactly 4 pitches
    // in 512.
    const float width = pitch / 2;
    const Color4F dark{0, 32.0f / 255.0f, 0, 1};
    for (int i = 0; i < nStripes; ++i) {
        // The band's foot is at x + size and its top at x, one texture width to the left. Starting
        // at -size puts the first foot at 0, and the later bands fill the rest of the square.
        float x = -size + float(i) * pitch;
        solidQuad(white, {{x + size, 0}, {x + size + width, 0}, {x, size}, {x + width, size}}, dark);
    }
    // Clear at the surface, 70 % black at full depth.
    const Color4F clear{0, 0, 0, 0}, deep{0, 0, 0, 0.7f};
    // Row 0 is the surface side, matching the texture coordinate 0 that resetHillVertices gives
    // the upper edge of the strip.
    shadedQuad(white, {{0, 0}, {size, 0}, {0, size}, {size, size}}, {clear, clear, deep, deep});
    // A 30 % white sheen fading out over the top 64 rows.
    const Color4F sheen{1, 1, 1, 0.3f};
    shadedQuad(white, {{0, 0}, {size, 0}, {0, 64}, {size, 64}}, {sheen, sheen, clear, clear});
    // A dark edge along the surface.
    solidQuad(white, {{0, 0}, {size, 0}, {0, 2}, {size, 2}}, Color4F{0, 0, 0, 0.5f});
    // The grain, multiplied over everything.
    Ptr<Sprite> grain = Sprite::create("noise.png");
    // Without the noise picture the stripes are still finished and used, only without grain.
    if (grain->hasTexture()) {
        grain->setPosition(size / 2, size / 2);
        grain->setScale(size / 512.0f);
        grain->setBlendFunc({GL_DST_COLOR, GL_ZERO});
        grain->visit();
    }
    rt->end();
    setStripes(Sprite::createWithTexture(rt->getTexture()));
}

void Terrain::generateHillKeyPoints() {
    nHillKeyPoints = 0;
    // This point lies a quarter screen left of the origin, at -200 for a width of 800, so the
    // ground already covers the left edge at offset 0.
    hillKeyPoints[size_t(nHillKeyPoints++)] = Vec2(float(-(screenWidth / 4)), float(startY));
    hillKeyPoints[size_t(nHillKeyPoints++)] = Vec2(0, 50);

    Rand48 rand;
    rand.srand48(long(kSeed));
    int x = 0, y = 50, sign = -1;
    while (nHillKeyPoints < kMaxHillKeyPoints) {
        // The draw for x comes before the one for y; swapping them would change the hills for the
        // same seed. Steps are 160 to 239 across and 60 to 119 up or down in turn.
        x += 160 + int(rand.lrand48() % 80);
        y += (60 + int(rand.lrand48() % 60)) * sign;
        // The clamp keeps points 20 units inside the screen's height. The first step down from 50
        // ends below 0 and so becomes 20.
        y = std::max(std::min(y, screenHeight - 20), 20);
        sign = -sign;
        hillKeyPoints[size_t(nHillKeyPoints++)] = Vec2(float(x), float(y));
    }
    // The end repeats the start, shifted right by key point 40's x.
    const float shift = hillKeyPoints[40].x;
    for (int i = 40; i < kMaxHillKeyPoints; ++i) {
        // Points 40 to 49 copy points 1 to 10. Point 1 has x = 0, so point 40 keeps its own x and
        // only takes the height 50.
        const Vec2& from = hillKeyPoints[size_t(i - 39)];
        hillKeyPoints[size_t(i)] = Vec2(from.x + shift, from.y);
    }
    // Point 39 leads into the copy of point 1, so it takes the height of point 0, which leads into
    // the original.
    hillKeyPoints[39].y = hillKeyPoints[0].y;

    firstVisibleKeyPoint = lastVisibleKeyPoint = 0;
    resetHillVertices();
}

void Terrain::resetHillVertices() {
    const float scale = getScale() != 0 ? getScale() : 1.0f;
    // The window starts an eighth of the screen left of the offset: at width 800, scale 1 and
    // offset 1000 it runs from 900 to 1700. A zero scale counts as 1 to avoid dividing by zero.
    const float left = offsetX - float(screenWidth / 8) / scale;
    const float right = offsetX + float(screenWidth * 7 / 8) / scale;
    // Stops at the last point left of the window, and no later than the second to last point, so
    // that one segment can still follow.
    while (firstVisibleKeyPoint + 1 < nHillKeyPoints - 1 &&
           hillKeyPoints[size_t(firstVisibleKeyPoint + 1)].x < left)
        ++firstVisibleKeyPoint;
    while (lastVisibleKeyPoint < nHillKeyPoints - 1 && hillKeyPoints[size_t(lastVisibleKeyPoint)].x < right)
        ++lastVisibleKeyPoint;
    const std::pair<int, int> range{firstVisibleKeyPoint, lastVisibleKeyPoint};
    if (range == lastBuiltRange) return;

    nHillVertices = 0;
    for (int i = firstVisibleKeyPoint + 1; i <= lastVisibleKeyPoint; ++i) {
        const Vec2 p0 = hillKeyPoints[size_t(i - 1)];
        const Vec2 p1 = hillKeyPoints[size_t(i)];
        // Steps are about 10 units wide: a gap of 175 gives 17 steps of roughly 10.3. The minimum
        // of 1 prevents a division by zero on a very short gap.
        const int segments = std::max(1, int(std::floor((p1.x - p0.x) / 10)));
        const float dx = (p1.x - p0.x) / float(segments);
        const float da = std::numbers::pi_v<float> / float(segments);
        const float mid = (p0.y + p1.y) / 2;
        const float amplitude = (p0.y - p1.y) / 2;
        Vec2 a = p0;
        for (int j = 1; j <= segments; ++j) {
            // One step needs four vertices, so 1000 hold 250 steps. The break leaves only the
            // inner loop, but later key points meet the same test and add nothing.
            if (nHillVertices + 4 > kMaxHillVertices) {
                if (!bOverflowLogged) log("Terrain: the strip is full at %d vertices", nHillVertices);
                bOverflowLogged = true;
                break;
            }
            // The cosine runs from 1 to -1, so the curve starts at p0 and ends at p1, level at
            // both ends: heights 50 and 20 give 50, 35 halfway, then 20.
            const Vec2 b(p0.x + float(j) * dx, mid + amplitude * std::cos(da * float(j)));
            for (int k = 0; k < 2; ++k) {
                hillVertices[size_t(nHillVertices)] = Vec2(a.x, a.y - kDepth * float(k));
                hillTexCoords[size_t(nHillVertices++)] = Vec2(a.x / kDepth, float(k));
                hillVertices[size_t(nHillVertices)] = Vec2(b.x, b.y - kDepth * float(k));
                hillTexCoords[size_t(nHillVertices++)] = Vec2(b.x / kDepth, float(k));
            }
            a = b;
        }
    }
    lastBuiltRange = range;
    ++buildCount;
}

void Terrain::setOffsetX(float x) {
    const float last = hillKeyPoints[size_t(std::max(nHillKeyPoints - 1, 0))].x;
    // The lower bound is applied last, so hills narrower than the screen give 0 rather than a
    // negative offset.
    x = std::max(0.0f, std::min(x, last - float(screenWidth)));
    // The flag lets the first call through even for offset 0, as the node has not been positioned
    // yet.
    if (x == offsetX && bOffsetApplied) return;
    offsetX = x;
    bOffsetApplied = true;
    setPosition(float(screenWidth / 8) - x, 0);
    resetHillVertices();
}

void Terrain::drawGL(const DrawContext& context) {
    if (!stripes || !stripes->getTexture() || nHillVertices == 0) return;
    const PositionTextureProgram& p = Renderer::instance().positionTextureProgram();
    if (!p.program) return;
    glUseProgram(p.program);
    glUniformMatrix4fv(p.uMVPMatrix, 1, GL_FALSE, context.mvp);
    // Opacity goes into all four channels because the texture's colours are premultiplied.
    glUniform4f(p.uColor, context.opacity, context.opacity, context.opacity, context.opacity);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, stripes->getTexture()->getName());
    glUniform1i(p.uTexture, 0);
    // Texture coordinates run far past 1 along the hills: repeat along x for one continuous
    // striped band. Set every frame, as a lost context brings the texture back without it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableVertexAttribArray(GLuint(p.aPosition));
    glEnableVertexAttribArray(GLuint(p.aTexCoord));
    // The pointers address the member arrays directly, which GL reads during the draw call. With a
    // buffer bound to GL_ARRAY_BUFFER they would be taken as offsets instead.
    glVertexAttribPointer(GLuint(p.aPosition), 2, GL_FLOAT, GL_FALSE, 0, hillVertices.data());
    glVertexAttribPointer(GLuint(p.aTexCoord), 2, GL_FLOAT, GL_FALSE, 0, hillTexCoords.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, nHillVertices);
}
