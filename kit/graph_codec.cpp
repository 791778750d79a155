// Picture files: PNG (libpng), JPEG (libjpeg-turbo) and BMP (our own reader)
// into premultiplied ARGB32, and PNG out with straight alpha.
//
// The format is chosen by the file's first bytes, never by its name. Every
// reader checks sizes before it allocates and treats a short or damaged file as
// a failure with a reason, so a bad picture costs the game one -1 handle.
// A picture larger than it will ever be drawn is decoded smaller (a JPEG by
// its decoder's own scaling), never below the size it is drawn at.
#include <fcntl.h>
#include <png.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <jpeglib.h>
#include <jerror.h>

#include "kit/file.h"
#include "kit/graph_internal.h"
#include "kit/internal.h"

namespace kit {
namespace {

using gfx::kMaxImageSide;

// The file whole, when it is a plain file within the picture cap (kit/file.h).
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out, std::string* why) {
  long long size = 0;
  const int fd = OpenPlainFile(path.c_str(), kKitMaxPictureFileBytes, &size, why);
  if (fd < 0) return false;
  out.resize(size_t(size));
  const long long got = size > 0 ? ReadFromFile(fd, out.data(), out.size()) : 0;
  ::close(fd);
  if (got != size) {
    if (why) *why = "it cannot be read whole";
    return false;
  }
  return true;
}

using gfx::PictureSizeOk;

bool SideOk(long long w, long long h) { return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide; }

// The share of a w x h picture that is ever drawn: fitted whole into the fit
// box, when one is given.
double FitShare(long long w, long long h, const DecodeFit& fit) {
  if (fit.w <= 0 || fit.h <= 0) return 1.0;
  return std::min({1.0, double(fit.w) / double(w), double(fit.h) / double(h)});
}

bool SidesFit(long long w, long long h) { return w <= kMaxImageSide && h <= kMaxImageSide; }

// Averages every k x k block of a decoded picture into one pixel (premultiplied
// colours average correctly); the last column and row of blocks may be narrower.
void ShrinkByBlocks(ImageData& img, int k) {
  if (k <= 1) return;
  const int w = (img.w + k - 1) / k, h = (img.h + k - 1) / k;
  PixelVector out(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const int y0 = y * k, y1 = std::min(img.h, y0 + k);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * k, x1 = std::min(img.w, x0 + k);
      uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const uint32_t* row = img.px.data() + size_t(sy) * size_t(img.w);
        for (int sx = x0; sx < x1; ++sx) {
          a += row[sx] >> 24;
          r += (row[sx] >> 16) & 0xFF;
          g += (row[sx] >> 8) & 0xFF;
          b += row[sx] & 0xFF;
        }
      }
      const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0), half = n / 2;
      out[size_t(y) * size_t(w) + size_t(x)] = uint32_t((a + half) / n) << 24 | uint32_t((r + half) / n) << 16 |
                                               uint32_t((g + half) / n) << 8 | uint32_t((b + half) / n);
    }
  }
  img.w = w;
  img.h = h;
  img.px = std::move(out);
}

// A decoder that cannot scale gives the whole picture: it is shrunk afterwards
// by the largest whole factor that keeps it at least as large as it is drawn,
// and at least as far as an image may hold a side.
void ShrinkToShownSize(ImageData& img, const DecodeFit& fit) {
  int k = std::max(1, int(1.0 / FitShare(img.w, img.h, fit) + 1e-9));
  while (!SidesFit((img.w + k - 1) / k, (img.h + k - 1) / k)) ++k;
  ShrinkByBlocks(img, k);
}

uint32_t Be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void PremultiplyAll(ImageData& img) {
  for (uint32_t& p : img.px) p = gfx::Premultiply(p);
}

// ---- PNG ------------------------------------------------------------------------
// Checks the header (always the first chunk) before libpng allocates: the
// picture's size, and whether the file could hold its rows at all.
bool PngDataCanHold(const std::vector<unsigned char>& b, std::string* err) {
  if (b.size() < 8 + 8 + 13 || Be32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) {
    if (err) *err = "PNG: no header chunk";
    return false;
  }
  return gfx::PngHeaderOk(gfx::ParsePngHeader(&b[16]), (long long)b.size(), err);
}

bool DecodePng(const std::vector<unsigned char>& bytes, ImageData& out, std::string* err, const DecodeFit& fit) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!PngDataCanHold(bytes, err)) return false;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    if (err) *err = std::string("PNG: ") + image.message;
    return false;
  }
  if (!PictureSizeOk(image.width, image.height, "PNG", err)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words on a little-endian machine
  out.w = int(image.width);
  out.h = int(image.height);
  // libpng writes every row, or fails and the picture is dropped: no clearing first.
  out.px.resize(size_t(out.w) * size_t(out.h));
  if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) {
    if (err) *err = std::string("PNG: ") + image.message;
    png_image_free(&image);
    out = ImageData{};
    return false;
  }
  PremultiplyAll(out);
  ShrinkToShownSize(out, fit);
  return true;
}

// ---- JPEG ------------------------------------------------------------------------
// libjpeg reports errors by calling error_exit, which must not return: we jump
// back out of the decoder. Only plain C objects live across the jump.
struct JpegErr {
  jpeg_error_mgr mgr;
  jmp_buf jump;
  bool truncated;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
  JpegErr* e = reinterpret_cast<JpegErr*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->message);
  longjmp(e->jump, 1);
}

void JpegMessage(j_common_ptr cinfo, int level) {
  // A premature end is only a warning to libjpeg (it pads with grey); for us a
  // cut-off picture is a broken one.
  JpegErr* e = reinterpret_cast<JpegErr*>(cinfo->err);
  // A scan cut off and followed by the next marker is the same fault.
  if (level < 0 && (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER))
    e->truncated = true;
}

// One pixel of C, M, Y, K bytes (in that order in memory) into BGR (the alpha
// is set with every other picture's below): each colour is what its ink and
// the black leave of the paper's white.
inline void InksToBgra(uint32_t& px, bool inverted) {
  unsigned char ink[4];
  std::memcpy(ink, &px, 4);
  unsigned left[4];  // 255 - ink: the light each ink lets through
  for (int i = 0; i < 4; ++i) left[i] = inverted ? ink[i] : 255u - ink[i];
  auto mix = [&](int i) { return (left[i] * left[3] + 127u) / 255u; };
  px = mix(0) << 16 | mix(1) << 8 | mix(2);
}

bool DecodeJpeg(const std::vector<unsigned char>& bytes, ImageData& out, std::string* err, const DecodeFit& fit) {
  jpeg_decompress_struct cinfo;
  JpegErr jerr;
  std::memset(&jerr, 0, sizeof jerr);
  cinfo.err = jpeg_std_error(&jerr.mgr);
  jerr.mgr.error_exit = JpegErrorExit;
  jerr.mgr.emit_message = JpegMessage;
  uint32_t* pixels = nullptr;  // out.px's buffer, sized before any jump can land here
  if (setjmp(jerr.jump)) {
    jpeg_destroy_decompress(&cinfo);
    if (err) *err = std::string("JPEG: ") + jerr.message;
    out = ImageData{};
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!PictureSizeOk(cinfo.image_width, cinfo.image_height, "JPEG", err)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Every 8 x 8 block of a JPEG costs at least one bit (its DC code), so a
  // file far shorter than its picture's blocks is cut and would decode to grey.
  if ((long long)cinfo.image_width * cinfo.image_height > (long long)bytes.size() * 1024) {
    jpeg_destroy_decompress(&cinfo);
    if (err) *err = "JPEG: file is cut short";
    return false;
  }
  // libjpeg gives no RGB of a CMYK picture (nor of YCCK, CMYK whose C, M and Y
  // are stored as YCbCr): it gives the inks, and the colours are mixed below.
  const bool inks = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
  // The decoder scales by eighths as it decodes: the fewest eighths that still
  // give the picture at least the size it is drawn at, and few enough for an
  // image's largest side (what is still too large at one eighth is shrunk below).
  const unsigned eighths =
      std::clamp(unsigned(std::ceil(FitShare(cinfo.image_width, cinfo.image_height, fit) * 8 - 1e-9)), 1u, 8u);
  if (eighths < 8 || !SidesFit(cinfo.image_width, cinfo.image_height)) {
    cinfo.scale_num = eighths;
    cinfo.scale_denom = 8;
  }
  jpeg_calc_output_dimensions(&cinfo);
  while (cinfo.scale_denom == 8 && cinfo.scale_num > 1 && !SidesFit(cinfo.output_width, cinfo.output_height)) {
    cinfo.scale_num -= 1;
    jpeg_calc_output_dimensions(&cinfo);
  }
  out.w = int(cinfo.output_width);
  out.h = int(cinfo.output_height);
  out.px.assign(size_t(out.w) * size_t(out.h), 0);
  pixels = out.px.data();
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + size_t(cinfo.output_scanline) * size_t(out.w));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  // Photoshop stores CMYK inverted (255 is no ink) and marks its files with
  // Adobe's APP14 segment; without that segment 0 is no ink.
  const bool invertedInks = cinfo.saw_Adobe_marker;
  jpeg_destroy_decompress(&cinfo);
  if (jerr.truncated) {
    if (err) *err = "JPEG: file is cut short";
    out = ImageData{};
    return false;
  }
  if (inks) {
    for (uint32_t& p : out.px) InksToBgra(p, invertedInks);
  }
  for (uint32_t& p : out.px) p |= 0xFF000000u;
  ShrinkToShownSize(out, fit);
  return true;
}

// ---- BMP ---------------------------------------------------------------------------
uint32_t Le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Extracts the channel under mask, scaled to 0..255.
uint32_t MaskChannel(uint32_t v, uint32_t mask) {
  if (mask == 0) return 255;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t m = mask >> shift;
  uint32_t c = (v >> shift) & m;
  return m == 255 ? c : uint32_t((uint64_t(c) * 255 + m / 2) / m);
}

// Uncompressed 8-, 24- and 32-bit pictures (BI_RGB, and BI_BITFIELDS for 32 bits).
bool DecodeBmp(const std::vector<unsigned char>& b, ImageData& out, std::string* err, const DecodeFit& fit) {
  auto fail = [&](const char* why) {
    if (err) *err = std::string("BMP: ") + why;
    out = ImageData{};
    return false;
  };
  if (b.size() < 54) return fail("file is cut short");
  uint32_t dataOffset = Le32(&b[10]);
  uint32_t headerSize = Le32(&b[14]);
  if (headerSize < 40 || 14 + size_t(headerSize) > b.size()) return fail("unsupported header");
  int32_t w = int32_t(Le32(&b[18]));
  int32_t hRaw = int32_t(Le32(&b[22]));
  uint16_t bpp = Le16(&b[28]);
  uint32_t compression = Le32(&b[30]);
  uint32_t colorsUsed = Le32(&b[46]);
  bool topDown = hRaw < 0;
  long long h = topDown ? -static_cast<long long>(hRaw) : hRaw;
  if (!PictureSizeOk(w, h, "BMP", err)) {
    out = ImageData{};
    return false;
  }
  uint32_t maskR = 0x00FF0000, maskG = 0x0000FF00, maskB = 0x000000FF, maskA = 0;
  if (compression == 3 && bpp == 32) {  // BI_BITFIELDS
    size_t at = headerSize >= 52 ? 14 + 40 : 14 + headerSize;
    if (at + 12 > b.size()) return fail("file is cut short");
    maskR = Le32(&b[at]);
    maskG = Le32(&b[at + 4]);
    maskB = Le32(&b[at + 8]);
    if (headerSize >= 56) maskA = Le32(&b[14 + 52]);
  } else if (compression != 0) {
    return fail("compressed pictures are not supported");
  }
  if (bpp != 8 && bpp != 24 && bpp != 32) return fail("unsupported bit depth");
  size_t rowBytes = (size_t(w) * bpp / 8 + 3) & ~size_t(3);
  if (dataOffset > b.size() || rowBytes * size_t(h) > b.size() - dataOffset) return fail("file is cut short");
  uint32_t palette[256] = {};
  if (bpp == 8) {
    size_t n = colorsUsed == 0 || colorsUsed > 256 ? 256 : colorsUsed;
    size_t at = 14 + headerSize;
    if (at + n * 4 > dataOffset) n = (dataOffset > at ? dataOffset - at : 0) / 4;
    for (size_t i = 0; i < n; ++i) palette[i] = 0xFF000000u | (Le32(&b[at + i * 4]) & 0xFFFFFF);
  }
  out.w = w;
  out.h = int(h);
  out.px.assign(size_t(w) * size_t(h), 0);
  bool anyAlpha = false;
  for (int y = 0; y < out.h; ++y) {
    const unsigned char* row = &b[dataOffset + rowBytes * size_t(topDown ? y : out.h - 1 - y)];
    uint32_t* dst = &out.px[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) {
      if (bpp == 8) {
        dst[x] = palette[row[x]];
      } else if (bpp == 24) {
        const unsigned char* p = row + x * 3;
        dst[x] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
      } else {
        uint32_t v = Le32(row + x * 4);
        uint32_t a = maskA ? MaskChannel(v, maskA) : 255;
        if (maskA && a != 0) anyAlpha = true;
        dst[x] = a << 24 | MaskChannel(v, maskR) << 16 | MaskChannel(v, maskG) << 8 | MaskChannel(v, maskB);
      }
    }
  }
  // A 32-bit picture whose alpha mask is present but all zero was written by a
  // tool that ignores alpha: show it opaque rather than invisible.
  if (maskA && !anyAlpha)
    for (uint32_t& p : out.px) p |= 0xFF000000u;
  PremultiplyAll(out);
  ShrinkToShownSize(out, fit);
  return true;
}

bool WritePng(const std::string& path, const uint32_t* straight, int w, int h, bool fast) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = PNG_FORMAT_BGRA;
  image.flags = fast ? PNG_IMAGE_FLAG_FAST : 0;
  int ok = png_image_write_to_file(&image, path.c_str(), 0, straight, 0, nullptr);
  if (!ok) {
    std::fprintf(stderr, "kit: cannot write %s: %s\n", path.c_str(), image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace

bool DecodeImageFile(const std::string& pathUtf8, ImageData& out, std::string* err, const DecodeFit& fit) {
  out = ImageData{};
  std::vector<unsigned char> bytes;
  std::string why;
  if (!ReadFileBytes(pathUtf8, bytes, &why)) {
    if (err) *err = why;
    return false;
  }
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return DecodePng(bytes, out, err, fit);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes, out, err, fit);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, out, err, fit);
  if (err) *err = bytes.empty() ? "empty file" : "not a PNG, JPEG or BMP picture";
  return false;
}

bool EncodePng(const std::string& pathUtf8, const ImageData& premultiplied) {
  if (!SideOk(premultiplied.w, premultiplied.h) || premultiplied.px.size() != size_t(premultiplied.w) * size_t(premultiplied.h))
    return false;
  std::vector<uint32_t> straight(premultiplied.px.size());
  for (size_t i = 0; i < straight.size(); ++i) straight[i] = gfx::Unpremultiply(premultiplied.px[i]);
  return WritePng(pathUtf8, straight.data(), premultiplied.w, premultiplied.h, false);
}

namespace gfx {
bool DecodePngOfSize(const std::string& path, int w, int h, ImageData& out, std::string* err) {
  out = ImageData{};
  std::vector<unsigned char> bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, &why)) {
    if (err) *err = why;
    return false;
  }
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() < 8 + 8 + 13 || std::memcmp(bytes.data(), kPng, 8) != 0 || std::memcmp(&bytes[12], "IHDR", 4) != 0 ||
      Be32(&bytes[16]) != uint32_t(w) || Be32(&bytes[20]) != uint32_t(h)) {
    if (err) *err = "it is no longer the picture of " + std::to_string(w) + " x " + std::to_string(h) + " it was at its load";
    return false;
  }
  return DecodePng(bytes, out, err, DecodeFit{});
}

// Writes a rectangle of a view; the pixels are un-premultiplied unless the store
// already holds straight colours.
bool SaveViewPng(const View& v, int x0, int y0, int x1, int y1, const std::string& path, int compressionLevel) {
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > v.w) x1 = v.w;
  if (y1 > v.h) y1 = v.h;
  if (x1 <= x0 || y1 <= y0) return false;
  int w = x1 - x0, h = y1 - y0;
  std::vector<uint32_t> rows(size_t(w) * size_t(h));
  bool straight = v.store->straight;
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = v.Row(y0 + y) + x0;
    uint32_t* dst = &rows[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) dst[x] = straight ? src[x] : Unpremultiply(src[x]);
  }
  return WritePng(path, rows.data(), w, h, compressionLevel >= 0 && compressionLevel <= 3);
}
namespace {

// Gives the finished temporary file its name only when that name is free.
// A hard link does it atomically; file systems without hard links get the
// no-replace rename instead.
int LinkIfFree(const std::string& tmp, const std::string& path, std::string* reason) {
  if (::link(tmp.c_str(), path.c_str()) == 0) return 0;
  int err = errno;
  if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EXDEV) {
#if defined(SYS_renameat2)
    constexpr unsigned kRenameNoReplace = 1u;
    if (::syscall(SYS_renameat2, AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), kRenameNoReplace) == 0) return 2;
    err = errno;
#endif
  }
  if (err == EEXIST) return 1;
  if (reason) *reason = std::strerror(err);
  return -1;
}

}  // namespace

int SaveViewPngNoReplace(const View& v, int x0, int y0, int x1, int y1, const std::string& path, bool opaque,
                         std::string* reason) {
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > v.w) x1 = v.w;
  if (y1 > v.h) y1 = v.h;
  if (x1 <= x0 || y1 <= y0) {
    if (reason) *reason = "empty picture";
    return -1;
  }
  const int w = x1 - x0, h = y1 - y0;
  std::vector<uint32_t> rows(size_t(w) * size_t(h));
  const bool straight = v.store->straight;
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = v.Row(y0 + y) + x0;
    uint32_t* dst = &rows[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) {
      uint32_t p = straight ? src[x] : Unpremultiply(src[x]);
      dst[x] = opaque ? (p | 0xFF000000u) : p;
    }
  }

  // A unique temporary file beside the wanted name, so the link never crosses a
  // file system. It is made with the permissions every other file of the game
  // gets (what the user's umask leaves of 0666), not mkstemp's owner-only ones.
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  static std::atomic<unsigned> serial{0};
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, ".saving-%ld-%u", long(::getpid()), serial.fetch_add(1));
    tmp = folder + name;
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (reason) *reason = std::strerror(errno);
    return -1;
  }
  FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    if (reason) *reason = std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return -1;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = PNG_FORMAT_BGRA;
  image.flags = PNG_IMAGE_FLAG_FAST;
  bool ok = png_image_write_to_stdio(&image, f, 0, rows.data(), 0, nullptr) != 0;
  if (!ok && reason) *reason = image.message;
  png_image_free(&image);
  if (ok && (std::fflush(f) != 0 || ::fsync(fd) != 0)) {
    ok = false;
    if (reason) *reason = std::strerror(errno);
  }
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    if (reason) *reason = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return -1;
  }
  const int linked = LinkIfFree(tmp, path, reason);
  if (linked != 2) ::unlink(tmp.c_str());  // a rename has moved it already
  return linked == 2 ? 0 : linked;
}
}  // namespace gfx

}  // namespace kit
