// Reading a picture file's size without decoding it: the PNG header, and the
// check that the file runs to its end chunk. The game's pictures whose pixels
// are decoded on first use are checked this way when they are loaded; a file
// that does not pass (missing, foreign, cut off, of an odd size) is decoded
// at once instead, so it fails its load as before.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "kit/file.h"
#include "kit/graph_internal.h"
#include "kit/internal.h"

namespace kit::gfx {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the header chunk: length, "IHDR", width, height, depth, colour type.
constexpr size_t kHeaderBytes = 8 + 8 + 8 + 2;
// The end chunk that closes every whole PNG: length 0, "IEND", its CRC.
constexpr unsigned char kPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

uint32_t BigEndian32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool ReadPngSize(const std::string& path, int& w, int& h) {
  const int fd = OpenPlainFile(path.c_str(), kKitMaxPictureFileBytes, nullptr, nullptr);
  if (fd < 0) return false;
  std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "rb"));
  if (!file) {
    ::close(fd);
    return false;
  }
  unsigned char head[kHeaderBytes];
  if (std::fread(head, 1, sizeof head, file.get()) != sizeof head || std::memcmp(head, kPngSignature, 8) != 0 ||
      BigEndian32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    return false;
  }
  const uint32_t width = BigEndian32(head + 16), height = BigEndian32(head + 20);
  if (width == 0 || height == 0 || width > uint32_t(kMaxImageSide) || height > uint32_t(kMaxImageSide)) return false;
  unsigned char tail[sizeof kPngEnd];
  if (std::fseek(file.get(), -long(sizeof tail), SEEK_END) != 0 ||
      std::fread(tail, 1, sizeof tail, file.get()) != sizeof tail || std::memcmp(tail, kPngEnd, sizeof tail) != 0) {
    return false;
  }
  w = int(width);
  h = int(height);
  return true;
}

}  // namespace kit::gfx
