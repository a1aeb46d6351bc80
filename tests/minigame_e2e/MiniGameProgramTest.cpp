// Winning things with the real program, as a player would: a locked hall and a locked wax item
// won by a memory round, coins earned by a coin round from the wax station's coin bar, and a
// practice round from the title that changes nothing. A script cannot branch, so each scenario
// runs the program up to the point where it must look (the picker's buttons, the dealt cards),
// reads `state`, and runs again from the start with what it learnt: with the same seed the game
// deals the same cards.
#include "ProgramTest.h"
#include "engine/Settings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using salontest::kIntoTheWaxStation;

namespace {

// Just enough JSON to read `state` lines.
struct Json {
    // A fresh value is NUL with false, 0 and empty containers. The fields are read without looking
    // at the kind, so a value of another kind yields these defaults.
    enum Kind { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT } kind = NUL;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Json> a;
    std::map<std::string, Json> o;

    // Lookup never inserts. A missing key gives a shared empty value, so a chain such as
    // states[0]["screen"]["score"].n ends in 0 when a link is absent, and an expected 0 or false
    // does not prove that the key exists.
    const Json& operator[](const std::string& key) const {
        static const Json none;
        auto it = o.find(key);
        return it == o.end() ? none : it->second;
    }
    // An index past the end gives the same kind of empty value, so size checks have to be made
    // separately where they matter.
    const Json& operator[](size_t i) const {
        static const Json none;
        return i < a.size() ? a[i] : none;
    }
    std::vector<std::string> strings() const {
        std::vector<std::string> out;
        for (const Json& v : a)
            out.push_back(v.s);
        return out;
    }
    std::vector<bool> bools() const {
        std::vector<bool> out;
        for (const Json& v : a)
            out.push_back(v.b);
        return out;
    }
};

// A recursive descent reader with one cursor, i, that moves forward through the text. It keeps a
// reference, so the text must outlive the reader; on failure the output may be partly filled.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : t(text) {}
    bool read(Json* out) {
        bool ok = value(out);
        space();
        // The whole text must be used up: a valid value followed by anything but white space is
        // refused.
        return ok && i == t.size();
    }

private:
    void space() {
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i])))
            ++i;
    }
    bool literal(const char* word) {
        size_t len = std::char_traits<char>::length(word);
        // The cursor moves only on a match, so value() can try one word after another from the
        // same place.
        if (t.compare(i, len, word) != 0) return false;
        i += len;
        return true;
    }
    bool string(std::string* out) {
        if (t[i] != '"') return false;
        ++i;
        while (i < t.size() && t[i] != '"') {
            // The character after a backslash is consumed together with it, so an escaped quote
            // does not end the string.
            if (t[i] == '\\' && i + 1 < t.size()) {
                char c = t[++i];
                *out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
                if (c == 'u') i += 4; // not needed by the game's texts
            } else {
                *out += t[i];
            }
            ++i;
        }
        // The text ended before the closing quote.
        if (i >= t.size()) return false;
        ++i;
        return true;
    }
    bool value(Json* out) {
        space();
        if (i >= t.size()) return false;
        char c = t[i];
        if (c == '{') {
            out->kind = Json::OBJECT;
            ++i;
            space();
            // At the end of the text, indexing a const string yields a null character, so a
            // cut-off object matches no bracket and is refused without a bounds check here.
            if (t[i] == '}') return ++i, true;
            for (;;) {
                space();
                std::string key;
                if (!string(&key)) return false;
                space();
                if (t[i++] != ':') return false;
                // The member is parsed straight into its map entry, nested values included.
                if (!value(&out->o[key])) return false;
                space();
                // After a comma the loop demands another key, so a trailing comma before the
                // closing brace is refused.
                if (t[i] == ',') {
                    ++i;
                    continue;
                }
                if (t[i] == '}') return ++i, true;
                return false;
            }
        }
        if (c == '[') {
            out->kind = Json::ARRAY;
            ++i;
            space();
            if (t[i] == ']') return ++i, true;
            for (;;) {
                // The element is added first and filled in place. Nested arrays grow their own
                // vectors, so the pointer to this one stays valid during the recursion.
                out->a.emplace_back();
                if (!value(&out->a.back())) return false;
                space();
                if (t[i] == ',') {
                    ++i;
                    continue;
                }
                if (t[i] == ']') return ++i, true;
                return false;
            }
        }
        if (c == '"') {
            out->kind = Json::STRING;
            return string(&out->s);
        }
        if (literal("true")) {
            out->kind = Json::BOOL;
            out->b = true;
            return true;
        }
        if (literal("false")) {
            out->kind = Json::BOOL;
            return true;
        }
        // The output is already NUL by default, so nothing has to be set.
        if (literal("null")) return true;
        char* end = nullptr;
        // strtod stops at the first character that is not part of the number: for "52," the end
        // lies two characters on, at the comma. An end that has not moved means there was no
        // number.
        out->n = std::strtod(t.c_str() + i, &end);
        if (end == t.c_str() + i) return false;
        out->kind = Json::NUMBER;
        i = size_t(end - t.c_str());
        return true;
    }
    const std::string& t;
    size_t i = 0;
};

std::string num(double v) {
    std::ostringstream out;
    // Default stream format: 1225 is written as "1225" without decimals, and at most six
    // significant digits are kept.
    out << v;
    return out.str();
}

std::string tap(double x, double y) {
    return "tap " + num(x) + " " + num(y) + "\n";
}

class MiniGameProgram : public salontest::ProgramTest {
protected:
    MiniGameProgram() : ProgramTest("salon-minigame-e2e") {}

    // Runs salon --headless on data directory `data` (fresh unless it exists) with the script and
    // returns its `state` lines, parsed. Stops the test on a failed run.
    std::vector<Json> run(const std::string& script, const std::string& data) {
        fs::path scriptPath = writeScript(script, "run" + std::to_string(++runs) + ".salon");
        // The fixed seed and frame size make what one run reads hold for the next, as long as the
        // script begins the same way and the store is in the same condition.
        salontest::ProgramRun program =
            headless(dir / data, dir / "out", scriptPath, {"--frame", "800x1280", "--seed", "7"});
        std::vector<Json> states;
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        // Parsing goes on after a bad exit, so the callers check how many states they got.
        EXPECT_EQ(program.status, 0) << program.err << "\nscript:\n" << script;
        for (const std::string& line : salontest::lines(program.out)) {
            // Other program output is skipped; a line that opens with a brace has to parse.
            if (line.empty() || line[0] != '{') continue;
            Json state;
            if (JsonReader(line).read(&state)) {
                states.push_back(std::move(state));
            } else {
                ADD_FAILURE() << "not JSON: " << line;
            }
        }
        return states;
    }

    // From a running script prefix that ends on the picker, the taps into a memory round that has
    // begun play: the picker's button 2 (where the picker says it is), Play, the countdown.
    std::string pickMemoryGame(const std::string& intoPicker) {
        std::vector<Json> states = run(intoPicker + "state\n", "look");
        // Both looking steps use this directory, so it is removed to let the next look start on a
        // fresh store.
        fs::remove_all(dir / "look");
        if (states.empty()) return "";
        const Json& screen = states.back()["screen"];
        EXPECT_EQ(screen["class"].s, "MiniGameScreen");
        // The centres are a flat list of x and y: button 1 has entries 0 and 1, button 2 has
        // entries 2 and 3.
        const Json& centres = screen["buttonCentres"];
        return tap(centres[2].n, centres[3].n) + "wait 1\n" + playAndCountdown();
    }

    // One second for the change of screen, then 5.2 for the countdown; playPerfectly expects the
    // phase "playing" right after it.
    static std::string playAndCountdown() { return tap(720, 1225) + "wait 1\nwait 5.2\n"; }

    // Every pair found, one move each, read from the dealt cards; then OK and Done.
    std::string playPerfectly(const std::string& intoPlay) {
        std::vector<Json> states = run(intoPlay + "state\n", "look");
        fs::remove_all(dir / "look");
        if (states.empty()) return "";
        const Json& screen = states.back()["screen"];
        EXPECT_EQ(screen["class"].s, "MGMatchCardScreen");
        EXPECT_EQ(screen["phase"].s, "playing");
        const Json& faces = screen["faces"];
        const Json& places = screen["cardPlaces"];
        EXPECT_EQ(faces.a.size(), 16u);
        // Groups the card indices by face: 16 cards should give eight faces with two cards each.
        std::map<int, std::vector<size_t>> byFace;
        for (size_t k = 0; k < faces.a.size(); ++k)
            byFace[int(faces[k].n)].push_back(k);
        std::string moves;
        for (auto& [face, cards] : byFace) {
            EXPECT_EQ(cards.size(), 2u) << "face " << face;
            // Places are x and y pairs in one flat list, so card 5 is at entries 10 and 11.
            for (size_t k : cards)
                moves += tap(places[2 * k].n, places[2 * k + 1].n);
            moves += "wait 0.7\n";
        }
        const Json& ok = screen["okButton"];
        const Json& done = screen["doneButton"];
        // The result is a complete script from program start. Its own `state` comes after the last
        // pair and before OK, so it is the first state a test sees, with the game-over picture
        // still up.
        return intoPlay + moves + "state\n" + tap(ok[0].n, ok[1].n) + "wait 1\n" + tap(done[0].n, done[1].n) +
               "wait 1\n";
    }

    int runs = 0;
};

TEST_F(MiniGameProgram, LockedHallTwoIsWonByAMemoryRoundAndStaysOpen) {
    // The first tap leads from the title to the hall selection, the second hits hall 2. While the
    // hall is locked this opens the picker; once it is won the same taps select it, which the
    // second run below relies on.
    const std::string intoPicker = "wait 1\n" + tap(227, 373) + "wait 1\n" + tap(593, 880) + "wait 1\n";
    // pickMemoryGame returns only the taps that follow the prefix, so the prefix is put in front
    // again.
    std::string script = playPerfectly(intoPicker + pickMemoryGame(intoPicker));
    ASSERT_FALSE(script.empty());
    std::vector<Json> states = run(script + "state\n", "player");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["screen"]["score"].n, 52);
    EXPECT_EQ(states[0]["screen"]["dialog"].s, "gameOver");
    EXPECT_EQ(states[1]["scenes"].strings(),
              (std::vector<std::string>{"StartScreen", "HallSelectionScreen"}));
    // The list counts from 0: entry 1 is hall 2, and it goes with the stored key OPENEDHALL1.
    EXPECT_EQ(states[1]["globals"]["g_openedHall"].bools(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(states[1]["screen"]["hallLocked"].bools(), (std::vector<bool>{false, false, true, true}));

    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_TRUE(store.getBool("OPENEDHALL1", false));
    EXPECT_EQ(store.getInt("MINIGAMEHIGHSCORE1", 0), 52);
    // The default of -1 tells a key that is absent from a stored 0.
    EXPECT_EQ(store.getInt("COIN", -1), -1); // never written
    // Closed before the program runs again on the same directory.
    store.close();

    // The program started again: hall 2 is open, selecting it shows Next.
    std::vector<Json> again =
        run("wait 1\n" + tap(227, 373) + "wait 1\n" + tap(593, 880) + "wait 0.5\nstate\n", "player");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["globals"]["g_openedHall"].bools(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(again[0]["scenes"].strings(), (std::vector<std::string>{"StartScreen", "HallSelectionScreen"}));
    EXPECT_EQ(again[0]["screen"]["selectedHall"].n, 2);
    EXPECT_TRUE(again[0]["screen"]["nextShown"].b);
}

TEST_F(MiniGameProgram, ALockedWaxItemIsWonByAMemoryRound) {
    // Soap tool, then item 3 of its strip: locked on a fresh store.
    const std::string intoPicker =
        std::string(kIntoTheWaxStation) + tap(80, 950) + "wait 1\n" + tap(500, 80) + "wait 1\n";
    std::string script = playPerfectly(intoPicker + pickMemoryGame(intoPicker));
    ASSERT_FALSE(script.empty());
    std::vector<Json> states = run(script + "state\n", "player");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1]["scenes"].strings(), (std::vector<std::string>{"StartScreen", "WaxSalonScreen"}));
    const Json& items = states[1]["globals"]["g_opendItems"];
    // Fatal, because an index past the end would read as false and the check that item 4 is locked
    // would then pass for the wrong reason.
    ASSERT_EQ(items.a.size(), 120u);
    // The flat list has 11 entries per row: 11 * 3 + 1 is entry 34, won here, and entry 35 is its
    // neighbour.
    EXPECT_TRUE(items[11 * 3 + 1].b);  // soap item 3
    EXPECT_FALSE(items[11 * 3 + 2].b); // item 4 stays locked
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_TRUE(store.getBool("OPENEDITEM111", false));
    EXPECT_FALSE(store.getBool("OPENEDITEM112", false));
    store.close();
}

TEST_F(MiniGameProgram, ACoinRoundFromTheWaxStationsCoinBarPaysFourCoins) {
    // The coin bar, then coin button 2 (the memory game) and Play.
    const std::string intoPlay = std::string(kIntoTheWaxStation) + tap(520, 1100) + "wait 1\n" +
                                 tap(400, 810) + "wait 1\n" + playAndCountdown();
    std::string script = playPerfectly(intoPlay);
    ASSERT_FALSE(script.empty());
    // Three states result: the game-over picture, the coin screen after Done, and the station
    // after the last tap has left the coin screen.
    std::vector<Json> states = run(script + "state\n" + tap(700, 1200) + "wait 1\nstate\n", "player");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[1]["scenes"].strings(),
              (std::vector<std::string>{"StartScreen", "WaxSalonScreen", "AddCoinScreen"}));
    EXPECT_EQ(states[1]["screen"]["coin"].n, 4);
    EXPECT_EQ(states[2]["scenes"].strings(), (std::vector<std::string>{"StartScreen", "WaxSalonScreen"}));
    EXPECT_EQ(states[2]["globals"]["g_nCoin"].n, 4);
    EXPECT_EQ(states[2]["screen"]["coinBar"].n, 4);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_EQ(store.getInt("COIN", -1), 4);
    store.close();
}

TEST_F(MiniGameProgram, APracticeRoundFromTheTitleChangesNothing) {
    const std::string intoPicker = "wait 1\n" + tap(204, 1159) + "wait 1\n";
    std::string script = playPerfectly(intoPicker + pickMemoryGame(intoPicker));
    ASSERT_FALSE(script.empty());
    // A run that only reaches the title gives the values to compare with, so the test does not
    // depend on what a new game starts with.
    std::vector<Json> fresh = run("wait 1\nstate\n", "fresh");
    std::vector<Json> states = run(script + "state\n" + tap(720, 1220) + "wait 1\nstate\n", "player");
    ASSERT_EQ(fresh.size(), 1u);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[1]["scenes"].strings(), (std::vector<std::string>{"StartScreen", "MiniGameScreen"}));
    EXPECT_EQ(states[2]["scenes"].strings(), std::vector<std::string>{"StartScreen"});
    for (const char* global : {"g_nCoin", "g_nExperience"})
        EXPECT_EQ(states[2]["globals"][global].n, fresh[0]["globals"][global].n) << global;
    for (const char* global : {"g_openedHall", "g_opendItems"})
        EXPECT_EQ(states[2]["globals"][global].bools(), fresh[0]["globals"][global].bools()) << global;
    // Only the best score is kept, as in every round.
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "player").string()));
    EXPECT_EQ(store.getInt("MINIGAMEHIGHSCORE1", 0), 52);
    EXPECT_FALSE(store.getBool("OPENEDHALL1", false));
    EXPECT_EQ(store.getInt("COIN", -1), -1); // never written
    store.close();
}

} // namespace
