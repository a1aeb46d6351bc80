// SPDX-License-Identifier: MIT
#include "engine/Director.h"
#include "engine/Nodes.h"
#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <algorithm>

namespace engine {

bool LayerColor::init(Color4B color) {
    Size visible = Director::instance().getVisibleSize();
    return init(color, visible.width, visible.height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Size(width, height));
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(const AffineTransform& t) {
    // Under the default blend a colour of alpha 0 leaves every pixel as it was: a clear layer
    // that only catches touches (the item strip's) costs nothing to draw.
    if (getOpacity() == 0 && blend_.src == GL_SRC_ALPHA && blend_.dst == GL_ONE_MINUS_SRC_ALPHA) return;
    const Size s = getContentSize();
    const Vec2 corners[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(s.width, 0)), t.apply(Vec2(0, s.height)),
                             t.apply(Vec2(s.width, s.height))};
    const float minX = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float maxX = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float minY = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const float maxY = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    if (Renderer::instance().coversNoPixel(minX, minY, maxX, maxY)) return;
    const Color3B c = getColor();
    // The colour is straight (not premultiplied); the default blend (SRC_ALPHA,
    // ONE_MINUS_SRC_ALPHA) applies its alpha.
    Renderer::instance().drawSolidQuad(corners, Color4B{c.r, c.g, c.b, getOpacity()}, blend_.src, blend_.dst);
}

} // namespace engine
