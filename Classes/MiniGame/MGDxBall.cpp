// SPDX-License-Identifier: MIT
#include "MiniGame/MGDxBall.h"

using namespace engine;

Ptr<MGDxBall> MGDxBall::create() {
    return make<MGDxBall>();
}

bool MGDxBall::init() {
    if (!Sprite::init()) return false;
    Ptr<Texture2D> texture = TextureCache::instance().addImage("dxball_ball.png");
    if (texture) setTexture(texture);
    ySpeed = 200;
    // Sideways speed is 125 to 174, negated half the time, so it is never zero: a remainder of 10
    // gives 135 or -135.
    xSpeed = 125 + int(random32() % 50);
    if ((random32() & 1) == 0) xSpeed = -xSpeed;
    return true;
}
