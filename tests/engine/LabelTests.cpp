// SPDX-License-Identifier: MIT
// Labels: fonts found by family or file name, wrapping to the given width, tinting.
#include "GLTestSupport.h"
#include "engine/Files.h"
#include "engine/Nodes.h"
#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks labels through what can be measured from outside: their size, whether they have a
// texture, the log lines they cause and the pixels they draw into a render texture. Labels need a
// live graphics platform, so the set-up stops a test that has none. It also points the shared
// FileUtils at the resources again before each test, which lets one test redirect it to a
// temporary folder. Most labels ask for a family that does not exist and so use the fallback face;
// sizes are therefore compared with each other or with loose bounds.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(gltest::platform(), nullptr);
        setLogToStderr(false);
        resources_ = gltest::resourcesDir();
        FileUtils::instance().setResourceRoot(resources_);
        FileUtils::instance().setSearchPaths({"fonts"});
    }
    std::string resources_;
};

TEST_F(LabelTest, TheComicFamilyResolvesToTheBundledFace) {
    // The font is a product of the resource build, so its absence skips the test instead of
    // failing it.
    if (!fs::exists(fs::path(resources_) / "fonts" / "ComicNeue-Bold.otf"))
        GTEST_SKIP() << "the bundled font is not in the resources (build the resources first)";
    LogCapture log;
    Ptr<Label> label = Label::create("Coins 40", "Comic Sans MS", 40);
    ASSERT_TRUE(label && label->hasTexture());
    // The streamed message is evaluated only when the check fails, which means at least one line
    // exists and index 0 is valid.
    EXPECT_EQ(log.lines().size(), 0u) << log.lines()[0];
    EXPECT_GT(label->getContentSize().width, 80);
    EXPECT_GE(label->getContentSize().height, 40);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0.5f);
}

TEST_F(LabelTest, UnknownFamiliesFallBackOnceToASansFace) {
    LogCapture log;
    // No other test here uses this name, so the single expected line cannot have been spent
    // earlier. The second label must get its face without logging again.
    Ptr<Label> a = Label::create("abc", "Family Seen Only Here", 20);
    Ptr<Label> b = Label::create("abc", "Family Seen Only Here", 20);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->hasTexture());
    EXPECT_EQ(log.count("Family Seen Only Here"), 1);
}

TEST_F(LabelTest, AFontFileThatCannotBeReadFallsBackLikeAMissingOne) {
    gltest::TempDir fonts;
    FileUtils::instance().setResourceRoot(fonts.path());
    FileUtils::instance().setSearchPaths({""});
    {
        // The inner block closes the stream, so the bytes are on disk before a label tries to read
        // them.
        std::ofstream damaged(fonts.file("Damaged.ttf"), std::ios::binary);
        // The length 4 is needed because the tag starts with a zero byte; without it the string
        // would end there and be empty.
        damaged << std::string("\0\1\0\0", 4) << std::string(3000, '\x5a'); // a TrueType tag, then noise
    }
    // The temporary stream creates the file and closes it at once, leaving it with no bytes.
    std::ofstream(fonts.file("Empty.otf"), std::ios::binary);
    for (const char* name : {"Damaged.ttf", "Empty.otf", "Missing.ttf"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        Ptr<Label> label = Label::create("Coins 40", name, 30);
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->hasTexture()) << "the text shows in a fallback face";
        EXPECT_GT(label->getContentSize().width, 40);
        EXPECT_TRUE(log.contains("using")) << "and says which";
    }
}

TEST_F(LabelTest, TextWrapsToTheWidthAndTheColourTintsWhiteGlyphs) {
    Ptr<Label> oneLine = Label::create("one two three four", "No Such Family", 20);
    // A height of 0 leaves the height to the wrapped lines, while the width stays exactly 70. The
    // label further down gives both numbers and gets exactly 50 x 60.
    Ptr<Label> wrapped = Label::create("one two three four", "No Such Family", 20, Size(70, 0));
    ASSERT_TRUE(oneLine->hasTexture() && wrapped->hasTexture());
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 70);
    EXPECT_GE(wrapped->getContentSize().height, 3 * oneLine->getContentSize().height);
    Ptr<Label> sized = Label::create("x", "No Such Family", 20, Size(50, 60), TextAlignment::Left);
    EXPECT_EQ(sized->getContentSize(), Size(50, 60));

    Ptr<Label> empty = Label::create("", "No Such Family", 20);
    EXPECT_FALSE(empty->hasTexture());
    empty->setString("now");
    EXPECT_TRUE(empty->hasTexture());

    // Red text: every covered pixel is red times its coverage, nothing green or blue.
    Ptr<Label> red = Label::create("HH", "No Such Family", 30);
    red->setColor({255, 0, 0});
    Size s = red->getContentSize();
    Ptr<RenderTexture> rt = RenderTexture::create(int(s.width), int(s.height));
    // The target is as large as the label, so centring the label there makes it fill the picture.
    red->setPosition(s.width / 2, s.height / 2);
    rt->begin();
    red->visit();
    rt->end();
    std::vector<uint8_t> px = rt->readPixels();
    int covered = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        EXPECT_EQ(px[i + 1], 0);
        EXPECT_EQ(px[i + 2], 0);
        // Colour is stored multiplied by coverage: a pixel about half covered reads near (128, 0,
        // 0, 128). The tolerance of 1 allows for rounding.
        EXPECT_NEAR(px[i], px[i + 3], 1);
        if (px[i + 3] == 255) ++covered;
    }
    // Without this, a blank picture would pass all the checks in the loop.
    EXPECT_GT(covered, 20);
}

TEST_F(LabelTest, AnOutlineRingsTheGlyphsInItsOwnColourAndTheTintStaysOnTheGlyphs) {
    Ptr<Label> plain = Label::create("HI", "No Such Family", 40);
    Ptr<Label> ringed = Label::create("HI", "No Such Family", 40);
    ringed->setColor({255, 0, 0});
    ringed->enableOutline({0, 0, 255}, 4);
    ASSERT_TRUE(ringed->hasOutline());
    // The outline adds its 4 points on each side, so both width and height grow by 8.
    EXPECT_EQ(ringed->getContentSize(),
              Size(plain->getContentSize().width + 8, plain->getContentSize().height + 8));

    Size s = ringed->getContentSize();
    Ptr<RenderTexture> rt = RenderTexture::create(int(s.width), int(s.height));
    ringed->setPosition(s.width / 2, s.height / 2);
    rt->beginWithClear(0, 0, 0, 0);
    ringed->visit();
    rt->end();
    std::vector<uint8_t> px = rt->readPixels();
    int red = 0, blue = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        EXPECT_EQ(px[i + 1], 0) << "neither colour has green";
        // Partly covered edge pixels mix colours or fade out, so only opaque ones are counted as
        // red or blue.
        if (px[i + 3] < 255) continue;
        if (px[i] >= 250) ++red;
        if (px[i + 2] >= 250) ++blue;
    }
    EXPECT_GT(red, 100) << "the glyphs keep the label's colour";
    EXPECT_GT(blue, red / 2) << "a ring four points wide around them";
    // The ring comes off again, and the label shrinks back.
    ringed->enableOutline({0, 0, 255}, 0);
    EXPECT_FALSE(ringed->hasOutline());
    EXPECT_EQ(ringed->getContentSize(), plain->getContentSize());
}

} // namespace
