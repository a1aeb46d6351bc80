// SPDX-License-Identifier: MIT
// The hub of a salon hall: the hall with its furniture and waiting customers, one button per
// makeover station, a hint bubble suggesting a station (Next goes there), the furnishing button,
// the level and coin bars and home. How many customers wait, which stations carry a level badge
// and which stations may be suggested follow from the level, fixed when the screen is built.
#pragma once

#include "Controls/CoinBar.h"
#include "Controls/LevelBar.h"
#include "HostBridge.h"
#include "ScreenDescription.h"
#include "Stations/StationRegistry.h"
#include "engine/Base.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

#include <array>

inline constexpr engine::Vec2 GIRL_POS[5] = {{381, 825}, {673, 718}, {225, 797}, {504, 722}, {160, 548}};
inline constexpr engine::Vec2 CHAIR_POS[4] = {{379, 765}, {707, 637}, {225, 758}, {546, 660}};
inline constexpr engine::Vec2 HALLHINT_POS[5] = {
    {416, 1062}, {752, 984}, {262, 1029}, {605, 998}, {131, 797}};

class HallScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    static engine::Ptr<engine::Scene> scene(int hall);
    static engine::Ptr<HallScreen> create(int hall) { return engine::make<HallScreen>(hall); }
    bool init(int hall);
    ~HallScreen() override;

    void onBtnItem(engine::MenuItem* sender);   // a station button: its tag is the station
    void onBtnNext(engine::MenuItem* sender);   // the suggested station
    void onBtnUpdate(engine::MenuItem* sender); // hall furnishing
    void onCoinBar(engine::MenuItem* sender);   // the coin-earning screen
    void onBtnHome(engine::MenuItem* sender);
    void onBackKey() override;
    void coinUpdate(engine::Integer* value); // "COIN_UPDATE": show g_nCoin
    void hallUpdate(engine::Integer* value); // "HALL_UPDATE": rebuild seats, table, bench

    int getHall() const { return hall; }
    int getLevel() const { return level; }
    int getSuggestedStation() const { return suggestedStation; }
    int getHintCustomer() const { return hintCustomer; }
    engine::Sprite* getCustomer(int i) const { return customers[i]; }
    engine::Sprite* getSeat(int i) const { return seats[i]; }
    engine::Sprite* getBadge(int station) const; // stations 3..7 carry one
    engine::Sprite* getHint() const { return hint; }
    engine::MenuItem* getNextButton() const { return nextButton; }
    engine::MenuItem* getStationButton(int station) const;
    CoinBar* getCoinBar() const { return coinBar; }
    LevelBar* getLevelBar() const { return levelBar; }

    void describe(Json& d) const override;
    std::string describeClass() const override { return "HallScreen"; }

    static constexpr engine::Vec2 kTablePosition{320, 685};
    static constexpr engine::Vec2 kBenchPosition{446, 572};
    static constexpr engine::Vec2 kBottomPadPosition{400, 216};
    static constexpr engine::Vec2 kHomePosition{60, 1100};
    static constexpr engine::Vec2 kNextPosition{740, 1100};
    static constexpr engine::Vec2 kUpdatePosition{90, 370};
    static constexpr engine::Vec2 kLevelBarPosition{250, 1100};
    static constexpr engine::Vec2 kCoinBarPosition{550, 1100};
    static constexpr float kHintDelay = 1.5f; // the hint and Next appear this long after building

private:
    void buildFurniture();
    void removeFurniture();

    engine::Sprite* seats[4] = {};
    engine::Sprite* customers[5] = {};
    engine::Sprite* table = nullptr;
    engine::Sprite* bench = nullptr;
    int level = 1;
    int suggestedStation = 1;
    LevelBar* levelBar = nullptr;
    CoinBar* coinBar = nullptr;

    int hall = 1;
    int hintCustomer = 0; // index into GIRL_POS / HALLHINT_POS
    engine::Sprite* hint = nullptr;
    // Stations from kFirstBadgedStation on carry a level badge; the first ones are open from level 1.
    static constexpr int kFirstBadgedStation = 3;
    std::array<engine::Sprite*, STATION_COUNT - kFirstBadgedStation + 1> badges{};
    engine::MenuItem* nextButton = nullptr;
    std::array<engine::MenuItem*, STATION_COUNT> stationButtons{}; // station n at n - 1
};
