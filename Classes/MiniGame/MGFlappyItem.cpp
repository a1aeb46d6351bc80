// SPDX-License-Identifier: MIT
#include "MiniGame/MGFlappyItem.h"

using namespace engine;

namespace {

// Indexed by the item type, as kNames is, so both must keep the order of the enum.
const char* const kPictures[] = {"flappy_black.png", "flappy_lighting.png", "flappy_yellow.png",
                                 "flappy_heart.png"};
const char* const kNames[] = {"black", "lightning", "yellow", "heart"};

} // namespace

Ptr<MGFlappyItem> MGFlappyItem::create(int type) {
    return make<MGFlappyItem>(type);
}

// An unknown type is logged but still succeeds, so callers get an item without a picture instead
// of null.
bool MGFlappyItem::init(int type) {
    if (!Sprite::init()) return false;
    itemType = type;
    riseSpeed = 0;
    if (type < 0 || type > MGFLAPPY_ITEM_HEART) {
        log("MGFlappyItem: no picture for item type %d", type);
        return true;
    }
    if (Ptr<Texture2D> texture = TextureCache::instance().addImage(kPictures[type])) setTexture(texture);
    return true;
}

// Checks the range itself, because items with unknown types can exist.
const char* MGFlappyItem::typeName(int type) {
    return type >= 0 && type <= MGFLAPPY_ITEM_HEART ? kNames[type] : "none";
}
