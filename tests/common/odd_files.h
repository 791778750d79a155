// What a player's folder may hold under a file's name besides a file: a named
// pipe nobody writes into, a link to an endless device, a file of gigabytes
// that takes no room on the disk. And a guard that ends a test which waits
// for ever (a reader that blocks on the pipe) with a line naming it, instead
// of leaving the suite hanging.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

// A named pipe with no writer: an open that waits for one never returns.
inline bool MakePipe(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

// A link to /dev/zero, which gives zero bytes for ever.
inline bool MakeEndlessLink(const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; }

// A file of size bytes with nothing written: it reads as zeros and takes no room.
inline bool MakeSparseFile(const std::string& path, long long size, const std::string& head = "") {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = head.empty() || ::write(fd, head.data(), head.size()) == ssize_t(head.size());
  ok = ::ftruncate(fd, off_t(size)) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

// What a save's name may stand for instead of a save, each with the words the
// refusal to read it says of it.
struct OddSaveFile {
  const char* name;
  bool (*make)(const std::string& path);
  const char* said;
};
inline const OddSaveFile kOddSaveFiles[] = {
    {"pipe", [](const std::string& p) { return MakePipe(p); }, "named pipe"},
    {"endless link", [](const std::string& p) { return MakeEndlessLink(p); }, "device"},
    {"a gigabyte", [](const std::string& p) { return MakeSparseFile(p, 1LL << 30); }, "1073741824 bytes"},
};

// Ends the process, naming the test, when it is still alive seconds after the
// guard was made (the suite then fails instead of hanging).
class HangGuard {
 public:
  explicit HangGuard(const char* what, unsigned seconds = 60) {
    std::strncpy(what_, what, sizeof what_ - 1);
    struct sigaction sa {};
    sa.sa_handler = &HangGuard::OnAlarm;
    ::sigaction(SIGALRM, &sa, &old_);
    ::alarm(seconds);
  }
  ~HangGuard() {
    ::alarm(0);
    ::sigaction(SIGALRM, &old_, nullptr);
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  static inline char what_[160] = {};
  struct sigaction old_ {};
  static void OnAlarm(int) {
    static const char kHead[] = "\nhung: ";
    ssize_t w = ::write(STDERR_FILENO, kHead, sizeof kHead - 1);
    w = ::write(STDERR_FILENO, what_, std::strlen(what_));
    w = ::write(STDERR_FILENO, "\n", 1);
    (void)w;
    ::_exit(3);
  }
};
