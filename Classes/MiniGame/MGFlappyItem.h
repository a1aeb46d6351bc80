// SPDX-License-Identifier: MIT
// One item in flight in the flappy game: hearts and yellow items give seconds on the clock,
// black items take one away, a lightning item crashes the bird. Black and yellow items float
// upwards; the others fly straight.
#pragma once

#include "engine/Nodes.h"

enum MGFLAPPY_ITEM_TYPE {
    MGFLAPPY_ITEM_BLACK = 0,
    MGFLAPPY_ITEM_LIGHTING = 1,
    MGFLAPPY_ITEM_YELLOW = 2,
    MGFLAPPY_ITEM_HEART = 3,
};

class MGFlappyItem : public engine::Sprite {
public:
    // The item with its picture; a type outside 0..3 gets none.
    static engine::Ptr<MGFlappyItem> create(int type);
    bool init(int type);

    static bool isFloating(int type) { return type == MGFLAPPY_ITEM_BLACK || type == MGFLAPPY_ITEM_YELLOW; }
    static const char* typeName(int type);

    int itemType = MGFLAPPY_ITEM_HEART;
    float riseSpeed = 0;

    std::string describeClass() const override { return "MGFlappyItem"; }

private:
    using Sprite::init;
};
