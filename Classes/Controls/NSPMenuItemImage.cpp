// SPDX-License-Identifier: MIT
#include "Controls/NSPMenuItemImage.h"

using namespace engine;

// Builds an item button along with a lock, a coin icon and a price label that start hidden.
// setCoin and setLock store a value and update those parts, so the state and the picture change
// together.
Ptr<NSPMenuItemImage> NSPMenuItemImage::create(const std::string& normal, const std::string& selected,
                                               MenuCallback callback) {
    return make<NSPMenuItemImage>(normal, selected, std::move(callback));
}

bool NSPMenuItemImage::init(const std::string& normal, const std::string& selected, MenuCallback callback) {
    if (!MenuItemImage::init(normal, selected, normal, std::move(callback))) return false;
    priceLabel_ = Label::create("", kPriceFont, kPriceFontSize);
    if (!priceLabel_) return false;
    priceLabel_->setColor(kBlack);
    priceLabel_->setVisible(false);
    lockSprite_ = Sprite::create(kLockPicture);
    lockSprite_->setVisible(false);
    coinIcon_ = Sprite::create(kCoinPicture);
    coinIcon_->setVisible(false);
    return true;
}

// The type is left alone: the owner calls setType as well, and nothing here hides the price again.
void NSPMenuItemImage::setCoin(int coin) {
    coin_ = coin;
    priceLabel_->setString(std::to_string(coin));
    priceLabel_->setVisible(true);
    coinIcon_->setVisible(true);
}

void NSPMenuItemImage::setLock(bool locked) {
    locked_ = locked;
    lockSprite_->setVisible(locked);
}
