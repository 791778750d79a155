// The size read from a PNG's header for a picture decoded on first use: a
// size it gives is in range, and is the size the decoder gives the same file.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_scratch.h"
#include "kit/graph_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("picture.png", data, size);
  int w = -1, h = -1;
  if (!kit::gfx::ReadPngSize(path, w, h)) return 0;
  if (w <= 0 || h <= 0 || w > kit::gfx::kMaxImageSide || h > kit::gfx::kMaxImageSide) std::abort();
  kit::ImageData img;
  std::string err;
  if (kit::DecodeImageFile(path, img, &err) && (img.w != w || img.h != h)) std::abort();
  return 0;
}
