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

}  // namespace

KitWords KitWordsOf(const std::u16string& text) {
  KitWords words;
  for (std::size_t i = 0; i < text.size();) {
    words.characters += kit::IsIdeographOrKana(kit::DecodeUtf16(text.data(), i, text.size())) ? 1 : 0;
  }
  icu::BreakIterator* iterator = WordIterator();
  if (words.characters < 2 || !iterator) return words;
  // The text as ICU reads it, without a copy.
  const icu::UnicodeString alias(false, text.data(), int32_t(text.size()));
  iterator->setText(alias);
  for (int32_t start = iterator->first(), end = iterator->next(); end != icu::BreakIterator::DONE;
       start = end, end = iterator->next()) {
    // A word of two or more characters, each an ideograph or a kana.
    int n = 0;
    for (std::size_t i = std::size_t(start); i < std::size_t(end);) {
      if (!kit::IsIdeographOrKana(kit::DecodeUtf16(text.data(), i, std::size_t(end)))) {
        n = 0;
        break;
      }
      ++n;
    }
    if (n >= 2) words.inWords += n;
  }
  // The iterator keeps no pointer into the text once done with it.
  iterator->setText(icu::UnicodeString());
  return words;
}

int KitWordQuarterPoints(const KitWords& words) {
  const long n = words.characters;
  if (n == 0) return 0;
  return int(4L * kKitWordPoints * words.inWords * std::min<long>(n, kKitWordsJudged) / (n * n));
}
