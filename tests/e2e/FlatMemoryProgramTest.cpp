// SPDX-License-Identifier: MIT
// The program's memory stays flat while a screen keeps drawing: a minute headless on a busy
// screen peaks within 15 % of three seconds on the same screen. Headless frames that are drawn
// but never submitted pile up in the driver and fail this by hundreds of megabytes.
#include "support/ProgramTest.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using salontest::lines;
using salontest::ProgramRun;

namespace {

class FlatMemoryProgram : public salontest::ProgramTest {
protected:
    FlatMemoryProgram() : ProgramTest("salon-memory") {}

    // The program's peak memory after intoScreen and `seconds` more on that screen, whose state
    // must name `screenClass` at the end (so that the figure is of the screen meant).
    long peakAfter(const std::string& intoScreen, double seconds, const std::string& screenClass) {
        const std::string name = "run" + std::to_string(runs_++);
        std::string script = intoScreen + "wait " + std::to_string(seconds) + "\nstate\n";
        ProgramRun run =
            headless(dir / name / "data", dir / name / "out", writeScript(script, name + ".salon"));
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> states = lines(run.out);
        if (states.empty()) {
            ADD_FAILURE() << "no state written:\n" << run.err;
            return 0;
        }
        nlohmann::json state = nlohmann::json::parse(states.back(), nullptr, false);
        EXPECT_FALSE(state.is_discarded()) << states.back();
        if (!state.is_discarded()) {
            EXPECT_EQ(state["screen"]["class"], screenClass) << states.back();
        }
        EXPECT_GT(run.peakRssKb, 0);
        return run.peakRssKb;
    }

    void expectFlat(const std::string& intoScreen, const std::string& screenClass) {
        const long shortRun = peakAfter(intoScreen, 3, screenClass);
        const long longRun = peakAfter(intoScreen, 60, screenClass);
        RecordProperty(screenClass + "_peak_kb_3s", std::to_string(shortRun));
        RecordProperty(screenClass + "_peak_kb_60s", std::to_string(longRun));
        EXPECT_LE(double(longRun), double(shortRun) * 1.15)
            << screenClass << ": peak " << shortRun / 1024 << " MB after 3 s, " << longRun / 1024
            << " MB after 60 s";
    }

private:
    int runs_ = 0;
};

TEST_F(FlatMemoryProgram, AMinuteOnTheWaxStationPeaksLikeThreeSeconds) {
    expectFlat(salontest::kIntoTheWaxStation, "WaxSalonScreen");
}

TEST_F(FlatMemoryProgram, AMinuteInAMemoryRoundPeaksLikeThreeSeconds) {
    // Play, the locked hall 2 (its unlock round's picker), the memory game, Play, the countdown.
    const std::string intoRound = "wait 1\ntap 227 373\nwait 1\ntap 593 880\nwait 1\n"
                                  "tap 602 1000\nwait 1\ntap 720 1225\nwait 1\nwait 5.2\n";
    expectFlat(intoRound, "MGMatchCardScreen");
}

} // namespace
