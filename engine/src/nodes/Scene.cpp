// SPDX-License-Identifier: MIT
// The scene: the root of what the director shows.
#include "engine/Director.h"
#include "engine/Nodes.h"

namespace engine {

bool Scene::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

} // namespace engine
