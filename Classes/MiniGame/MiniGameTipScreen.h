// SPDX-License-Identifier: MIT
// One game's title and instructions with a Play button. Opened from the picker and, for coin
// rounds, straight from the coin-earning screen. Play replaces this screen with the game; the back
// key goes back to the screen below without answering anything.
#pragma once

#include "HostBridge.h"
#include "ScreenDescription.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

class MiniGameTipScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    static engine::Ptr<engine::Scene> scene(int number);
    static engine::Ptr<MiniGameTipScreen> create(int number) {
        return engine::make<MiniGameTipScreen>(number);
    }
    bool init(int number);

    // Starts the game of the stored number; a number outside 1..8 opens a practice picker instead.
    void onPlay(engine::MenuItem* sender);
    void onBackKey() override;

    int getNumber() const { return number; }
    void describe(Json& d) const override;
    std::string describeClass() const override { return "MiniGameTipScreen"; }

    static constexpr engine::Vec2 kPlayPosition{720, 1225};

private:
    using engine::Layer::init;
    int number = 0;
};
