// SPDX-License-Identifier: MIT
// The item button of every item strip: an image button that knows its kind (free, won by a
// mini-game, priced), shows a lock when locked and a coin price when priced. The lock, coin icon
// and price label belong to the item but are not its children: whoever lays the items out adds
// them to its own layer and places them, so moving or hiding the item does not move them.
#pragma once

#include "engine/Menus.h"
#include "engine/Nodes.h"

#include <string>

enum NSPMI_TYPE {
    NSPMI_TYPE_FREE = 0,   // always usable
    NSPMI_TYPE_UNLOCK = 1, // opened by winning a mini-game
    NSPMI_TYPE_COIN = 2,   // costs coins on every use
};

class NSPMenuItemImage : public engine::MenuItemImage {
public:
    // The disabled picture is the normal picture.
    static engine::Ptr<NSPMenuItemImage> create(const std::string& normal, const std::string& selected,
                                                engine::MenuCallback callback);
    bool init(const std::string& normal, const std::string& selected, engine::MenuCallback callback);

    void setType(NSPMI_TYPE type) { type_ = type; }
    NSPMI_TYPE getType() const { return type_; }
    // Stores the price and shows it (the number in black beside the coin icon).
    void setCoin(int coin);
    int getCoin() const { return coin_; }
    // Shows the lock exactly when locked. A locked item still fires its callback: the callback
    // decides what a locked item does.
    void setLock(bool locked);
    bool isLocked() const { return locked_; }

    engine::Label* getPriceLabel() const { return priceLabel_; }
    engine::Sprite* getLockSprite() const { return lockSprite_; }
    engine::Sprite* getCoinIcon() const { return coinIcon_; }

    std::string describeClass() const override { return "NSPMenuItemImage"; }

    static constexpr const char* kLockPicture = "lock.png";
    static constexpr const char* kCoinPicture = "coin_coin.png";
    static constexpr const char* kPriceFont = "Comic Sans MS";
    static constexpr float kPriceFontSize = 40;

private:
    using engine::MenuItemImage::init;
    NSPMI_TYPE type_ = NSPMI_TYPE_FREE;
    int coin_ = 0;
    bool locked_ = false;
    engine::Ptr<engine::Label> priceLabel_;
    engine::Ptr<engine::Sprite> lockSprite_;
    engine::Ptr<engine::Sprite> coinIcon_;
};
