#include "MiniGameFlow.h"

#include "Hall/AddCoinScreen.h"
#include "MiniGame/MiniGameScreen.h"
#include "MiniGame/MiniGameTipScreen.h"
#include "StartScreen.h"
#include "engine/Director.h"
#include "engine/Notifications.h"

#include <gtest/gtest.h>

using namespace engine;

// The observers capture this, so one left registered would call into a destroyed screen.
AskingScreen::~AskingScreen() {
    NotificationCenter::instance().removeAllObservers(this);
}

void AskingScreen::askForUnlock() {
    // The observer removes itself on the first answer, so one request records one answer and a
    // later request does not count twice. A post without a value is recorded as -1.
    NotificationCenter::instance().addObserver(this, NOTIFICATION_ITEM_UNLOCKED, [this](Integer* v) {
        NotificationCenter::instance().removeObserver(this, NOTIFICATION_ITEM_UNLOCKED);
        unlockAnswers.push_back(v ? v->getValue() : -1);
    });
    // Set before the picker scene is built, so code that runs during its creation already sees it.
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

// The pointer returned is not an owning one: the pushed scene holds the screen, so it must not be
// used once that scene is gone.
AskingScreen* pushAskingScreen(GameHarness& h) {
    Ptr<Scene> scene = Scene::create();
    Ptr<AskingScreen> asker = AskingScreen::create();
    scene->addChild(asker);
    Director::instance().pushScene(scene);
    h.frames(1);
    h.lookAtNewScreen();
    return asker;
}

// One second outlasts the 0.5 s fades used here.
void settle(GameHarness& h) {
    h.advance(1.0);
}

// Needs the title screen running for a practice round. Returns null with a recorded failure when
// an expected screen is absent, so callers must check. askerOut may be null and is left untouched
// for a practice round.
MGMatchCardScreen* startMemoryRound(GameHarness& h, ROUND_KIND kind, AskingScreen** askerOut) {
    settle(h); // the title's buttons appear after 0.8 s
    if (kind == PRACTICE_ROUND) {
        h.tap(StartScreen::kMiniGamePosition.x, StartScreen::kMiniGamePosition.y);
        settle(h);
    } else {
        AskingScreen* asker = pushAskingScreen(h);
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
        Vec2 b = AddCoinScreen::coinButtonPosition(2);
        h.tap(b.x, b.y);
    } else {
        auto* picker = h.screen<MiniGameScreen>();
        if (!picker) {
            ADD_FAILURE() << "no picker";
            return nullptr;
        }
        Vec2 c = picker->buttonCentre(2);
        h.tap(c.x, c.y);
    }
    settle(h);
    if (!h.screen<MiniGameTipScreen>()) {
        ADD_FAILURE() << "no tip screen";
        return nullptr;
    }
    h.tap(MiniGameTipScreen::kPlayPosition.x, MiniGameTipScreen::kPlayPosition.y);
    settle(h);
    auto* game = h.screen<MGMatchCardScreen>();
    if (!game) {
        ADD_FAILURE() << "no memory game";
        return nullptr;
    }
    // Moves made during the countdown would come too early, so it is run out first.
    h.advance(MGRoundScreen::kCountdownSeconds);
    EXPECT_EQ(game->getPhase(), MGRoundScreen::ROUND_PLAYING);
    return game;
}

// Values of 100 and up are passed over as not playable. With 3, 3, 5 the pair (0, 1) is equal and
// (0, 2) is returned; (-1, -1) means no miss is left.
std::pair<int, int> findMiss(const MGMatchCardScreen* game) {
    const auto& cards = game->getCards();
    for (int a = 0; a < MGMatchCardScreen::kCardCount; ++a) {
        for (int b = a + 1; b < MGMatchCardScreen::kCardCount; ++b) {
            if (cards[a] < 100 && cards[b] < 100 && cards[a] != cards[b]) return {a, b};
        }
    }
    return {-1, -1};
}

std::pair<int, int> findPair(const MGMatchCardScreen* game) {
    const auto& cards = game->getCards();
    for (int a = 0; a < MGMatchCardScreen::kCardCount; ++a) {
        for (int b = a + 1; b < MGMatchCardScreen::kCardCount; ++b) {
            if (cards[a] < 100 && cards[a] == cards[b]) return {a, b};
        }
    }
    return {-1, -1};
}

void playMove(GameHarness& h, MGMatchCardScreen* game, int a, int b) {
    // Compared before the taps, which may change the card values.
    bool pair = game->getCards()[a] == game->getCards()[b];
    Vec2 pa = MGMatchCardScreen::cardPosition(a), pb = MGMatchCardScreen::cardPosition(b);
    h.tap(pa.x, pa.y);
    h.tap(pb.x, pb.y);
    // Judged 0.61 s after the second tap; a miss frees its cards 1.1 s after that.
    h.advance(pair ? 0.65 : 1.75);
}

// Misses come first and eight moves are kept for pairs: 12 moves means four misses, 8 or fewer
// means none. Pairs then go on until the round leaves play.
void playMemoryMoves(GameHarness& h, MGMatchCardScreen* game, int moves) {
    for (int m = 0; m < moves - 8 && game->getPhase() == MGRoundScreen::ROUND_PLAYING; ++m) {
        auto [a, b] = findMiss(game);
        ASSERT_GE(a, 0);
        playMove(h, game, a, b);
    }
    while (game->getPhase() == MGRoundScreen::ROUND_PLAYING) {
        auto [a, b] = findPair(game);
        // Stops the helper when no pair is left, instead of indexing the cards with -1.
        ASSERT_GE(a, 0);
        playMove(h, game, a, b);
    }
}

void tapOk(GameHarness& h) {
    h.tap(MGRoundScreen::kGameOverOk.x, MGRoundScreen::kGameOverOk.y);
    settle(h);
}

void tapDone(GameHarness& h) {
    h.tap(MGRoundScreen::kDone.x, MGRoundScreen::kDone.y);
    settle(h);
}
