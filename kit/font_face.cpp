// Finding font faces through fontconfig, opening them with FreeType, and
// rendering single glyphs into coverage bitmaps.
//
// The game names the Windows system fonts it was designed with ("Meiryo" for
// Japanese and English, "SimHei" for Chinese). Noto Sans CJK covers the same
// scripts, so those names map to its JP and SC cuts; the character set picks
// the regional cut of a CJK face (Big5 text reads best in TC). Any other name
// is looked up as an installed family; when it is missing we fall back to
// Noto Sans CJK, then to fontconfig's default, and say so once on stderr.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "kit/font.h"
#include "kit/font_internal.h"

namespace kit::font {

struct Face {
  FT_Face ft = nullptr;
  int ascent = 0;
  FT_Pos emboldenStrength = 0;  // 26.6 pixels; 0 unless the weight is synthesised
  bool antialias = true;
  bool italic = false;          // slanted here: the CJK faces have no italic cut
};

namespace {

FT_Library gLibrary = nullptr;
bool gFontconfigReady = false;

struct FaceAlias {
  const char* asked;
  const char* family;
};
constexpr FaceAlias kAliases[] = {
    {"Meiryo", "Noto Sans CJK JP"},
    {"SimHei", "Noto Sans CJK SC"},
};
constexpr const char* kCjkFallbacks[] = {"Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC"};
constexpr const char kCjkPrefix[] = "Noto Sans CJK ";

// Names already reported as missing, so a language switch that rebuilds the
// same fonts does not repeat the message.
constexpr int kMaxReported = 16;
char gReported[kMaxReported][64];
int gReportedCount = 0;

void ReportMissingOnce(const char* asked, const char* used) {
  for (int i = 0; i < gReportedCount; ++i)
    if (std::strncmp(gReported[i], asked, sizeof gReported[i] - 1) == 0) return;
  if (gReportedCount < kMaxReported) {
    std::snprintf(gReported[gReportedCount], sizeof gReported[0], "%s", asked);
    ++gReportedCount;
  }
  std::fprintf(stderr, "kit: font face \"%s\" is not installed; using \"%s\"\n", asked, used);
}

bool EnsureLibraries() {
  if (!gFontconfigReady) {
    if (!FcInit()) {
      std::fprintf(stderr, "kit: fontconfig could not be initialised\n");
      return false;
    }
    gFontconfigReady = true;
  }
  if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0) {
    gLibrary = nullptr;
    std::fprintf(stderr, "kit: FreeType could not be initialised\n");
    return false;
  }
  return true;
}

struct Match {
  std::string file;
  std::string family;
  int index = 0;
  int weight = 400;  // OpenType scale
};

bool HasFamily(FcPattern* pattern, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
  return false;
}

// The installed face closest to family (null: fontconfig's default) at the
// given OpenType weight. With exact set, only a face of that family counts.
bool MatchFamily(const char* family, int weight, bool exact, Match& out) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return false;
  bool ok = !exact || HasFamily(found, family);
  FcChar8* file = nullptr;
  if (ok && FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) ok = false;
  if (ok) {
    out.file = reinterpret_cast<const char*>(file);
    int index = 0, fcWeight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &fcWeight);
    out.index = index;
    out.weight = FcWeightToOpenType(fcWeight);
    FcChar8* name = nullptr;
    out.family = FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch
                     ? reinterpret_cast<const char*>(name) : "";
  }
  FcPatternDestroy(found);
  return ok;
}

// A CJK family's regional cut chosen by the character set the game gives.
std::string RegionalFamily(const std::string& family, int charSet) {
  if (family.rfind(kCjkPrefix, 0) != 0) return family;
  switch (charSet) {
    case DX_CHARSET_SHFTJIS: return std::string(kCjkPrefix) + "JP";
    case DX_CHARSET_GB2312: return std::string(kCjkPrefix) + "SC";
    case DX_CHARSET_BIG5: return std::string(kCjkPrefix) + "TC";
    default: return family;
  }
}

bool ResolveFace(const FaceRequest& req, int weight, Match& out) {
  const char* asked = req.name && req.name[0] ? req.name : nullptr;
  if (asked) {
    std::string family = asked;
    for (const FaceAlias& alias : kAliases)
      if (strcasecmp(asked, alias.asked) == 0) family = alias.family;
    family = RegionalFamily(family, req.charSet);
    if (MatchFamily(family.c_str(), weight, true, out)) return true;
  }
  for (const char* fallback : kCjkFallbacks) {
    std::string family = RegionalFamily(fallback, req.charSet);
    if (MatchFamily(family.c_str(), weight, true, out)) {
      if (asked) ReportMissingOnce(asked, out.family.c_str());
      return true;
    }
  }
  if (MatchFamily(nullptr, weight, false, out)) {
    ReportMissingOnce(asked ? asked : "(none)", out.family.c_str());
    return true;
  }
  std::fprintf(stderr, "kit: no scalable font is installed; text cannot be drawn\n");
  return false;
}

// The face's line, top of the tallest glyphs to the bottom of the deepest, in
// font units: the Windows metrics where the face has them, as the game's fonts
// were measured by them, else the horizontal header's.
void LineMetrics(FT_Face ft, double* ascent, double* descent) {
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    *ascent = os2->usWinAscent;
    *descent = os2->usWinDescent;
  } else if (ft->ascender - ft->descender > 0) {
    *ascent = ft->ascender;
    *descent = -ft->descender;
  } else {
    *ascent = ft->units_per_EM * 0.8;
    *descent = ft->units_per_EM * 0.2;
  }
}

}  // namespace

Face* OpenFace(const FaceRequest& req) {
  if (!EnsureLibraries()) return nullptr;
  // Thickness 1..9 is a weight of 100..900, as the game's fonts were made (0 counts as 1).
  const int weight = std::clamp(req.thickness, 1, 9) * 100;
  Match match;
  if (!ResolveFace(req, weight, match)) return nullptr;

  FT_Face ft = nullptr;
  if (FT_New_Face(gLibrary, match.file.c_str(), match.index, &ft) != 0) {
    std::fprintf(stderr, "kit: cannot open font file %s\n", match.file.c_str());
    return nullptr;
  }
  FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
  // The size is the height of the whole line, as the game's layouts expect:
  // a line of text fills an image size pixels high, descenders included. The
  // em is scaled down to make the face's ascent and descent fit that height.
  double ascent = 0, descent = 0;
  LineMetrics(ft, &ascent, &descent);
  const double emPixels = req.size * double(ft->units_per_EM) / (ascent + descent);
  if (FT_Set_Char_Size(ft, 0, FT_F26Dot6(std::lround(emPixels * 64)), 72, 72) != 0) {
    std::fprintf(stderr, "kit: font %s cannot be set to %d pixels\n", match.file.c_str(), req.size);
    FT_Done_Face(ft);
    return nullptr;
  }

  Face* face = new Face;
  face->ft = ft;
  face->antialias = req.antialias;
  face->italic = req.italic;
  face->ascent = int(std::lround(req.size * ascent / (ascent + descent)));
  // A bold request served by a lighter face is emboldened, as the system
  // does for a font without a bold cut.
  if (weight >= 600 && match.weight < 600)
    face->emboldenStrength = std::max<FT_Pos>(FT_Pos(std::lround(emPixels * 64 / 24)), 32);
  return face;
}

void CloseFace(Face* face) {
  if (!face) return;
  FT_Done_Face(face->ft);
  delete face;
}

int FaceAscent(const Face* face) { return face ? face->ascent : 0; }

bool RasterGlyph(Face* face, char32_t cp, GlyphBitmap& out) {
  out = GlyphBitmap{};
  if (!face) return false;
  FT_Face ft = face->ft;
  const FT_UInt index = FT_Get_Char_Index(ft, FT_ULong(cp));
  const FT_Int32 flags = face->antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
  if (FT_Load_Glyph(ft, index, flags) != 0) return false;
  FT_GlyphSlot slot = ft->glyph;
  FT_Pos extra = 0;
  if (face->italic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    const FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};  // 12 degrees about the baseline
    FT_Outline_Transform(&slot->outline, &shear);
  }
  if (face->emboldenStrength > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_Embolden(&slot->outline, face->emboldenStrength);
    extra = face->emboldenStrength;
  }
  if (FT_Render_Glyph(slot, face->antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return false;

  out.advance = int((slot->advance.x + extra + 32) >> 6);
  const FT_Bitmap& bm = slot->bitmap;
  out.left = slot->bitmap_left;
  out.top = face->ascent - slot->bitmap_top;
  if (bm.width == 0 || bm.rows == 0) return true;
  out.w = int(bm.width);
  out.h = int(bm.rows);
  out.cov.assign(std::size_t(out.w) * out.h, 0);
  for (int y = 0; y < out.h; ++y) {
    const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
    uint8_t* dst = out.cov.data() + std::size_t(y) * out.w;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
      for (int x = 0; x < out.w; ++x) dst[x] = uint8_t(levels == 255 ? row[x] : row[x] * 255 / levels);
    } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int x = 0; x < out.w; ++x) dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    } else {
      out = GlyphBitmap{};
      return false;
    }
  }
  return true;
}

void DilateCoverage(const GlyphBitmap& in, int radius, GlyphBitmap& out) {
  constexpr int kMaxRadius = 16;
  radius = std::clamp(radius, 0, kMaxRadius);
  out = GlyphBitmap{};
  out.advance = in.advance;
  out.left = in.left - radius;
  out.top = in.top - radius;
  if (in.w == 0 || in.h == 0) return;
  out.w = in.w + 2 * radius;
  out.h = in.h + 2 * radius;
  out.cov.assign(std::size_t(out.w) * out.h, 0);
  // A soft disc: neighbours within radius count fully, the rim in proportion,
  // so the ring is anti-aliased like the glyph it surrounds.
  const int span = 2 * radius + 1;
  int weights[(2 * kMaxRadius + 1) * (2 * kMaxRadius + 1)];
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const double d = std::sqrt(double(dx * dx + dy * dy));
      weights[(dy + radius) * span + dx + radius] = int(std::lround(std::clamp(radius + 0.5 - d, 0.0, 1.0) * 256));
    }
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) {
      const int c = in.cov[std::size_t(y) * in.w + x];
      if (c == 0) continue;
      for (int dy = 0; dy < span; ++dy) {
        uint8_t* row = out.cov.data() + std::size_t(y + dy) * out.w + x;
        for (int dx = 0; dx < span; ++dx) {
          const int v = (c * weights[dy * span + dx]) >> 8;
          if (v > row[dx]) row[dx] = uint8_t(v);
        }
      }
    }
}

void ShutdownFaces() {
  if (gLibrary) FT_Done_FreeType(gLibrary);
  gLibrary = nullptr;
}

}  // namespace kit::font
