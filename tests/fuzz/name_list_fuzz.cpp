// The file-name lists "FNB.txt" beside the image cache folders, and the dotted
// numbers and fields read from the names they hold.
#include <cstdint>
#include <cstdlib>

#include "core/general.h"
#include "core/image_cache.h"
#include "frame/startup.h"
#include "fuzz/fuzz_scratch.h"
#include "kit/kit.h"

namespace {
char16_t gNames[kFileNameListMax][kFileNameSlotLength];
TextSlot gFields[12];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool entered = [] {
    fuzz::EnterScratchFolder();
    return true;
  }();
  (void)entered;
  fuzz::WriteInput("system/plom_img/all/0/FNB.txt", data, size);
  gAbort = 0;
  gMissingImageLogged = 1;  // the missing-file log is not what is fuzzed
  int count = ReadFileNameList(gNames, 0);
  if (count < 0 || count > kFileNameListMax) std::abort();
  for (int i = 0; i < count; ++i) {
    if (KitStrLen16(gNames[i]) >= size_t(kFileNameSlotLength)) std::abort();
    int numbers[12];
    ParseDottedNumbers(numbers, gNames[i], 12);
    for (int v : numbers)
      if (v < -99999 || v > 99999) std::abort();
    SplitDottedString(gFields, gNames[i], 12);
  }
  gAbort = 0;
  return 0;
}
