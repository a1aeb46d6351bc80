// SPDX-License-Identifier: MIT
// The screens around the mini-games: the picker, the tip and pause screens, and the coin-earning
// screen that starts coin rounds.
#include "GameState.h"
#include "Hall/AddCoinScreen.h"
#include "MiniGame/MGMatchCardScreen.h"
#include "MiniGame/MiniGamePauseScreen.h"
#include "MiniGame/MiniGameScreen.h"
#include "MiniGame/MiniGameTable.h"
#include "MiniGame/MiniGameTipScreen.h"
#include "StartScreen.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "support/GameHarness.h"
#include "support/MiniGameFlow.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts what is posted under a name while it lives.
struct PostCounter {
    explicit PostCounter(const char* name) : name(name) {
        // The observer is registered under this object's address and its callback writes to
        // values, so the destructor has to remove it before the object goes. A post without a
        // value is recorded as -1, which keeps it apart from an answer of 0.
        NotificationCenter::instance().addObserver(
            this, name, [this](Integer* v) { values.push_back(v ? v->getValue() : -1); });
    }
    ~PostCounter() { NotificationCenter::instance().removeAllObservers(this); }
    const char* name;
    std::vector<int> values;
};

MiniGameScreen* openPicker(GameHarness& h, int mode) {
    Director::instance().pushScene(MiniGameScreen::scene(mode));
    h.frames(1);
    h.lookAtNewScreen();
    return h.screen<MiniGameScreen>();
}

// The number counts from 1 and may lie past the last game, which one test uses on purpose.
MiniGameTipScreen* openTip(GameHarness& h, int number) {
    Director::instance().pushScene(MiniGameTipScreen::scene(number));
    h.frames(1);
    h.lookAtNewScreen();
    return h.screen<MiniGameTipScreen>();
}

// The first visible sprite under `root` that shows the picture, or null.
Sprite* findShowing(Node* root, const std::string& picture) {
    // A hidden node ends the search for its whole subtree, since its children are not drawn
    // either, however visible they are themselves.
    if (!root || !root->isVisible()) return nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(root); sprite && sprite->getTexture()) {
        const std::string& path = sprite->getTexture()->getPath();
        // Only the end of the path is compared, so callers give the bare file name and the folder
        // does not matter.
        if (path.size() >= picture.size() && path.ends_with(picture)) return sprite;
    }
    // Depth first, with a node tested before its children, so the first match in tree order wins.
    for (const Ptr<Node>& child : root->getChildren())
        if (Sprite* found = findShowing(child.get(), picture)) return found;
    return nullptr;
}

// The alpha of every design-space pixel of the node drawn alone where it stands.
std::vector<uint8_t> drawnAlone(Node* node) {
    Ptr<RenderTexture> drawn = RenderTexture::create(800, 1280);
    // Clearing to full transparency means that any alpha read back comes from this node and its
    // children, not from the background or from neighbours on the screen.
    drawn->beginWithClear(0, 0, 0, 0);
    node->visit();
    drawn->end();
    // Pixels come as four bytes each with alpha last, hence a quarter of the size here and the
    // offset of 3 below. The result runs row by row, and crowding looks up a pixel as y * 800 + x.
    std::vector<uint8_t> px = drawn->readPixels(), alpha(px.size() / 4);
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = px[i * 4 + 3];
    return alpha;
}

// Pixels of picture b, as the running screen shows it, that lie within `clearance` points of a
// pixel of picture a (both counted where drawn at least half opaque).
int crowding(GameHarness& h, const std::string& a, const std::string& b, int clearance) {
    // Both pictures are looked up in the running scene, so the screen under test has to be on top
    // by now.
    Sprite* first = findShowing(h.runningScene(), a);
    Sprite* second = findShowing(h.runningScene(), b);
    if (!first || !second) {
        ADD_FAILURE() << (first ? b : a) << " is not on the screen";
        // No pixel count can be -1, so a caller that expects 0 fails as well, instead of taking a
        // missing picture for one that keeps clear.
        return -1;
    }
    constexpr int W = 800, H = 1280;
    std::vector<uint8_t> one = drawnAlone(first), two = drawnAlone(second);
    // a's pixels grown by the clearance, first along the rows, then along the columns
    std::vector<uint8_t> rows(one.size()), grown(one.size());
    // The marks go into a second array. Written back into the first, they would be grown again as
    // the scan reached them. The range is cut at the edges: with a clearance of 6, a pixel at x 3
    // marks columns 0 to 9.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (one[size_t(y) * W + size_t(x)] >= 128)
                for (int d = std::max(0, x - clearance); d <= std::min(W - 1, x + clearance); ++d)
                    rows[size_t(y) * W + size_t(d)] = 1;
    // Growing the marked rows along the columns turns each pixel into a square, 13 by 13 for a
    // clearance of 6. Distance is thus taken per axis: a pixel 6 across and 6 down still counts as
    // near, one 7 across does not.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (rows[size_t(y) * W + size_t(x)])
                for (int d = std::max(0, y - clearance); d <= std::min(H - 1, y + clearance); ++d)
                    grown[size_t(d) * W + size_t(x)] = 1;
    int near = 0;
    for (size_t i = 0; i < two.size(); ++i)
        near += grown[i] && two[i] >= 128;
    return near;
}

} // namespace

// The picker's close button and the tip screen's Play stand at the right end of the title
// ribbon: they keep clear of the ribbon, its folded tail included, by a few points.
TEST(MiniGameScreens, ButtonsBesideTheTitleRibbonLeaveItWhole) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    for (auto [mode, guide] : {std::pair{MINIGAME_PICKER_PRACTICE, "minigame_guide_practise.png"},
                               {MINIGAME_PICKER_UNLOCK, "minigame_guide_unlock.png"}}) {
        SCOPED_TRACE(guide);
        ASSERT_TRUE(openPicker(h, mode));
        EXPECT_EQ(crowding(h, guide, "minigame_close.png", 6), 0);
        // The screen is taken off again before the next one opens, so each is measured over the
        // same stack.
        Director::instance().popScene();
        h.frames(1);
    }
    for (int number = 1; number <= MINIGAME_COUNT; ++number) {
        SCOPED_TRACE(miniGameRow(number - 1).title);
        ASSERT_TRUE(openTip(h, number));
        // The table counts from 0 and the tip screen from 1. The row's title is the ribbon's
        // picture file, so this covers each game's own ribbon shape.
        EXPECT_EQ(crowding(h, miniGameRow(number - 1).title, "minigame_play.png", 6), 0);
        Director::instance().popScene();
        h.frames(1);
    }
}

TEST(MiniGamePickerTest, GuidePictureFollowsTheModeAndTheButtonsDoNot) {
    struct Case {
        int mode;
        const char* guide;
    } cases[] = {{MINIGAME_PICKER_PRACTICE, "minigame_guide_practise.png"},
                 {MINIGAME_PICKER_UNLOCK, "minigame_guide_unlock.png"}};
    Json firstButtons;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GameHarness h;
        MiniGameScreen* picker = openPicker(h, c.mode);
        ASSERT_NE(picker, nullptr);
        Json d = h.describe();
        EXPECT_EQ(d["guide"], c.guide);
        EXPECT_EQ(d["mode"], c.mode);
        ASSERT_EQ(d["buttons"].size(), 8u);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(d["buttons"][k]["number"], k + 1);
            EXPECT_EQ(Vec2(d["buttons"][k]["x"], d["buttons"][k]["y"]), picker->buttonCentre(k + 1));
        }
        // The first mode fills this and the second is compared with it, so the check has meaning
        // only on the second pass. It has to live outside the loop because each pass has its own
        // harness.
        if (firstButtons.is_null()) firstButtons = d["buttons"];
        EXPECT_EQ(d["buttons"], firstButtons) << "both pickers show the same buttons";
        // Buttons k = 0..7 carry the game numbers 1..8, two columns, top row first.
        auto& items = picker->getGameMenu()->getChildren();
        ASSERT_EQ(items.size(), 8u);
        for (int k = 0; k < 8; ++k) {
            // Items are found by tag, which is the game number, so the order of the menu's
            // children does not matter here.
            Node* item = picker->getGameMenu()->getChildByTag(k + 1);
            ASSERT_NE(item, nullptr);
            // The integer division k / 2 gives the row from the top, and y grows upwards. Button k
            // = 0 is at (43, 1256), k = 5 at (422, 628) and k = 7 at (422, 314).
            EXPECT_EQ(item->getPosition(), Vec2(k % 2 == 0 ? 43.0f : 422.0f, 314.0f * float(4 - k / 2)));
        }
        EXPECT_EQ(picker->getScrollView()->getContentOffset(), Vec2(0, -206));
    }
}

TEST(MiniGamePickerTest, TheTitlesMiniGameButtonOpensItForPractice) {
    GameHarness h;
    g_isGameForUnlock = true; // left over from an earlier unlock attempt
    settle(h);
    h.tap(StartScreen::kMiniGamePosition.x, StartScreen::kMiniGamePosition.y);
    settle(h);
    auto* picker = h.screen<MiniGameScreen>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getMode(), MINIGAME_PICKER_PRACTICE);
    // The flag was set by hand above, so this shows that opening the picker from the title clears
    // it. Left set, a practice round would count as one played for an unlock.
    EXPECT_FALSE(g_isGameForUnlock);
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", "MiniGameScreen"}));
}

TEST(MiniGamePickerTest, ADragScrollsAndOpensNothingATapOpensTheTipScreen) {
    GameHarness h(GameHarness::fullFrame()); // the menu's slop is in the frame's pixels
    MiniGameScreen* picker = openPicker(h, MINIGAME_PICKER_UNLOCK);
    ASSERT_NE(picker, nullptr);
    // Set beforehand so that both halves can be told apart: the drag has to leave it alone, and
    // the tap that opens a tip screen has to clear it.
    g_isGameForCoin = true;
    Vec2 c = picker->buttonCentre(3);
    h.press(c.x, c.y);
    // Six steps of 5 add up to the 30 at which the touch is released.
    for (int i = 1; i <= 6; ++i)
        h.move(c.x, c.y + 5.0f * float(i)); // 30 px up, in view pixels too
    h.release(c.x, c.y + 30);
    settle(h);
    EXPECT_EQ(h.screen<MiniGameScreen>(), picker);
    EXPECT_NE(picker->getScrollView()->getContentOffset(), Vec2(0, -206));
    EXPECT_TRUE(g_isGameForCoin);

    c = picker->buttonCentre(2); // wherever it has scrolled to
    h.tap(c.x, c.y);
    settle(h);
    auto* tip = h.screen<MiniGameTipScreen>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getNumber(), 2);
    EXPECT_EQ(h.describe()["title"], "matchcard_tip_title.png");
    EXPECT_EQ(h.describe()["tip"], "matchcard_tip.png");
    EXPECT_FALSE(g_isGameForCoin);
}

TEST(MiniGamePickerTest, ClosingAnswersZeroInEveryModeByButtonOrBackKey) {
    for (int mode : {MINIGAME_PICKER_PRACTICE, MINIGAME_PICKER_UNLOCK}) {
        for (bool byBackKey : {false, true}) {
            SCOPED_TRACE(std::to_string(mode) + (byBackKey ? " back key" : " close button"));
            GameHarness h;
            ASSERT_NE(openPicker(h, mode), nullptr);
            // Counting starts once the picker is open, so only posts made by closing it are
            // recorded.
            PostCounter unlocked(NOTIFICATION_ITEM_UNLOCKED);
            // Emptied so that the banner call looked for below can only come from closing.
            h.log().clear();
            if (byBackKey) {
                h.back();
            } else {
                h.tap(MiniGameScreen::kClosePosition.x, MiniGameScreen::kClosePosition.y);
            }
            h.frames(1);
            // Comparing the whole list checks the count as well as the value: one post, carrying
            // 0.
            EXPECT_EQ(unlocked.values, std::vector<int>{0});
            EXPECT_EQ(h.sceneClasses(), std::vector<std::string>{"StartScreen"});
            EXPECT_TRUE(h.log().contains("showAdBannerAtTopSide(false)"));
        }
    }
}

TEST(MiniGamePickerTest, ASecondCloseBeforeTheNextFrameDoesNothing) {
    GameHarness h;
    MiniGameScreen* picker = openPicker(h, MINIGAME_PICKER_UNLOCK);
    ASSERT_NE(picker, nullptr);
    PostCounter unlocked(NOTIFICATION_ITEM_UNLOCKED);
    // The handlers are called directly so that no frame passes between them. The picker may then
    // still be there for the second call, which must neither answer again nor pop the screen
    // below.
    picker->onClose(nullptr);
    picker->onBackKey(); // two back-key events in one frame
    h.frames(1);
    EXPECT_EQ(unlocked.values, std::vector<int>{0});
    EXPECT_EQ(h.sceneClasses(), std::vector<std::string>{"StartScreen"});
}

TEST(MiniGameTipTest, BackKeyReturnsWithoutAnswerAndPlayStartsOnlyBuiltGames) {
    GameHarness h;
    ASSERT_NE(openPicker(h, MINIGAME_PICKER_UNLOCK), nullptr);
    PostCounter unlocked(NOTIFICATION_ITEM_UNLOCKED);
    ASSERT_NE(openTip(h, 5), nullptr);
    h.back();
    h.frames(1);
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", "MiniGameScreen"}));
    // Going back from a tip is not an answer. The picker stays open beneath it, and a 0 sent here
    // would close the unlock attempt while the player is still choosing.
    EXPECT_TRUE(unlocked.values.empty());

    // The memory game replaces the tip screen.
    ASSERT_NE(openTip(h, 2), nullptr);
    h.tap(MiniGameTipScreen::kPlayPosition.x, MiniGameTipScreen::kPlayPosition.y);
    settle(h);
    EXPECT_EQ(h.sceneClasses(),
              (std::vector<std::string>{"StartScreen", "MiniGameScreen", "MGMatchCardScreen"}));

    // A number past the last game gets a practice picker instead.
    GameHarness h2;
    // A harness of its own gives a stack without the game started above, so the picker found at
    // the end can only come from Play.
    ASSERT_NE(openTip(h2, MINIGAME_COUNT + 1), nullptr);
    h2.tap(MiniGameTipScreen::kPlayPosition.x, MiniGameTipScreen::kPlayPosition.y);
    settle(h2);
    auto* picker = h2.screen<MiniGameScreen>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getMode(), MINIGAME_PICKER_PRACTICE);
}

TEST(MiniGamePauseTest, BackKeyDoesNothingAndEachButtonPopsThenAnswers) {
    struct Case {
        Vec2 button;
        int answer;
    } cases[] = {{MiniGamePauseScreen::kCancelPosition, 1},
                 {MiniGamePauseScreen::kRestartPosition, 2},
                 {MiniGamePauseScreen::kQuitPosition, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        GameHarness h;
        Director::instance().pushScene(MiniGamePauseScreen::scene());
        h.frames(1);
        h.lookAtNewScreen();
        ASSERT_NE(h.screen<MiniGamePauseScreen>(), nullptr);
        // No stack has this level, so a button that never answers cannot pass the check for 1.
        int stackWhenAnswered = -1;
        std::vector<int> answers;
        // Only the address is used, as the identity under which the observer is registered and
        // removed.
        int token = 0;
        NotificationCenter::instance().addObserver(&token, NOTIFICATION_PAUSE_FEEDBACK, [&](Integer* v) {
            answers.push_back(v->getValue());
            // Read inside the callback, because only there can the order be seen. A screen that
            // answered first and popped afterwards would give 2 here, yet look the same once the
            // tap is over.
            stackWhenAnswered = Director::instance().getSceneStackLevel();
        });
        h.back();
        h.frames(1);
        EXPECT_NE(h.screen<MiniGamePauseScreen>(), nullptr);
        EXPECT_TRUE(answers.empty());
        h.tap(c.button.x, c.button.y);
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_EQ(stackWhenAnswered, 1); // popped before it answered
        // The callback holds references to this pass's locals, so it has to go before they do.
        NotificationCenter::instance().removeAllObservers(&token);
    }
}

TEST(AddCoinScreenTest, AWonRoundPaysTheRewardOfTheButtonTappedLast) {
    struct Case {
        int button;
        int reward;
    } cases[] = {{3, 4}, {6, 5}, {8, 6}, {1, 4}, {7, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameHarness::Options options;
        // The preset is put into the options before the harness is built, so the game starts with
        // 10 coins. The sums below then also show that the reward is added to what was there.
        options.presetStore = [](SettingsStore& s) { s.setInt("COIN", 10); };
        GameHarness h(options);
        settle(h);
        AskingScreen* asker = pushAskingScreen(h);
        asker->askForCoins();
        settle(h);
        auto* coins = h.screen<AddCoinScreen>();
        ASSERT_NE(coins, nullptr);
        // First another button, then back from its tip screen: one registration, last reward.
        Vec2 other = AddCoinScreen::coinButtonPosition(c.button == 1 ? 8 : 1);
        // Another button comes first, 8 for case 1 and 1 for the rest. In case 6 a reward kept
        // from this tap would pay 4 instead of 5.
        h.tap(other.x, other.y);
        settle(h);
        h.back();
        settle(h);
        Vec2 b = AddCoinScreen::coinButtonPosition(c.button);
        h.tap(b.x, b.y);
        settle(h);
        EXPECT_TRUE(g_isGameForUnlock);
        EXPECT_TRUE(g_isGameForCoin);
        EXPECT_EQ(h.screen<MiniGameTipScreen>()->getNumber(), c.button);
        // Two buttons have been tapped by now. Two registrations would both hear the one answer
        // and could pay twice.
        EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_ITEM_UNLOCKED), 1);
        EXPECT_EQ(coins->getReward(), c.reward);

        // The round is won: the game answers 1 and pops back to the coin screen.
        NotificationCenter::instance().post(NOTIFICATION_ITEM_UNLOCKED, Integer::create(1));
        EXPECT_EQ(g_nCoin, 10 + c.reward);
        // The store is checked beside the running total, since coins added only in memory would be
        // lost at the next start.
        EXPECT_EQ(h.store().getInt("COIN", 0), 10 + c.reward);
        // The answer uses up the registration, so a second post would find no one to pay the
        // reward again.
        EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_ITEM_UNLOCKED), 0);
        Director::instance().popScene();
        settle(h);

        // Closing answers "COIN_UPDATE" to the screen below.
        h.log().clear();
        h.back();
        settle(h);
        EXPECT_EQ(asker->coinUpdates, 1);
        EXPECT_EQ(h.screen<AskingScreen>(), asker);
        EXPECT_TRUE(h.log().contains("showAdBannerAtTopSide(true)"));
    }
}

TEST(AddCoinScreenTest, AQuitRoundChangesNothingAndTheOpenRegistrationDiesWithTheScreen) {
    GameHarness h;
    MGMatchCardScreen* game = startMemoryRound(h, COIN_ROUND);
    ASSERT_NE(game, nullptr);
    // This tap opens the pause screen whose quit button comes next. Its height is reckoned from
    // g_mgTopEdge, 65 below it, instead of being a fixed number.
    h.tap(750, float(g_mgTopEdge - 65));
    settle(h);
    h.tap(MiniGamePauseScreen::kQuitPosition.x, MiniGamePauseScreen::kQuitPosition.y);
    settle(h);
    ASSERT_NE(h.screen<AddCoinScreen>(), nullptr);
    EXPECT_EQ(g_nCoin, 0);
    // Quitting leaves the coin screen still waiting for an answer. This is the open registration
    // that has to vanish when the screen is closed below.
    EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_ITEM_UNLOCKED), 1);
    h.tap(AddCoinScreen::kClosePosition.x, AddCoinScreen::kClosePosition.y);
    settle(h);
    EXPECT_NE(h.screen<AskingScreen>(), nullptr);
    // The coin screen is gone with its registration: a late answer reaches nobody.
    EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_ITEM_UNLOCKED), 0);
    NotificationCenter::instance().post(NOTIFICATION_ITEM_UNLOCKED, Integer::create(1));
    EXPECT_EQ(g_nCoin, 0);
}

TEST(MiniGameScreensTest, EveryScreenDropsItsRegistrationsByItsDestruction) {
    GameHarness h;
    // Each screen is pushed, given an open registration where it has one, and thrown away
    // without the steps that would remove it.
    std::vector<std::function<Ptr<Scene>()>> makers = {
        [] { return MiniGameScreen::scene(MINIGAME_PICKER_UNLOCK); },
        [] { return MiniGameTipScreen::scene(2); },
        [] { return MiniGamePauseScreen::scene(); },
        [] { return MGMatchCardScreen::scene(); },
        [] { return AddCoinScreen::scene(); },
    };
    for (auto& make : makers) {
        // Each scene is made only at its turn, so no later screen exists yet that could hold a
        // registration while an earlier one is checked.
        Director::instance().pushScene(make());
        h.frames(1);
        h.lookAtNewScreen();
        if (h.screen<AddCoinScreen>()) {
            Vec2 b = AddCoinScreen::coinButtonPosition(4);
            h.tap(b.x, b.y); // registers for the round's answer and pushes the tip screen
            settle(h);
            // Takes off the tip screen that the tap pushed. The coin screen is on top again with
            // its registration still open, which is the state it is to be thrown away in.
            Director::instance().popScene();
            h.frames(1);
        }
        // Cuts the stack back to the start screen directly, without the close button or back key,
        // so any clean-up has to come from the screen's destruction.
        Director::instance().popToSceneStackLevel(1);
        h.frames(2);
        EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_ITEM_UNLOCKED), 0);
        EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_PAUSE_FEEDBACK), 0);
        EXPECT_EQ(NotificationCenter::instance().getObserverCount(NOTIFICATION_COIN_UPDATE), 0);
        // Beyond the counts, this tries it out: a callback that outlived its screen would run now,
        // and could change the stack or pay coins, which the checks on the scenes and on g_nCoin
        // would show.
        for (const char* name : {NOTIFICATION_ITEM_UNLOCKED, NOTIFICATION_PAUSE_FEEDBACK})
            NotificationCenter::instance().post(name, Integer::create(1));
        h.frames(1);
        EXPECT_EQ(h.sceneClasses(), std::vector<std::string>{"StartScreen"});
    }
    EXPECT_EQ(g_nCoin, 0);
}
