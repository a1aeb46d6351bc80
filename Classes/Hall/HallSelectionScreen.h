// SPDX-License-Identifier: MIT
// The four salon halls as buttons, halls 2 to 4 locked until won. Tapping an open hall selects
// it: the check goes on it and Next, which enters the selected hall, shows. Tapping a locked hall
// opens the mini-game picker in unlock mode and only remembers which hall the round is for: the
// check and Next stay where they were, and a won round opens that hall for good without
// selecting it.
#pragma once

#include "HostBridge.h"
#include "ScreenDescription.h"
#include "engine/Base.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

class HallSelectionScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<HallSelectionScreen> create() { return engine::make<HallSelectionScreen>(); }
    bool init() override;
    ~HallSelectionScreen() override;

    void onSelect(engine::MenuItem* sender);
    void onBtnNext(engine::MenuItem* sender);
    void onBtnBack(engine::MenuItem* sender);
    void onBackKey() override;
    // The "ITEM_UNLOCKED" answer after a locked hall was tapped: 1 opens that hall.
    void onUnlockSuccessed(engine::Integer* value);

    // The hall the check marks and Next enters (the last open hall tapped), 0 before one is.
    int getSelectedHall() const { return selectedHall; }
    // The locked hall tapped last: the hall an unlock round is for, 0 before one is tapped.
    int getUnlockHall() const { return unlockHall; }
    engine::MenuItem* getNextButton() const { return nextButton; }
    engine::Sprite* getCheckMark() const { return checkMark; }
    engine::Sprite* getLock(int hall) const { return hall >= 2 && hall <= 4 ? locks[hall - 2] : nullptr; }
    // Centre of hall button h (1..4).
    static engine::Vec2 hallPosition(int hall);

    void describe(Json& d) const override;
    std::string describeClass() const override { return "HallSelectionScreen"; }

    static constexpr engine::Vec2 kBackPosition{50, 1200};
    static constexpr engine::Vec2 kNextPosition{750, 1200};
    static constexpr engine::Vec2 kCharacterPosition{1200, 585};

private:
    engine::MenuItem* nextButton = nullptr;
    engine::Sprite* checkMark = nullptr;
    engine::Sprite* locks[3] = {nullptr, nullptr, nullptr};
    int selectedHall = 0;
    int unlockHall = 0;
};
