// The thing list of the enemy bodies ("FNB.txt" of cache folder 2000): its
// lines' sizes and frame counts, which the loader uses as indices of its
// frame slots.
#include <cstdint>
#include <cstdlib>

#include "actors/actor_art.h"
#include "core/image_cache.h"
#include "frame/startup.h"
#include "fuzz/fuzz_scratch.h"

namespace {
ThingSize gSizes[kThingMax];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool entered = [] {
    fuzz::EnterScratchFolder();
    return true;
  }();
  (void)entered;
  fuzz::WriteInput("system/plom_img/all/2000/FNB.txt", data, size);
  gAbort = 0;
  gMissingImageLogged = 1;  // the missing-file log is not what is fuzzed
  const int count = ReadThingList(gSizes);
  if (count < 0 || count > kThingMax) std::abort();
  for (int i = 0; i < count; ++i) {
    const ThingSize& t = gSizes[i];
    if (t.width < 0 || t.width > 999 || t.height < 0 || t.height > 999) std::abort();
    if (t.lastFrame < 1 || t.lastFrame >= kThingFrameSlots) std::abort();
  }
  gAbort = 0;
  return 0;
}
