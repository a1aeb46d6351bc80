// SPDX-License-Identifier: MIT
// The round framework every mini-game runs around its own gameplay: the head-up display (score,
// target and clock bars, pause button), the three ways a round starts, the one-second clock,
// pause through the pause screen, the end of a round (game-over picture, then the result dialog),
// high scores, and reporting a won round and leaving. A game derives from it, names its index
// (its row of the mini-game table gives everything else) and overrides only its own gameplay:
// initGame, its touches, and the hooks below.
//
// The kind of round is read from the two flags when the screen is built:
//   practice: neither flag; unlock: g_isGameForUnlock; coin: both.
// Unlock and coin rounds report: they show the target, and Done after reaching it posts
// "ITEM_UNLOCKED" with 1 and pops back to the screen that asked (two levels for an unlock round,
// past the picker; one for a coin round). The game never pays or unlocks anything itself.
#pragma once

#include "HostBridge.h"
#include "MiniGame/MiniGameTable.h"
#include "ScreenDescription.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

#include <vector>

class MGRoundScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    // Where the round is; the pause screen does not change it.
    enum ROUND_PHASE {
        ROUND_STARTING = 0, // countdown or hint; touch off (on in the first-touch games)
        ROUND_PLAYING = 1,
        ROUND_OVER = 2,   // the game-over picture
        ROUND_RESULT = 3, // the result dialog
    };

    bool init() override;

    // Starts a round in the game's start form: resets the clock and the score, runs initGame and,
    // with a countdown, calls startGame 5 s later.
    virtual void startCountDown();
    // The game's own reset: new objects for a new round.
    virtual void initGame() {}
    // Play begins: touch and the pause button on; the clock runs in the timed games.
    virtual void startGame();
    // The 1 s clock tick; ends the round when the time is out, else runs onClockTick.
    virtual void updateTime();
    void updateTimeLabel();
    void updateScoreLabel();

    void onBtnPause(engine::MenuItem* sender);
    virtual void pauseGame();
    virtual void resumeGame();
    // "PAUSE_FEEDBACK": 1 continue, 2 restart, 3 quit; other values do nothing.
    void onProcessPauseScreen(engine::Integer* value);
    void onBtnGameOver(engine::MenuItem* sender);
    void onBtnDone(engine::MenuItem* sender);

    // Ends the round: timers and own actions stop, pause button and touch off, game-over shown.
    void endRound();

    void onBackKey() override {} // ignored for the whole life of a game screen

    const MGRoundRules& rules() const { return *rules_; }
    bool isReportingRound() const { return reporting; }
    ROUND_PHASE getPhase() const { return phase; }
    int getScore() const { return score; }
    int getTimeLeft() const { return timeLeft; }
    engine::Menu* getPauseMenu() const { return pauseMenu; }
    engine::Label* getTimeLabel() const { return timeLabel; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getTargetLabel() const { return targetLabel; }
    engine::LayerColor* getGameOverLayer() const { return gameOverLayer; }
    engine::LayerColor* getResultDialog() const { return resultDialog; }
    // The OK and Done buttons, for scripts and tests.
    engine::MenuItem* getGameOverButton() const { return gameOverButton; }
    engine::MenuItem* getDoneButton() const { return doneButton; }

    // How an effect label may rise from `at` by `rise` without reaching the head-up display, for
    // a label whose largest size on the way is `peak`: unchanged when it stays below every bar
    // over its width; else the rise is shortened (to half at the least) and the start lowered
    // as far as that still needs. The score, clock and target stay readable under every label.

    // Base entries of every game's description: class, phase, score, target, time, dialog.
    void describe(Json& d) const override;
    std::string describeClass() const override { return miniGameRow(rules().index).className; }

    // Layout of the head-up display and dialogs, in design coordinates.
    static constexpr engine::Vec2 kGameOverOk{400, 350};
    static constexpr engine::Vec2 kDone{400, 380};
    static constexpr float kCountdownSeconds = 5.0f; // play begins this long after the call

protected:
    explicit MGRoundScreen(int index);
    ~MGRoundScreen() override;

    // Hooks. Step 10 of building: the game's own objects. After the dialogs: what a game adds
    // after them (so that it sits above them in z order of arrival).
    virtual void buildGameObjects() {}
    virtual void buildAfterDialogs() {}
    // The timed games' own work after a tick that left time on the clock.
    virtual void onClockTick() {}
    // After the common end-of-round steps (the jump game switches the accelerometer off).
    virtual void onRoundEnded() {}
    // "Cancel all of the layer's timers" at the start of a round. The per-frame update goes too;
    // a game that keeps it for the screen's whole life schedules it again here.
    virtual void cancelAllTimers();

    // The common members, under the names the round rules use.
    int timeLeft = 0;
    int score = 0;
    engine::Ptr<engine::LayerColor> gameOverLayer;
    engine::Ptr<engine::LayerColor> resultDialog;
    engine::Label* scoreLabel = nullptr;
    engine::Label* targetLabel = nullptr; // reporting rounds only
    engine::Label* timeLabel = nullptr;   // null when the game has no clock
    engine::Menu* pauseMenu = nullptr;

    bool reporting = false; // unlock or coin round, fixed when built
    ROUND_PHASE phase = ROUND_STARTING;
    engine::MenuItem* gameOverButton = nullptr;
    engine::MenuItem* doneButton = nullptr;

private:
    void buildHud();
    void buildGameOverLayer();
    void buildResultDialog();
    void startCountdownSprite();
    void removeDialogs();
    const MGRoundRules* rules_;
    bool bLeft = false;                        // Done or quit has run; the screen is on its way out
    bool touchBeforePause = false;             // what resumeGame gives back
    std::string resultPicture;                 // the dialog's verdict or best-score picture, for descriptions
    engine::Sprite* countdownSprite = nullptr; // the current round's, stays after it ran
};
