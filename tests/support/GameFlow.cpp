// SPDX-License-Identifier: MIT
#include "GameFlow.h"

#include "GameState.h"
#include "Hall/AddCoinScreen.h"
#include "MiniGame/MiniGameScreen.h"
#include "MiniGame/MiniGameTipScreen.h"
#include "ScreenFactories.h"
#include "StartScreen.h"
#include "engine/Director.h"
#include "engine/Notifications.h"

#include <gtest/gtest.h>

using namespace engine;

// The callbacks registered below capture this, so any still waiting must go with the screen, or a
// later notification would call into a destroyed object.
AskingScreen::~AskingScreen() {
    NotificationCenter::instance().removeAllObservers(this);
}

void AskingScreen::askForUnlock() {
    NotificationCenter::instance().addObserver(this, NOTIFICATION_ITEM_UNLOCKED, [this](Integer* v) {
        // Unregistering comes first, so one request records at most one answer however often the
        // notification is posted afterwards.
        NotificationCenter::instance().removeObserver(this, NOTIFICATION_ITEM_UNLOCKED);
        // A notification that carries no Integer is kept as -1, so it still counts as an answer
        // received.
        unlockAnswers.push_back(v ? v->getValue() : -1);
    });
    // Set before the next statement builds the picker scene, so the flag is already in place while
    // that scene is constructed.
    g_isGameForUnlock = true;
    Director::instance().pushScene(
        TransitionFade::create(0.5f, MiniGameScreen::scene(MINIGAME_PICKER_UNLOCK)));
}

void AskingScreen::askForCoins() {
    NotificationCenter::instance().addObserver(this, NOTIFICATION_COIN_UPDATE, [this](Integer*) {
        NotificationCenter::instance().removeObserver(this, NOTIFICATION_COIN_UPDATE);
        ++coinUpdates;
    });
    Director::instance().pushScene(TransitionFade::create(0.5f, AddCoinScreen::scene()));
}

AskingScreen* pushAskingScreen(GameHarness& h) {
    Ptr<Scene> scene = Scene::create();
    Ptr<AskingScreen> asker = AskingScreen::create();
    scene->addChild(asker);
    Director::instance().pushScene(scene);
    // The pushed scene needs a frame to become the running one; only then is the clock moved past
    // its menus' refusal.
    h.frames(1);
    h.lookAtNewScreen();
    // The caller gets a bare pointer: the scene holds the asker as its child and the stack holds
    // the scene, so it is good only while that scene lives.
    return asker;
}

void settle(GameHarness& h) {
    // The 0.5 s fades pushed here and the menus' 400 ms refusal add up to 0.9 s, so 60 frames
    // cover both.
    h.advance(1.0);
}

MGRoundScreen* startRoundScreen(GameHarness& h, int number, ROUND_KIND kind, AskingScreen** askerOut) {
    settle(h); // the title's buttons appear after 0.8 s
    if (kind == PRACTICE_ROUND) {
        h.tap(StartScreen::kMiniGamePosition.x, StartScreen::kMiniGamePosition.y);
        settle(h);
    } else {
        AskingScreen* asker = pushAskingScreen(h);
        // Handed out before the later steps that can fail, so the asker may be set even when the
        // result is null. A practice round never writes it.
        if (askerOut) *askerOut = asker;
        if (kind == UNLOCK_ROUND) {
            asker->askForUnlock();
        } else {
            asker->askForCoins();
        }
        settle(h);
    }
    if (kind == COIN_ROUND) {
        auto* coins = h.screen<AddCoinScreen>();
        if (!coins) {
            ADD_FAILURE() << "no coin screen";
            return nullptr;
        }
        Vec2 b = AddCoinScreen::coinButtonPosition(number);
        h.tap(b.x, b.y);
    } else {
        auto* picker = h.screen<MiniGameScreen>();
        if (!picker) {
            ADD_FAILURE() << "no picker";
            return nullptr;
        }
        Vec2 c = picker->buttonCentre(number);
        h.tap(c.x, c.y);
    }
    settle(h);
    if (!h.screen<MiniGameTipScreen>()) {
        ADD_FAILURE() << "no tip screen";
        return nullptr;
    }
    h.tap(MiniGameTipScreen::kPlayPosition.x, MiniGameTipScreen::kPlayPosition.y);
    settle(h);
    auto* game = h.screen<MGRoundScreen>();
    if (!game) {
        ADD_FAILURE() << "no round of game " << number;
        return nullptr;
    }
    // The countdown's full length is added to the second just settled, so it is over even if it
    // began only after the fade.
    if (game->rules().start == MG_START_COUNTDOWN) h.advance(MGRoundScreen::kCountdownSeconds);
    // A round that starts on the first touch is returned without this check, and the test's own
    // touch has to begin it. A wrong phase in the others is recorded, but the round is still
    // returned.
    if (game->rules().start != MG_START_FIRST_TOUCH) {
        EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    }
    return game;
}

void tapMenu(GameHarness& h, Vec2 p) {
    h.tap(p.x, p.y);
    settle(h);
}

StationScreen* intoStation(GameHarness& h, int station) {
    if (g_currentHall < 1) g_currentHall = 1;
    Ptr<Scene> scene = makeStationScene(station);
    if (!scene) {
        ADD_FAILURE() << "there is no station " << station;
        return nullptr;
    }
    Director::instance().pushScene(scene);
    // Two frames instead of settle(): the station has run only 1/30 s when the test gets it, so
    // its timers can be followed almost from their start.
    h.frames(2);
    h.lookAtNewScreen();
    auto* screen = h.screen<StationScreen>();
    if (!screen) ADD_FAILURE() << "station " << station << " shows no station screen";
    return screen;
}
