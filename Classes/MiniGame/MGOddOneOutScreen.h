// SPDX-License-Identifier: MIT
// Odd one out (mini-game index 0, game number 1): a grid of equal pictures with exactly one that
// differs. Every tap on a cell ends that grid, right or wrong: a right tap scores 2, and a new
// grid fades in while the old one fades out, refusing taps for that second. The grids grow from
// 2 x 2 to 4 x 4, three grids at each size, a wrong tap counting toward the growth too. 45 s; a
// reporting round's target is 20.
#pragma once

#include "MiniGame/MGRoundScreen.h"

#include <vector>

class MGSpecialOneScreen : public MGRoundScreen {
public:
    static constexpr int kIndex = 0;
    static constexpr int kKindCount = 9;
    static constexpr int kRightPoints = 2;
    static constexpr float kCellStep = 170;
    static constexpr float kFadeSeconds = 1.0f;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGSpecialOneScreen> create() { return engine::make<MGSpecialOneScreen>(); }

    void startCountDown() override; // the grids start again at 2 x 2
    void initGame() override;
    // Deals a new grid; with fade it fades in and taps wait for it.
    void showObjects(bool fade);
    // Takes the current grid away; taps are refused from here until the next grid is ready.
    void hideObjects(bool fade);
    void makeClickable();

    bool onTouchBegan(engine::Touch* touch) override;

    struct GridSize {
        int rows, columns;
    };
    // The size of the next grid when `shown` grids have been dealt before it.
    static GridSize gridSizeAfter(int shown);
    // Cell i's picture corner (its anchor is the lower-left corner) in a grid of that size.
    static engine::Vec2 cellCorner(int i, GridSize size);
    // Cell i's tap area: 170 x 170, starting 5 points left of and below the picture.
    static engine::Rect cellTapArea(int i, GridSize size);
    // The first cell whose tap area holds the point (a shared border goes to the earlier
    // cell), or -1.
    static int cellAt(engine::Vec2 p, GridSize size);

    int getGridsShown() const { return gridsShown; }
    GridSize getGridSize() const { return {rows, columns}; }
    int getPictureKind() const { return pictureKind; }
    int getOddCell() const { return oddCell; }
    bool isClickable() const { return bClickable; }
    int cellCount() const { return int(cells.size()); }
    engine::Sprite* getRightMark() const { return rightMark; }
    engine::Sprite* getWrongMark() const { return wrongMark; }

    // Adds the grid: its size, the picture kind, every cell (centre, tap area, odd or not) and
    // whether taps are taken now.
    void describe(Json& d) const override;

    MGSpecialOneScreen() : MGRoundScreen(kIndex) {} // use create()

protected:
    void buildAfterDialogs() override;

private:
    void showMark(engine::Sprite* mark, int cell);
    int gridsShown = 0;
    int rows = 2, columns = 2;
    int pictureKind = 0;
    int previousKind = 0; // 0: no grid dealt yet, any kind may come
    int oddCell = 0;
    bool bClickable = true;
    std::vector<engine::Ptr<engine::Sprite>> cells;
    engine::Sprite* rightMark = nullptr;
    engine::Sprite* wrongMark = nullptr;
};
