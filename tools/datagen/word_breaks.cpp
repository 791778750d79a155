// Japanese and Chinese words and phrases for the pictures' line breaking,
// from ICU's word segmentation (see word_breaks.h).
#include "tools/datagen/word_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uclean.h>
#include <unicode/utext.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "tools/datagen/frame_art.h"

namespace datagen::frame {

namespace {

struct Segments {
  std::vector<size_t> words;    // as the segmenter finds them
  std::vector<size_t> units;    // less those after a digit
  std::vector<size_t> phrases;  // less those before a leaning word
};

// One word iterator per language (loading a dictionary is slow) and the
// segments of every text asked about, both under one lock.
std::mutex gMutex;
std::unique_ptr<icu::BreakIterator> gIterators[4];
std::map<std::pair<int, std::string>, Segments> gSegments;

icu::BreakIterator& WordIterator(int lang) {
  std::unique_ptr<icu::BreakIterator>& it = gIterators[lang];
  if (!it) {
    UErrorCode status = U_ZERO_ERROR;
    const char* name = lang == kJp ? "ja" : lang == kSc ? "zh_Hans" : "zh_Hant";
    it.reset(icu::BreakIterator::createWordInstance(icu::Locale::createFromName(name), status));
    if (U_FAILURE(status) || !it) throw std::runtime_error(std::string("ICU word segmentation: ") + u_errorName(status));
  }
  return *it;
}

// The code point starting at byte i (advancing i past it); malformed bytes
// read as themselves one at a time.
char32_t NextChar(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (len == 1 || i + size_t(len) > s.size()) return char32_t(s[i++] & 0xFF);
  char32_t cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
  i += size_t(len);
  return cp;
}

bool Invisible(char32_t c) { return c == 0x2060 || c == 0x200B || c == 0xFEFF; }

// A word of hiragana alone (small kana, the long-vowel and iteration marks
// among them): a particle, an ending or a verb's tail.
bool HiraganaOnly(const std::string& text, size_t from, size_t to) {
  bool any = false;
  for (size_t i = from; i < to;) {
    const char32_t c = NextChar(text, i);
    if (Invisible(c)) continue;
    if (!((c >= 0x3041 && c <= 0x309F) || c == 0x30FC)) return false;
    any = true;
  }
  return any;
}

// The visible character before byte at (0 at the text's start) and the one
// from it on (0 at the end).
char32_t CharBefore(const std::string& text, size_t at) {
  for (size_t end = at; end > 0;) {
    size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    size_t i = start;
    const char32_t c = NextChar(text, i);
    if (!Invisible(c)) return c;
    end = start;
  }
  return 0;
}
char32_t CharAt(const std::string& text, size_t at) {
  for (size_t i = at; i < text.size();) {
    const char32_t c = NextChar(text, i);
    if (!Invisible(c)) return c;
  }
  return 0;
}

bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0xFF10 && c <= 0xFF19); }
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == 0x00A0 || c == 0x3000; }

// Whether a word may lean on the character before it: not on the start of
// the text, a space or line end, the mark that ends a clause or sentence, or
// an opening bracket, where a line may well break.
bool Leanable(const std::string& text, size_t at) {
  const char32_t before = CharBefore(text, at);
  static const std::u32string kOpenLine = U"、。，．！？：；,.!?:;（「『【〔〈《([";
  return before != 0 && !IsSpace(before) && kOpenLine.find(before) == std::u32string::npos;
}

Segments Segment(int lang, const std::string& text) {
  Segments s;
  s.words.push_back(0);
  if (BreaksByWords(lang) && !text.empty()) {
    // The segmenter reads the text without its word joiners, which would
    // part the dictionary's words ("しゃ⁠が⁠み"): a joiner stays with the
    // character before it. from[i] is where byte i of what it reads lies.
    std::string plain;
    std::vector<size_t> from;
    for (size_t i = 0; i < text.size();) {
      const size_t start = i;
      if (Invisible(NextChar(text, i))) continue;
      plain.append(text, start, i - start);
      for (size_t b = start; b < i; ++b) from.push_back(b);
    }
    from.push_back(text.size());
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, plain.data(), int64_t(plain.size()), &status);
    icu::BreakIterator& it = WordIterator(lang);
    it.setText(ut, status);  // (a shallow clone: ut may close at once)
    utext_close(ut);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU word segmentation: ") + u_errorName(status));
    for (int32_t at = it.next(); at != icu::BreakIterator::DONE; at = it.next()) s.words.push_back(from[size_t(at)]);
  }
  if (s.words.back() != text.size()) s.words.push_back(text.size());
  // A clause's mark ends a word: the segmenter reads a full-width comma
  // between digits as part of the number ("1，4", as "1,4"), which would
  // join a list of numbers into one long word.
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextChar(text, i);
    if (std::u32string_view(U"、。，；：！？").find(c) != std::u32string_view::npos && i < text.size())
      s.words.push_back(i);
  }
  std::sort(s.words.begin(), s.words.end());
  s.words.erase(std::unique(s.words.begin(), s.words.end()), s.words.end());
  // A number stays with the word it counts or names ("2回", "パッド5）"):
  // no break right after a digit, unless a space follows it.
  for (size_t k = 0; k < s.words.size(); ++k) {
    const size_t at = s.words[k];
    const bool inner = k > 0 && k + 1 < s.words.size();
    if (inner && IsDigit(CharBefore(text, at)) && !IsSpace(CharAt(text, at))) continue;
    s.units.push_back(at);
  }
  if (lang != kJp) {
    s.phrases = s.units;
    return s;
  }
  for (size_t k = 0; k < s.units.size(); ++k) {
    const size_t at = s.units[k];
    const bool inner = k > 0 && k + 1 < s.units.size();
    if (inner && HiraganaOnly(text, at, s.units[k + 1]) && Leanable(text, at)) continue;
    s.phrases.push_back(at);
  }
  return s;
}

const Segments& SegmentsOf(int lang, const std::string& text) {
  std::lock_guard<std::mutex> hold(gMutex);
  auto key = std::make_pair(lang & 3, text);
  auto found = gSegments.find(key);
  if (found == gSegments.end()) found = gSegments.emplace(key, Segment(lang & 3, text)).first;
  return found->second;
}

}  // namespace

bool BreaksByWords(int lang) { return lang == kJp || lang == kSc || lang == kTc; }

const std::vector<size_t>& WordBoundaries(int lang, const std::string& text) { return SegmentsOf(lang, text).words; }

const std::vector<size_t>& UnitBoundaries(int lang, const std::string& text) { return SegmentsOf(lang, text).units; }

const std::vector<size_t>& PhraseBoundaries(int lang, const std::string& text) {
  return SegmentsOf(lang, text).phrases;
}

int VisibleChars(const std::string& text) {
  int n = 0;
  for (size_t i = 0; i < text.size();) n += !Invisible(NextChar(text, i));
  return n;
}

void ReleaseWordBreaks() {
  std::lock_guard<std::mutex> hold(gMutex);
  gSegments.clear();
  for (auto& it : gIterators) it.reset();
  u_cleanup();
}

}  // namespace datagen::frame
