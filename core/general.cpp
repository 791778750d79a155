// General routines shared by many screens: text tests, listing folders,
// shortcuts, the Unicode test of question files, random picks and the
// dot-separated numbers of source file names.
#include "core/general.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"

char16_t gFindPattern[kTextSlotLen] = {0};

// ---- Text and numbers ------------------------------------------------------------

int CompareWideStrings(const void* a, const void* b) {
  const char16_t* x = static_cast<const char16_t*>(a);
  const char16_t* y = static_cast<const char16_t*>(b);
  // The slots are bounded, so a missing terminator cannot run past the slot.
  for (int i = 0; i < kTextSlotLen; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;  // char16_t compares unsigned
    if (x[i] == 0) return 0;
  }
  return 0;
}

int WideToInt(const char16_t* text) {
  if (!text) return 0;
  const char16_t* p = text;
  while (*p == u' ' || *p == u'\t' || *p == u'\n' || *p == u'\r' || *p == u'\v' || *p == u'\f') ++p;
  bool negative = false;
  if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
  long long v = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) {
    v = v * 10 + (*p - u'0');
    if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;  // saturate; keeps v from overflowing
  }
  if (negative) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return int(v);
}

int HasNonDigit(const char16_t* text) {
  if (!text) return 0;
  for (const char16_t* p = text; *p; ++p) {
    if (*p < u'0' || *p > u'9') return 1;
  }
  return 0;
}

int CountDecimalDigits(int value) {
  long long v = value < 0 ? -(long long)value : value;
  int digits = 1;
  while (v >= 10) {
    v /= 10;
    ++digits;
  }
  return digits;
}

namespace {

bool Contains(const char16_t* text, const char16_t* part) {
  if (!text) return false;
  for (const char16_t* t = text; *t; ++t) {
    const char16_t* a = t;
    const char16_t* b = part;
    // File extensions are matched in any letter case.
    while (*a && *b && (*a == *b || (*a >= u'A' && *a <= u'Z' && *a - u'A' + u'a' == *b))) ++a, ++b;
    if (!*b) return true;
  }
  return false;
}

}  // namespace

int GetMediaKind(const char16_t* name) {
  if (Contains(name, u".png")) return 1;
  if (Contains(name, u".bmp") || Contains(name, u".jpg")) return 2;
  if (Contains(name, u".wav")) return 3;
  return 0;
}

void GetFileNamePart(char16_t* out, const char16_t* path) {
  const char16_t* start = path;
  for (const char16_t* p = path; *p; ++p) {
    if (*p == u'/') start = p + 1;
  }
  KitStrCopy16(out, kTextSlotLen, start);
}

// ---- Images ------------------------------------------------------------------------

int GetImageWidth(int handle) {
  int w = 0, h = 0;
  GetGraphSize(handle, &w, &h);
  return w;
}

int GetImageSizeMin2(int handle, int* w, int* h) {
  int iw = 0, ih = 0;
  GetGraphSize(handle, &iw, &ih);
  *w = iw < 2 ? 2 : iw;
  *h = ih < 2 ? 2 : ih;
  return *h;
}

// ---- Files and folders -----------------------------------------------------------------

namespace {

// The whole listing of a folder (sorted by the platform layer). Listing runs
// only while loading or when a settings page opens, never per tick.
std::vector<KitDirEntry> ListWholeFolder(const char16_t* folder, const char* ext) {
  std::vector<KitDirEntry> entries;
  KitListWholeDirectory(folder, ext, entries);
  return entries;
}

}  // namespace

int ListFilesByExtension(TextSlot* out, int max, const char16_t* folder, const char* ext, int withFolder,
                         int start) {
  int count = start < 1 ? 0 : start;
  if (count >= max || !folder) return count;
  std::vector<KitDirEntry> entries = ListWholeFolder(folder, ext);
  for (const KitDirEntry& e : entries) {
    if (count >= max) break;
    if (!withFolder) {
      KitStrCopy16(out[count], kTextSlotLen, e.name);
      ++count;
      continue;
    }
    char16_t path[kTextSlotLen];
    int len = KitFormat16(path, kTextSlotLen, "%ls/%ls", folder, e.name);
    if (len < 0 || KitStrLen16(folder) + 1 + KitStrLen16(e.name) >= std::size_t(kTextSlotLen)) {
      std::fprintf(stderr, "general: skipping %s/%s: the path is too long for a file-name slot\n",
                   KitUtf16To8(folder).c_str(), KitUtf16To8(e.name).c_str());
      continue;
    }
    KitStrCopy16(out[count], kTextSlotLen, path);
    ++count;
  }
  return count;
}

int ListSubfolders(TextSlot* out) {
  // The pattern is "folder/*"; the platform layer lists the folder itself.
  char16_t folder[kTextSlotLen];
  KitStrCopy16(folder, kTextSlotLen, gFindPattern);
  std::size_t len = KitStrLen16(folder);
  if (len >= 1 && folder[len - 1] == u'*') folder[--len] = 0;
  if (len >= 1 && folder[len - 1] == u'/') folder[--len] = 0;
  if (len == 0) return 0;
  std::vector<KitDirEntry> entries = ListWholeFolder(folder, "");
  int count = 0;
  for (const KitDirEntry& e : entries) {
    if (!e.isDirectory) continue;
    if (count >= kMaxSubfolders) break;
    KitStrCopy16(out[count], kTextSlotLen, e.name);
    ++count;
  }
  return count;
}

void ResolveShortcut(char16_t* out, const char16_t* linkPath) {
  out[0] = 0;
  if (!KitResolveShortcut(linkPath, out, kTextSlotLen)) out[0] = 0;
}

void GetQuestionsFolder(char16_t* out) {
  static const char16_t kFolder[] = u"questions";
  std::vector<KitDirEntry> links = ListWholeFolder(kFolder, "lnk");
  if (links.empty()) {
    KitStrCopy16(out, kTextSlotLen, kFolder);
    return;
  }
  char16_t link[kTextSlotLen];
  KitFormat16(link, kTextSlotLen, "%ls/%ls", kFolder, links[0].name);
  ResolveShortcut(out, link);
}

int IsUnicodeTextFile(const char16_t* path) {
  unsigned char b[270] = {0};
  const long long read = KitReadFileHead(KitUtf16To8(path).c_str(), b, sizeof(b));
  if (read < 0) return 0;
  const std::size_t n = std::size_t(read);
  if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) return 1;
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return 0;  // UTF-8 is narrow text here
  // Without a mark: narrow text never holds a zero byte, while the Latin
  // letters, digits and line ends of UTF-16 little-endian text put one in the
  // high (odd) byte. More zeros in even bytes would be big-endian without a
  // mark, which the text reader cannot take, so it is not called Unicode.
  int oddZeros = 0, evenZeros = 0;
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    if (b[i] == 0) ++evenZeros;
    if (b[i + 1] == 0) ++oddZeros;
  }
  return oddZeros > 0 && oddZeros > evenZeros ? 1 : 0;
}

// ---- Random picks and counts -----------------------------------------------------------

void ShuffleThree(int order[3]) {
  for (int i = 0; i < 3; ++i) {
    int j = KitCRand() % 3;
    int t = order[i];
    order[i] = order[j];
    order[j] = t;
  }
}

int PickRandomAvoidingHistory(int n, int* history, int k) {
  if (n < 1 || k >= n) return 0;
  if (k < 0) k = 0;
  int r = GetRand(n - 1) + 1;
  for (int i = 0; i < k; ++i) {
    if (history[i] == r) {
      r = GetRand(n - 1) + 1;
      i = -1;  // the scan starts again from the first entry
    }
  }
  for (int i = k - 1; i >= 1; --i) history[i] = history[i - 1];
  history[0] = r;
  return r;
}

int SumBucketSizes(const int sizes[kBucketCount]) {
  int sum = 0;
  for (int i = 0; i < kBucketCount; ++i) sum += sizes[i];
  return sum;
}

int LocateInBuckets(int* number, const int sizes[kBucketCount]) {
  if (*number < 1) return -1;
  int sum = 0;
  for (int i = 0; i < kBucketCount; ++i) {
    sum += sizes[i];
    if (sum >= *number) {
      *number = *number - (sum - sizes[i]) - 1;
      return i;
    }
  }
  return -1;
}

// ---- Settings-list support -----------------------------------------------------------------

void NormaliseFolderChoice(int* value, int max) {
  if (*value == -100001) {
    *value = -1;
  } else if (*value == -99999) {
    *value = -max;
  } else if (*value < -max || *value >= 0) {
    *value = -100000;
  }
}

// ---- Dotted file names ----------------------------------------------------------------------

namespace {

// Start and length of segment s of the name split at every '.' (segment 0 is the key).
struct Segment {
  const char16_t* start;
  std::size_t len;
};
Segment FindSegment(const char16_t* text, int s) {
  const char16_t* p = text;
  for (int i = 0; i < s; ++i) {
    while (*p && *p != u'.') ++p;
    if (*p) ++p;
  }
  const char16_t* e = p;
  while (*e && *e != u'.') ++e;
  return {p, std::size_t(e - p)};
}

// Field i (0-based) of a dotted name: segment i+1, or the last segment when the
// name has fewer fields, or the whole name when it has no '.' at all.
Segment DottedField(const char16_t* text, int i, int dots) {
  if (dots == 0) return {text, KitStrLen16(text)};
  return FindSegment(text, i + 1 < dots ? i + 1 : dots);
}

int CountDots(const char16_t* text) {
  int dots = 0;
  for (const char16_t* p = text; *p; ++p) dots += *p == u'.';
  return dots;
}

}  // namespace

void ParseDottedNumbers(int* out, const char16_t* text, int n) {
  if (!text) text = u"";
  int dots = CountDots(text);
  for (int i = 0; i < n; ++i) {
    Segment s = DottedField(text, i, dots);
    char16_t field[kTextSlotLen];
    std::size_t len = s.len < std::size_t(kTextSlotLen - 1) ? s.len : std::size_t(kTextSlotLen - 1);
    for (std::size_t k = 0; k < len; ++k) field[k] = s.start[k];
    field[len] = 0;
    int v = WideToInt(field);
    out[i] = v < -99999 ? -99999 : (v > 99999 ? 99999 : v);
  }
}

void SplitDottedString(TextSlot* out, const char16_t* text, int n) {
  if (!text) text = u"";
  int dots = CountDots(text);
  for (int i = 0; i < n; ++i) {
    Segment s = DottedField(text, i, dots);
    std::size_t len = s.len < std::size_t(kTextSlotLen - 1) ? s.len : std::size_t(kTextSlotLen - 1);
    for (std::size_t k = 0; k < len; ++k) out[i][k] = s.start[k];
    out[i][len] = 0;
  }
}
