// SPDX-License-Identifier: MIT
// The host bridge against a real Java VM started in this process: the banner calls made by the
// screens reach the host activity's static methods in order with their arguments, and a host
// class that lacks a method gives the "failed" line and nothing else.
#include "Hall/AddCoinScreen.h"
#include "Hall/HallScreen.h"
#include "Hall/HallSelectionScreen.h"
#include "HostBridge.h"
#include "MiniGame/MiniGameScreen.h"
#include "StartScreen.h"
#include "Stations/StationScreen.h"
#include "engine/Base.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <jni.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One JVM per process (a second JNI_CreateJavaVM fails), started on first use and kept.
JavaVM* javaVM() {
    // The initialiser runs once per process and its result is kept even when it is null. A failed
    // start is therefore not retried: each later call returns the same null, and SetUp fails the
    // test on it.
    static JavaVM* vm = [] {
        // The option holds a bare pointer into this string, so the string has to stay alive until
        // JNI_CreateJavaVM has returned.
        std::string classPath = std::string("-Djava.class.path=") + SALON_TEST_HOST_JAR;
        JavaVMOption options[2];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        // -Xrs makes the VM use fewer operating system signals, which leaves more of them to the
        // test process.
        options[1].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // With JNI_FALSE an option the VM does not know makes the start fail instead of being
        // skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

// Needs a started VM, which SetUp asserts first. GetEnv yields null on a thread that is not
// attached; the thread that created the VM is attached by that creation, so helpers and tests must
// run on it.
JNIEnv* env() {
    JNIEnv* e = nullptr;
    javaVM()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
    return e;
}

// The calls the stand-in host activity recorded since the last time, oldest first.
std::vector<std::string> takeHostCalls() {
    JNIEnv* e = env();
    // JNI class names use slashes. With no Java method on the stack the lookup goes through the
    // system class loader, which reads the class path given at VM start.
    jclass cls = e->FindClass("com/salon/game/SalonActivity");
    if (!cls) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        e->ExceptionClear();
        ADD_FAILURE() << "stand-in host activity not on the class path";
        return {};
    }
    // The signature means no arguments and a String result.
    jmethodID take = e->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(cls, take));
    const char* chars = e->GetStringUTFChars(text, nullptr);
    std::vector<std::string> calls;
    std::istringstream lines(chars);
    // One call per line. Empty lines are dropped, so an empty text gives an empty list rather than
    // a list with one empty entry.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) calls.push_back(line);
    // The characters are released while the string reference is still valid; the stream and the
    // list hold their own copies by now.
    e->ReleaseStringUTFChars(text, chars);
    // No Java caller returns here to free local references, so they would pile up on the attached
    // thread if they were not deleted by hand.
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(cls);
    return calls;
}

std::vector<std::string> linesWith(const engine::LogCapture& log, const std::string& text) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos) out.push_back(line);
    return out;
}

// Where a child's position lies in the scene's design space.
engine::Vec2 worldOf(const engine::Node* node) {
    // A node's position is relative to its parent, so the parent does the conversion. A node
    // without a parent has nothing to convert.
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void tapNode(GameHarness& game, const engine::Node* node) {
    // A fatal assertion leaves only this helper: on null the failure is recorded, no tap is sent
    // and the calling test goes on.
    ASSERT_NE(node, nullptr);
    engine::Vec2 p = worldOf(node);
    game.tap(p.x, p.y);
}

class HostBridgeJni : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // env() without checking it.
        ASSERT_NE(javaVM(), nullptr) << "could not start a Java VM";
        HostBridge::attachJavaVM(javaVM());
        HostBridge::setActivityClass(HOST_ACTIVITY_CLASS);
        // The record lives in the Java class and outlasts a test. Reading it here throws away
        // leftovers, so the first list a test takes holds its own calls.
        takeHostCalls();
    }
    void TearDown() override {
        // The VM itself keeps running; only the bridge lets go of it. The class name is put back
        // because some tests point the bridge at another class.
        HostBridge::attachJavaVM(nullptr);
        HostBridge::setActivityClass(HOST_ACTIVITY_CLASS);
    }
};

} // namespace

TEST_F(HostBridgeJni, EachCallReachesItsStaticMethodWithItsArgument) {
    engine::LogCapture log;
    HostBridge::showAdBannerAtTopSide(true);
    HostBridge::showAdBannerAtTopSide(false);
    HostBridge::hideAdBanner();
    HostBridge::onKeyBackClicked();

    // One read takes the four calls together, which checks their order as well as their arguments.
    EXPECT_EQ(takeHostCalls(),
              (std::vector<std::string>{"showAdBannerAtTopSide(true)", "showAdBannerAtTopSide(false)",
                                        "hideAdBanner()", "onKeyBackClicked()"}));
    // The log line for hiding says hideAdBannerAtTopSide() although the host method reached is
    // hideAdBanner(), so the two expected lists differ there.
    EXPECT_EQ(linesWith(log, "jni:"), (std::vector<std::string>{"jni:showAdBannerAtTopSide() - called",
                                                                "jni:showAdBannerAtTopSide() - called",
                                                                "jni:hideAdBannerAtTopSide() - called",
                                                                "jni:onKeyBackClicked() - called"}));
    // The JNI host answers the back key; the desktop host's quit is not involved.
    EXPECT_FALSE(engine::Application::isQuitRequested());
}

TEST_F(HostBridgeJni, TitleScreenShowsTheBannerOnceAndPassesTheBackKeyToTheHost) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    ASSERT_NE(game.screen<StartScreen>(), nullptr);
    // Reading also empties the record, so the list taken after the back key holds that key's call
    // alone.
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showAdBannerAtTopSide(false)"});

    game.back();
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"onKeyBackClicked()"});
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_NE(game.screen<StartScreen>(), nullptr) << "the title does nothing else on the back key";
}

TEST_F(HostBridgeJni, ScreensShowTheBannerInTheOrderThePlayerMeetsThem) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    game.advance(1.0);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showAdBannerAtTopSide(false)"}) << "title created";

    tapNode(game, game.screen<StartScreen>()->miniGameButton());
    game.advance(1.0);
    ASSERT_NE(game.screen<MiniGameScreen>(), nullptr);
    game.tap(MiniGameScreen::kClosePosition.x, MiniGameScreen::kClosePosition.y);
    game.advance(1.0);
    ASSERT_NE(game.screen<StartScreen>(), nullptr);
    EXPECT_EQ(takeHostCalls(),
              (std::vector<std::string>{"showAdBannerAtTopSide(false)", "showAdBannerAtTopSide(false)"}))
        << "picker created, then closed";

    tapNode(game, game.screen<StartScreen>()->playButton());
    game.advance(1.0);
    ASSERT_NE(game.screen<HallSelectionScreen>(), nullptr);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showAdBannerAtTopSide(false)"}) << "hall selection";

    // Choosing the hall and tapping Next are two steps with one reading after both: the single
    // call expected there shows that choosing a hall adds no banner call.
    engine::Vec2 hall1 = HallSelectionScreen::hallPosition(1);
    game.tap(hall1.x, hall1.y);
    game.advance(1.0);
    game.tap(HallSelectionScreen::kNextPosition.x, HallSelectionScreen::kNextPosition.y);
    game.advance(1.0);
    HallScreen* hall = game.screen<HallScreen>();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showAdBannerAtTopSide(true)"}) << "salon hall";

    tapNode(game, hall->getCoinBar());
    game.advance(1.0);
    ASSERT_NE(game.screen<AddCoinScreen>(), nullptr);
    game.tap(AddCoinScreen::kClosePosition.x, AddCoinScreen::kClosePosition.y);
    game.advance(1.0);
    // Looked up again instead of reusing the earlier pointer, which also proves that the hall is
    // the current screen after the close.
    hall = game.screen<HallScreen>();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(takeHostCalls(), (std::vector<std::string>{"hideAdBanner()", "showAdBannerAtTopSide(true)"}))
        << "coin-earning screen created, then closed";

    tapNode(game, hall->getStationButton(2));
    game.advance(1.0);
    StationScreen* station = game.screen<StationScreen>();
    ASSERT_NE(station, nullptr) << "station button 2 opens the wax station";
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showAdBannerAtTopSide(true)"}) << "station";

    tapNode(game, station->backButton);
    game.advance(1.0);
    hall = game.screen<HallScreen>();
    ASSERT_NE(hall, nullptr) << "Back returns to the hall";
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showAdBannerAtTopSide(true)"}) << "hall again";

    game.back();
    game.advance(1.0);
    EXPECT_EQ(game.sceneClasses(), std::vector<std::string>{"StartScreen"});
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showAdBannerAtTopSide(false)"})
        << "popped to the title";
}

TEST_F(HostBridgeJni, MissingMethodLogsFailedAndNothingElseThenTheNextCallWorks) {
    HostBridge::setActivityClass("com/salon/test/NoHideActivity");
    // Opened after the class name is switched. The whole log is compared, not just the lines with
    // "jni:", so an extra line of any kind fails the test.
    engine::LogCapture log;
    HostBridge::hideAdBanner();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"jni:hideAdBannerAtTopSide() - called",
                                                     "jni:failed hideAdBannerAtTopSide()!"}));
    EXPECT_FALSE(env()->ExceptionCheck()) << "the NoSuchMethodError must not stay pending";

    // The same class's other methods still work after the failure.
    log.clear();
    HostBridge::showAdBannerAtTopSide(true);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"jni:showAdBannerAtTopSide() - called"});
    jclass cls = env()->FindClass("com/salon/test/NoHideActivity");
    ASSERT_NE(cls, nullptr);
    // takeHostCalls() reads another class, so this static int is read directly. It proves that the
    // call arrived in Java, which the log line alone does not.
    jfieldID shown = env()->GetStaticFieldID(cls, "shown", "I");
    EXPECT_EQ(env()->GetStaticIntField(cls, shown), 1);
    env()->DeleteLocalRef(cls);
}

TEST_F(HostBridgeJni, MissingClassLogsFailedForEveryCall) {
    // Here the class lookup fails rather than the method lookup. A call with an argument and one
    // without are both tried, and each must log its own pair of lines.
    HostBridge::setActivityClass("com/salon/test/NoSuchActivity");
    engine::LogCapture log;
    HostBridge::showAdBannerAtTopSide(false);
    HostBridge::onKeyBackClicked();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "jni:showAdBannerAtTopSide() - called", "jni:failed showAdBannerAtTopSide()!",
                               "jni:onKeyBackClicked() - called", "jni:failed onKeyBackClicked()!"}));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_FALSE(engine::Application::isQuitRequested());
}
