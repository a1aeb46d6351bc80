// SPDX-License-Identifier: MIT
#include "InteractiveProgram.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Joins the program's standard input and output to two pipes and holds a conversation in turns:
// commands are written whole, then an answer is read up to its newline. The descriptors and the
// process id double as the state: a negative one means closed or already waited for, so send,
// readLine and finish leave it alone and can be called again. A failed write or read closes that
// end, after which state finds no line and gives null. The destructor goes through finish, so the
// child is waited for even when a test stops early.
extern char** environ;

namespace salontest {

InteractiveProgram::InteractiveProgram(const std::vector<std::string>& args, const std::string& errFile) {
    signal(SIGPIPE, SIG_IGN); // a program that has gone is seen as a failed write, not a kill
    std::vector<std::string> all = {SALON_PROGRAM, "--headless", "--script", "-"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
        ADD_FAILURE() << "no pipes for the program";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child must not keep a copy of its own input's write end: while one is open, its standard
    // input never reaches end of file, and finish would wait forever.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends whether or not the spawn worked. Only then does a read
    // from out_ report end of file, and a write to in_ fail, once the child has gone.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return;
    }
    pid_ = pid;
}

InteractiveProgram::~InteractiveProgram() {
    finish();
}

void InteractiveProgram::send(const std::string& commands) {
    if (in_ < 0) return;
    size_t done = 0;
    while (done < commands.size()) {
        ssize_t n = write(in_, commands.data() + done, commands.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(in_);
            in_ = -1;
            return;
        }
        done += size_t(n);
    }
}

std::string InteractiveProgram::readLine() {
    for (;;) {
        // One read may bring several lines or part of one. With "a\nb" in buffer_ this call
        // returns "a" and leaves "b" for the next.
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        if (out_ < 0) return "";
        char chunk[65536];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(out_);
            out_ = -1;
            return "";
        }
        buffer_.append(chunk, size_t(n));
    }
}

nlohmann::json InteractiveProgram::state() {
    send("state\n");
    std::string line = readLine();
    if (line.empty()) return nullptr;
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded()) {
        ADD_FAILURE() << "not a state line: " << line.substr(0, 200);
        return nullptr;
    }
    return parsed;
}

int InteractiveProgram::finish() {
    // Closing the input comes before the wait, because end of file is what makes the program end.
    // A second call finds nothing left to close or wait for and returns the stored status_.
    if (in_ >= 0) {
        close(in_);
        in_ = -1;
    }
    if (pid_ > 0) {
        int wstatus = 0;
        waitpid(pid_, &wstatus, 0);
        status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        pid_ = -1;
    }
    if (out_ >= 0) {
        close(out_);
        out_ = -1;
    }
    return status_;
}

} // namespace salontest
