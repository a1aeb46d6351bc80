// SPDX-License-Identifier: MIT
#include "Controls/CoinBar.h"

using namespace engine;

// Builds the coin button with its number on top and keeps coin_ and the label text in step, both
// when it is made and on updateCoin.
Ptr<CoinBar> CoinBar::create(Vec2 position, int coin, MenuCallback callback) {
    return make<CoinBar>(position, coin, std::move(callback));
}

bool CoinBar::init(Vec2 position, int coin, MenuCallback callback) {
    if (!MenuItemImage::init(kPicture, kPicture, kPicture, std::move(callback))) return false;
    Ptr<Label> label = Label::create(std::to_string(coin), "Comic Sans MS", 40);
    if (!label) return false;
    label->setColor(kWhite);
    label->setPosition(kLabelPosition);
    addChild(label, 1);
    // A plain pointer is enough: the label is the bar's child.
    coinLabel_ = label;
    coin_ = coin;
    setPosition(position);
    return true;
}

void CoinBar::updateCoin(int coin) {
    coin_ = coin;
    coinLabel_->setString(std::to_string(coin));
}
