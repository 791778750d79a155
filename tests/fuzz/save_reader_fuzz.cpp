// The main save reader: any bytes as "save/save_rv8.dat", then a save over it.
#include <cstdint>

#include "frame/save_game.h"
#include "fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::WriteInput("save/save_rv8.dat", data, size);
  SetDefaultGameData();
  LoadGameDataFrom(path.c_str());
  return 0;
}
