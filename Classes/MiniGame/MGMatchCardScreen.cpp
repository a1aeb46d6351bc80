// SPDX-License-Identifier: MIT
#include "MiniGame/MGMatchCardScreen.h"

#include "ScreenScene.h"
#include "SoundTable.h"
#include "engine/Director.h"

using namespace engine;

namespace {

const char* const kCardBack = "matchcard_card_back.png";

std::string facePicture(int value) {
    return engine::format("matchcard_card%d.png", value % MGMatchCardScreen::kFaceUp + 1);
}

// Shows a picture as a one-frame animation of 0.01 s that leaves it shown; nothing when the
// picture cannot be loaded (the card keeps what it shows).
ActionPtr showPicture(const std::string& picture) {
    Ptr<SpriteFrame> frame = SpriteFrame::create(picture);
    if (!frame) return delay(0.01f);
    return animate(Animation::create({frame}, 0.01f));
}

// A number 0..15 not yet among the first `count` of `taken`.
int drawUnused(const int* taken, int count) {
    for (;;) {
        int v = int(random32() & 0xF);
        bool used = false;
        for (int i = 0; i < count; ++i)
            used = used || taken[i] == v;
        if (!used) return v;
    }
}

} // namespace

Ptr<Scene> MGMatchCardScreen::scene() {
    return sceneOf(create());
}

Vec2 MGMatchCardScreen::cardPosition(int k) {
    return {162.0f + 158.0f * (k % 4), 176.0f + 222.0f * (k / 4)};
}

Rect MGMatchCardScreen::cardTouchArea(int k) {
    return {84.0f + 158.0f * (k % 4), 66.0f + 222.0f * (k / 4), 158.0f, 222.0f};
}

int MGMatchCardScreen::cardAt(Vec2 p) {
    for (int k = 0; k < kCardCount; ++k) {
        if (cardTouchArea(k).containsPoint(p)) return k;
    }
    return -1;
}

void MGMatchCardScreen::initGame() {
    score = kMoves;
    updateScoreLabel();
    initProblem();
}

void MGMatchCardScreen::initProblem() {
    // Removing a card also stops its turning and the judgement waiting at the end of it.
    for (const Ptr<Sprite>& sprite : cardSprites)
        sprite->removeFromParent(true);
    cardSprites.clear();

    int picks[8];
    for (int i = 0; i < 8; ++i)
        picks[i] = drawUnused(picks, i);
    int dealt[kCardCount];
    for (int j = 0; j < kCardCount; ++j) {
        dealt[j] = drawUnused(dealt, j);
        cards[j] = dealt[j] < 8 ? picks[dealt[j]] : picks[dealt[j] - 8];
    }

    for (int k = 0; k < kCardCount; ++k) {
        Ptr<Sprite> sprite = Sprite::create(kCardBack);
        sprite->setPosition(cardPosition(k));
        addChild(sprite, 1);
        cardSprites.push_back(sprite);
    }
    firstFlipped = secondFlipped = -1;
}

bool MGMatchCardScreen::onTouchBegan(Touch* touch) {
    int k = cardAt(convertTouchToNodeSpace(touch));
    if (k < 0) return false;
    if (cards[k] >= kFaceUp) return true;
    cards[k] += kFaceUp;
    FlipCardToFront(cardSprites[k], k);
    return true;
}

void MGMatchCardScreen::turnCard(Sprite* sprite, const std::string& picture, float wait, bool judgeAfter) {
    sprite->setAnchorPoint({0.5f, 0.5f});
    std::vector<ActionPtr> steps;
    if (wait > 0) steps.push_back(delay(wait));
    playCue(CUE_CARD_FLIP, wait);
    steps.push_back(scaleTo(0.3f, 0.0f, 1.0f));
    steps.push_back(showPicture(picture));
    steps.push_back(scaleTo(0.3f, 1.0f, 1.0f));
    if (judgeAfter) steps.push_back(callFunc([this] { checkFlipedCards(); }));
    sprite->runAction(sequence(steps));
}

void MGMatchCardScreen::FlipCardToFront(Sprite* sprite, int k) {
    if (firstFlipped == -1) {
        firstFlipped = k;
        turnCard(sprite, facePicture(cards[k]), 0, false);
    } else if (secondFlipped != -1) {
        // A move is still being judged or waiting to turn back: the tap is ignored.
        cards[k] -= kFaceUp;
    } else {
        secondFlipped = k;
        turnCard(sprite, facePicture(cards[k]), 0, true);
    }
}

void MGMatchCardScreen::FlipCardToBack(Sprite* sprite) {
    turnCard(sprite, kCardBack, 0.5f, false);
}

void MGMatchCardScreen::checkFlipedCards() {
    if (firstFlipped < 0 || secondFlipped < 0) return;
    score -= 1;
    updateScoreLabel();
    if (cards[firstFlipped] == cards[secondFlipped]) {
        playCue(CUE_CARD_MATCH);
        firstFlipped = secondFlipped = -1;
        for (int value : cards) {
            if (value < kFaceUp) {
                checkGameOver();
                return;
            }
        }
        endRound(); // every pair found
        return;
    }
    FlipCardToBack(cardSprites[firstFlipped]);
    FlipCardToBack(cardSprites[secondFlipped]);
    // One step for both, so that no tap can slip in between the cards coming free and the end
    // of a round whose last move this was.
    runAction(sequence({delay(1.1f), callFunc([this] {
                            AllCardsToBack();
                            checkGameOver();
                        })}));
}

void MGMatchCardScreen::AllCardsToBack() {
    if (firstFlipped >= 0) cards[firstFlipped] -= kFaceUp;
    if (secondFlipped >= 0) cards[secondFlipped] -= kFaceUp;
    firstFlipped = secondFlipped = -1;
}

void MGMatchCardScreen::checkGameOver() {
    if (score == 0) endRound();
}

void MGMatchCardScreen::describe(Json& d) const {
    MGRoundScreen::describe(d);
    Json& list = d["cards"] = Json::array();
    for (int k = 0; k < kCardCount; ++k) {
        Json card{{"face", cards[k] % kFaceUp}, {"faceUp", cards[k] >= kFaceUp}};
        list.push_back(addPoint(card, cardPosition(k)));
    }
    d["firstFlipped"] = firstFlipped;
    d["secondFlipped"] = secondFlipped;
}
