#include "engine/Director.h"
#include "engine/Nodes.h"
#include "engine/Render.h"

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
    const Size s = getContentSize();
    const Vec2 corners[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(s.width, 0)), t.apply(Vec2(0, s.height)),
                             t.apply(Vec2(s.width, s.height))};
    const Color3B c = getColor();
    // The colour is straight (not premultiplied); the default blend (SRC_ALPHA,
    // ONE_MINUS_SRC_ALPHA) applies its alpha.
    Renderer::instance().drawSolidQuad(corners, Color4B{c.r, c.g, c.b, getOpacity()}, blend_.src, blend_.dst);
}

} // namespace engine
