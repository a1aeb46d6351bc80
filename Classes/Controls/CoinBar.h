// SPDX-License-Identifier: MIT
// The coin balance at the top of the hall, the coin-earning screen and every station. The bar
// is itself a button: its owner puts it in a menu and opens the coin-earning screen from the
// callback.
#pragma once

#include "engine/Menus.h"
#include "engine/Nodes.h"

class CoinBar : public engine::MenuItemImage {
public:
    static engine::Ptr<CoinBar> create(engine::Vec2 position, int coin, engine::MenuCallback callback);
    bool init(engine::Vec2 position, int coin, engine::MenuCallback callback);

    // Shows the number in decimal, every digit, no group separator.
    void updateCoin(int coin);
    int getCoin() const { return coin_; }
    const std::string& getCoinText() const { return coinLabel_->getString(); }
    engine::Label* getCoinLabel() const { return coinLabel_; }

    std::string describeClass() const override { return "CoinBar"; }

    static constexpr const char* kPicture = "coinbar.png";
    static constexpr engine::Vec2 kLabelPosition{123, 58};

private:
    using engine::MenuItemImage::init;
    engine::Label* coinLabel_ = nullptr;
    int coin_ = 0;
};
