// The game clock and the random number generators.
//
// In a window the clock is real time since DxLib_Init. Headless, a virtual
// clock stands in: WaitTimer moves it on at once (and the silent sound device
// with it), so a scripted run plays minutes of game in seconds and every run
// sees the same times.
//
// GetRand draws from one seedable generator (xoshiro128**). The C runtime's
// rand() that some game routines use is replaced by KitCRand, the classic
// 15-bit linear congruential sequence with its fixed start, so those routines
// repeat from run to run as they did on Windows.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

#include "kit/internal.h"
#include "kit/system.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point gStart = Clock::now();
long long gVirtualUs = 0;

// xoshiro128**: small, fast, and good enough for game dice.
uint32_t gRng[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u};

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t NextRandom() {
  uint32_t result = Rotl(gRng[1] * 5, 7) * 9;
  uint32_t t = gRng[1] << 9;
  gRng[2] ^= gRng[0];
  gRng[3] ^= gRng[1];
  gRng[1] ^= gRng[2];
  gRng[0] ^= gRng[3];
  gRng[2] ^= t;
  gRng[3] = Rotl(gRng[3], 11);
  return result;
}

void SeedRandom(uint64_t seed) {
  // splitmix64 spreads any seed (also 0) over the whole state.
  for (int i = 0; i < 4; i += 2) {
    seed += 0x9E3779B97F4A7C15ull;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    gRng[i] = uint32_t(z);
    gRng[i + 1] = uint32_t(z >> 32);
  }
}

uint32_t gCRandState = 1;

}  // namespace

namespace kit {

// Called by DxLib_Init: the clock starts at 0, and a windowed run gets fresh dice.
void StartClock(bool headless) {
  gStart = Clock::now();
  gVirtualUs = 0;
  if (headless) SeedRandom(0);
  else SeedRandom(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

namespace {

// Waits until at most `most` background loads are in flight, or until `limit`
// has passed; gives the number still in flight.
int WaitForBackgroundLoads(int most, std::chrono::seconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    const int pending = GraphLoadsRunning() + SoundLoadsRunning();
    if (pending <= most || Clock::now() > deadline) return pending;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace

// Headless, background loads keep step with the virtual clock: before time
// moves on (and before a pass ends, see EndLoadPass), the loads in flight are
// given the real time they need, so a load started in one tick is ready in
// the next however fast or busy the machine is (never in its own: see
// LoadPass), and a scripted run stays the same run. A load still not done
// after 20 seconds (a file that never ends) is not waited for again; the
// bound is far above any real load, even on a slow machine busy with other
// runs, where a short one would let one run see a load done that another
// run still saw pending.
void SettleBackgroundLoads() {
  // Loads found stuck are not waited for again; one that ends lowers the count.
  static int stuck = 0;
  stuck = WaitForBackgroundLoads(stuck, std::chrono::seconds(20));
}

bool StopHelperThreads() {
  // Loads in flight finish first: a stopped loader drops its queue.
  if (WaitForBackgroundLoads(0, std::chrono::seconds(30)) > 0) return false;
  if (!StopGraphHelperThreads()) return false;
  StopSoundHelperThreads();
  return true;
}

void AdvanceVirtualClock(int ms) {
  if (ms <= 0) return;
  SettleBackgroundLoads();
  gVirtualUs += (long long)ms * 1000;
  AdvanceSilentDevice(ms);
}

}  // namespace kit

long long GetNowHiPerformanceCount() {
  if (kit::Headless()) return gVirtualUs;
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - gStart).count();
}

int GetNowCount() {
  // Milliseconds wrap like a 32-bit tick count; the game only takes differences.
  return int(uint32_t(uint64_t(GetNowHiPerformanceCount() / 1000)));
}

int WaitTimer(int ms) {
  if (ms <= 0) return 0;
  if (kit::Headless()) kit::AdvanceVirtualClock(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  // The game waits out the rest of its tick here, at the end of a pass.
  kit::EndLoadPass();
  return 0;
}

void KitSleep(int ms) {
  // Headless runs never wait in real time.
  if (ms <= 0 || kit::Headless()) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
KitDateTime gFixedDate{0, 0, 0, 0, 0, 0};
}  // namespace

void KitSetFixedDate(int year, int month, int day) { gFixedDate = KitDateTime{year, month, day, 12, 0, 0}; }

int GetDateTime(KitDateTime* out) {
  if (!out) return -1;
  if (gFixedDate.year != 0) {
    *out = gFixedDate;
    return 0;
  }
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (!localtime_r(&now, &tm)) return -1;
  *out = KitDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  return 0;
}

int GetRand(int max) {
  if (max <= 0) return 0;
  // Unbiased: draws that fall in the incomplete last stretch are thrown back.
  uint32_t range = uint32_t(max) + 1;
  uint32_t limit = uint32_t(0xFFFFFFFFu - (0xFFFFFFFFu % range + 1) % range);
  uint32_t r;
  do {
    r = NextRandom();
  } while (r > limit);
  return int(r % range);
}

int SRand(int seed) {
  SeedRandom(uint64_t(uint32_t(seed)));
  return 0;
}

int KitCRand() {
  gCRandState = gCRandState * 1103515245u + 12345u;
  return int((gCRandState / 65536u) % 32768u);
}

void KitCSRand(unsigned seed) { gCRandState = seed; }

bool KitStopHelperThreads() { return kit::StopHelperThreads(); }
