// SPDX-License-Identifier: MIT
// The notice that progress is not being saved, over whatever screen is up, and the retries that
// write what waited once the store can be written again.
#include "SaveWarning.h"

#include "GameState.h"
#include "StartScreen.h"
#include "engine/Director.h"
#include "support/FaultyVfs.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

SaveWarning* notice() {
    return dynamic_cast<SaveWarning*>(engine::Director::instance().getOverlay());
}

} // namespace

TEST(SaveWarning, ShowsWhileWritesFailRetriesAndGoesOnceEverythingIsStored) {
    salontest::FaultyVfs vfs; // before the harness opens the store, so the store writes through it
    GameHarness game;
    ASSERT_TRUE(game.started()) << game.error();
    ASSERT_NE(notice(), nullptr);
    game.advance(1);
    EXPECT_FALSE(notice()->isShowing());
    EXPECT_EQ(game.state()["store"], Json({{"saving", true}, {"pending", 0}}));

    vfs.faults.failWrites = SQLITE_FULL; // the disk fills up during play
    finishMakeover();
    game.advance(1);
    EXPECT_TRUE(notice()->isShowing());
    EXPECT_EQ(game.state()["store"], Json({{"saving", false}, {"pending", 2}}));
    EXPECT_EQ(game.log().count("progress cannot be saved"), 1);
    game.advance(12); // retries fail quietly: one line for the whole time
    EXPECT_EQ(game.log().count("progress cannot be saved"), 1);
    EXPECT_TRUE(notice()->isShowing());

    vfs.heal(); // space again: the next retry writes the pay, and the notice goes
    game.advance(SaveWarning::kRetrySeconds + 1);
    EXPECT_FALSE(notice()->isShowing());
    EXPECT_EQ(game.state()["store"], Json({{"saving", true}, {"pending", 0}}));
    EXPECT_EQ(game.store().getInt(KEY_COIN, 0), 5);
    game.store().close();
    ASSERT_TRUE(game.store().open(game.dataDir()));
    EXPECT_EQ(game.store().getInt(KEY_EXPERIENCE, 0), 1);
    EXPECT_EQ(game.store().getInt(KEY_COIN, 0), 5);
}
