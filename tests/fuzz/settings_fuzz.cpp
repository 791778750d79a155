// The start-up settings file "system/plom_sys/sys.txt": any bytes, and every
// value taken stays in its range.
#include <cstdint>
#include <cstdlib>

#include "core/settings.h"
#include "fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::WriteInput("sys.txt", data, size);
  gLanguage = 0;
  gPhotoCanvasW = 750;
  LoadSystemSettingsFrom(path.c_str());
  if (gLanguage < 0 || gLanguage > 1) std::abort();
  if (gPhotoCanvasW < 100 || gPhotoCanvasW > 1000) std::abort();
  return 0;
}
