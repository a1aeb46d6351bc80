// The four salon halls as buttons, halls 2 to 4 locked until won. Tapping an open hall puts the
// check on it and reveals Next, which enters that hall; tapping a locked hall opens the
// mini-game picker in unlock mode, and a won round opens that hall for good.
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
    // The "ITEM_UNLOCKED" answer after a locked hall was tapped: 1 opens the selected hall.
    void onUnlockSuccessed(engine::Integer* value);

    int getSelectedHall() const { return selectedHall; }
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
};
