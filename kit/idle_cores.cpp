// Whether the machine leaves a core idle: the kernel's per-core counters of
// idle time, and a thread's own time waiting for a core.
#include "kit/idle_cores.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace kit {
namespace {

// Reads the start of a file of the kernel's into buf (at most size - 1 bytes,
// 0-terminated); the bytes read, or -1.
ssize_t ReadProcFile(const char* path, char* buf, size_t size) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  size_t got = 0;
  while (got + 1 < size) {
    const ssize_t n = read(fd, buf + got, size - 1 - got);
    if (n < 0) {
      close(fd);
      return -1;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  close(fd);
  buf[got] = '\0';
  return ssize_t(got);
}

}  // namespace

int64_t IdleTicksOfUsableCores() {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  if (sched_getaffinity(0, sizeof usable, &usable) != 0) return -1;
  // The per-core lines come first; a machine with so many cores that they do
  // not all fit leaves the rest uncounted (seen as busy).
  char buf[32768];
  if (ReadProcFile("/proc/stat", buf, sizeof buf) <= 0) return -1;
  int64_t idle = 0;
  bool any = false;
  for (const char* line = buf; *line; ) {
    const char* end = std::strchr(line, '\n');
    if (!end) break;  // cut off by the buffer
    if (std::strncmp(line, "cpu", 3) != 0) break;
    // "cpuN user nice system idle iowait irq softirq steal ..."; the first line ("cpu ") is the sum.
    char* after = nullptr;
    const long core = std::strtol(line + 3, &after, 10);
    if (after != line + 3 && core >= 0 && core < CPU_SETSIZE && CPU_ISSET(int(core), &usable)) {
      int64_t field[5] = {};
      const char* p = after;
      for (int i = 0; i < 5 && p < end; ++i) {
        char* next = nullptr;
        field[i] = std::strtoll(p, &next, 10);
        if (next == p) break;
        p = next;
      }
      idle += field[3] + field[4];
      any = true;
    }
    line = end + 1;
  }
  return any ? idle : -1;
}

bool ThreadWaitAndRun(int64_t* waitedNs, int64_t* ranNs) {
  char buf[128];
  if (ReadProcFile("/proc/thread-self/schedstat", buf, sizeof buf) <= 0) return false;
  // "time on a core, time waiting for one, slices", in nanoseconds.
  char* p = buf;
  char* next = nullptr;
  const long long ran = std::strtoll(p, &next, 10);
  if (next == p) return false;
  p = next;
  const long long waited = std::strtoll(p, &next, 10);
  if (next == p) return false;
  *ranNs = ran;
  *waitedNs = waited;
  return true;
}

bool IdleCoreMeter::SeesIdleCore(int64_t ownIdleNs) {
  const auto now = std::chrono::steady_clock::now();
  if (looked_ && now - at_ < kLookEvery) return answer_;
  const int64_t idle = IdleTicksOfUsableCores();
  if (idle < 0) return true;
  // Counted over the time since the last look, if that was lately.
  const bool counted = looked_ && now - at_ < 8 * kLookEvery;
  if (counted) {
    static const long ticksPerSecond = sysconf(_SC_CLK_TCK) > 0 ? sysconf(_SC_CLK_TCK) : 100;
    const double seconds = std::chrono::duration<double>(now - at_).count();
    const double idleCores =
        (double(idle - idleTicks_) / double(ticksPerSecond) + double(ownIdleNs - ownIdleNs_) * 1e-9) / seconds;
    answer_ = idleCores >= 0.5;
  } else {
    answer_ = false;
  }
  looked_ = true;
  at_ = now;
  idleTicks_ = idle;
  ownIdleNs_ = ownIdleNs;
  return answer_;
}

}  // namespace kit
