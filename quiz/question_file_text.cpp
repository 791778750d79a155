// The text of a question file without a byte-order mark.
//
// Most such files are UTF-8, or all in the code page of the machine that saved
// them. Some are UTF-8 with a few lines that are not: a question pasted from an
// old document, a letter typed on a Western machine. Reading those whole in a
// code page would turn every question into nonsense, so the UTF-8 lines stay
// UTF-8 and only the others are read in a code page, found from their bytes
// alone. A line that is UTF-8 but for a byte or two keeps its UTF-8 characters
// too. The player hears which line is the first of them.
#include "quiz/question_file_text.h"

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

}  // namespace

NarrowText ReadNarrowLines(const std::vector<NarrowLine>& lines, KitCodePage languagePage, const std::string& path) {
  // The whole lines, which tell the file's encoding; a line the reader cut ends in a part of a character.
  std::string sample;
  std::vector<bool> lineUtf8(lines.size());
  bool utf8 = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const NarrowLine& line = lines[i];
    lineUtf8[i] = KitIsUtf8(line.bytes.data(), line.bytes.size(), line.cut);
    utf8 = utf8 && lineUtf8[i];
    if (!line.cut) AddToSample(sample, line.bytes + '\n');
  }

  std::vector<LineForm> forms(lines.size(), utf8 ? LineForm::Utf8 : LineForm::Page);
  std::size_t otherLines = 0, firstOther = 0;
  std::string otherSample;  // the bytes the code page is found from
  if (!utf8 && KitIsMostlyUtf8(sample.data(), sample.size())) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lineUtf8[i]) {
        forms[i] = LineForm::Utf8;
        continue;
      }
      const std::string& b = lines[i].bytes;
      if (otherLines++ == 0) firstOther = i;
      if (KitIsMostlyUtf8(b.data(), b.size())) forms[i] = LineForm::Mixed;
      if (!lines[i].cut) {
        AddToSample(otherSample, forms[i] == LineForm::Mixed ? KitNonUtf8Stretches(b.data(), b.size()) : b + '\n');
      }
    }
  } else {
    otherSample = std::move(sample);
  }

  NarrowText text;
  text.lines.resize(lines.size());
  if (utf8) {
    ReadLines(lines, forms, KitCodePage::Utf8, text.lines);
    return text;
  }
  const char* unread = nullptr;
  KitCodePage page = KitDetectCodePage(otherSample.data(), otherSample.size(), languagePage, &unread);
  bool clean = ReadLines(lines, forms, page, text.lines);
  if (!clean && page != languagePage) {
    // Bytes the chosen code page does not have further on: the language's code page reads them.
    page = languagePage;
    clean = ReadLines(lines, forms, page, text.lines);
  }

  const std::string pageName = KitCodePageName(page);
  const std::string ofLanguage = page == languagePage ? ", the code page of the game's language" : "";
  std::string& notice = text.notice;
  if (otherLines > 0) {
    notice = "quiz: " + path + " is UTF-8 except line " + std::to_string(firstOther + 1) + " (" +
             std::to_string(otherLines) + (otherLines == 1 ? " line" : " lines") + " in all), read as " + pageName;
    if (unread) notice += std::string("; they look like ") + unread + ", a code page the game does not read";
    else if (!clean) notice += ", which does not read them all cleanly";
  } else if (unread) {
    notice = "quiz: " + path + " looks like " + unread + ", a code page the game does not read; it is read as " + pageName + ofLanguage;
  } else if (!clean) {
    notice = "quiz: " + path + " is in no code page the game reads cleanly; it is read as " + pageName + ofLanguage;
  }
  return text;
}
