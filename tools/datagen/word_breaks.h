// Where a Japanese or Chinese text of the pictures may break into lines: the
// words of the text, found by ICU's dictionary-based word segmentation in the
// text's language, and for Japanese the phrases (bunsetsu) those words make,
// each word of hiragana alone (a particle, an ending) kept with the word
// before it, as a Japanese typesetter breaks a line. These say only where a
// break may NOT go; Unicode's own line breaking rules, applied by Pango, still
// decide among the places left. English texts get no such tailoring: Pango
// breaks them at their spaces.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace datagen::frame {

// Byte offsets into text (UTF-8) where one of the segmenter's words meets the
// next, with 0 and text.size(), rising; for English just those two. A
// clause's full-width mark (、。，；：！？) always ends a word. lang is a
// frame::Lang (kJp, kEn, kSc, kTc). The result is kept per language and text,
// so a painter that lays one text out at many sizes segments it once.
const std::vector<size_t>& WordBoundaries(int lang, const std::string& text);

// The places between words where a line may break: the word boundaries
// less those right after a digit (a number stays with the word it counts or
// names, "2回", "手柄5）") unless a space follows it.
const std::vector<size_t>& UnitBoundaries(int lang, const std::string& text);

// The same for phrases: in Japanese the places between words less those
// before a word of hiragana alone that follows a word (not a space, a
// clause's mark or an opening bracket); in Chinese the places between words
// themselves.
const std::vector<size_t>& PhraseBoundaries(int lang, const std::string& text);

// Whether the layout tailors lines in this language by words (Japanese and
// Chinese).
bool BreaksByWords(int lang);

// The characters of a piece of text as a reader counts them: every code
// point but the invisible word joiner and zero-width space.
int VisibleChars(const std::string& text);

// Lets go of the segmenter and every text's segments (and ICU's own caches),
// for the generator's end; the next question loads them again.
void ReleaseWordBreaks();

}  // namespace datagen::frame
