// SPDX-License-Identifier: MIT
// The album: every Next keeps the look beside the rotating pictures and records it with the pay;
// broken looks are skipped, never shown; leftovers of a kill go at the next start.
#include "Album/Album.h"

#include "GameState.h"
#include "Stations/WaxSalonScreen.h"
#include "engine/Director.h"
#include "support/GameHarness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A wax station on top, Next pressed: the finish screen replaces it.
void finishAWaxMakeover(GameHarness& h) {
    Director::instance().pushScene(WaxSalonScreen::scene());
    h.frames(2);
    auto* station = h.screen<WaxSalonScreen>();
    ASSERT_TRUE(station);
    station->onBtnNext(nullptr);
    h.frames(2);
}

Image plainPicture(int w, int h, uint8_t red) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(size_t(w) * size_t(h) * 4, 255);
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        image.rgba[i] = red;
    return image;
}

} // namespace

TEST(Album, EveryNextKeepsTheLookBesideTheRotatingPicturesInThePaysTransaction) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    for (int n = 0; n < 4; ++n) {
        finishAWaxMakeover(h);
        h.advance(0.5); // time moves on between looks
    }
    // The rotating pictures are as they were: three names, the fourth overwriting the first.
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(fs::exists(h.dataDir() + "/screenshot" + std::to_string(n) + ".png"));
    EXPECT_FALSE(fs::exists(h.dataDir() + "/screenshot3.png"));
    EXPECT_EQ(g_filecount, 1);
    EXPECT_EQ(h.store().getInt(KEY_EXPERIENCE, -1), 4);
    EXPECT_EQ(h.store().getInt(KEY_COIN, -1), 20);

    const std::vector<AlbumEntry> looks = Album::entries();
    ASSERT_EQ(looks.size(), 4u);
    for (size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(looks[i].name);
        if (i > 0) {
            EXPECT_GT(looks[i - 1].name, looks[i].name) << "newest first";
        }
        EXPECT_EQ(looks[i].station, 2);
        EXPECT_EQ(looks[i].stationTitle(), "Wax");
        EXPECT_EQ(looks[i].name.substr(looks[i].name.size() - 4), "-wax");
        EXPECT_EQ(h.store().getInt(looks[i].key(), 0), 2);
        auto picture = Image::loadPng(looks[i].picturePath());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 800);
        EXPECT_EQ(picture->height, 1280);
        auto thumb = Image::loadPng(looks[i].thumbnailPath());
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->width, Album::kThumbnailWidth);
        EXPECT_EQ(thumb->height, Album::kThumbnailHeight);
    }
    // The album's picture is the rotating picture's look.
    auto rotating = Image::loadPng(h.dataDir() + "/screenshot0.png");
    auto kept = Image::loadPng(looks[0].picturePath());
    ASSERT_TRUE(rotating && kept);
    EXPECT_EQ(rotating->rgba, kept->rgba);
}

TEST(Album, ALookTheAlbumCannotKeepLeavesThePayAndTheRotatingPicture) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    std::ofstream(h.dataDir() + "/album") << "a file where the album's folder would go";
    h.log().clear();
    finishAWaxMakeover(h);
    EXPECT_TRUE(h.log().contains("Album: the look is not kept"));
    EXPECT_TRUE(h.log().contains("processFile_Status::1"));
    EXPECT_EQ(h.sceneClasses(), (std::vector<std::string>{"StartScreen", "FinishScreen"}));
    EXPECT_EQ(h.store().getInt(KEY_EXPERIENCE, -1), 1);
    EXPECT_EQ(h.store().getInt(KEY_COIN, -1), 5);
    EXPECT_TRUE(Album::entries().empty());
}

TEST(Album, BrokenLooksAreSkippedWithOneLineAndLeftoversGoAtStart) {
    GameHarness h;
    ASSERT_TRUE(h.started()) << h.error();
    auto keep = [&](int station, uint8_t red) {
        auto entry = Album::keepPicture(plainPicture(800, 1280, red), station);
        EXPECT_TRUE(entry);
        h.clock().advance(0.01);
        return *entry;
    };
    const AlbumEntry whole = keep(3, 10), cutShort = keep(5, 20), missing = keep(7, 30),
                     noThumb = keep(1, 40);
    const AlbumEntry unrecorded = keep(2, 50);
    for (const AlbumEntry& e : {whole, cutShort, missing, noThumb})
        Album::record(e);
    fs::resize_file(cutShort.picturePath(), fs::file_size(cutShort.picturePath()) / 2);
    fs::remove(missing.picturePath());
    fs::remove(noThumb.thumbnailPath());
    h.store().setInt("album/not-a-look", 3);
    h.store().setInt("album/20261225-120000-000-wax", 5); // the wrong station for its name

    h.log().clear();
    std::vector<AlbumEntry> looks = Album::entries();
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].name, noThumb.name);
    EXPECT_EQ(looks[1].name, whole.name);
    EXPECT_EQ(h.log().count("Album: skipping"), 4);
    EXPECT_TRUE(h.log().contains("Album: skipping " + cutShort.name + ": its picture it is cut short"));
    EXPECT_TRUE(h.log().contains("Album: skipping " + missing.name + ": its picture it is missing"));

    // A missing thumbnail is made again from the picture.
    auto thumb = Album::loadThumbnail(noThumb);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->pixel(80, 128).r, 40);
    EXPECT_TRUE(fs::exists(noThumb.thumbnailPath()));

    // At start: the picture no entry records and a half-written one go; a player's file stays.
    std::ofstream(h.dataDir() + "/album/" + whole.name + ".png.tmp-Ab12Cd") << "half";
    std::ofstream(h.dataDir() + "/album/holiday.png") << "someone's picture";
    Album::removeLeftovers();
    EXPECT_FALSE(fs::exists(unrecorded.picturePath()));
    EXPECT_FALSE(fs::exists(unrecorded.thumbnailPath()));
    EXPECT_FALSE(fs::exists(h.dataDir() + "/album/" + whole.name + ".png.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(h.dataDir() + "/album/holiday.png"));
    EXPECT_TRUE(fs::exists(whole.picturePath()));
    EXPECT_TRUE(fs::exists(cutShort.picturePath())) << "a recorded look's file is never removed";

    // Delete forgets the entry, then removes its files.
    ASSERT_TRUE(Album::remove(whole));
    EXPECT_FALSE(h.store().hasKey(whole.key()));
    EXPECT_FALSE(fs::exists(whole.picturePath()));
    EXPECT_FALSE(fs::exists(whole.thumbnailPath()));
    EXPECT_EQ(Album::entries().size(), 1u);
}

TEST(Album, TheThumbnailIsTheLookScaledDown) {
    Image picture = plainPicture(800, 1280, 0);
    // Left half transparent, right half opaque red: no dark fringe where they meet.
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 800; ++x) {
            uint8_t* p = &picture.rgba[(size_t(y) * 800 + size_t(x)) * 4];
            p[0] = 250;
            p[3] = x < 402 ? 0 : 255;
        }
    Image thumb = Album::thumbnailOf(picture);
    ASSERT_EQ(thumb.width, Album::kThumbnailWidth);
    ASSERT_EQ(thumb.height, Album::kThumbnailHeight);
    EXPECT_EQ(thumb.pixel(10, 10).a, 0);
    EXPECT_EQ(thumb.pixel(150, 10).a, 255);
    const Color4B edge = thumb.pixel(80, 100); // 2 of its 5 columns transparent
    EXPECT_EQ(edge.r, 250);
    EXPECT_EQ(edge.a, 153);
}
