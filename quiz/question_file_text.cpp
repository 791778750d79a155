// The text of a question file without a byte-order mark.
//
// Most such files are UTF-8, or all in the code page of the machine that saved
// them. Some mix the two: a question pasted from an old document into a UTF-8
// file, a letter typed on a Western machine, a line written in UTF-8 into an
// old file. Reading such a file whole in one encoding would turn some of its
// questions into nonsense, so each line is read in its own. The kind that
// holds more lines is the file's. Its lines that are not UTF-8 are read in the
// code page that makes the most sense of them (for Japanese and Chinese, the
// one whose reading stands in words where the characters alone leave it
// open: a study file's short words), with the file's UTF-8 text (its
// language, and the characters it holds) weighed in (kit/text_code_page_detect.cpp).
// A line that is UTF-8 by chance (now and then a short line of GBK or Big5) is
// read in that code page where that makes far more sense of it; a line of a
// code-page file that is UTF-8 throughout is read as UTF-8 unless some code
// page makes more sense of it. The game's language decides only what the file leaves open. The
// player hears which line is the first read otherwise, and of bytes that no
// code page reads or makes sense of.
#include "quiz/question_file_text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "kit/kit.h"

namespace {

constexpr std::size_t kNarrowKeep = 268;  // bytes kept of a line

// How one line is read.
enum class LineForm {
  Utf8,   // as UTF-8
  Mixed,  // its UTF-8 characters as such, the bytes between them in the code page
  Page,   // whole in the code page
};

// Reads every line in its form, the code-page bytes in page; false when page
// does not have a sequence of them.
bool ReadLines(const std::vector<NarrowLine>& lines, const std::vector<LineForm>& forms, KitCodePage page,
               std::vector<std::u16string>& out) {
  bool clean = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& b = lines[i].bytes;
    bool lineClean = true;
    if (forms[i] == LineForm::Page) {
      out[i] = KitCodePageToWide(b.data(), KitCodePageCut(b.data(), b.size(), kNarrowKeep, page), page, &lineClean);
    } else {
      // A UTF-8 line is judged without a character the reader cut at its end; it is cut before that character.
      const std::size_t keep = KitCodePageCut(b.data(), b.size(), kNarrowKeep, KitCodePage::Utf8);
      out[i] = forms[i] == LineForm::Utf8 ? KitCodePageToWide(b.data(), keep, KitCodePage::Utf8)
                                          : KitMixedToWide(b.data(), keep, page, &lineClean);
    }
    clean = clean && lineClean;
  }
  return clean;
}

// Appends text to a detection sample while it has room.
void AddToSample(std::string& sample, const std::string& text) {
  if (sample.size() < kKitCodePageSampleBytes) sample += text;
}

// What a line's bytes are.
enum class LineKind {
  Ascii,       // no byte beyond ASCII
  Utf8,        // UTF-8 throughout
  MostlyUtf8,  // UTF-8 characters with a stray byte or two among them
  Other,       // of a code page
};

// A line of UTF-8 characters and as many stray bytes or fewer, that no code
// page reads ("春 \x81"), is UTF-8 too: it keeps its characters, the byte one mark.
LineKind KindOf(const NarrowLine& line) {
  const std::string& b = line.bytes;
  if (std::none_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    return LineKind::Ascii;
  }
  if (KitIsUtf8(b.data(), b.size(), line.cut)) return LineKind::Utf8;
  if (KitIsMostlyUtf8(b.data(), b.size())) return LineKind::MostlyUtf8;
  return KitIsMostlyUtf8(b.data(), b.size(), 1) && !KitSomeCodePageReads(b.data(), b.size()) ? LineKind::MostlyUtf8
                                                                                           : LineKind::Other;
}

// Whether a line that is UTF-8 throughout, in a file of a code page, was
// written in UTF-8: its UTF-8 reading makes more sense than its reading in
// the file's code page, by kUtf8LineLead quarter points or more. A few lines
// of GBK or Big5 are UTF-8 by chance (about one short answer in a hundred in
// GBK), and read so they turn into symbols, letters of other scripts and rare
// ideographs: such readings scored at most as high as the code page's, and a
// player's UTF-8 lines higher ("ŪGJRMV" above EUC-JP's "的GJRMV", one common
// ideograph), in the files measured.
constexpr int kUtf8LineLead = 1;
// In a UTF-8 file, the other way round: a line pasted from a code page that
// is UTF-8 by chance ("WIR 欧元" in GBK reads "WIR ŷԪ") is read in the code
// page of the file's other lines where that leads its UTF-8 reading by
// kPageLineLead quarter points or more, and its UTF-8 reading shares no character
// beyond ASCII with the file's other UTF-8 lines. A player's UTF-8 text read
// in a code page is rare ideographs and symbols, far below its own reading;
// and the letters of a script the game's languages do not write (Russian in
// a Chinese file that teaches it) stand in more lines than one.
constexpr int kPageLineLead = 8;

// How many times each UTF-16 unit beyond ASCII stands in the UTF-8 lines
// (a character beyond the first plane as its two units: only sameness counts).
using CharacterCounts = std::map<char16_t, int>;

std::u16string UnitsBeyondAscii(const std::string& utf8) {
  std::u16string text = KitUtf8To16(utf8);
  auto asciiOrMark = [](char16_t c) { return c < 0x80 || c == 0xFFFD; };
  text.erase(std::remove_if(text.begin(), text.end(), asciiOrMark), text.end());
  return text;
}

CharacterCounts CountUtf8Characters(const std::vector<NarrowLine>& lines, const std::vector<LineKind>& kinds) {
  CharacterCounts counts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (kinds[i] != LineKind::Utf8 && kinds[i] != LineKind::MostlyUtf8) continue;
    for (char16_t c : UnitsBeyondAscii(lines[i].bytes)) ++counts[c];
  }
  return counts;
}

// Whether a character of the line stands in another UTF-8 line too.
bool SharesACharacter(const std::string& line, const CharacterCounts& counts) {
  const std::u16string own = UnitsBeyondAscii(line);
  for (char16_t c : own) {
    const auto found = counts.find(c);
    if (found != counts.end() && found->second > std::count(own.begin(), own.end(), c)) return true;
  }
  return false;
}

// How far the reading of a line in its own kind leads its reading whole in
// the code page, in quarter points (KitSenseQuarterPoints; below 0 where the
// code page's leads), judged on the bytes
// kept of the line, as each reading would keep them (a character the reader
// cut at its end is left out of both). A UTF-8 line's own reading is UTF-8;
// that of a line of UTF-8 characters with a stray byte or two keeps the
// characters and reads the bytes in the code page (kana of Big5's disputed
// rows are UTF-8 by chance but for a byte: "シクシカ語" reads "ǳǫǳǧ" and a
// stray byte). ownClean, when given, says whether the own reading has no
// doubtful character.
int OwnReadingLead(const NarrowLine& line, LineKind kind, KitCodePage page, bool* ownClean = nullptr) {
  const std::string& b = line.bytes;
  const KitHanScript script = KitHanScriptOf(page);
  const std::size_t keep = KitCodePageCut(b.data(), b.size(), kNarrowKeep, KitCodePage::Utf8);
  const KitSense own = KitSenseOf(kind == LineKind::Utf8 ? KitCodePageToWide(b.data(), keep, KitCodePage::Utf8)
                                                         : KitMixedToWide(b.data(), keep, page),
                                  script);
  const KitSense whole =
      KitSenseOf(KitCodePageToWide(b.data(), KitCodePageCut(b.data(), b.size(), kNarrowKeep, page), page), script);
  if (ownClean) *ownClean = own.clean();
  return KitSenseQuarterPoints(own) - KitSenseQuarterPoints(whole);
}

// Whether a line that is UTF-8 throughout reads as nonsense so (letters of
// other scripts, rare ideographs, symbols where no text stands) and makes
// more sense in some code page: a line of a code page that is UTF-8 by
// chance. Cantonese in UTF-8 reads as rare ideographs too, but as nonsense
// in every code page.
bool ReadsBetterInACodePage(const std::string& line) {
  const int own = KitSenseOf(KitUtf8To16(line), KitHanScript::Any).score;
  if (own >= 0) return false;
  for (KitCodePage page : kKitReadCodePages) {
    if (KitSenseOf(KitCodePageToWide(line.data(), line.size(), page), KitHanScriptOf(page)).score > own) return true;
  }
  return false;
}

// Whether a UTF-8 line of a code-page file was written in UTF-8.
bool WrittenInUtf8(const NarrowLine& line, KitCodePage page) {
  bool clean = false;
  const int lead = OwnReadingLead(line, LineKind::Utf8, page, &clean);
  return clean && lead >= kUtf8LineLead;
}

}  // namespace

NarrowText ReadNarrowLines(const std::vector<NarrowLine>& lines, KitCodePage languagePage, const std::string& path) {
  // The whole lines, which tell the file's encoding; a line the reader cut ends in a part of a character.
  std::vector<LineKind> kinds(lines.size());
  std::size_t utf8Lines = 0, otherLines = 0;
  std::string sample;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    kinds[i] = KindOf(lines[i]);
    utf8Lines += kinds[i] == LineKind::Utf8 || kinds[i] == LineKind::MostlyUtf8 ? 1 : 0;
    otherLines += kinds[i] == LineKind::Other ? 1 : 0;
    if (!lines[i].cut) AddToSample(sample, lines[i].bytes + '\n');
  }

  NarrowText text;
  text.lines.resize(lines.size());
  std::vector<LineForm> forms(lines.size(), LineForm::Utf8);
  const bool anyNotUtf8 = std::any_of(kinds.begin(), kinds.end(),
                                      [](LineKind k) { return k == LineKind::MostlyUtf8 || k == LineKind::Other; });
  if (!anyNotUtf8) {
    ReadLines(lines, forms, KitCodePage::Utf8, text.lines);
    return text;
  }

  // The kind that holds more lines is the file's; a tie goes by its characters.
  const bool utf8File =
      utf8Lines > otherLines || (utf8Lines == otherLines && KitIsMostlyUtf8(sample.data(), sample.size()));
  // The file's UTF-8 text points to its language, and so to the code page of its other lines, in a file of either
  // kind: in a file of one question, its UTF-8 line is all there is to go by besides the other's bytes.
  std::string utf8Text, pageSample;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& b = lines[i].bytes;
    if (kinds[i] == LineKind::Utf8) {
      if (lines[i].cut) continue;
      // In a code-page file, a line that is UTF-8 by chance: its bytes are the code page's.
      if (!utf8File && ReadsBetterInACodePage(b)) {
        AddToSample(pageSample, b + '\n');
      } else {
        AddToSample(utf8Text, b + '\n');
      }
      continue;
    }
    if (kinds[i] == LineKind::Ascii) continue;
    forms[i] = kinds[i] == LineKind::MostlyUtf8 && utf8File ? LineForm::Mixed : LineForm::Page;
    if (lines[i].cut) continue;
    AddToSample(pageSample, forms[i] == LineForm::Mixed ? KitNonUtf8Stretches(b.data(), b.size()) : b + '\n');
  }
  const std::u16string ownText = KitUtf8To16(utf8Text);
  const KitCodePageGuess guess = KitDetectCodePage(pageSample.data(), pageSample.size(), languagePage, ownText);
  const KitCodePage page = guess.page;
  std::optional<CharacterCounts> counts;  // made when a line may be UTF-8 by chance
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (utf8File) {
      const bool mayBeByChance = kinds[i] == LineKind::Utf8 || kinds[i] == LineKind::MostlyUtf8;
      if (!mayBeByChance || OwnReadingLead(lines[i], kinds[i], page) > -kPageLineLead) continue;
      if (!counts) counts = CountUtf8Characters(lines, kinds);
      if (!SharesACharacter(lines[i].bytes, *counts)) forms[i] = LineForm::Page;
    } else if (kinds[i] == LineKind::Ascii || (kinds[i] == LineKind::Utf8 && !WrittenInUtf8(lines[i], page))) {
      // A line that is UTF-8 throughout is read so where it makes more sense that way.
      forms[i] = LineForm::Page;
    }
  }
  const bool clean = ReadLines(lines, forms, page, text.lines);

  // The lines read otherwise than the file's own kind: not as UTF-8 in a UTF-8 file, as UTF-8 in a code-page one.
  std::size_t readOtherwise = 0, first = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if ((forms[i] == LineForm::Utf8) != utf8File && readOtherwise++ == 0) first = i;
  }

  const std::string pageName = KitCodePageName(page);
  const std::string ofLanguage = KitPlainCodePage(page) == languagePage ? ", the code page of the game's language" : "";
  std::string& notice = text.notice;
  if (readOtherwise > 0) {
    const std::string fileKind = utf8File ? "UTF-8" : pageName;
    const std::string otherKind = utf8File ? pageName : "UTF-8";
    notice = "quiz: " + path + " is " + fileKind + " except line " + std::to_string(first + 1) + " (" +
             std::to_string(readOtherwise) + (readOtherwise == 1 ? " line" : " lines") + " in all), read as " + otherKind;
    if (guess.unread) {
      notice += std::string("; ") + (utf8File ? "they look" : "the rest looks") + " like " + guess.unread +
                ", a code page the game does not read";
    } else if (!clean) {
      notice += utf8File ? ", which does not read them all cleanly"
                         : "; " + pageName + " does not read all the rest cleanly";
    } else if (!guess.makesSense) {
      notice += utf8File ? ", which makes no sense of them" : "; " + pageName + " makes no sense of the rest";
    }
  } else if (guess.unread) {
    notice = "quiz: " + path + " looks like " + guess.unread + ", a code page the game does not read; it is read as " +
             pageName + ofLanguage;
  } else if (!clean) {
    notice = "quiz: " + path + " is in no code page the game reads cleanly; it is read as " + pageName + ofLanguage;
  } else if (!guess.makesSense) {
    notice = "quiz: " + path + " makes sense in no code page the game reads; it is read as " + pageName + ofLanguage;
  }
  return text;
}

bool ReadNarrowFileLines(const char16_t* path, std::size_t maxLines, std::vector<NarrowLine>& lines) {
  const int file = FileRead_openNarrow(path);
  if (file == 0) return false;
  static char buffer[kQuestionLineBufferLen];
  int n;
  while (lines.size() < maxLines && (n = FileRead_getsNarrowCut(buffer, kQuestionLineBufferLen, file)) >= 0) {
    // A zero byte ends the line's text.
    std::size_t len = std::strlen(buffer);
    if (len > 0 && buffer[len - 1] == '\r') buffer[--len] = 0;
    const char* bytes = buffer;
    if (lines.empty() && len >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
      bytes += 3;
      len -= 3;
    }
    // The reader's cut may fall inside a character: such a line's end says nothing of its encoding.
    lines.push_back({std::string(bytes, len), n >= kQuestionLineBufferLen - 1});
  }
  FileRead_close(file);
  return true;
}

KitCodePage CodePageOfLanguage(int language) {
  switch (language) {
    case 1: return KitCodePage::Cp1252;
    case 2: return KitCodePage::Gb18030;
    case 3: return KitCodePage::Big5;
    default: return KitCodePage::Cp932;
  }
}
