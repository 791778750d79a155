// The text of a question file without a byte-order mark: which encoding each
// of its lines is read in, and what the player is told of it.
#pragma once
#include <string>
#include <vector>

#include "kit/text.h"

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

// A file whose lines are all UTF-8 is UTF-8. A file of UTF-8 but for a few
// lines (a pasted question, a stray byte) keeps its UTF-8 text, and the other
// lines are read in the code page their own bytes speak for. Any other file is
// read in the one code page its text speaks for. Where the bytes leave it open,
// languagePage (that of the game's language) decides. path names the file in
// the notice.
NarrowText ReadNarrowLines(const std::vector<NarrowLine>& lines, KitCodePage languagePage, const std::string& path);
