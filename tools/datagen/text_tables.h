// The game's six language text tables (option labels, captions, credits, names,
// talk-balloon lines, achievement texts), each kept as one file per language.
//
// The game reads a fixed number of lines from each file into fixed slots and cuts
// any line longer than its slot, carrying the rest over as the next line, which
// would shift every later line. So the generator refuses a table file that has
// more lines than the game reads, a line the game would cut, text that is not
// UTF-8, or a file without the UTF-8 byte-order mark (without it the reader takes
// the file for UTF-16).
#pragma once
#include <string>

namespace datagen {

struct TextTableInfo {
  const char* name;   // "option", "title", ...
  int readLines;      // lines 1..readLines are read per language
  int keptUnits;      // longest line kept, in UTF-16 code units
};

constexpr int kTextTableCount = 6;
constexpr int kTextLanguageCount = 4;
extern const TextTableInfo kTextTables[kTextTableCount];
// In the game's language order: Japanese, English, Simplified and Traditional Chinese.
extern const char* const kTextLanguages[kTextLanguageCount];

// "talk_en.txt": the name under data/txt/ and under system/plom_sys/txt/.
std::string TextTableFileName(const TextTableInfo& table, int language);

struct TextTableCheck {
  bool ok = false;
  int lines = 0;        // lines found (counted also when the check fails later on)
  std::string message;  // what is wrong, with the line number; empty when ok
};

// Checks the bytes of one table file against what the game's reader keeps.
TextTableCheck CheckTextTable(const TextTableInfo& table, const std::string& bytes);

// Checks the bytes of a name table file (already passed by CheckTextTable)
// against the labels of the actor kinds (core/actor_kinds.h): every line a
// kind's label names must be there and hold text. Returns what is wrong,
// naming the kind and the line, or "" when every label is there.
std::string CheckKindLabels(const std::string& bytes);

}  // namespace datagen
