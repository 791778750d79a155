// The headless runner as a program the tests talk to while it runs ("--input
// -"): script lines go to its standard input, "state TICK" lets the game run
// up to that tick and the state comes back on its standard output, and the
// game waits there for more. A look at the game costs the ticks since the
// last one, not a run from the start.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

class RunnerSession {
 public:
  // Starts the runner in the data folder `dir` with further arguments (split
  // at spaces); its errors go to errPath.
  RunnerSession(const std::string& dir, const std::string& args, const std::string& errPath) {
    // A runner that has stopped (a bad line) is found by its closed output,
    // not by a signal that ends the test program.
    signal(SIGPIPE, SIG_IGN);
    int toRunner[2], fromRunner[2];
    if (pipe(toRunner) != 0) return;
    if (pipe(fromRunner) != 0) {
      close(toRunner[0]);
      close(toRunner[1]);
      return;
    }
    std::vector<std::string> words = {std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless", "--dir", dir, "--input", "-"};
    for (size_t at = 0; at < args.size();) {
      const size_t end = args.find(' ', at);
      const std::string word = args.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (!word.empty()) words.push_back(word);
      at = end == std::string::npos ? args.size() : end + 1;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toRunner[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromRunner[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, toRunner[1]);
    posix_spawn_file_actions_addclose(&actions, fromRunner[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toRunner[0]);
    close(fromRunner[1]);
    toRunner_ = fdopen(toRunner[1], "w");
    fromRunner_ = fdopen(fromRunner[0], "r");
  }
  ~RunnerSession() {
    if (toRunner_ != nullptr) std::fclose(toRunner_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (fromRunner_ != nullptr) std::fclose(fromRunner_);
  }
  RunnerSession(const RunnerSession&) = delete;
  RunnerSession& operator=(const RunnerSession&) = delete;

  // Sends script lines (each ending in a newline).
  bool Send(const std::string& lines) {
    if (toRunner_ == nullptr) return false;
    return std::fputs(lines.c_str(), toRunner_) >= 0 && std::fflush(toRunner_) == 0;
  }
  // Runs the game up to the tick and returns the state printed there (empty
  // when the runner has stopped).
  std::string StateAt(long tick) {
    if (!Send("state " + std::to_string(tick) + "\n") || fromRunner_ == nullptr) return "";
    std::string state;
    char line[65536];
    while (std::fgets(line, sizeof line, fromRunner_) != nullptr) {
      state += line;
      if (std::string(line) == "}\n") return state;
    }
    return "";
  }

 private:
  pid_t pid_ = -1;
  std::FILE* toRunner_ = nullptr;
  std::FILE* fromRunner_ = nullptr;
};
