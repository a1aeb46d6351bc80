// SPDX-License-Identifier: MIT
// The coin-earning screen, pushed from the coin bar of the salon hall or of a station. Each of its
// eight buttons starts game number b (through its tip screen) as a coin round; a won round pays a
// fixed reward (4 for buttons 1-3, 5 for 4-6, 6 for 7-8) when "ITEM_UNLOCKED" arrives with 1.
// Closing it (close button or back key) answers "COIN_UPDATE" so the screen below refreshes its
// coin bar. An answer that never came (round quit, tip screen left) dies with the screen.
#pragma once

#include "Controls/CoinBar.h"
#include "HostBridge.h"
#include "ScreenDescription.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

class AddCoinScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<AddCoinScreen> create() { return engine::make<AddCoinScreen>(); }
    bool init() override;
    ~AddCoinScreen() override;

    // Any coin button; its tag is the game number.
    void onBtnItem(engine::MenuItem* sender);
    // "ITEM_UNLOCKED": on 1 the pending round's reward is paid.
    void onSuccess(engine::Integer* value);
    void onBtnCancel(engine::MenuItem* sender);
    void onBackKey() override;
    void onCoinBar(engine::MenuItem* sender); // the bar does nothing here

    int getReward() const { return reward; }
    CoinBar* getCoinBar() const { return coinBar; }
    static engine::Vec2 coinButtonPosition(int b); // b = 1..8

    void describe(Json& d) const override;
    std::string describeClass() const override { return "AddCoinScreen"; }

    static constexpr engine::Vec2 kClosePosition{700, 1200};
    static constexpr engine::Vec2 kCoinBarPosition{200, 1200};

private:
    int reward = 0;
    int rewardButton = 0; // the coin button tapped last
    CoinBar* coinBar = nullptr;
};
