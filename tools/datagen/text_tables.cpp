// Copies the language text tables from data/txt/ into system/plom_sys/txt/,
// after checking each file against what the game's line reader keeps: the
// UTF-8 byte-order mark, valid UTF-8, no line longer than the table's slot, no
// more lines than the game reads, and the same number of lines in every
// language (a language with a missing line would show every later text one
// line off).
#include "tools/datagen/text_tables.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/actor_kinds.h"
#include "tools/datagen/datagen.h"

namespace datagen {

const TextTableInfo kTextTables[kTextTableCount] = {
    {"option", 59, 249}, {"title", 29, 249}, {"end", 39, 249},
    {"name", kNameTextLines, 249},   {"talk", 442, 99},  {"inf", 52, 249},
};

const char* const kTextLanguages[kTextLanguageCount] = {"jp", "en", "kt", "ht"};

std::string TextTableFileName(const TextTableInfo& table, int language) {
  return std::string(table.name) + "_" + kTextLanguages[language] + ".txt";
}

namespace {

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when it is not
// valid UTF-8 (overlong forms, surrogates and values above U+10FFFF included).
size_t DecodeUtf8(const std::string& s, size_t i, uint32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b0 = byte(i);
  size_t len;
  uint32_t min;
  if (b0 < 0x80) { cp = b0; return 1; }
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
  else return 0;
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

TextTableCheck Fail(TextTableCheck c, int line, const std::string& what) {
  c.ok = false;
  c.message = "line " + std::to_string(line) + ": " + what;
  return c;
}

}  // namespace

TextTableCheck CheckTextTable(const TextTableInfo& table, const std::string& bytes) {
  TextTableCheck c;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") != 0) {
    c.message = "does not start with the UTF-8 byte-order mark (the game would read it as UTF-16)";
    return c;
  }
  size_t i = 3;
  while (i < bytes.size()) {
    int line = ++c.lines;
    if (line > table.readLines)
      return Fail(c, line, "the game reads only " + std::to_string(table.readLines) + " lines of this table");
    size_t units = 0;
    while (i < bytes.size() && bytes[i] != '\n') {
      uint32_t cp = 0;
      size_t len = DecodeUtf8(bytes, i, cp);
      if (len == 0) {
        std::ostringstream at;
        at << "not valid UTF-8 at byte " << i;
        return Fail(c, line, at.str());
      }
      // A CR is part of the line end only right before the LF (or the end).
      bool lineEndCr = cp == '\r' && (i + 1 == bytes.size() || bytes[i + 1] == '\n');
      if (!lineEndCr) {
        if (cp < 0x20 || cp == 0x7F) return Fail(c, line, "holds control character " + std::to_string(cp));
        if (cp == 0xFEFF) return Fail(c, line, "holds a second byte-order mark");
        units += cp > 0xFFFF ? 2 : 1;
      }
      i += len;
    }
    if (units > static_cast<size_t>(table.keptUnits))
      return Fail(c, line, std::to_string(units) + " characters (UTF-16 units), but the game keeps at most " +
                               std::to_string(table.keptUnits) + " and would carry the rest over as the next line");
    if (i < bytes.size()) ++i;  // the LF
  }
  c.ok = true;
  return c;
}

std::string CheckKindLabels(const std::string& bytes) {
  // Line n of the file at lines[n - 1], without its line end.
  std::vector<std::string> lines;
  size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  auto check = [&](int kind, const char* name, int line) -> std::string {
    const std::string whose = "the label of actor kind " + std::to_string(kind) + " (" + name + ")";
    if (line > static_cast<int>(lines.size()))
      return whose + " names line " + std::to_string(line) + ", but the file has " + std::to_string(lines.size()) +
             " lines";
    if (lines[line - 1].empty()) return "line " + std::to_string(line) + ", " + whose + ", is empty";
    return "";
  };
  for (const ActorKindInfo& k : kActorKinds) {
    if (k.label.mainLine <= 0) continue;
    for (int line : {k.label.mainLine, k.label.subLine}) {
      std::string problem = check(k.kind, k.name, line);
      if (!problem.empty()) return problem;
    }
  }
  for (const OtherKindLabel& k : kOtherKindLabels) {
    for (int line : {k.label.mainLine, k.label.subLine}) {
      std::string problem = check(k.kind, k.name, line);
      if (!problem.empty()) return problem;
    }
  }
  return "";
}

namespace {

std::string ReadSource(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("missing text table " + path + " (the game would show empty texts)");
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void CopyTextTables(const Options& opt) {
  for (const TextTableInfo& table : kTextTables) {
    int firstCount = -1;
    for (int lang = 0; lang < kTextLanguageCount; ++lang) {
      std::string file = TextTableFileName(table, lang);
      std::string src = opt.dataDir + "/txt/" + file;
      std::string bytes = ReadSource(src);
      TextTableCheck c = CheckTextTable(table, bytes);
      if (!c.ok) throw std::runtime_error(src + ": " + c.message);
      if (std::string(table.name) == "name") {
        const std::string labels = CheckKindLabels(bytes);
        if (!labels.empty()) throw std::runtime_error(src + ": " + labels);
      }
      if (firstCount < 0) {
        firstCount = c.lines;
      } else if (c.lines != firstCount) {
        throw std::runtime_error(src + ": " + std::to_string(c.lines) + " lines, but " +
                                 TextTableFileName(table, 0) + " has " + std::to_string(firstCount) +
                                 " (every language needs the same lines, or later lines mean different things)");
      }
      WriteBytes(opt, "system/plom_sys/txt/" + file, bytes.data(), bytes.size());
    }
  }
}

}  // namespace

DATAGEN_STEP("60-texts", CopyTextTables);

}  // namespace datagen
