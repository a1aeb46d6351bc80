// SPDX-License-Identifier: MIT
#include "MGSampleRoundScreen.h"

#include "ScreenScene.h"

using namespace engine;

namespace {
constexpr Vec2 kTargetPosition{400, 640};
constexpr float kTargetRadius = 80;
} // namespace

Ptr<Scene> MGSampleRoundScreen::scene() {
    return sceneOf(create());
}

void MGSampleRoundScreen::initGame() {
    // Runs at the start of every round, a restart from the pause screen included: leave nothing
    // of the last round behind.
    if (target) target->removeFromParent(true);
    target = Sprite::create("minigame_btn_tap.png");
    if (!target) {
        log("MGSampleRoundScreen: no target picture; the round has nothing to tap");
    } else {
        target->setPosition(kTargetPosition);
        addChild(target, rules().hudZ + 1);
    }
    score = 0;
    updateScoreLabel();
}

bool MGSampleRoundScreen::onTouchBegan(Touch* touch) {
    // Touch is on only while the round plays; the framework turns it off at the end.
    if (getPhase() != ROUND_PLAYING || !target) return false;
    if (convertTouchToNodeSpace(touch).distance(kTargetPosition) > kTargetRadius) return false;
    ++score;
    updateScoreLabel();
    return true;
}

void MGSampleRoundScreen::describe(Json& d) const {
    // The round's common entries, then where a bot has to tap: {"x": .., "y": ..}.
    MGRoundScreen::describe(d);
    d["targetPosition"] = jsonPoint(kTargetPosition);
}
