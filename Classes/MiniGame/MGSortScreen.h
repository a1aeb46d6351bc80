// SPDX-License-Identifier: MIT
// Sorting (mini-game index 2, game number 3): objects come down a column in the middle of the
// screen and the player throws the lowest one left or right, by a horizontal swipe, into the box
// that shows its kind. A right throw scores 1; a wrong one only makes the object blink. The round
// starts with the two bottom boxes; the top-left box joins at 10 points and the top-right at 20,
// and new objects are drawn evenly from the boxes in play. 45 s; a reporting round's target is 50.
#pragma once

#include "MiniGame/MGRoundScreen.h"

#include <array>
#include <vector>

class MGSortScreen : public MGRoundScreen {
public:
    static constexpr int kIndex = 2;
    static constexpr int kBoxCount = 4;
    static constexpr int kQueueLength = 4;
    static constexpr int kKindCount = 8;
    static constexpr float kColumnX = 400;
    static constexpr float kClaimHalfWidth = 100; // a touch must begin this close to the column
    static constexpr float kThrowLeftX = 350;     // the finger's present x that throws
    static constexpr float kThrowRightX = 450;
    static constexpr float kSlideSeconds = 0.3f;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGSortScreen> create() { return engine::make<MGSortScreen>(); }

    void initGame() override;
    // Takes the box labels and the column away (the sorting game only ever does so at once).
    void hideObjects(bool fade);
    // A right throw: scores, opens the boxes the new score earns, feeds the column.
    void addNewObject();
    void processLeftAction();
    void processRightAction();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

    // Box i's picture centre and its label's (40 to the left): x 150 / 650, y 120 / 370.
    static engine::Vec2 boxPosition(int i);
    static engine::Vec2 labelPosition(int i);
    // Queue slot j (0 = lowest) in the column.
    static engine::Vec2 slotPosition(int j);
    static constexpr engine::Vec2 kEntry{400, 1080}; // where a new object comes in

    // Boxes in play for a score: 2 below 10, 3 below 20, else 4.
    static int boxesInPlay(int score);

    const std::array<int, kBoxCount>& getBoxKinds() const { return boxKinds; }
    const std::vector<int>& getQueueKinds() const { return queueKinds; }
    engine::Sprite* queueSprite(int j) const { return queue[j]; }
    engine::Sprite* boxSprite(int i) const { return boxes[i]; }
    engine::Sprite* boxLabel(int i) const { return boxLabels[i]; }
    bool isTouchPending() const { return bTouchPending; }

    // Adds the boxes (kind, shown, where) and the column (kind and place of each object, lowest
    // first), so that a script can tell which way to throw.
    void describe(Json& d) const override;

    MGSortScreen() : MGRoundScreen(kIndex) {} // use create()

protected:
    void buildGameObjects() override;
    void buildAfterDialogs() override;

private:
    // Throws the lowest object towards the boxes on one side (0 and 2 left, 1 and 3 right).
    void throwTo(int firstBox);
    void showBox(int i, bool shown);
    std::array<int, kBoxCount> boxKinds{};
    std::array<engine::Sprite*, kBoxCount> boxes{};
    std::array<engine::Ptr<engine::Sprite>, kBoxCount> boxLabels{};
    std::vector<engine::Ptr<engine::Sprite>> queue; // lowest first
    std::vector<int> queueKinds;                    // lowest first
    bool bTouchPending = false;
    engine::Vec2 touchStart;
};
