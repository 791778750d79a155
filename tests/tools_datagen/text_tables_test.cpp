// Checks the language text tables in the data tree as the game reads them:
// every file is there with exactly the lines the game reads, no line is cut by
// the game's slot (a cut line would shift every later line), the four
// languages agree line for line, every line that the game gives a job has
// text, and the talk balloons fill their three lines from the top. Also checks
// that the generator's table check refuses what the game would misread.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/actor_kinds.h"
#include "kit/kit.h"
#include "tools/datagen/text_tables.h"

namespace {

using datagen::kTextLanguageCount;
using datagen::kTextTables;
using datagen::TextTableInfo;

const std::string kTxtDir = std::string(GORUMTALVI_DATA) + "/system/plom_sys/txt/";

const TextTableInfo& Table(const std::string& name) {
  for (const TextTableInfo& t : kTextTables)
    if (name == t.name) return t;
  ADD_FAILURE() << "no text table " << name;
  return kTextTables[0];
}

// Reads a whole table file through the game's line reader, with a buffer far
// larger than any slot, so a line the game would cut shows here in full.
// Returns false when the file cannot be opened.
bool ReadWholeLines(const std::string& path, std::vector<std::u16string>& out) {
  int h = FileRead_open(path.c_str());
  if (h == 0) return false;
  std::vector<char16_t> buf(8192);
  while (FileRead_gets(buf.data(), static_cast<int>(buf.size()), h) >= 0) out.emplace_back(buf.data());
  FileRead_close(h);
  return true;
}

// Reads the lines as the game does: readLines calls with the table's own slot buffer.
std::vector<std::u16string> ReadAsTheGame(const std::string& path, const TextTableInfo& t) {
  std::vector<std::u16string> out;
  int h = FileRead_open(path.c_str());
  if (h == 0) return out;
  std::vector<char16_t> buf(t.keptUnits + 1);
  for (int i = 0; i < t.readLines; ++i) {
    if (FileRead_gets(buf.data(), static_cast<int>(buf.size()), h) < 0) break;
    out.emplace_back(buf.data());
  }
  FileRead_close(h);
  return out;
}

struct LoadedTables {
  // lines[table][language], line n of the table at index n - 1
  std::vector<std::u16string> lines[datagen::kTextTableCount][kTextLanguageCount];
  bool loaded[datagen::kTextTableCount][kTextLanguageCount] = {};
};

const LoadedTables& Loaded() {
  static const LoadedTables tables = [] {
    LoadedTables l;
    for (int t = 0; t < datagen::kTextTableCount; ++t)
      for (int lang = 0; lang < kTextLanguageCount; ++lang)
        l.loaded[t][lang] = ReadWholeLines(kTxtDir + datagen::TextTableFileName(kTextTables[t], lang), l.lines[t][lang]);
    return l;
  }();
  return tables;
}

int TableIndex(const std::string& name) { return static_cast<int>(&Table(name) - kTextTables); }

// The line as the game returns it (line 1 first); empty past the end, as in the game.
std::u16string Line(const std::string& table, int lang, int line) {
  const auto& lines = Loaded().lines[TableIndex(table)][lang];
  return line >= 1 && line <= static_cast<int>(lines.size()) ? lines[line - 1] : std::u16string();
}

TEST(TextTables, EveryFileHoldsExactlyTheLinesTheGameReadsAndNoneIsCut) {
  for (int t = 0; t < datagen::kTextTableCount; ++t) {
    const TextTableInfo& table = kTextTables[t];
    for (int lang = 0; lang < kTextLanguageCount; ++lang) {
      std::string file = datagen::TextTableFileName(table, lang);
      SCOPED_TRACE(file);
      ASSERT_TRUE(Loaded().loaded[t][lang]) << "missing " << kTxtDir << file;
      const auto& lines = Loaded().lines[t][lang];
      EXPECT_EQ(static_cast<int>(lines.size()), table.readLines);
      for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_LE(static_cast<int>(lines[i].size()), table.keptUnits)
            << "line " << i + 1 << " is longer than the game keeps: " << KitUtf16To8(lines[i]);
      // With its own slot size the game must see the very same lines.
      auto asGame = ReadAsTheGame(kTxtDir + file, table);
      ASSERT_EQ(asGame.size(), std::min(lines.size(), static_cast<size_t>(table.readLines)));
      for (size_t i = 0; i < asGame.size(); ++i) EXPECT_EQ(asGame[i], lines[i]) << "line " << i + 1;
    }
  }
}

TEST(TextTables, AllFourLanguagesHaveTheSameNumberOfLines) {
  for (int t = 0; t < datagen::kTextTableCount; ++t) {
    SCOPED_TRACE(kTextTables[t].name);
    for (int lang = 1; lang < kTextLanguageCount; ++lang)
      EXPECT_EQ(Loaded().lines[t][lang].size(), Loaded().lines[t][0].size()) << datagen::kTextLanguages[lang];
  }
}

// Lines the game gives a job, and what each is for.
struct Meaning {
  const char* table;
  int first, last;
  const char* what;
};

const Meaning kMeanings[] = {
    {"option", 1, 2, "sound-effect and music volume"},
    {"option", 3, 3, "button that opens the key settings"},
    {"option", 4, 4, "language choice"},
    {"option", 5, 5, "window-mode button"},
    {"option", 6, 6, "frame-rate choice"},
    {"option", 7, 7, "full-screen choice, taken at the next start"},
    {"option", 10, 20, "action names of key slots 0-10: up, down, left, right, answers 1-4, pause, use item/OK, kick"},
    {"option", 25, 28, "quiz picture position x and y, picture size, preview number"},
    {"option", 29, 29, "quiz question-width choice"},
    {"option", 30, 34, "its five widths: full, 25, 35, 45 and 60 % of the screen"},
    {"option", 35, 35, "share of arithmetic questions"},
    {"option", 36, 36, "arithmetic level"},
    {"option", 37, 50, "the 14 arithmetic levels: multiplication, addition, subtraction, division"},
    {"title", 2, 4, "captions of the swarm, shooter and dropper events"},
    {"title", 5, 5, "caption of the boss stages"},
    {"title", 6, 6, "the player's title facing a boss in the VS intro"},
    {"title", 7, 11, "boss titles: dashing boss, jumping boss, dashing biter, big biter, giant pot"},
    {"title", 12, 18, "captions of the scatter, double-shooter, pack, gunner, biter and chase events"},
    {"title", 19, 21, "captions of the last boss stage, the final fight and the gunner-chief event"},
    {"end", 1, 37, "ending credits, scrolled in this order"},
    {"name", 1, 2, "player's name plate: name and small text"},
    {"name", 3, 52, "enemy name labels: name and small text per kind"},
    {"inf", 1, 30, "achievement texts 0-29"},
};

TEST(TextTables, EveryLineWithAJobHasTextInEveryLanguage) {
  for (const Meaning& m : kMeanings) {
    for (int line = m.first; line <= m.last; ++line) {
      for (int lang = 0; lang < kTextLanguageCount; ++lang)
        EXPECT_FALSE(Line(m.table, lang, line).empty())
            << m.table << " line " << line << " (" << m.what << ") is empty in " << datagen::kTextLanguages[lang];
    }
  }
}

// Choices of one settings item must be told apart in every language.
TEST(TextTables, ChoicesOfOneItemAreDistinct) {
  const Meaning groups[] = {
      {"option", 10, 20, "action names"},
      {"option", 30, 34, "question widths"},
      {"option", 37, 50, "arithmetic levels"},
      {"inf", 1, 30, "achievements"},
  };
  for (const Meaning& g : groups) {
    for (int lang = 0; lang < kTextLanguageCount; ++lang) {
      std::set<std::u16string> seen;
      for (int line = g.first; line <= g.last; ++line)
        EXPECT_TRUE(seen.insert(Line(g.table, lang, line)).second)
            << g.what << ": line " << line << " repeats an earlier one in " << datagen::kTextLanguages[lang];
    }
  }
}

// The talk balloons in the order the game builds them; balloon n (from 0)
// takes talk lines 3n + 1 to 3n + 3.
struct IdRange { int first, last; };
const IdRange kBalloonBuildOrder[] = {
    {0, 4},     {7, 14},    {16, 29},   {31, 36},   {40, 40},   {50, 58},   {60, 63},
    {70, 92},   {100, 122}, {125, 127}, {130, 138}, {140, 142}, {145, 147}, {149, 153},
    {155, 156}, {160, 178}, {200, 203}, {205, 205}, {300, 305},
};

std::vector<int> BalloonIds() {
  std::vector<int> ids;
  for (const IdRange& r : kBalloonBuildOrder)
    for (int id = r.first; id <= r.last; ++id) ids.push_back(id);
  return ids;
}

int FirstTalkLine(int balloonId) {
  std::vector<int> ids = BalloonIds();
  for (size_t n = 0; n < ids.size(); ++n)
    if (ids[n] == balloonId) return static_cast<int>(3 * n + 1);
  ADD_FAILURE() << "balloon " << balloonId << " is never built";
  return 0;
}

TEST(TextTables, TalkTableCoversEveryBalloonAndEndsInTheLastOne) {
  std::vector<int> ids = BalloonIds();
  ASSERT_EQ(ids.size(), 148u);
  EXPECT_EQ(FirstTalkLine(305), 442) << "the last balloon is the one-line balloon at the end of the table";
  EXPECT_EQ(Table("talk").readLines, 442);
}

// Balloons that the game speaks, and who says them.
struct Speech {
  int first, last;
  const char* what;
};

const Speech kSpokenBalloons[] = {
    {0, 4, "formation fish first seeing the player"},
    {7, 14, "chatter of biters, darters, drifters and ground runners"},
    {16, 19, "chatter of the patient biter and the pack hopper; pack hopper near the player"},
    {20, 21, "shooters and gunner bosses after a shot"},
    {22, 22, "falling hopper near the player"},
    {23, 29, "dashing boss, dashing biter and giant pot after an attack"},
    {31, 36, "chatter of the slot fish, wanderer, stroller, big biter and hoppers"},
    {40, 40, "falling hopper near the player"},
    {54, 58, "defeated enemy facing the player"},
    {61, 63, "defeated boss"},
    {71, 86, "pack leader, dropper, gunner chief and bosses: near, hurt and low on health"},
    {88, 92, "big biter, giant pot, big patient biter and stroller"},
    {100, 118, "doll: event greetings, boss warnings, victories, resets, down, hints"},
    {121, 122, "doll in the final fight (122 also the final boss)"},
    {125, 127, "doll greeting the giant pot; final boss's entrance speech"},
    {130, 138, "doll's praise after an event"},
    {140, 142, "doll on the power special"},
    {145, 147, "doll on the HENTAI bonus"},
    {149, 153, "doll: locked exit, power ready, outfit screen, first opening"},
    {155, 156, "doll: second opening"},
    {160, 170, "doll: event greetings, boss hints, come-back calls"},
    {173, 178, "doll: pack leader and giant pot"},
    {200, 203, "player's pain cries"},
    {205, 205, "player's attack shout"},
    {300, 305, "player's spoken lines: greeting reply, go-ahead, victory, crowd shouts, the ending"},
};

TEST(TextTables, EverySpokenBalloonHasText) {
  std::vector<int> ids = BalloonIds();
  for (const Speech& s : kSpokenBalloons) {
    for (int id : ids) {
      if (id < s.first || id > s.last) continue;
      int line = FirstTalkLine(id);
      for (int lang = 0; lang < kTextLanguageCount; ++lang)
        EXPECT_FALSE(Line("talk", lang, line).empty())
            << "balloon " << id << " (" << s.what << ") is empty in " << datagen::kTextLanguages[lang];
    }
  }
}

// The balloon frame is chosen by whether lines 2 and 3 have text, so a balloon
// with an empty line above a filled one would get a frame too small for it.
TEST(TextTables, TalkBalloonsFillTheirLinesFromTheTop) {
  int balloons = static_cast<int>(BalloonIds().size());
  for (int lang = 0; lang < kTextLanguageCount; ++lang) {
    for (int n = 0; n < balloons; ++n) {
      bool emptySeen = false;
      for (int k = 1; k <= 3; ++k) {
        bool empty = Line("talk", lang, 3 * n + k).empty();
        EXPECT_FALSE(emptySeen && !empty)
            << "balloon " << BalloonIds()[n] << " line " << k << " follows an empty line in "
            << datagen::kTextLanguages[lang];
        emptySeen = emptySeen || empty;
      }
    }
  }
}

// A small table: three lines of at most five units.
const TextTableInfo kSmall = {"t", 3, 5};
const std::string kBom = "\xEF\xBB\xBF";

struct CheckCase {
  const char* name;
  std::string bytes;
  bool ok;
  int lines;             // when ok
  const char* mention;   // part of the message when not ok
};

TEST(CheckTextTable, AcceptsWhatTheGameReadsAndRefusesWhatItWouldMisread) {
  const CheckCase cases[] = {
      {"two lines", kBom + "ab\ncd\n", true, 2, ""},
      {"windows line ends", kBom + "ab\r\ncd\r\n", true, 2, ""},
      {"last line without its end", kBom + "ab\ncd", true, 2, ""},
      {"an empty line counts", kBom + "a\n\n", true, 2, ""},
      {"nothing after the mark", kBom, true, 0, ""},
      {"five units exactly", kBom + "abcde\n", true, 1, ""},
      {"five wide characters are five units", kBom + "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A", true, 1, ""},
      {"a character beyond the basic plane takes two units", kBom + "\xF0\x9F\x98\x80" "abc", true, 1, ""},
      {"no byte-order mark", "ab\n", false, 0, "byte-order mark"},
      {"UTF-16 file", "\xFF\xFE" "a\0", false, 0, "byte-order mark"},
      {"more lines than the game reads", kBom + "a\nb\nc\nd\n", false, 0, "line 4"},
      {"six units are cut by the game", kBom + "ok\nabcdef\n", false, 0, "line 2"},
      {"two-unit character over the limit", kBom + "\xF0\x9F\x98\x80" "abcd", false, 0, "UTF-16"},
      {"stray byte", kBom + "a\xFF\n", false, 0, "UTF-8"},
      {"overlong slash", kBom + "\xC0\xAF\n", false, 0, "UTF-8"},
      {"encoded surrogate", kBom + "\xED\xA0\x80\n", false, 0, "UTF-8"},
      {"sequence cut at the end", kBom + "a\xE3\x81", false, 0, "UTF-8"},
      {"lone CR inside a line", kBom + "a\rb\n", false, 0, "control"},
      {"tab", kBom + "a\tb\n", false, 0, "control"},
      {"second byte-order mark", kBom + kBom + "a\n", false, 0, "byte-order mark"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    datagen::TextTableCheck r = datagen::CheckTextTable(kSmall, c.bytes);
    EXPECT_EQ(r.ok, c.ok) << r.message;
    if (c.ok) {
      EXPECT_EQ(r.lines, c.lines);
      EXPECT_TRUE(r.message.empty());
    } else {
      EXPECT_NE(r.message.find(c.mention), std::string::npos) << r.message;
    }
  }
}

// The name table against the labels of the actor kinds: the generated files
// pass; a file cut short or with a label line emptied is refused, naming the
// first kind that misses its label and the line.
TEST(CheckKindLabels, RefusesANameFileWithoutEveryLabelNamingTheKind) {
  for (int lang = 0; lang < kTextLanguageCount; ++lang) {
    std::ifstream in(kTxtDir + datagen::TextTableFileName(Table("name"), lang), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << datagen::kTextLanguages[lang];
    EXPECT_EQ(datagen::CheckKindLabels(bytes), "") << datagen::kTextLanguages[lang];
  }
  // Line n of a small name file reads "line n"; `empty` is left without text;
  // an `end` of "" leaves the last line without its end.
  auto file = [](int lines, int empty, const std::string& end) {
    std::string s = kBom;
    for (int n = 1; n <= lines; ++n) {
      s += n == empty ? std::string() : "line " + std::to_string(n);
      s += n < lines || !end.empty() ? (end.empty() ? "\n" : end) : "";
    }
    return s;
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* mention;  // "" when it passes
  } cases[] = {
      {"every line", file(kNameTextLines, 0, "\n"), ""},
      {"windows line ends", file(kNameTextLines, 0, "\r\n"), ""},
      {"the last line without its end", file(kNameTextLines, 0, ""), ""},
      {"cut before the runners' sub line", file(51, 0, "\n"),
       "the label of actor kind 33 (runner) names line 52, but the file has 51 lines"},
      {"cut before the hoppers' label", file(44, 0, "\n"), "actor kind 28 (hopper) names line 45"},
      {"the small fish shot's sub line emptied", file(kNameTextLines, 14, "\n"),
       "line 14, the label of actor kind 5 (small fish shot), is empty"},
      {"the thrown piece's main line emptied", file(kNameTextLines, 49, "\r\n"),
       "line 49, the label of actor kind 151 (thrown piece), is empty"},
      {"the player's name is no label", file(kNameTextLines, 1, "\n"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = datagen::CheckKindLabels(c.bytes);
    if (std::string(c.mention).empty()) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find(c.mention), std::string::npos) << message;
    }
  }
}

}  // namespace
