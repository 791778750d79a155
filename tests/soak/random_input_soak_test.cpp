// The soak: the whole game from the title, driven by seeded random keys, pad
// buttons and stick, mouse and touches through the real frame loop for 20,000
// ticks. Whenever the random input quits through the quit menu, play starts
// again at the title. Nothing may crash or stop the game, and the heap must
// stay flat once everything has been loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>

#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "frame/headless_hooks.h"
#include "core/frame_pacing.h"
#include "frame/loading.h"
#include "frame/scenes.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "common/scratch_tree.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_HEAP_FROM_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_HEAP_FROM_SANITIZER 1
#endif
#if defined(SOAK_HEAP_FROM_SANITIZER)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace {

constexpr long kTicks = 20000;
constexpr long kWarmTicks = 2000;  // by then every scene the input reaches has loaded what it keeps

// Bytes the heap holds right now.
std::size_t HeapInUse() {
#if defined(SOAK_HEAP_FROM_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

struct Soak {
  std::mt19937 dice{20261214};
  long ticks = 0;
  int runs = 0;
  std::size_t heapWarm = 0, heapPeakAfterWarm = 0;
  std::size_t heapLowLateHalf = SIZE_MAX;  // the lowest sample of the second half
  bool loaded = false;
} gSoak;

// Keys the game reads (arrows, decide and back, the action keys, escape) and a few it does not.
constexpr int kKeys[] = {200, 208, 203, 205, 57, 28, 1, 44, 45, 46, 30, 31, 32, 33, 34, 15, 14, 59, 88, 2};

void RandomInput() {
  std::mt19937& d = gSoak.dice;
  auto chance = [&](int percent) { return int(d() % 100) < percent; };
  if (chance(30)) KitInjectKey(kKeys[d() % (sizeof kKeys / sizeof kKeys[0])], chance(50));
  if (chance(10)) KitInjectPadButton(int(d() % 16), chance(50));
  if (chance(5)) KitInjectPadStick(int(d() % 65536) - 32768, int(d() % 65536) - 32768);
  if (chance(15)) KitInjectMouse(int(d() % 2000) - 40, int(d() % 1200) - 60, chance(40) ? MOUSE_INPUT_LEFT : 0);
  if (chance(5)) {
    const KitTouchPhase phases[] = {KIT_TOUCH_DOWN, KIT_TOUCH_MOVE, KIT_TOUCH_UP};
    KitInjectTouch(int(d() % 3), int(d() % 1920), int(d() % 1080), phases[d() % 3]);
  }
  // Now and then everything is let go, so held keys do not pin a menu forever.
  if (chance(2)) KitResetInjectedInput();
}

int SoakHook(PassHookPoint point) {
  if (point != PASS_HOOK_BEGIN) return 0;
  if (gSoak.ticks >= kTicks) return 1;
  ++gSoak.ticks;
  // One tick in fifty is drawn (whatever the options page chose), so the soak
  // stays quick; every tick runs its logic.
  gFrameSkipSetting = 49;
  RandomInput();
  DrainTouchEvents();
  if (gSoak.ticks == kWarmTicks) gSoak.heapWarm = HeapInUse();
  if (gSoak.ticks > kWarmTicks && gSoak.ticks % 500 == 0) {
    std::size_t now = HeapInUse();
    if (now > gSoak.heapPeakAfterWarm) gSoak.heapPeakAfterWarm = now;
    if (gSoak.ticks > kTicks / 2 && now < gSoak.heapLowLateHalf) gSoak.heapLowLateHalf = now;
  }
  return 0;
}

int SoakRoutine() {
  SRand(20261214);
  KitCSRand(20261214);
  KitInjectPadStick(0, 0);  // a controller is plugged in before the game counts its pads
  if (!RunLoadingSequence()) return 0;
  gSoak.loaded = true;
  gPassHook = SoakHook;
  while (gSoak.ticks < kTicks && !gAbort) {
    RunFrameLoop();
    if (gSoak.ticks >= kTicks || gAbort) break;
    // The random input quit the game: play again from the title.
    ++gSoak.runs;
    KitResetInjectedInput();
    gSceneNo = SCENE_TITLE;
    gMainState.sceneTicks = -60;
    gMainState.quitCountdown = 0;
  }
  gPassHook = nullptr;
  return 0;
}

TEST(RandomInputSoak, TwentyThousandTicksFromTheTitleWithoutAStopOrGrowth) {
  ScratchTree tree;
  tree.LinkData();
  StartupOptions options;
  options.headless = 1;
  options.mainRoutine = SoakRoutine;
  EXPECT_EQ(GameMain(0, nullptr, options), 0);
  ASSERT_TRUE(gSoak.loaded);
  EXPECT_EQ(gAbort, 0);
  EXPECT_EQ(gSoak.ticks, kTicks);
  std::fprintf(stderr,
               "soak: %ld ticks in %d restarts; heap %zu bytes after warm-up, at most %zu after, %zu at the lowest "
               "in the second half\n",
               gSoak.ticks, gSoak.runs, gSoak.heapWarm, gSoak.heapPeakAfterWarm, gSoak.heapLowLateHalf);
  // Flat: a growth per tick would lift every later sample, so the second half
  // must come back to within a little of the warm heap (caches of text images
  // redrawn on a language change). Screens that load their pictures on entry
  // and free them on leaving (the records and help pages, the tutorial's
  // panels) raise single samples: those stay bounded.
  EXPECT_LT(gSoak.heapLowLateHalf, gSoak.heapWarm + (std::size_t(8) << 20));
  EXPECT_LT(gSoak.heapPeakAfterWarm, gSoak.heapWarm + (std::size_t(64) << 20));
}

}  // namespace
