// SPDX-License-Identifier: MIT
// Memory cards (mini-game index 1, game number 2): sixteen cards lie face down in a 4 x 4 grid,
// eight pictures twice each. A move turns two cards; a pair stays face up, two different cards
// turn back. The score is the moves left, 60 at the start; the round ends when every pair is
// found or no move is left. A reporting round's target is 40 (eight pairs in at most 20 moves).
#pragma once

#include "MiniGame/MGRoundScreen.h"

#include <array>
#include <vector>

class MGMatchCardScreen : public MGRoundScreen {
public:
    static constexpr int kIndex = 1;
    static constexpr int kCardCount = 16;
    static constexpr int kMoves = 60;
    static constexpr int kFaceUp = 100; // added to a card's value while it shows its face

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<MGMatchCardScreen> create() { return engine::make<MGMatchCardScreen>(); }

    void initGame() override;
    // Deals: eight different faces, each on exactly two cards, in a new order.
    void initProblem();

    bool onTouchBegan(engine::Touch* touch) override;

    void FlipCardToFront(engine::Sprite* sprite, int index);
    void FlipCardToBack(engine::Sprite* sprite);
    // Judges a move once its second card has turned.
    void checkFlipedCards();
    // Ends a failed move: both cards can be tapped again.
    void AllCardsToBack();
    // Ends the round when no move is left.
    void checkGameOver();

    // Card k's place and touch area (columns from the left, rows from the bottom).
    static engine::Vec2 cardPosition(int k);
    static engine::Rect cardTouchArea(int k);
    // The first card whose touch area holds the point (a shared edge belongs to the lower
    // index), or -1.
    static int cardAt(engine::Vec2 layerPoint);

    const std::array<int, kCardCount>& getCards() const { return cards; }
    int getFirstFlipped() const { return firstFlipped; }
    int getSecondFlipped() const { return secondFlipped; }
    engine::Sprite* cardSprite(int k) const { return cardSprites[k]; }

    // Adds the cards: "faces" (picture number 0..15 of each card), "faceUp", the move in
    // progress and the centres of the cards, so that a script can play perfectly.
    void describe(Json& d) const override;

    MGMatchCardScreen() : MGRoundScreen(kIndex) {} // use create()

private:
    void turnCard(engine::Sprite* sprite, const std::string& picture, float wait, bool judgeAfter);
    std::array<int, kCardCount> cards{};
    int firstFlipped = -1;
    int secondFlipped = -1;
    std::vector<engine::Ptr<engine::Sprite>> cardSprites;
};
