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

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>


// The server is reported by itself once it takes connections, and is gone with
// the object. Its number is taken well away from the low ones other programs
// on the machine start their servers at: a client reaches a display through a
// name all of the machine's servers share, so a number in use elsewhere would
// lead the game to another server. The n-th server of a test starts its search
// at another number; tests in different programs search from different bases.
// Every server a program starts has a name of its own, so a program that meets
// a new server meets a display it never asked before.
// Given a folder, the server keeps its screen there as a file, which LitShare
// reads without a connection of its own.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(int n = 0, int depth = 24, int base = 400, std::string frameDir = "")
      : frameDir_(std::move(frameDir)) {
    static int started = 0;
    const int first = base + int((getpid() + 97 * n + 13 * started++) % 400);
    for (int k = 0; k < 10 && name_.empty(); ++k) Start(first + 41 * k, depth);
  }
  // A server on display number, or none when that number is taken.
  static std::unique_ptr<VirtualDisplay> At(int number, int depth = 24) {
    std::unique_ptr<VirtualDisplay> d(new VirtualDisplay(std::string()));
    d->Start(number, depth);
    return d;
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

  // The share of the screen's pixels that are not black (0 to 1), from the
  // screen file of the frame folder; 0 when there is none to read.
  double LitShare() const {
    if (frameDir_.empty()) return 0.0;
    std::ifstream f(frameDir_ + "/Xvfb_screen0", std::ios::binary);
    const std::vector<unsigned char> d{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // An XWD file: 25 big-endian header words, the colour table, then the rows.
    auto word = [&](size_t i) {
      return uint32_t(d[4 * i]) << 24 | uint32_t(d[4 * i + 1]) << 16 | uint32_t(d[4 * i + 2]) << 8 | d[4 * i + 3];
    };
    if (d.size() < 100) return 0.0;
    const uint32_t width = word(4), height = word(5), mostFirst = word(7), bits = word(11), rowBytes = word(12);
    const uint32_t colourMask = word(14) | word(15) | word(16);
    const size_t start = size_t(word(0)) + size_t(word(19)) * 12;
    if (bits != 32 || width == 0 || height == 0 || start + size_t(rowBytes) * height > d.size()) return 0.0;
    size_t lit = 0;
    for (uint32_t y = 0; y < height; ++y) {
      const unsigned char* row = d.data() + start + size_t(rowBytes) * y;
      for (uint32_t x = 0; x < width; ++x) {
        const unsigned char* p = row + 4 * x;
        const uint32_t pixel = mostFirst ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                                         : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        if (pixel & colourMask) ++lit;
      }
    }
    return double(lit) / (double(width) * height);
  }

 private:
  explicit VirtualDisplay(std::string frameDir) : frameDir_(std::move(frameDir)) {}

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
      std::vector<const char*> args = {"Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                                       screen.c_str(), "-nolisten", "tcp", "-noreset"};
      if (!frameDir_.empty()) {
        args.push_back("-fbdir");
        args.push_back(frameDir_.c_str());
      }
      args.push_back(nullptr);
      execvp("Xvfb", const_cast<char* const*>(args.data()));
      _exit(127);
    }
    close(fds[1]);
    // The server writes its number, then a line end, then takes clients. It
    // ends itself when it cannot write the line end: the pipe is read up to
    // it before it is closed (on a busy machine the two writes may come far
    // apart). A busy machine may take a while to start the server.
    std::string number;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pid_ > 0 && number.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd ready{fds[0], POLLIN, 0};
      char got[16];
      ssize_t n = 0;
      if (left.count() <= 0 || poll(&ready, 1, int(left.count())) != 1 || (n = read(fds[0], got, sizeof got)) <= 0) break;
      number.append(got, size_t(n));
    }
    if (number.find('\n') != std::string::npos) {
      name_ = ":" + std::to_string(std::atoi(number.c_str()));
    } else {
      End();
    }
    close(fds[0]);
  }

  std::string frameDir_;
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

