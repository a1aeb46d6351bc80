// SPDX-License-Identifier: MIT
// Pushed by a running game's pause button. Each button pops this screen and then answers
// "PAUSE_FEEDBACK": 1 continue, 2 restart, 3 quit; the game receives it while it is again the
// screen on top. The back key is ignored.
#pragma once

#include "HostBridge.h"
#include "ScreenDescription.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

class MiniGamePauseScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MiniGamePauseScreen> create() { return engine::make<MiniGamePauseScreen>(); }
    bool init() override;

    void onBtnCancel(engine::MenuItem* sender);
    void onBtnRestart(engine::MenuItem* sender);
    void onBtnQuit(engine::MenuItem* sender);
    void onBackKey() override {}

    void describe(Json& d) const override;
    std::string describeClass() const override { return "MiniGamePauseScreen"; }

    static constexpr engine::Vec2 kCancelPosition{700, 1050};
    static constexpr engine::Vec2 kRestartPosition{400, 700};
    static constexpr engine::Vec2 kQuitPosition{400, 500};

private:
    void answer(int feedback);
};
