// The check a PNG of the data tree passes at its load before it is decoded
// on first use: a file it takes has a size within the decoder's limits, and
// decoding that file held to that size gives a picture of exactly that size
// or fails (never anything else); a file it calls no PNG is one the decoder
// does not read as a PNG either.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_scratch.h"
#include "kit/graph_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("picture.png", data, size);
  int w = -1, h = -1;
  std::string err;
  const kit::gfx::PngFileCheck check = kit::gfx::CheckPngFile(path, w, h, &err);
  if (check == kit::gfx::PngFileCheck::kNotPng) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, kSignature, 8) == 0) std::abort();
    return 0;
  }
  if (check == kit::gfx::PngFileCheck::kDamaged) {
    if (err.empty()) std::abort();
    return 0;
  }
  if (w <= 0 || h <= 0 || w > kit::gfx::kMaxPictureSide || h > kit::gfx::kMaxPictureSide ||
      (long long)w * h > kit::gfx::kMaxPicturePixels)
    std::abort();
  if (w > kit::gfx::kMaxImageSide || h > kit::gfx::kMaxImageSide) return 0;
  kit::ImageData img;
  if (kit::gfx::DecodePngOfSize(path, w, h, img, &err) && (img.w != w || img.h != h)) std::abort();
  return 0;
}
