// SPDX-License-Identifier: MIT
// The mini-game picker: the eight games in a vertically scrolling panel. Opened in practice mode
// (1) from the title screen and in unlock mode (2) from a locked hall or item; the mode changes
// only the guide picture, the flags set by the opener decide what a won round does. A game button
// opens that game's tip screen; a drag of more than 20 view pixels scrolls and opens nothing.
// Closing the picker (close button or back key) always answers "ITEM_UNLOCKED" with 0.
#pragma once

#include "Controls/NSPMenu.h"
#include "GameState.h"
#include "HostBridge.h"
#include "ScreenDescription.h"
#include "ScreenFactories.h" // the picker's modes
#include "engine/Menus.h"
#include "engine/Nodes.h"

#include <array>

class MiniGameScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    static engine::Ptr<engine::Scene> scene(int mode);
    static engine::Ptr<MiniGameScreen> create(int mode) { return engine::make<MiniGameScreen>(mode); }
    bool init(int mode);

    // A game button: its tag is the game number.
    void onSelect(engine::MenuItem* sender);
    void onClose(engine::MenuItem* sender);
    void onBackKey() override;

    int getMode() const { return mode; }
    const char* guidePicture() const;
    engine::ScrollView* getScrollView() const { return scrollView; }
    NSPMenu* getGameMenu() const { return gameMenu; }
    // Centre of game number n's button in design space, where it shows now (scrolling moves it).
    engine::Vec2 buttonCentre(int number) const;

    void describe(Json& d) const override;
    std::string describeClass() const override { return "MiniGameScreen"; }

    static constexpr engine::Vec2 kClosePosition{720, 1220};
    static constexpr engine::Vec2 kGuidePosition{400, 1220};

private:
    using engine::Layer::init;
    int mode = MINIGAME_PICKER_PRACTICE;
    engine::ScrollView* scrollView = nullptr;
    NSPMenu* gameMenu = nullptr;
    std::array<engine::MenuItem*, MINIGAME_COUNT> gameButtons{}; // game number n at n - 1
};
