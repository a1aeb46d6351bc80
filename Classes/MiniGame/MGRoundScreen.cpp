// SPDX-License-Identifier: MIT
#include "MiniGame/MGRoundScreen.h"

#include "MiniGame/MiniGamePauseScreen.h"
#include "SoundTable.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Textures.h"

#include <algorithm>

using namespace engine;

namespace {

const char* const kFont = "Comic Sans MS";
constexpr float kDisplaySize = 50;
constexpr float kTargetSize = 40;
constexpr float kResultSize = 50;
// Alpha 128 of 255 is about half, so the finished game stays visible, darkened, behind both
// dialogs.
constexpr Color4B kDim{0, 0, 0, 128};

// The colour is set only when a label was made; otherwise the null result goes back to the caller
// as it is.
Ptr<Label> makeLabel(const std::string& text, float size, Color3B color) {
    Ptr<Label> label = Label::create(text, kFont, size);
    if (label) label->setColor(color);
    return label;
}

Ptr<Sprite> placedSprite(const char* picture, float x, float y) {
    Ptr<Sprite> sprite = Sprite::create(picture);
    sprite->setPosition(x, y);
    return sprite;
}

// Gives describe its text for the phase. The switch has no default, so the line after it catches a
// value outside the enum.
const char* phaseName(MGRoundScreen::ROUND_PHASE phase) {
    switch (phase) {
    case MGRoundScreen::ROUND_STARTING:
        return "starting";
    case MGRoundScreen::ROUND_PLAYING:
        return "playing";
    case MGRoundScreen::ROUND_OVER:
        return "over";
    case MGRoundScreen::ROUND_RESULT:
        return "result";
    }
    return "unknown";
}

} // namespace

// Keeps a pointer to the table's row, not a copy, so the row must outlive the screen.
MGRoundScreen::MGRoundScreen(int index) : rules_(&miniGameRules(index)) {}

MGRoundScreen::~MGRoundScreen() {
    // No notification may reach a screen that no longer exists, whatever way it left.
    NotificationCenter::instance().removeAllObservers(this);
}

// The order of the building steps matters. The reporting flag comes first because the display and
// the result dialog choose their pictures by it. startCountDown writes the labels and may go
// straight into startGame, which uses the pause menu, and initGame may need what buildGameObjects
// made, as the sorting game's boxes show. The dialogs come later, so the first startCountDown runs
// while their pointers are still null.
bool MGRoundScreen::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchPriority(0);
    setSwallowsTouches(true);
    reporting = g_isGameForUnlock;

    Size visible = Director::instance().getVisibleSize();
    Ptr<Sprite> background = Sprite::create(rules().background);
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);

    buildHud();
    buildGameObjects();
    startCountDown();
    NotificationCenter::instance().addObserver(this, NOTIFICATION_PAUSE_FEEDBACK,
                                               [this](Integer* v) { onProcessPauseScreen(v); });
    buildGameOverLayer();
    buildResultDialog();
    buildAfterDialogs();
    showAdBannerAtTopSide(true);
    return true;
}

void MGRoundScreen::buildHud() {
    const MGRoundRules& r = rules();
    // Heights are measured down from this edge while x values are fixed: with an edge of 1000 the
    // score bar sits at 930 and the pause button at 935.
    const float top = float(g_mgTopEdge);
    if (reporting) {
        addChild(placedSprite("minigame_targetbar.png", 400, top - 155), r.hudZ);
        addChild(placedSprite("minigame_targetscore.png", 400, top - 140), r.targetZ);
        Ptr<Label> target = makeLabel(std::to_string(r.target), kTargetSize, kWhite);
        target->setPosition(400, top - 175);
        addChild(target, r.targetZ);
        targetLabel = target;
    }
    addChild(placedSprite("minigame_scorebar.png", 400, top - 70), r.hudZ);
    // A clock is shown, hidden or absent. A hidden one still gets its picture and label, merely
    // invisible, because startGame runs the clock only when timeLabel exists.
    if (r.clock != MG_CLOCK_ABSENT) {
        Ptr<Sprite> clockPicture = placedSprite("minigame_bar_clock.png", 50, top - 60);
        clockPicture->setVisible(r.clock == MG_CLOCK_SHOWN);
        addChild(clockPicture, r.hudZ);
    }
    addChild(placedSprite("minigame_score.png", r.scorePictureX, top - 60), r.hudZ);

    Ptr<Label> scoreText = makeLabel("0", kDisplaySize, r.displayColor);
    scoreText->setPosition(500, top - 60);
    addChild(scoreText, r.hudZ);
    scoreLabel = scoreText;

    if (r.clock != MG_CLOCK_ABSENT) {
        Ptr<Label> timeText = makeLabel("0", kDisplaySize, r.displayColor);
        timeText->setPosition(130, top - 60);
        timeText->setVisible(r.clock == MG_CLOCK_SHOWN);
        addChild(timeText, r.hudZ);
        timeLabel = timeText;
    }

    Ptr<MenuItemImage> pause = MenuItemImage::create("minigame_pause.png", "minigame_pause.png",
                                                     [this](MenuItem* s) { onBtnPause(s); });
    pause->setPosition(750, top - 65);
    Ptr<Menu> menu = Menu::createWithItems({pause});
    menu->setPosition(0, 0);
    menu->setEnabled(false); // until play begins
    addChild(menu, r.pauseMenuZ);
    // The member is a plain pointer, as are the label members, so it is valid only as long as the
    // layer holds the menu as its child.
    pauseMenu = menu;
}

// Builds the layer without attaching it. The member holds it until endRound adds it to the screen.
void MGRoundScreen::buildGameOverLayer() {
    gameOverLayer = LayerColor::create(kDim);
    gameOverLayer->addChild(placedSprite("minigame_gameover.png", 400, 700));
    Ptr<MenuItemImage> ok = MenuItemImage::create("minigame_gameover_ok.png", "minigame_gameover_ok.png",
                                                  [this](MenuItem* s) { onBtnGameOver(s); });
    ok->setPosition(kGameOverOk);
    Ptr<Menu> menu = Menu::createWithItems({ok});
    menu->setPosition(0, 0);
    // OK and Done sit on one spot: a quick second tap on OK must not also press Done, nor a tap
    // meant for the game press OK the moment the round ends.
    menu->setRefusesTouchesWhenShown(true);
    gameOverLayer->addChild(menu);
    gameOverButton = ok;
}

// Builds just the parts known in advance. The score, the number to compare it with and the verdict
// are added in onBtnGameOver, once the round is decided.
void MGRoundScreen::buildResultDialog() {
    resultDialog = LayerColor::create(kDim);
    resultDialog->addChild(placedSprite("minigame_dialog_back.png", 400, 650));
    resultDialog->addChild(placedSprite("minigame_dialog_score.png", 400, 750));
    const char* second = reporting ? "minigame_dialog_targetscore.png" : "minigame_dialog_highscore.png";
    resultDialog->addChild(placedSprite(second, 400, 560));
    // A reporting round replaces this name with the verdict picture in onBtnGameOver; a practice
    // round keeps it.
    resultPicture = second;
    Ptr<MenuItemImage> done = MenuItemImage::create("minigame_dialog_done.png", "minigame_dialog_done.png",
                                                    [this](MenuItem* s) { onBtnDone(s); });
    done->setPosition(kDone);
    Ptr<Menu> menu = Menu::createWithItems({done});
    menu->setPosition(0, 0);
    menu->setRefusesTouchesWhenShown(true);
    resultDialog->addChild(menu);
    doneButton = done;
}

void MGRoundScreen::cancelAllTimers() {
    unscheduleAllCallbacks();
}

// Takes down whichever dialog is up. Both pointers are null on the first call, made during init,
// and a dialog that is not on screen has no parent, hence the double checks. Passing false takes a
// dialog off without cleanup, as it may be added again.
void MGRoundScreen::removeDialogs() {
    if (gameOverLayer && gameOverLayer->getParent()) gameOverLayer->removeFromParent(false);
    if (resultDialog && resultDialog->getParent()) resultDialog->removeFromParent(false);
}

void MGRoundScreen::startCountDown() {
    // A restart can come while the round had already ended behind the pause screen's fade.
    removeDialogs();
    phase = ROUND_STARTING;
    // The first two forms stop old timers before resetting, so a clock left from the previous
    // round cannot tick into the new one. They show 0 until startGame sets the real time.
    switch (rules().start) {
    case MG_START_COUNTDOWN:
        cancelAllTimers();
        timeLeft = 0;
        updateTimeLabel();
        score = 0;
        updateScoreLabel();
        // The objects are dealt before the countdown begins, so the player sees them while touch
        // is still off.
        initGame();
        startCountdownSprite();
        break;
    case MG_START_FIRST_TOUCH:
        cancelAllTimers();
        timeLeft = 0;
        updateTimeLabel();
        score = 0;
        updateScoreLabel();
        initGame(); // shows the hint; the first touch calls startGame
        break;
    // Play begins inside this call, which on the first round means during init. No clock reset is
    // needed here, since startGame sets the time for a timed game.
    case MG_START_AT_ONCE:
        score = 0;
        updateScoreLabel();
        initGame();
        startGame();
        setTouchEnabled(true);
        break;
    }
}

void MGRoundScreen::startCountdownSprite() {
    // An earlier countdown that has not run out (a restart during it) must not start play too.
    if (countdownSprite) {
        // The old sprite's sequence ends in a call to startGame, and stopping its actions cancels
        // that call. The sprite remains a child, so it is also made invisible.
        countdownSprite->stopAllActions();
        countdownSprite->setOpacity(0);
    }
    for (int k = 0; k < 4; ++k)
        playCue(CUE_COUNTDOWN, 1.0f + float(k)); // 3, 2, 1, go: a number a second after a second
    Ptr<Sprite> sprite = Sprite::create("minigame_countdown3.png");
    sprite->setPosition(400, 640);
    sprite->setScale(0.5f);
    addChild(sprite, rules().countdownZ);
    countdownSprite = sprite;

    std::vector<Ptr<SpriteFrame>> frames;
    for (const char* name : {"minigame_countdown3.png", "minigame_countdown2.png", "minigame_countdown1.png",
                             "minigame_countdowngo.png"}) {
        if (Ptr<SpriteFrame> frame = SpriteFrame::create(name)) frames.push_back(frame);
    }
    // Each number grows from half to full size while it fades; play begins 5 s after the call.
    ActionPtr numbers = frames.size() == 4 ? animate(Animation::create(frames, 1.0f)) : delay(4.0f);
    // One pulse lasts 1 s; the scaling of zero length then puts the next number back to half size.
    // Four pulses match the four pictures.
    ActionPtr pulses = repeat(sequence({spawn({fadeOut(1.0f), scaleTo(1.0f, 1.0f)}), scaleTo(0, 0.5f)}), 4);
    // The wait of 1 s plus 4 s of numbers makes the 5 s, in step with the cues at 1, 2, 3 and 4 s.
    // startGame hangs on this sequence, so stopping the sprite's actions means play never begins
    // from it.
    sprite->runAction(sequence({delay(1.0f), spawn({numbers, pulses}), callFunc([this] { startGame(); })}));
}

void MGRoundScreen::startGame() {
    phase = ROUND_PLAYING;
    setTouchEnabled(true);
    pauseMenu->setEnabled(true);
    // Both a round time and a clock label are needed; without either, no tick is scheduled and the
    // game must call endRound itself. A 45 s round shows 45 at once and, without penalties, ends
    // on its 45th tick.
    if (rules().roundTime > 0 && timeLabel) {
        timeLeft = rules().roundTime;
        updateTimeLabel();
        schedule([this](float) { updateTime(); }, 1.0f, "updateTime");
    }
}

void MGRoundScreen::updateTime() {
    timeLeft -= 1;
    updateTimeLabel();
    // A game's own penalty can take the clock to 0 or below between two ticks.
    if (timeLeft <= 0) {
        // The return after this keeps onClockTick from running on a round that has just ended.
        endRound();
        return;
    }
    onClockTick();
}

void MGRoundScreen::updateTimeLabel() {
    if (timeLabel) timeLabel->setString(std::to_string(timeLeft));
}

void MGRoundScreen::updateScoreLabel() {
    if (scoreLabel) scoreLabel->setString(std::to_string(score));
}

// May be called by the clock or by a game's own rules. The phase check makes a second call do
// nothing, so the game-over layer is not added twice and onRoundEnded runs once per round.
void MGRoundScreen::endRound() {
    if (phase == ROUND_OVER || phase == ROUND_RESULT) return;
    pauseSchedulerAndActions();
    unscheduleAllCallbacks();
    pauseMenu->setEnabled(false);
    setTouchEnabled(false);
    // Set before the hook, so a game's onRoundEnded already sees the round as over.
    phase = ROUND_OVER;
    onRoundEnded();
    addChild(gameOverLayer, rules().resultZ);
}

// Swaps the game-over picture for the result dialog and records the score. The phase moves on at
// once, so another press of OK is ignored and the labels are added a single time.
void MGRoundScreen::onBtnGameOver(MenuItem*) {
    if (phase != ROUND_OVER) return;
    const MGRoundRules& r = rules();
    phase = ROUND_RESULT;
    gameOverLayer->removeFromParent(false);
    addChild(resultDialog, r.resultZ);

    Ptr<Label> scoreText = makeLabel(std::to_string(score), kResultSize, kWhite);
    scoreText->setPosition(400, 710);
    resultDialog->addChild(scoreText, 1);
    // A practice round that sets a new best still shows the best before it.
    int second = reporting ? r.target : g_HighScore[r.index];
    Ptr<Label> secondText = makeLabel(std::to_string(second), kResultSize, kWhite);
    secondText->setPosition(400, 520);
    resultDialog->addChild(secondText, 1);

    // Reaching the target exactly counts as won: with a target of 20, 20 wins and 19 loses. The
    // cue follows the target in practice rounds too, although no verdict picture appears there.
    playCue(score >= r.target ? CUE_ROUND_WON : CUE_ROUND_LOST);
    recordHighScore(r.index, score); // written at once, whatever Done does later

    if (reporting) {
        const char* verdict =
            score >= r.target ? "minigame_dialog_success.png" : "minigame_dialog_failed.png";
        resultDialog->addChild(placedSprite(verdict, 400, 900));
        resultPicture = verdict;
    }
}

// Leaves the screen by one of three ways: a won reporting round posts the unlock and pops, a
// missed coin round is replaced by a new one, and anything else pops one scene. bLeft lets this
// run once and makes later pause feedback ignored.
void MGRoundScreen::onBtnDone(MenuItem*) {
    if (phase != ROUND_RESULT || bLeft) return;
    bLeft = true;
    NotificationCenter::instance().removeObserver(this, NOTIFICATION_PAUSE_FEEDBACK);
    Director& director = Director::instance();
    // Read before the notification goes out, so the choice of level below does not depend on what
    // an observer does to the flag.
    const bool forCoin = g_isGameForCoin;

    if (g_isGameForUnlock && score >= rules().target) {
        playCue(CUE_UNLOCK_WON);
        NotificationCenter::instance().post(NOTIFICATION_ITEM_UNLOCKED, Integer::create(1));
        // Coin round: back to the coin-earning screen; unlock round: past the picker to the
        // screen that asked.
        int level = director.getSceneStackLevel() - (forCoin ? 0 : 1) - 1;
        // At stack level 4 an unlock round goes to 4 - 1 - 1 = 2 and a coin round to 4 - 0 - 1 =
        // 3. The lower limit of 1 keeps the bottom scene on a shallow stack.
        director.popToSceneStackLevel(std::max(level, 1));
        return;
    }

    TextureCache::instance().removeAllTextures();
    if (forCoin) {
        // A missed coin round starts again at once; the player leaves it only by winning it or
        // through the pause screen's quit.
        if (MiniGameSceneFactory factory = miniGameSceneFactory(rules().index + 1)) {
            // Replacing instead of pushing leaves the stack as deep as before, so the level worked
            // out after a later win still leads to the right screen.
            director.replaceScene(factory());
            return;
        }
        log("MGRoundScreen: %s has no scene to start again", miniGameRow(rules().index).className);
    }
    director.popScene();
    showAdBannerAtTopSide(false);
}

// A countdown or hint can be paused as well as play; once the round is over the press does
// nothing.
void MGRoundScreen::onBtnPause(MenuItem*) {
    if (phase != ROUND_PLAYING && phase != ROUND_STARTING) return;
    pauseGame();
    Director::instance().pushScene(TransitionFade::create(0.5f, MiniGamePauseScreen::scene()));
}

void MGRoundScreen::pauseGame() {
    // Remembered because touch may rightly be off: a countdown paused at "2" must come back with
    // touch still off until startGame.
    touchBeforePause = isTouchEnabled();
    setTouchEnabled(false);
    pauseSchedulerAndActions();
}

void MGRoundScreen::resumeGame() {
    // A round that ended while the pause screen faded in keeps its touch off.
    if (touchBeforePause && (phase == ROUND_PLAYING || phase == ROUND_STARTING)) setTouchEnabled(true);
    // Runs in every phase. If the round has ended meanwhile, the clock does not come back, since
    // endRound unscheduled it.
    resumeSchedulerAndActions();
}

void MGRoundScreen::onProcessPauseScreen(Integer* value) {
    if (!value || bLeft) return;
    switch (value->getValue()) {
    case 1:
        resumeGame();
        break;
    case 2:
        // A card move waiting to turn back (and the like) must leave no trace in the new round.
        stopAllActions();
        // pauseGame left the layer paused, so it is resumed before startCountDown sets up the new
        // round's timers. That call is virtual, so a game's own restart work runs too.
        resumeSchedulerAndActions();
        startCountDown();
        break;
    // Quitting posts no unlock and records no score, whatever the player had reached.
    case 3:
        bLeft = true;
        NotificationCenter::instance().removeObserver(this, NOTIFICATION_PAUSE_FEEDBACK);
        TextureCache::instance().removeAllTextures();
        Director::instance().popScene();
        break;
    default:
        break;
    }
}

void MGRoundScreen::describe(Json& d) const {
    const MGRoundRules& r = rules();
    d["class"] = describeClass();
    d["index"] = r.index;
    d["phase"] = phaseName(phase);
    d["reporting"] = reporting;
    d["score"] = score;
    d["target"] = r.target;
    d["timeLeft"] = timeLeft;
    // Empty both for a game without a clock and for one whose clock is hidden; timeLeft above
    // still gives the number.
    d["timeLabel"] = timeLabel && timeLabel->isVisible() ? timeLabel->getString() : std::string();
    d["touch"] = isTouchEnabled();
    d["pauseEnabled"] = pauseMenu->isEnabled();
    // Must match the place buildHud gives the pause button, as a script may tap this point.
    d["pauseButton"] = jsonPoint(750, float(g_mgTopEdge - 65));
    d["dialog"] = phase == ROUND_OVER ? "gameOver" : phase == ROUND_RESULT ? "result" : "none";
    // The name is already set when the dialog is built, so it is held back until the dialog is on
    // screen.
    d["resultPicture"] = phase == ROUND_RESULT ? resultPicture : std::string();
    d["okButton"] = jsonPoint(kGameOverOk);
    d["doneButton"] = jsonPoint(kDone);
}
