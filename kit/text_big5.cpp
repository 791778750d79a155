// Big5 as the tools that write it do.
//
// Big5 goes through glibc's "CP950" (its Big5 table follows the Windows code
// page: the euro sign, the box-drawing row F9D6-F9FE and the punctuation as
// Windows maps it), so a Taiwanese Windows file reads as it was written. A
// pair CP950 has no character for (its user-defined rows, which it reads as
// nothing or as private-use characters) is read as Hong Kong's tools write it,
// in "BIG5-HKSCS": the Cantonese characters, and the kana and symbols of the
// rows C6A1-C8FE that Big5 tools disagree on. No pair that CP950 reads reads
// otherwise.
//
// Those rows come in two layouts. Hong Kong's puts circled numbers, Roman
// numerals and radicals first and the kana after them; the other, which some
// Big5 encoders write, puts the kana first (ありがとう is C6A6 C6EE C6B0 C6CC
// C6AA, which Hong Kong's layout reads as ⑥え⑹巛⑩, and its katakana as
// other hiragana). A file is written in one of them: KitCodePage::Big5 reads
// Hong Kong's, KitCodePage::Big5KanaFirst the other, and the detection
// weighs both readings of a text that holds such pairs.
#include <algorithm>
#include <array>
#include <string>

#include "kit/text_internal.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The pairs of a Big5 row: trail bytes 40-7E, then A1-FE.
constexpr int kPairsInRow = 157;
// Where a pair stands among the pairs of the disputed rows (C6A1 is 0); -1 for a pair outside them.
int DisputedIndex(unsigned lead, unsigned trail) {
  const int inRow = trail >= 0x40 && trail <= 0x7E ? int(trail) - 0x40 : trail >= 0xA1 && trail <= 0xFE ? int(trail) - 0xA1 + 63 : -1;
  if (inRow < 0 || lead < 0xC6 || lead > 0xC8) return -1;
  const int index = int(lead - 0xC6) * kPairsInRow + inRow - 63;
  return index < 0 ? -1 : index;
}

// The other layout, as runs of Hong Kong's: the run of its pairs from first
// on holds, in the same order, Hong Kong's characters from hongKong on. It
// has the iteration marks, the kana and Cyrillic first (with gaps where it
// lacks a letter) and the circled numbers last; its pairs past those read as
// Hong Kong's.
struct LayoutRun {
  int first, count, hongKong;
};
constexpr LayoutRun kKanaFirstLayout[] = {
    {0, 3, 58},       // ヾゝゞ
    {3, 1, 63},       // 々
    {4, 169, 70},     // ぁ-ん, ァ-ヶ
    {173, 10, 243},   // Д-М
    {183, 46, 259},   // У-я
    {229, 20, 0},     // ①-⑩, ⑴-⑽
};

// The pair of Hong Kong's layout that holds what the other layout's pair at
// index reads as; false where the other layout has no character there.
bool HongKongPairOf(int index, unsigned char pair[2]) {
  for (const LayoutRun& run : kKanaFirstLayout) {
    if (index < run.first || index >= run.first + run.count) continue;
    const int at = run.hongKong + index - run.first + 63;
    pair[0] = static_cast<unsigned char>(0xC6 + at / kPairsInRow);
    const int inRow = at % kPairsInRow;
    pair[1] = static_cast<unsigned char>(inRow < 63 ? 0x40 + inRow : 0xA1 + inRow - 63);
    return true;
  }
  return false;
}

// CP950's reading of the bytes, with each pair it has no character for read
// in Big5-HKSCS; kanaFirst reads the pairs of the disputed rows in the other
// layout.
bool AppendPairs(const char* bytes, std::size_t len, const std::u16string& cp950, bool kanaFirst,
                 std::u16string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  bool clean = true;
  std::u16string hkscs;
  std::size_t u = 0;
  for (std::size_t i = 0; i < len; ++u) {
    std::size_t w = kit::CodePageCharWidth(KitCodePage::Big5, s, i, len);
    if (w == 2 && !kit::HasCharacterShape(KitCodePage::Big5, s, i, len, 2)) w = 1;
    if (u >= cp950.size()) return false;  // a converter that reads otherwise: what it gave is kept
    const char16_t c = cp950[u];
    const bool missing = c == kReplacement || kit::IsPrivateUse(c);
    hkscs.clear();
    const int disputed = w == 2 ? DisputedIndex(s[i], s[i + 1]) : -1;
    unsigned char pair[2] = {s[i], static_cast<unsigned char>(w == 2 ? s[i + 1] : 0)};
    if (kanaFirst && disputed >= 0) HongKongPairOf(disputed, pair);
    if (w == 2 && missing &&
        kit::AppendConverted(reinterpret_cast<const char*>(pair), 2, KitCodePage::Big5, kit::kHkscsConverter, hkscs) &&
        !kit::HasPrivateUse(hkscs, 0)) {
      out += hkscs;
    } else {
      out += c;
      clean = clean && c != kReplacement;
    }
    i += w;
  }
  out.append(cp950, std::min(u, cp950.size()));
  return clean;
}

}  // namespace

namespace kit {

bool AppendBig5(const char* bytes, std::size_t len, bool kanaFirst, std::u16string& out) {
  const std::size_t from = out.size();
  if (AppendConverted(bytes, len, KitCodePage::Big5, int(KitCodePage::Big5), out) && !HasPrivateUse(out, from)) {
    return true;
  }
  // CP950 gives one unit for each character, a mark for each it has none for
  // (its whole pair where the bytes have a pair's shape): the pairs it read
  // as a mark or a private-use character get a second try in Big5-HKSCS.
  const std::u16string cp950 = out.substr(from);
  out.resize(from);
  return AppendPairs(bytes, len, cp950, kanaFirst, out);
}

bool HasDisputedBig5Pairs(const char* bytes, std::size_t len) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < len;) {
    const std::size_t w = CodePageCharWidth(KitCodePage::Big5, s, i, len);
    if (w == 2 && i + 1 < len && DisputedIndex(s[i], s[i + 1]) >= 0) return true;
    i += w;
  }
  return false;
}

}  // namespace kit
