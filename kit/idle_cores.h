// Whether the machine leaves a core idle for the kit's helpers that run only
// on idle cores (kit/readahead_pool.h). On a machine busy with other work
// such a helper is let run a few milliseconds every few seconds: it does no
// good there, and a process that ends while it is in the middle of a job
// waits for it. So the kit starts one only where the cores it may run on have
// lately been idle, and a helper that was kept waiting leaves.
#pragma once
#include <chrono>
#include <cstdint>

namespace kit {

// Looks at how idle the cores this process may run on were between two looks
// (the kernel's per-core counters). Not thread-safe: its owner's lock guards it.
class IdleCoreMeter {
 public:
  // Whether at least half a core stood idle since the last look, counting
  // ownIdleNs (the time the owner's idle-core helpers ran in all) as idle.
  // Looks at most every kLookEvery; in between it gives the last answer. The
  // first look only starts the count (false), as does a look after a long
  // pause (the answer must be about now). Where the counters cannot be read,
  // always true.
  bool SeesIdleCore(int64_t ownIdleNs);
  // Forgets what was seen: the next look starts the count again.
  void Forget() { looked_ = false; }

  static constexpr std::chrono::milliseconds kLookEvery{250};

 private:
  bool looked_ = false;
  bool answer_ = false;
  std::chrono::steady_clock::time_point at_;
  int64_t idleTicks_ = 0;  // idle time of the cores, in the kernel's clock ticks
  int64_t ownIdleNs_ = 0;
};

// The idle time in clock ticks (and iowait: a core waiting for a disk is free
// to run) of the cores in this process's affinity, from /proc/stat; -1 where
// it cannot be read.
int64_t IdleTicksOfUsableCores();

// Time the calling thread has waited, runnable, for a core (its run delay),
// and the time it ran, in nanoseconds, from /proc/thread-self/schedstat;
// false where the kernel does not keep it.
bool ThreadWaitAndRun(int64_t* waitedNs, int64_t* ranNs);

}  // namespace kit
