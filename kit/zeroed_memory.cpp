// Large zeroed buffers (pictures and canvases) and the memory they come from
// while the game loads.
//
// Loading writes some six hundred megabytes of new pictures. Fresh memory
// costs little to clear but much to map: every page is mapped on its first
// write, one fault at a time, and on a virtual machine each fault costs tens
// of microseconds, more than decoding the pixels that fill it. So while the
// game loads, large buffers are cut one after another from big regions of
// huge pages, where one fault maps two megabytes for all the small pictures
// that share them. Outside loading, buffers come from the C library as
// before, which reuses freed memory for the canvases made during play.
//
// Freed buffers give their pages back in batches; a region goes back to the
// system when its last buffer is freed. Nothing here changes a byte that a
// caller sees: every buffer starts zeroed, as calloc gives it.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "kit/internal.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_ADDRESS_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KIT_ADDRESS_CHECKS)
#define KIT_ADDRESS_CHECKS 1
#endif
#ifdef KIT_ADDRESS_CHECKS
#include <sanitizer/asan_interface.h>
#endif

namespace kit {
namespace {

constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
constexpr size_t kRegionBytes = size_t(64) << 20;
constexpr size_t kReleaseBatch = size_t(4) << 20;  // freed bytes of a region given back together

#ifdef KIT_ADDRESS_CHECKS
// With address checks, a poisoned page after each buffer catches a write past
// its end, as the checked allocator's red zones do.
constexpr size_t kGuardBytes = 4096;
#else
constexpr size_t kGuardBytes = 0;
#endif

uintptr_t PageBytes() {
  static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096);
  return page;
}

uintptr_t RoundUp(uintptr_t n, uintptr_t to) { return (n + to - 1) / to * to; }

struct Region {
  uintptr_t begin = 0, end = 0;  // reserved, huge-page aligned
  uintptr_t next = 0;            // where the next buffer is cut
  size_t live = 0;               // buffers cut and not yet freed
  bool open = true;              // buffers are still cut from it
  // Freed buffers whose pages have not gone back yet.
  std::vector<std::pair<uintptr_t, uintptr_t>> freed;
  size_t freedBytes = 0;
};

struct Pool {
  std::mutex mu;
  std::vector<std::unique_ptr<Region>> regions;  // open, or holding live buffers
  Region* current = nullptr;
  bool on = false;
};
// Never destroyed: pictures held by other tables are freed at exit, after
// this file's own tables would have gone.
Pool& gPool = *new Pool;

// A region no buffer uses any more goes back to the system (under the lock).
void ReleaseIfUnused(Region* r) {
  if (r->open || r->live > 0) return;
  munmap(reinterpret_cast<void*>(r->begin), r->end - r->begin);
  auto it = std::find_if(gPool.regions.begin(), gPool.regions.end(),
                         [r](const std::unique_ptr<Region>& p) { return p.get() == r; });
  if (it != gPool.regions.end()) gPool.regions.erase(it);
}

// Gives back the pages of the freed buffers, neighbours joined (under the
// lock). Done in batches: giving back a few pages of a huge page splits it,
// and a call for each of a thousand pictures freed at once costs more than
// freeing them.
void ReleaseFreed(Region* r) {
  std::sort(r->freed.begin(), r->freed.end());
  for (size_t i = 0; i < r->freed.size();) {
    uintptr_t a = r->freed[i].first, b = r->freed[i].second;
    for (++i; i < r->freed.size() && r->freed[i].first == b; ++i) b = r->freed[i].second;
    madvise(reinterpret_cast<void*>(a), b - a, MADV_DONTNEED);
  }
  r->freed.clear();
  r->freedBytes = 0;
}

// No more buffers are cut from the current region; its pages past the last
// buffer go back (under the lock).
void CloseCurrent() {
  Region* r = gPool.current;
  if (!r) return;
  gPool.current = nullptr;
  r->open = false;
  if (r->end > r->next) madvise(reinterpret_cast<void*>(r->next), r->end - r->next, MADV_DONTNEED);
  ReleaseIfUnused(r);
}

bool OpenRegion(size_t atLeast) {
  const size_t bytes = RoundUp(std::max(atLeast, kRegionBytes), kHugePage);
  // Reserved one huge page larger, then trimmed to a huge-page boundary.
  void* raw = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return false;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t begin = RoundUp(start, kHugePage);
  if (begin > start) munmap(raw, begin - start);
  const uintptr_t tail = begin + bytes;
  if (start + bytes + kHugePage > tail) munmap(reinterpret_cast<void*>(tail), start + bytes + kHugePage - tail);
  madvise(reinterpret_cast<void*>(begin), bytes, MADV_HUGEPAGE);
  auto r = std::make_unique<Region>();
  r->begin = r->next = begin;
  r->end = tail;
  gPool.current = r.get();
  gPool.regions.push_back(std::move(r));
  return true;
}

// A buffer cut from the loading regions, or null outside loading.
void* CutBuffer(size_t bytes) {
  const size_t span = RoundUp(bytes, PageBytes()) + kGuardBytes;
  uintptr_t at = 0;
  {
    std::lock_guard<std::mutex> lock(gPool.mu);
    if (!gPool.on) return nullptr;
    if (!gPool.current || gPool.current->end - gPool.current->next < span) {
      CloseCurrent();
      if (!OpenRegion(span)) return nullptr;
    }
    Region* r = gPool.current;
    at = r->next;
    r->next += span;
    r->live += 1;
  }
#ifdef KIT_ADDRESS_CHECKS
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<void*>(at + bytes), span - bytes);
#endif
  return reinterpret_cast<void*>(at);
}

}  // namespace

void* AllocZeroedBuffer(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (void* p = CutBuffer(bytes)) return p;
  return std::calloc(bytes, 1);
}

void FreeZeroedBuffer(void* p, std::size_t bytes) {
  if (!p) return;
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  {
    std::lock_guard<std::mutex> lock(gPool.mu);
    for (const std::unique_ptr<Region>& owner : gPool.regions) {
      Region* r = owner.get();
      if (at < r->begin || at >= r->next) continue;
      const size_t span = RoundUp(bytes == 0 ? 1 : bytes, PageBytes()) + kGuardBytes;
#ifdef KIT_ADDRESS_CHECKS
      ASAN_UNPOISON_MEMORY_REGION(p, span);
#endif
      r->freed.emplace_back(at, at + span);
      r->freedBytes += span;
      r->live -= 1;
      if (r->live == 0 && !r->open) ReleaseIfUnused(r);
      else if (r->freedBytes >= kReleaseBatch) ReleaseFreed(r);
      return;
    }
  }
  std::free(p);
}

void SetLoadingMemory(bool on) {
  std::lock_guard<std::mutex> lock(gPool.mu);
  gPool.on = on;
  if (!on) CloseCurrent();
}

}  // namespace kit
