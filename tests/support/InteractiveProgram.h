// SPDX-License-Identifier: MIT
// The real `salon` program played as an outside program plays it through `--script -`: commands
// go to its standard input as they are decided, and `state` comes back one line at a time.
//   salontest::InteractiveProgram game({"--seed", "3", "--data-dir", dir});
//   game.send("tap 204 1159\nwait 1\n");
//   nlohmann::json s = game.state();
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace salontest {

class InteractiveProgram {
public:
    // Starts salon --headless --script - with the further arguments; stderr goes to errFile.
    InteractiveProgram(const std::vector<std::string>& args, const std::string& errFile);
    // Closes the input (the program ends) and waits for it.
    ~InteractiveProgram();
    InteractiveProgram(const InteractiveProgram&) = delete;
    InteractiveProgram& operator=(const InteractiveProgram&) = delete;

    bool running() const { return pid_ > 0; }
    // Writes the commands (each ending in a newline).
    void send(const std::string& commands);
    // Sends `state` and returns the line that answers it, parsed; null when the program has
    // gone or answered with something that is not JSON (a failed expectation says which).
    nlohmann::json state();
    // Closes the input and returns the exit status (-1 for a crash).
    int finish();

private:
    std::string readLine();
    int pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    int status_ = -1;
};

} // namespace salontest
