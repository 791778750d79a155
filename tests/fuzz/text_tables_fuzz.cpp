// The language text tables: any bytes as the option and talk tables of one
// language; every line asked for afterwards is a terminated string.
#include <cstdint>
#include <cstdlib>

#include "core/settings.h"
#include "core/text_tables.h"
#include "fuzz/fuzz_scratch.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool entered = [] {
    fuzz::EnterScratchFolder();
    return true;
  }();
  (void)entered;
  fuzz::WriteInput("system/plom_sys/txt/option_jp.txt", data, size);
  fuzz::WriteInput("system/plom_sys/txt/talk_jp.txt", data, size);
  ResetTextTables();
  gLanguage = 0;
  for (int line = -1; line < 460; line += 7) {
    if (KitStrLen16(GetOptionText(line)) > 255) std::abort();
    if (KitStrLen16(GetTalkText(line)) > 105) std::abort();
  }
  return 0;
}
