// What is known of a picture before any of its pixels are decoded: the limits
// every decoder holds a picture's size to, and for a PNG the whole file
// checked as it is read, the way the game's pictures that are decoded on
// first use are loaded. The header is held to the decoder's limits, every
// chunk's CRC is computed as its bytes go by, and the end chunk must close
// the file; so a damaged picture fails its load, as a missing one does,
// instead of its first draw. The check reads the file once through a small
// buffer and never allocates anything a chunk's length claims.
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "kit/file.h"
#include "kit/graph_internal.h"
#include "kit/internal.h"

namespace kit::gfx {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A chunk's length field may not use its top bit.
constexpr uint32_t kMaxChunkBytes = 0x7FFFFFFFu;

uint32_t BigEndian32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool Fail(std::string* err, const std::string& why) {
  if (err) *err = "PNG: " + why;
  return false;
}

// A file read front to back through a buffer that a whole picture of the
// game usually fits into with one call.
class FileBytes {
 public:
  explicit FileBytes(int fd) : fd_(fd) {}
  // Exactly n bytes into out; false at the end of the file or on an error.
  bool Read(unsigned char* out, size_t n) {
    while (n > 0) {
      if (at_ == have_ && !Fill()) return false;
      const size_t take = std::min(n, have_ - at_);
      std::memcpy(out, buf_ + at_, take);
      at_ += take;
      out += take;
      n -= take;
    }
    return true;
  }
  // The next n bytes folded into crc; false when the file ends first.
  bool Crc(size_t n, uLong& crc) {
    while (n > 0) {
      if (at_ == have_ && !Fill()) return false;
      const size_t take = std::min(n, have_ - at_);
      crc = crc32(crc, buf_ + at_, uInt(take));
      at_ += take;
      n -= take;
    }
    return true;
  }
  // Nothing is left to read.
  bool AtEnd() { return at_ == have_ && !Fill(); }

 private:
  bool Fill() {
    for (;;) {
      const ssize_t got = ::read(fd_, buf_, sizeof buf_);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      at_ = 0;
      have_ = size_t(got);
      return true;
    }
  }
  int fd_;
  size_t at_ = 0, have_ = 0;
  unsigned char buf_[64 * 1024];
};

struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool PictureSizeOk(long long w, long long h, const char* format, std::string* err) {
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    if (err) *err = std::string(format) + ": picture size out of range";
    return false;
  }
  if (w * h > kMaxPicturePixels) {
    if (err) *err = std::string(format) + ": picture too large (" + std::to_string(w) + " x " + std::to_string(h) + ")";
    return false;
  }
  return true;
}

PngHeader ParsePngHeader(const unsigned char* ihdr) {
  PngHeader h;
  h.w = BigEndian32(ihdr);
  h.h = BigEndian32(ihdr + 4);
  h.depth = ihdr[8];
  h.colorType = ihdr[9];
  h.compression = ihdr[10];
  h.filter = ihdr[11];
  h.interlace = ihdr[12];
  return h;
}

bool PngHeaderOk(const PngHeader& hd, long long fileBytes, std::string* err) {
  if (!PictureSizeOk(hd.w, hd.h, "PNG", err)) return false;
  int channels = 0;
  bool depthOk = false;
  const int d = hd.depth;
  switch (hd.colorType) {
    case 0: channels = 1; depthOk = d == 1 || d == 2 || d == 4 || d == 8 || d == 16; break;
    case 3: channels = 1; depthOk = d == 1 || d == 2 || d == 4 || d == 8; break;
    case 2: channels = 3; depthOk = d == 8 || d == 16; break;
    case 4: channels = 2; depthOk = d == 8 || d == 16; break;
    case 6: channels = 4; depthOk = d == 8 || d == 16; break;
    default: break;
  }
  if (!depthOk || hd.compression != 0 || hd.filter != 0 || hd.interlace > 1) return Fail(err, "bad header");
  // Deflate packs at most 1032 bytes into one, so a file much shorter than
  // its rows divided by that is cut or lying.
  const long long rowBytes = ((long long)(hd.w) * channels * d + 7) / 8 + 1;
  if (rowBytes * (long long)(hd.h) > fileBytes * 1032 + 4096) return Fail(err, "file is cut short");
  return true;
}

PngFileCheck CheckPngFile(const std::string& path, int& w, int& h, std::string* err) {
  // Read only when it is a plain file within the picture cap: a pipe or a
  // device in the data tree is no picture, and is never waited on.
  long long fileBytes = 0;
  std::string why;
  FdCloser file{OpenPlainFile(path.c_str(), kKitMaxPictureFileBytes, &fileBytes, &why)};
  if (file.fd < 0) {
    if (err) *err = why.empty() ? "cannot read the file" : why;
    return PngFileCheck::kDamaged;
  }
  FileBytes in(file.fd);
  unsigned char head[8];
  if (!in.Read(head, sizeof head) || std::memcmp(head, kPngSignature, sizeof head) != 0) return PngFileCheck::kNotPng;

  bool sawHeader = false, sawPalette = false, sawData = false;
  PngHeader hd;
  for (;;) {
    unsigned char lengthAndType[8];
    if (!in.Read(lengthAndType, sizeof lengthAndType)) {
      Fail(err, sawHeader ? "file ends before its end chunk" : "no header chunk");
      return PngFileCheck::kDamaged;
    }
    const uint32_t length = BigEndian32(lengthAndType);
    const unsigned char* type = lengthAndType + 4;
    const std::string name(reinterpret_cast<const char*>(type), 4);
    if (length > kMaxChunkBytes || !std::all_of(type, type + 4, [](unsigned char c) { return kit::IsAsciiLetter(c); })) {
      Fail(err, "damaged chunk");
      return PngFileCheck::kDamaged;
    }
    // The header chunk comes first, once, and is kept to check its CRC.
    const bool isHeader = name == "IHDR";
    if (isHeader != !sawHeader || (isHeader && length != 13)) {
      Fail(err, sawHeader ? "header chunk out of place" : "no header chunk");
      return PngFileCheck::kDamaged;
    }
    uLong crc = crc32(0L, type, 4);
    if (isHeader) {
      unsigned char ihdr[13];
      if (!in.Read(ihdr, sizeof ihdr)) {
        Fail(err, "file ends inside its header chunk");
        return PngFileCheck::kDamaged;
      }
      crc = crc32(crc, ihdr, sizeof ihdr);
      hd = ParsePngHeader(ihdr);
      sawHeader = true;
    } else if (!in.Crc(length, crc)) {
      Fail(err, "file ends inside chunk " + name);
      return PngFileCheck::kDamaged;
    }
    unsigned char stored[4];
    if (!in.Read(stored, sizeof stored)) {
      Fail(err, "file ends inside chunk " + name);
      return PngFileCheck::kDamaged;
    }
    if (BigEndian32(stored) != uint32_t(crc)) {
      Fail(err, "chunk " + name + " is damaged (its CRC does not match)");
      return PngFileCheck::kDamaged;
    }
    if (isHeader && !PngHeaderOk(hd, fileBytes, err)) return PngFileCheck::kDamaged;
    if (name == "PLTE") sawPalette = true;
    if (name == "IDAT") {
      if (hd.colorType == 3 && !sawPalette) {
        Fail(err, "no palette before the image data");
        return PngFileCheck::kDamaged;
      }
      sawData = true;
    }
    // A critical chunk the decoder does not know stops it.
    if (type[0] <= 'Z' && !isHeader && name != "PLTE" && name != "IDAT" && name != "IEND") {
      Fail(err, "unknown critical chunk " + name);
      return PngFileCheck::kDamaged;
    }
    if (name == "IEND") {
      if (length != 0 || !sawData || !in.AtEnd()) {
        Fail(err, !sawData ? "no image data" : length != 0 ? "damaged end chunk" : "bytes after its end chunk");
        return PngFileCheck::kDamaged;
      }
      break;
    }
  }
  w = int(hd.w);
  h = int(hd.h);
  return PngFileCheck::kWhole;
}

}  // namespace kit::gfx
