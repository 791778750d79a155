// The prop catalogue ("FNB.txt" of cache folder 205): the sizes, frame counts
// and behaviour types its names carry, which the props use as anchors, frame
// indices and behaviour switches.
#include <cstdint>
#include <cstdlib>

#include "core/image_cache.h"
#include "frame/startup.h"
#include "fuzz/fuzz_scratch.h"
#include "world/props.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool entered = [] {
    fuzz::EnterScratchFolder();
    return true;
  }();
  (void)entered;
  fuzz::WriteInput("system/plom_img/all/205/FNB.txt", data, size);
  gAbort = 0;
  gMissingImageLogged = 1;  // the missing-file log is not what is fuzzed
  gImageRetryBudget = 0;    // nor the pictures, which are not there
  ReleasePropCatalogue();
  const int count = GetPropInfo(PROP_FRAMES, 0);
  if (count < 0 || count > kPropCatalogueMax) std::abort();
  for (int i = 0; i < count; ++i) {
    const int frames = GetPropInfo(PROP_FRAMES, i), width = GetPropInfo(PROP_WIDTH, i), height = GetPropInfo(PROP_HEIGHT, i),
              type = GetPropInfo(PROP_TYPE, i);
    if (frames < 1 || frames > 999 || width < 0 || width > 999 || height < 0 || height > 999) std::abort();
    if (type < 0 || type > 999) std::abort();
  }
  // Placing whatever the list holds never reads outside a record.
  gAbort = 0;
  for (int r = 0; r < kPropRecords; ++r) {
    gPropTable[r].active = 0;
    if (StartProp(gPropTable[r], r, 4, 0, 0, 0.1, kKeepCatalogueAnchor) == 1 &&
        (gPropTable[r].frameCount < 1 || gPropTable[r].frameCount > kPropFramesUsed))
      std::abort();
    gPropTable[r].active = 0;
  }
  return 0;
}
