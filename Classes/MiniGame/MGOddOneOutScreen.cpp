// SPDX-License-Identifier: MIT
#include "MiniGame/MGOddOneOutScreen.h"

#include "ScreenScene.h"
#include "SoundTable.h"

using namespace engine;

namespace {

constexpr Vec2 kMarkOffset{80, 80};
constexpr float kTapMargin = 5; // the tap area begins this far before the picture

} // namespace

Ptr<Scene> MGSpecialOneScreen::scene() {
    return sceneOf(create());
}

// Every size lasts three grids: 0 to 2 shown give 2 x 2, 3 to 5 give 2 rows of 3, and from 12 on
// it stays 4 x 4.
MGSpecialOneScreen::GridSize MGSpecialOneScreen::gridSizeAfter(int shown) {
    static constexpr GridSize kSizes[] = {{2, 2}, {2, 3}, {3, 3}, {3, 4}, {4, 4}};
    int step = shown / 3;
    return kSizes[step < 4 ? step : 4];
}

// Half the grid's extent is taken off a fixed centre, so every size stays centred. For 2 x 2 cell
// 0 is at (235, 375); row 0 is the lowest.
Vec2 MGSpecialOneScreen::cellCorner(int i, GridSize size) {
    int column = i % size.columns, row = i / size.columns;
    return {405.0f - 85.0f * float(size.columns) + kCellStep * float(column),
            545.0f - 85.0f * float(size.rows) + kCellStep * float(row)};
}

// As large as the step between cells, so neighbouring areas meet without gaps and a tap between
// two pictures still counts.
Rect MGSpecialOneScreen::cellTapArea(int i, GridSize size) {
    Vec2 corner = cellCorner(i, size);
    return {corner.x - kTapMargin, corner.y - kTapMargin, kCellStep, kCellStep};
}

int MGSpecialOneScreen::cellAt(Vec2 p, GridSize size) {
    for (int i = 0; i < size.rows * size.columns; ++i) {
        if (cellTapArea(i, size).containsPoint(p)) return i;
    }
    return -1;
}

void MGSpecialOneScreen::buildAfterDialogs() {
    Ptr<Sprite> right = Sprite::create("special_correct.png");
    right->setVisible(false);
    addChild(right, 2);
    rightMark = right;
    Ptr<Sprite> wrong = Sprite::create("special_wrong.png");
    wrong->setVisible(false);
    addChild(wrong, 2);
    wrongMark = wrong;
}

void MGSpecialOneScreen::startCountDown() {
    // initGame does not reset this count, so without it a new round would go on with the last
    // round's grid size.
    gridsShown = 0;
    MGRoundScreen::startCountDown();
}

void MGSpecialOneScreen::initGame() {
    // Must come first: showObjects empties the list without taking the old sprites off the screen,
    // and it relies on hideObjects having turned taps off.
    hideObjects(false);
    showObjects(false);
}

void MGSpecialOneScreen::showObjects(bool fade) {
    GridSize size = gridSizeAfter(gridsShown);
    rows = size.rows;
    columns = size.columns;
    // Two grids in a row never use the same picture kind.
    do {
        // Drawn again until it differs from the last kind, which needs at least two kinds to end.
        pictureKind = int(random32() % kKindCount) + 1;
    } while (pictureKind == previousKind);
    oddCell = int(random32() % unsigned(rows * columns));

    cells.clear();
    for (int i = 0; i < rows * columns; ++i) {
        // Kind 3 shows special_object3_.png in the odd cell and special_object3.png in the others.
        const char* pattern = i == oddCell ? "special_object%d_.png" : "special_object%d.png";
        Ptr<Sprite> cell = Sprite::create(engine::format(pattern, pictureKind));
        cell->setAnchorPoint({0, 0});
        cell->setPosition(cellCorner(i, size));
        addChild(cell, 1);
        if (fade) {
            cell->setOpacity(0);
            cell->runAction(fadeIn(kFadeSeconds));
        }
        cells.push_back(cell);
    }
    // Counted after the size was chosen, so the first grid is sized for 0 shown.
    gridsShown += 1;
    previousKind = pictureKind;
    if (fade) {
        // Taps stay off until the new grid has fully faded in.
        runAction(sequence({delay(kFadeSeconds), callFunc([this] { makeClickable(); })}));
    } else {
        makeClickable();
    }
}

void MGSpecialOneScreen::hideObjects(bool fade) {
    bClickable = false;
    for (const Ptr<Sprite>& cell : cells) {
        if (fade) {
            // The fading sprite leaves cells at once but stays a child of the screen, which keeps
            // it alive until this callback removes it.
            Sprite* going = cell;
            cell->runAction(
                sequence({fadeOut(kFadeSeconds), callFunc([going] { going->removeFromParent(true); })}));
        } else {
            cell->removeFromParent(true);
        }
    }
    cells.clear();
}

void MGSpecialOneScreen::makeClickable() {
    bClickable = true;
}

// Uses the current rows and columns, so it must run before showObjects changes them: going from 2
// to 3 columns moves cell 0 from x 235 to 150.
void MGSpecialOneScreen::showMark(Sprite* mark, int cell) {
    // A fade still running from an earlier tap would go on dimming the mark.
    mark->stopAllActions();
    mark->setPosition(cellCorner(cell, {rows, columns}) + kMarkOffset);
    mark->setVisible(true);
    mark->setOpacity(255);
    mark->runAction(fadeOut(kFadeSeconds));
}

bool MGSpecialOneScreen::onTouchBegan(Touch* touch) {
    if (!bClickable) return false;
    int cell = cellAt(convertTouchToNodeSpace(touch), {rows, columns});
    // A tap beside the grid is not claimed and leaves the grid as it is.
    if (cell < 0) return false;
    if (cell == oddCell) {
        playCue(CUE_ODD_FOUND);
        showMark(rightMark, cell);
        score += kRightPoints;
        updateScoreLabel();
    } else {
        // A wrong tap takes no points; it costs the wait while the next grid fades in.
        showMark(wrongMark, cell);
    }
    // Right or wrong, the grid ends: the old one fades out while the new one fades in.
    hideObjects(true);
    showObjects(true);
    return true;
}

void MGSpecialOneScreen::describe(Json& d) const {
    MGRoundScreen::describe(d);
    GridSize size{rows, columns};
    Json grid{{"rows", rows},       {"columns", columns},       {"pictureKind", pictureKind},
              {"oddCell", oddCell}, {"gridsShown", gridsShown}, {"clickable", bClickable}};
    Json& list = grid["cells"] = Json::array();
    for (int i = 0; i < int(cells.size()); ++i) {
        Rect area = cellTapArea(i, size);
        Json cell{{"index", i}, {"odd", i == oddCell}, {"tapArea", jsonRect(area)}};
        // The centre of the tap area, not of the picture, so a tap there hits this cell once the
        // grid is clickable.
        list.push_back(addPoint(cell, {area.origin.x + kCellStep / 2, area.origin.y + kCellStep / 2}));
    }
    d["grid"] = grid;
}
