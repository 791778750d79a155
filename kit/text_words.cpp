// Which characters of a reading of a player's text stand in words.
//
// Two code pages often read a short line of Japanese or Chinese as
// ideographs equally common in their languages: 数据目录的模式 and
// 方象朕村議庁塀 are the same bytes. What the player wrote is words; the
// misreading is characters side by side that seldom stand together. ICU's
// dictionary-based word segmentation, the one the game's line breaking of
// Japanese and Chinese follows, finds the words: it puts 6 of the 7
// characters of the first into words of two or more characters, 2 of the
// second. A name written by its sound (武科瓦尔) has none, and neither has
// its misreading: there the characters' commonness decides alone.
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "kit/internal.h"
#include "kit/text_internal.h"

namespace {

// The word segmentation, made at first use (loading its dictionary is the
// slow part) and kept for the thread. Its dictionary holds Chinese and
// Japanese words alike, whatever the locale; null where ICU has none.
icu::BreakIterator* WordIterator() {
  thread_local std::unique_ptr<icu::BreakIterator> iterator;
  thread_local bool tried = false;
  if (!tried) {
    tried = true;
    UErrorCode status = U_ZERO_ERROR;
    iterator.reset(icu::BreakIterator::createWordInstance(icu::Locale::getJapanese(), status));
    if (U_FAILURE(status)) iterator.reset();
  }
  return iterator.get();
}

// Calls onLine(words) with each line's words (the text's lines end in LF).
template <typename OnLine>
void ForEachLinesWords(const std::u16string& text, OnLine onLine) {
  KitWords line;
  auto count = [&](std::size_t from, std::size_t to, bool lineEnds) {
    // A word of two or more characters, each an ideograph or a kana.
    int n = 0;
    bool word = true;
    for (std::size_t i = from; i < to;) {
      const char32_t c = kit::DecodeUtf16(text.data(), i, to);
      const bool ideographOrKana = kit::IsIdeographOrKana(c);
      n += ideographOrKana ? 1 : 0;
      word = word && ideographOrKana;
    }
    line.characters += n;
    if (word && n >= 2) line.inWords += n;
    if (lineEnds) {
      onLine(line);
      line = {};
    }
  };
  const int characters =
      int(std::count_if(text.begin(), text.end(), [](char16_t c) { return kit::IsIdeographOrKana(c); }));
  if (characters == 0) return;  // no line has a character to count
  icu::BreakIterator* iterator = WordIterator();
  if (!iterator) {
    onLine(KitWords{0, characters});  // an ICU without its dictionary finds no word
    return;
  }
  // The text as ICU reads it, without a copy; a line end is a segment of its own.
  const icu::UnicodeString alias(false, text.data(), int32_t(text.size()));
  iterator->setText(alias);
  for (int32_t start = iterator->first(), end = iterator->next(); end != icu::BreakIterator::DONE;
       start = end, end = iterator->next()) {
    count(std::size_t(start), std::size_t(end), text[std::size_t(start)] == u'\n');
  }
  if (line.characters > 0) onLine(line);
  // The iterator keeps no pointer into the text once done with it.
  iterator->setText(icu::UnicodeString());
}

}  // namespace

KitWords KitWordsOf(const std::u16string& text) {
  KitWords words;
  ForEachLinesWords(text, [&](const KitWords& line) {
    words.inWords += line.inWords;
    words.characters += line.characters;
  });
  return words;
}

int KitWordQuarterPoints(const std::u16string& text) {
  // Each line's share of its characters in words, less for a line of more than kKitWordsJudged of them; the
  // mean of the lines that have any.
  long sum = 0, lines = 0;
  constexpr long kScale = 1 << 16;
  ForEachLinesWords(text, [&](const KitWords& line) {
    const long n = line.characters;
    if (n == 0) return;
    ++lines;
    sum += kScale * line.inWords * std::min<long>(n, kKitWordsJudged) / (n * n);
  });
  return lines == 0 ? 0 : int(4 * kKitWordPoints * sum / (kScale * lines));
}
