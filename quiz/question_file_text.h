// The text of a question file without a byte-order mark: which encoding each
// of its lines is read in, and what the player is told of it.
#pragma once
#include <string>
#include <vector>

#include "kit/text.h"

// Bytes (or UTF-16 units) the reader takes of a line of a question file, its end included.
constexpr int kQuestionLineBufferLen = 2700;

// One line of such a file as the reader took it: its bytes (no line end, no
// byte-order mark) and whether the reader cut it at its bound.
struct NarrowLine {
  std::string bytes;
  bool cut = false;
};

// The lines read, each cut to the bytes the quiz keeps of a line, and one line
// for stderr when the player should hear how the file was read (empty otherwise).
struct NarrowText {
  std::vector<std::u16string> lines;
  std::string notice;
};

// A file whose lines are all UTF-8 is UTF-8. Otherwise the lines that are
// UTF-8 (a stray byte among UTF-8 characters included) and those that cannot
// be are counted, and the kind with more lines is the file's. The lines that
// are not UTF-8 are read in the code page that makes the most sense of them,
// the file's UTF-8 text weighed in. A UTF-8 file keeps its UTF-8 text, but for
// a line that is UTF-8 by chance and shares no character with the rest of
// it; a line of a code-page file that is UTF-8 throughout is read as UTF-8
// where that reading makes more sense. Where the file leaves it open,
// languagePage (that of the game's language) decides. path names the file in
// the notice.
NarrowText ReadNarrowLines(const std::vector<NarrowLine>& lines, KitCodePage languagePage, const std::string& path);

// The lines of a narrow question file as the game takes them, at most
// maxLines: each cut at kQuestionLineBufferLen - 1 bytes (the rest of it
// dropped) and at a zero byte, without its CR end, the first without a UTF-8
// byte-order mark. False when the file cannot be opened.
bool ReadNarrowFileLines(const char16_t* path, std::size_t maxLines, std::vector<NarrowLine>& lines);

// The code page a file without a byte-order mark that is not UTF-8 is read in
// where its own bytes leave it open: that of the machine the player's
// language suggests (jp, en, kt, ht).
KitCodePage CodePageOfLanguage(int language);
