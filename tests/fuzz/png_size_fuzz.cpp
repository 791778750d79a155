// The check a PNG of the data tree passes at its load before it is decoded
// on first use: a file it takes has a size within the decoder's limits, and
// decoding that file held to that size gives a picture of exactly that size
// or fails (never anything else); a file it calls no PNG is one the decoder
// does not read as a PNG either. Each input is checked as it is and once more
// with every chunk's CRC made right, so the mutations also reach what lies
// behind the CRCs.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/png_chunks.h"
#include "fuzz/fuzz_scratch.h"
#include "kit/graph_internal.h"

namespace {

void Check(const std::string& bytes) {
  const std::string path = fuzz::WriteInput("picture.png", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  int w = -1, h = -1;
  std::string err;
  const kit::gfx::PngFileCheck check = kit::gfx::CheckPngFile(path, w, h, &err);
  if (check == kit::gfx::PngFileCheck::kNotPng) {
    if (bytes.compare(0, 8, pngtest::kSignature) == 0) std::abort();
    return;
  }
  if (check == kit::gfx::PngFileCheck::kDamaged) {
    if (err.empty()) std::abort();
    return;
  }
  if (w <= 0 || h <= 0 || w > kit::gfx::kMaxPictureSide || h > kit::gfx::kMaxPictureSide ||
      (long long)w * h > kit::gfx::kMaxPicturePixels)
    std::abort();
  if (w > kit::gfx::kMaxImageSide || h > kit::gfx::kMaxImageSide) return;
  kit::ImageData img;
  if (kit::gfx::DecodePngOfSize(path, w, h, img, &err) && (img.w != w || img.h != h)) std::abort();
}

// The same bytes with the CRC of every whole chunk set to match its type and data.
std::string WithCrcsMended(std::string png) {
  std::size_t at = pngtest::kSignature.size();
  while (at + 12 <= png.size()) {
    const std::size_t length = pngtest::ChunkLength(png, at);
    if (length > png.size() - at - 12) break;
    png.replace(at + 8 + length, 4, pngtest::Be32(pngtest::Crc32(png.substr(at + 4, 4 + length))));
    at += 12 + length;
  }
  return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  const std::string mended = WithCrcsMended(bytes);
  if (mended != bytes) Check(mended);
  return 0;
}
