// A virtual X display of a test's own, and the lock that lets one such test
// run at a time on the machine (servers started at once were seen to leave
// one not answering).
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>


// The server is reported by itself once it takes connections, and is gone with
// the object. Its number is taken well away from the low ones other programs
// on the machine start their servers at: a client reaches a display through a
// name all of the machine's servers share, so a number in use elsewhere would
// lead the game to another server. The n-th server of a test starts its search
// at another number; tests in different programs search from different bases.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(int n = 0, int depth = 24, int base = 400) {
    for (int k = 0; k < 10 && name_.empty(); ++k) Start(base + int((getpid() + 97 * n) % 400) + 41 * k, depth);
  }
  ~VirtualDisplay() { End(); }
  // Ends the server: every client's connection breaks.
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // ":N", or empty when the server did not start.
  const std::string& name() const { return name_; }

 private:
  // Starts a 1280 x 800 server of the given depth on display n; nothing runs when it does not come up.
  void Start(int n, int depth) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) dup2(quiet, STDERR_FILENO);
      const std::string display = ":" + std::to_string(n), fd = std::to_string(fds[1]);
      const std::string screen = "1280x800x" + std::to_string(depth);
      // -noreset: the server does not start over whenever its last client leaves,
      // which would turn away a look at it made at that moment.
      execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // A busy machine may take a while to start the server.
    pollfd ready{fds[0], POLLIN, 0};
    char number[16] = {};
    if (pid_ > 0 && poll(&ready, 1, 30000) == 1 && read(fds[0], number, sizeof number - 1) > 0) {
      name_ = ":" + std::to_string(std::atoi(number));
    } else {
      End();
    }
    close(fds[0]);
  }

  pid_t pid_ = -1;
  std::string name_;
};

// Held while a test runs a virtual display: one such test at a time on the machine.
class VirtualDisplayLock {
 public:
  VirtualDisplayLock() : fd_(open("/tmp/gorumtalvi-virtual-display.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    held_ = fd_ >= 0 && flock(fd_, LOCK_EX) == 0;
  }
  ~VirtualDisplayLock() {
    if (fd_ >= 0) close(fd_);
  }
  VirtualDisplayLock(const VirtualDisplayLock&) = delete;
  VirtualDisplayLock& operator=(const VirtualDisplayLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

