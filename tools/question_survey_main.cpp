// gorumtalvi-question-survey: reads a corpus of question files through the
// game's own reader in each of the four game languages and counts the files
// whose every line reads as the text it was written as. It measures how the
// reader does on text nobody here wrote (scripts/question_corpus.py builds
// such a corpus from the translations of a Debian machine's programs).
//
//   gorumtalvi-question-survey --corpus DIR [--failures FILE] [--readings FILE]
//
// DIR/manifest.tsv names the files (path, kind, mix, lines, source, and for
// the files in one code page throughout, the other detector's answer and
// whether it read the file right); DIR/<path minus .txt>.expected holds the
// text of each line. Prints one table row for each kind, mix and size, the
// right readings of n in each language (jp en kt ht), and the other
// detector's column for the pure files; then the sums. --failures writes each
// wrong reading: the file, the language, the first wrong line as read and as
// written, and what the reader said on stderr ("-" for nothing); --readings
// writes every reading so: the file, the language, whether it is right, its
// lines as read (joined by " / ") and what the reader said.
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "kit/kit.h"
#include "quiz/question_file_text.h"

namespace {

constexpr int kLanguages = 4;
const char* const kLanguageCodes[kLanguages] = {"jp", "en", "kt", "ht"};

struct Entry {
  std::string path, kind, mix;
  int lines = 0;
  int otherRight = -1;  // -1: not measured
};

struct Cell {
  int n = 0;
  int right[kLanguages] = {};
  int silentWrong[kLanguages] = {};
  int otherN = 0, otherRight = 0;
};

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, sep)) out.push_back(cur);
  if (!s.empty() && s.back() == sep) out.push_back("");
  return out;
}

// Adds what another cell counted.
void Add(Cell& to, const Cell& c) {
  to.n += c.n;
  to.otherN += c.otherN;
  to.otherRight += c.otherRight;
  for (int lang = 0; lang < kLanguages; ++lang) {
    to.right[lang] += c.right[lang];
    to.silentWrong[lang] += c.silentWrong[lang];
  }
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s --corpus DIR [--failures FILE] [--readings FILE]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string corpus, failuresPath, readingsPath;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--corpus") == 0 && i + 1 < argc) corpus = argv[++i];
    else if (std::strcmp(argv[i], "--failures") == 0 && i + 1 < argc) failuresPath = argv[++i];
    else if (std::strcmp(argv[i], "--readings") == 0 && i + 1 < argc) readingsPath = argv[++i];
    else return Usage(argv[0]);
  }
  if (corpus.empty()) return Usage(argv[0]);
  std::string manifest;
  if (!KitReadWholeFile((corpus + "/manifest.tsv").c_str(), manifest)) {
    std::fprintf(stderr, "no %s/manifest.tsv: build the corpus with scripts/question_corpus.py\n", corpus.c_str());
    return 1;
  }
  std::vector<Entry> entries;
  std::vector<std::string> header;
  for (const std::string& row : Split(manifest, '\n')) {
    if (row.empty()) continue;
    const std::vector<std::string> f = Split(row, '\t');
    if (header.empty()) {
      header = f;
      continue;
    }
    auto field = [&](const char* name) -> std::string {
      for (std::size_t k = 0; k < header.size() && k < f.size(); ++k) {
        if (header[k] == name) return f[k];
      }
      return "";
    };
    Entry e;
    e.path = field("path");
    e.kind = field("kind");
    e.mix = field("mix");
    e.lines = std::atoi(field("lines").c_str());
    const std::string other = field("uchardet_right");
    e.otherRight = other == "1" ? 1 : other == "0" ? 0 : -1;
    entries.push_back(e);
  }

  std::FILE* failures = failuresPath.empty() ? nullptr : std::fopen(failuresPath.c_str(), "w");
  std::FILE* readings = readingsPath.empty() ? nullptr : std::fopen(readingsPath.c_str(), "w");
  // kind, mix, size -> counts, in the order first seen.
  std::map<std::tuple<std::string, std::string, int>, Cell> cells;
  std::vector<std::tuple<std::string, std::string, int>> order;
  for (const Entry& e : entries) {
    const std::string file = corpus + "/" + e.path;
    std::string expectedText;
    const std::string stem = file.substr(0, file.size() - (file.size() > 4 ? 4 : 0));
    if (!KitReadWholeFile((stem + ".expected").c_str(), expectedText)) {
      std::fprintf(stderr, "no %s.expected\n", stem.c_str());
      return 1;
    }
    std::vector<std::string> expected = Split(expectedText, '\n');
    if (!expected.empty() && expected.back().empty()) expected.pop_back();
    std::vector<NarrowLine> lines;
    if (!ReadNarrowFileLines(KitUtf8To16(file).c_str(), 100000, lines)) {
      std::fprintf(stderr, "cannot open %s\n", file.c_str());
      return 1;
    }
    const auto key = std::make_tuple(e.kind, e.mix, e.lines);
    if (!cells.count(key)) order.push_back(key);
    Cell& cell = cells[key];
    ++cell.n;
    if (e.otherRight >= 0) {
      ++cell.otherN;
      cell.otherRight += e.otherRight;
    }
    for (int lang = 0; lang < kLanguages; ++lang) {
      const NarrowText text = ReadNarrowLines(lines, CodePageOfLanguage(lang), e.path);
      // The first line read otherwise than it was written, or the first missing or extra one.
      std::size_t wrong = 0;
      while (wrong < expected.size() && wrong < text.lines.size() && KitUtf16To8(text.lines[wrong]) == expected[wrong]) {
        ++wrong;
      }
      const bool right = wrong == expected.size() && wrong == text.lines.size();
      if (readings) {
        std::string read;
        for (const std::u16string& line : text.lines) read += (read.empty() ? "" : " / ") + KitUtf16To8(line);
        std::fprintf(readings, "%s\t%s\t%s\t%s\t%s\n", e.path.c_str(), kLanguageCodes[lang], right ? "right" : "wrong",
                     read.c_str(), text.notice.empty() ? "-" : text.notice.c_str());
      }
      if (right) {
        ++cell.right[lang];
        continue;
      }
      if (text.notice.empty()) ++cell.silentWrong[lang];
      if (failures) {
        const std::string got = wrong < text.lines.size() ? KitUtf16To8(text.lines[wrong]) : "(missing)";
        const std::string want = wrong < expected.size() ? expected[wrong] : "(none)";
        std::fprintf(failures, "%s\t%s\tline %zu\t%s\t%s\t%s\n", e.path.c_str(), kLanguageCodes[lang], wrong + 1,
                     got.c_str(), want.c_str(), text.notice.empty() ? "-" : text.notice.c_str());
      }
    }
  }
  if (failures) std::fclose(failures);
  if (readings) std::fclose(readings);

  auto printRow = [](const std::string& label, const Cell& c) {
    std::printf("| %s |", label.c_str());
    int all = 0;
    for (int lang = 0; lang < kLanguages; ++lang) {
      std::printf(" %d/%d |", c.right[lang], c.n);
      all += c.right[lang];
    }
    std::printf(" %d/%d |", all, c.n * kLanguages);
    int silent = 0;
    for (int lang = 0; lang < kLanguages; ++lang) silent += c.silentWrong[lang];
    std::printf(" %d |", silent);
    if (c.otherN > 0) std::printf(" %d/%d |\n", c.otherRight, c.otherN);
    else std::printf(" |\n");
  };
  std::printf("| kind · mix · lines | jp | en | kt | ht | all | wrong, nothing said | uchardet |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  Cell total;
  for (const auto& key : order) {
    printRow(std::get<0>(key) + " · " + std::get<1>(key) + " · " + std::to_string(std::get<2>(key)), cells[key]);
    Add(total, cells[key]);
  }
  printRow("all", total);
  return 0;
}
