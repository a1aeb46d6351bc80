// SPDX-License-Identifier: MIT
#include "engine/Nodes.h"
#include "engine/Render.h"

#include <algorithm>

namespace engine {

Ptr<Sprite> Sprite::create() {
    return make<Sprite>();
}

Ptr<Sprite> Sprite::create(const std::string& pictureName) {
    Ptr<Sprite> sprite = create();
    if (!sprite) return nullptr;
    // A picture that cannot be loaded leaves the sprite empty; the cache has logged why.
    if (Ptr<Texture2D> texture = TextureCache::instance().addImage(pictureName)) sprite->setTexture(texture);
    return sprite;
}

Ptr<Sprite> Sprite::createWithTexture(const Ptr<Texture2D>& texture) {
    Ptr<Sprite> sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

Ptr<Sprite> Sprite::createWithTexture(const Ptr<Texture2D>& texture, Rect rectInPixels) {
    Ptr<Sprite> sprite = create();
    if (sprite && texture) {
        sprite->texture_ = texture;
        sprite->setTextureRect(rectInPixels);
    }
    return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    Ptr<Sprite> sprite = create();
    if (sprite && frame) sprite->setDisplayFrame(frame);
    return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture_ = nullptr;
    setTextureRect(Rect());
    return true;
}

void Sprite::setTexture(const Ptr<Texture2D>& texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect(Vec2(0, 0), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(Rect rectInPixels) {
    rect_ = rectInPixels;
    invalidateKeptDrawing();
    setContentSize(rectInPixels.size);
    // Texture coordinates change only with the texture or its rectangle, so they are worked out
    // here rather than on every frame. Pictures are stored top row first (t = 0 is the top). A
    // small picture sits somewhere on a page it shares with others.
    if (texture_) {
        const float w = float(texture_->getPageWide()), h = float(texture_->getPageHigh());
        const float x = float(texture_->getPageX()), y = float(texture_->getPageY());
        uvLeft_ = (x + rect_.getMinX()) / w;
        uvRight_ = (x + rect_.getMaxX()) / w;
        uvTop_ = (y + rect_.getMinY()) / h;
        uvBottom_ = (y + rect_.getMaxY()) / h;
    } else {
        uvLeft_ = uvRight_ = uvTop_ = uvBottom_ = 0;
    }
}

void Sprite::setDisplayFrame(const Ptr<SpriteFrame>& frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

Ptr<SpriteFrame> Sprite::displayFrame() const {
    return SpriteFrame::create(texture_, rect_);
}

namespace {

// Clear margins of at least this many points are left out with a scissor box of their own.
constexpr float kWindowedPoints = 128 * 128;

// Under these blends a texel that is all zero (fully transparent, premultiplied) leaves the
// target exactly as it was, whatever the tint: the part of a quad that samples only such texels
// can be left out.
bool zeroTexelsChangeNothing(BlendFunc blend) {
    return blend.dst == 1 /* GL_ONE */ || blend.dst == 0x0303 /* GL_ONE_MINUS_SRC_ALPHA */;
}

// The part of the sprite's own box [0, w] x [0, h] that may sample a texel of the texture's
// visible box: a texel wider all round, since linear filtering reads the neighbours of the texel
// under a pixel. x runs along the rectangle's columns (mirrored when flipped), y up from its last
// row (its top row when flipped vertically).
struct LocalBox {
    float x0, y0, x1, y1;
};
LocalBox visiblePart(const Rect& rect, const Texture2D::TexelBox& box, bool flippedX, bool flippedY) {
    const float bx0 = float(box.x0 - 1), bx1 = float(box.x1 + 1);
    const float by0 = float(box.y0 - 1), by1 = float(box.y1 + 1);
    LocalBox part;
    if (flippedX) {
        part.x0 = rect.getMaxX() - bx1;
        part.x1 = rect.getMaxX() - bx0;
    } else {
        part.x0 = bx0 - rect.getMinX();
        part.x1 = bx1 - rect.getMinX();
    }
    if (flippedY) {
        part.y0 = by0 - rect.getMinY();
        part.y1 = by1 - rect.getMinY();
    } else {
        part.y0 = rect.getMaxY() - by1;
        part.y1 = rect.getMaxY() - by0;
    }
    part.x0 = std::max(part.x0, 0.0f);
    part.y0 = std::max(part.y0, 0.0f);
    part.x1 = std::min(part.x1, rect.size.width);
    part.y1 = std::min(part.y1, rect.size.height);
    return part;
}

} // namespace

void Sprite::draw(const AffineTransform& t) {
    drawQuad(t, texture_, getColor());
}

void Sprite::drawQuad(const AffineTransform& t, Texture2D* texture, Color3B c) {
    if (!texture) return; // an empty sprite draws nothing
    const float w = rect_.size.width, h = rect_.size.height;
    const float ax = t.a * w, bx = t.b * w, cy = t.c * h, dy = t.d * h;
    const Vec2 p[4] = {
        {t.tx, t.ty}, {t.tx + ax, t.ty + bx}, {t.tx + cy, t.ty + dy}, {t.tx + ax + cy, t.ty + bx + dy}};
    Renderer& renderer = Renderer::instance();
    // A sprite wholly off the target (a parked strip below the screen) would only cost a draw.
    const float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x}),
                maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    const float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
                maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    if (renderer.coversNoPixel(minX, minY, maxX, maxY)) return;
    // A picture with clear margins (a figure on a canvas the size of the screen) fills only the
    // part that can show. The quad stays whole, so every pixel it draws is sampled as before; a
    // scissor box around the visible part leaves out pixels that would change nothing.
    Rect window;
    bool windowed = false;
    const Texture2D::TexelBox& visible = texture->getVisibleBox();
    if (zeroTexelsChangeNothing(blend_) && !texture->isRepeating() &&
        !(visible.x0 <= 0 && visible.y0 <= 0 && visible.x1 >= texture->getPixelsWide() &&
          visible.y1 >= texture->getPixelsHigh())) {
        const LocalBox part = visiblePart(rect_, visible, flippedX_, flippedY_);
        if (part.x1 <= part.x0 || part.y1 <= part.y0) return; // nothing in it shows
        // Worth a draw call of its own only where the margins are large and on the screen (a
        // render texture's scissor box is its owner's).
        const float cut = w * h - (part.x1 - part.x0) * (part.y1 - part.y0);
        if (!renderer.isDrawingToTarget() && cut * std::abs(t.a * t.d - t.b * t.c) >= kWindowedPoints) {
            const Vec2 q[4] = {t.apply({part.x0, part.y0}), t.apply({part.x1, part.y0}),
                               t.apply({part.x0, part.y1}), t.apply({part.x1, part.y1})};
            const float qx0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}),
                        qx1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
            const float qy0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
                        qy1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
            window = Rect(qx0, qy0, qx1 - qx0, qy1 - qy0);
            windowed = true;
        }
    }
    float left = uvLeft_, right = uvRight_, top = uvTop_, bottom = uvBottom_;
    // What is drawn into a render texture stays in a picture the player keeps (brush strokes,
    // stamps): it samples a texture of the picture's own, so its texture coordinates, and with
    // them every filtered pixel, are exactly what they always were. The page's coordinates can
    // round a filtered sample one step the other way.
    if (texture->sharesPage() && renderer.isDrawingToTarget()) {
        texture = texture->textureOfItsOwn();
        const float tw = float(texture->getPageWide()), th = float(texture->getPageHigh());
        const float tx = float(texture->getPageX()), ty = float(texture->getPageY());
        left = (tx + rect_.getMinX()) / tw;
        right = (tx + rect_.getMaxX()) / tw;
        top = (ty + rect_.getMinY()) / th;
        bottom = (ty + rect_.getMaxY()) / th;
    }
    const float u0 = flippedX_ ? right : left, u1 = flippedX_ ? left : right;
    const float vb = flippedY_ ? top : bottom, vt = flippedY_ ? bottom : top;
    // Texels are premultiplied, so the tint is too: colour times opacity, and opacity.
    const unsigned o = getOpacity();
    const uint8_t r = uint8_t((c.r * o + 127) / 255), g = uint8_t((c.g * o + 127) / 255),
                  b = uint8_t((c.b * o + 127) / 255), a = uint8_t(o);
    auto fill = [&](QuadVertex* v) {
        v[0] = {p[0].x, p[0].y, u0, vb, r, g, b, a};
        v[1] = {p[1].x, p[1].y, u1, vb, r, g, b, a};
        v[2] = {p[2].x, p[2].y, u0, vt, r, g, b, a};
        v[3] = {p[3].x, p[3].y, u1, vt, r, g, b, a};
    };
    if (windowed) {
        QuadVertex quad[4];
        fill(quad);
        renderer.drawQuadWithin(texture, quad, blend_.src, blend_.dst, window);
    } else if (QuadVertex* v = renderer.appendQuad(texture->getName(), blend_.src, blend_.dst)) {
        fill(v);
    }
}

} // namespace engine
