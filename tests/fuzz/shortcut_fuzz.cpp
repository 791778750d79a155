// Shortcut files (".lnk"): any bytes as a link; what it resolves to, if
// anything, is an existing folder that fits the slot.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_scratch.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::WriteInput("link.lnk", data, size);
  std::u16string wide = KitUtf8To16(path);
  char16_t out[260];
  if (KitResolveShortcut(wide.c_str(), out, 260)) {
    if (KitStrLen16(out) >= 260 || !KitIsDirectory(KitUtf16To8(out).c_str())) std::abort();
  }
  return 0;
}
