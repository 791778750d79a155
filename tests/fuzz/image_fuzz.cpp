// Picture decoding: PNG, JPEG and BMP, told apart by their first bytes.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_scratch.h"
#include "kit/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::WriteInput("picture", data, size);
  // At full size, and fitted into a small box: decoded smaller by the JPEG
  // decoder's scaling or shrunk by blocks, never below the fitted size.
  for (const kit::DecodeFit fit : {kit::DecodeFit{}, kit::DecodeFit{7, 5}}) {
    kit::ImageData img;
    std::string err;
    if (kit::DecodeImageFile(path, img, &err, fit)) {
      if (img.w <= 0 || img.h <= 0 || img.px.size() != size_t(img.w) * size_t(img.h)) std::abort();
      if (img.w > 16384 || img.h > 16384) std::abort();
    } else if (err.empty()) {
      std::abort();  // a failure always says why
    }
  }
  return 0;
}
