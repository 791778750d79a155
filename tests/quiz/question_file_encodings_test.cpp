// A player's question file reads as the text they wrote, in whatever their
// editor saved it: UTF-8 (with or without a byte-order mark), UTF-16 with a
// mark, or the code page of a Japanese, Simplified Chinese, Traditional
// Chinese or Western Windows machine. Where the file's own characters tell its
// code page, the game's language does not matter; where they leave it open
// (a short file, bytes two code pages read alike) the language decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/iconv_text.h"
#include "core/settings.h"
#include "quiz/quiz_content.h"
#include "quiz_fixture.h"

namespace {

enum Language { kJp = 0, kEn = 1, kKt = 2, kHt = 3 };

// Five pairs each, as a player writes them.
const char kJapanese[] =
    "フランスの首都はどこですか？\nパリ\n日本でいちばん高い山は？\n富士山\n一年は何か月ですか？\n十二か月\n"
    "水が氷になる温度は？\n零度\n「ありがとう」を英語で言うと？\nサンキュー\n";
const char kSimplified[] =
    "法国的首都是哪里？\n巴黎\n日本的首都是哪里？\n东京\n中国最长的河流是什么？\n长江\n"
    "一年有多少个月？\n十二个月\n水在多少度时结冰？\n零摄氏度\n";
const char kTraditional[] =
    "法國的首都是哪裡？\n巴黎\n日本的首都是哪裡？\n東京\n中國最長的河流是什麼？\n長江\n"
    "一年有多少個月？\n十二個月\n水在多少度時結冰？\n零攝氏度\n";
const char kWestern[] =
    "Façade means\nthe front of a building\nCafé is the French word for\ncoffee\nNaïve means\n"
    "innocent and simple\nA résumé is\na summary of a career\nThe German word Straße means\nstreet\n";
// Too short for their characters to tell their code page.
const char kShortJapanese[] = "水\n火\n";
const char kShortSimplified[] = "巴黎\n法国\n";
const char kShortTraditional[] = "東京\n臺灣\n";
const char kShortWestern[] = "Café\ncoffee\n";
// Two characters whose bytes are "巴" and "黎" in GB18030 and "匙" and "燮" in Big5.
const char kAmbiguousAsSimplified[] = "巴\n黎\n";
const char kAmbiguousAsTraditional[] = "匙\n燮\n";

// The UTF-8 text in an encoding: an iconv name, "UTF-8-BOM", "UTF-16LE-BOM" or "UTF-16BE-BOM".
std::string Encode(const std::string& utf8, const std::string& encoding) {
  if (encoding == "UTF-8") return utf8;
  if (encoding == "UTF-8-BOM") return "\xEF\xBB\xBF" + utf8;
  std::string to = encoding, mark;
  if (encoding == "UTF-16LE-BOM") { to = "UTF-16LE"; mark = "\xFF\xFE"; }
  if (encoding == "UTF-16BE-BOM") { to = "UTF-16BE"; mark = "\xFE\xFF"; }
  const std::string out = IconvConvert(utf8, to, "UTF-8");
  return out.empty() ? out : mark + out;
}

// The text of bytes in an encoding iconv names, as UTF-8.
std::string Decode(const std::string& bytes, const std::string& encoding) { return IconvConvert(bytes, "UTF-8", encoding); }

// The lines of text ended by LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct EncodingCase {
  const char* name;
  const char* text;      // the UTF-8 twin, lines ended by LF
  const char* encoding;  // as Encode takes it
  bool crlf;
  int language;
};

// A quiz test that sets the game's language, and puts it back.
class LanguageQuizTest : public QuizTest {
 protected:
  void TearDown() override {
    gLanguage = 0;
    QuizTest::TearDown();
  }

  // A cleared quiz record whose questions folder is the scratch folder, for another load in the same test.
  void StartOver() {
    ResetQuizState(gQuiz);
    KitStrCopy16(gQuiz.questionsFolder, kQuizFolderLen, KitUtf8To16(dir.path()).c_str());
  }

  // Loads the bytes as the only question file with the game in the language; returns what stderr said.
  std::string LoadOneFile(const std::string& bytes, int language) {
    dir.Write("q.txt", bytes);
    gLanguage = language;
    testing::internal::CaptureStderr();
    ListQuestionFiles(gQuiz);
    LoadQuestionFiles(gQuiz);
    return testing::internal::GetCapturedStderr();
  }

  // The first category's lines as read, as many as expected holds: question, answer, question, ...
  void ExpectLines(const std::vector<std::string>& expected) {
    ASSERT_EQ(gQuiz.categoryCount, 1);
    ASSERT_EQ(gQuiz.categoryQuestionCount[0], int(expected.size() / 2));
    std::vector<std::string> read;
    for (std::size_t q = 0; q < expected.size() / 2; ++q) {
      read.push_back(Narrow(gQuiz.questionText[0][q]));
      read.push_back(Narrow(gQuiz.answerText[0][q]));
    }
    EXPECT_EQ(read, expected);
  }
};

class QuestionFileEncodings : public LanguageQuizTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(QuestionFileEncodings, ReadsAsItsUtf8Twin) {
  const EncodingCase c = GetParam();
  const std::string twin = c.text;
  const std::string bytes = Encode(c.crlf ? WithCrLf(twin) : twin, c.encoding);
  ASSERT_FALSE(bytes.empty()) << "iconv has no " << c.encoding;
  EXPECT_EQ(LoadOneFile(bytes, c.language), "") << "a file that reads cleanly is read without a word";
  ExpectLines(Lines(twin));
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuestionFileEncodings,
    ::testing::Values(
        // A byte-order mark or valid UTF-8 decides before any code page.
        EncodingCase{"utf8", kSimplified, "UTF-8", false, kEn},
        EncodingCase{"utf8_bom", kJapanese, "UTF-8-BOM", true, kKt},
        EncodingCase{"utf16le_bom", kTraditional, "UTF-16LE-BOM", true, kJp},
        EncodingCase{"utf16be_bom", kWestern, "UTF-16BE-BOM", false, kHt},
        // Enough text for its characters to decide, whatever the language.
        EncodingCase{"shift_jis_jp", kJapanese, "CP932", true, kJp},
        EncodingCase{"shift_jis_en", kJapanese, "CP932", false, kEn},
        EncodingCase{"shift_jis_kt", kJapanese, "CP932", true, kKt},
        EncodingCase{"shift_jis_ht", kJapanese, "CP932", false, kHt},
        EncodingCase{"gbk_jp", kSimplified, "GBK", false, kJp},
        EncodingCase{"gbk_en", kSimplified, "GBK", true, kEn},
        EncodingCase{"gb18030_kt", kSimplified, "GB18030", false, kKt},
        EncodingCase{"gb18030_ht", kSimplified, "GB18030", true, kHt},
        EncodingCase{"big5_jp", kTraditional, "BIG5", true, kJp},
        EncodingCase{"big5_en", kTraditional, "BIG5", false, kEn},
        EncodingCase{"big5_kt", kTraditional, "BIG5", true, kKt},
        EncodingCase{"big5_ht", kTraditional, "BIG5", false, kHt},
        EncodingCase{"windows1252_jp", kWestern, "CP1252", false, kJp},
        EncodingCase{"windows1252_en", kWestern, "CP1252", true, kEn},
        EncodingCase{"windows1252_kt", kWestern, "CP1252", false, kKt},
        EncodingCase{"windows1252_ht", kWestern, "CP1252", true, kHt},
        // Too little text to tell: the language that matches reads it.
        EncodingCase{"short_shift_jis_jp", kShortJapanese, "CP932", true, kJp},
        EncodingCase{"short_gbk_kt", kShortSimplified, "GBK", false, kKt},
        EncodingCase{"short_big5_ht", kShortTraditional, "BIG5", true, kHt},
        EncodingCase{"short_windows1252_en", kShortWestern, "CP1252", false, kEn},
        // The same bytes, two readings: the language decides between them.
        EncodingCase{"ambiguous_gbk_kt", kAmbiguousAsSimplified, "GBK", false, kKt},
        EncodingCase{"ambiguous_big5_ht", kAmbiguousAsTraditional, "BIG5", false, kHt}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

// A line longer than the 268 bytes kept of it is cut on a whole character of
// its code page: one ASCII letter first puts the cut inside a two-byte (or
// four-byte) character, which is dropped whole, never read as half of one.
struct LongLineCase {
  const char* name;
  const char* character;  // UTF-8, repeated after an "x"
  const char* encoding;
  int language;
  int repeat;  // times it stands after the "x"
  int kept;    // characters of it kept
};

class LongCodePageLine : public QuestionFileEncodings {};

TEST_F(LongCodePageLine, IsCutOnAWholeCharacter) {
  const LongLineCase cases[] = {
      {"cp932", "あ", "CP932", kJp, 300, 133},
      {"gbk", "中", "GBK", kKt, 300, 133},
      {"big5", "中", "BIG5", kHt, 300, 133},
      // "¥" is four bytes in GB18030: 1 + 66 * 4 = 265.
      {"gb18030_four_bytes", "¥", "GB18030", kKt, 300, 66},
      {"windows1252", "é", "CP1252", kEn, 300, 267},
      // Past the 2699 bytes the reader takes of a line: its cut falls inside a character.
      {"gb18030_cut_by_the_reader", "¥", "GB18030", kKt, 1000, 66},
      {"utf8_cut_by_the_reader", "あ", "UTF-8", kJp, 1000, 89},
  };
  for (const LongLineCase& c : cases) {
    std::string line = "x";
    for (int i = 0; i < c.repeat; ++i) line += c.character;
    dir.Write("q.txt", Encode(line + "\nanswer\n", c.encoding));
    gLanguage = c.language;
    StartOver();
    ListQuestionFiles(gQuiz);
    LoadQuestionFiles(gQuiz);
    ASSERT_EQ(gQuiz.categoryCount, 1) << c.name;
    std::string expected = "x";
    for (int i = 0; i < c.kept; ++i) expected += c.character;
    EXPECT_EQ(Narrow(gQuiz.questionText[0][0]), expected) << c.name;
    EXPECT_EQ(Narrow(gQuiz.answerText[0][0]), "answer") << c.name;
  }
}

// The two ambiguous rows above are one file.
TEST(QuestionFileEncodingsTable, TheAmbiguousRowsAreTheSameBytes) {
  EXPECT_EQ(Encode(kAmbiguousAsSimplified, "GBK"), Encode(kAmbiguousAsTraditional, "BIG5"));
  EXPECT_EQ(Encode(kAmbiguousAsSimplified, "GBK"), std::string("\xB0\xCD\n\xC0\xE8\n"));
}

// A file no code page reads cleanly loses no question: the language's code
// page reads it, and one line names the file.
class UncleanQuestionFile : public LanguageQuizTest {};

TEST_F(UncleanQuestionFile, IsReadInTheLanguagesCodePageWithOneWord) {
  // 0x81 0xFF is no character of CP932, GB18030 or Big5, and 0x81 none of Windows-1252.
  dir.Write("q.txt", "Caf\xE9 \x81\xFF\ncoffee\nNa\xEFve\r\ninnocent \x81\n");
  gLanguage = kEn;
  testing::internal::CaptureStderr();
  ListQuestionFiles(gQuiz);
  LoadQuestionFiles(gQuiz);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(gQuiz.categoryCount, 1);
  ASSERT_EQ(gQuiz.categoryQuestionCount[0], 2);
  EXPECT_EQ(Narrow(gQuiz.questionText[0][0]), "Café \uFFFDÿ");
  EXPECT_EQ(Narrow(gQuiz.answerText[0][0]), "coffee");
  EXPECT_EQ(Narrow(gQuiz.questionText[0][1]), "Naïve");
  EXPECT_EQ(Narrow(gQuiz.answerText[0][1]), "innocent \uFFFD");
  const std::string line = "quiz: " + (dir / "q.txt") + " is in no code page the game reads cleanly; it is read as Windows-1252";
  EXPECT_EQ(log.find(line), 0u) << log;
  EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line: " << log;
}

TEST_F(UncleanQuestionFile, KeepsItsUtf8LinesAroundALineNoCodePageReads) {
  const std::string log =
      LoadOneFile("フランスの首都はどこですか？\nパリ\n日本の首都は？\n\x81\xFF\x81\xFF\n一年は何か月ですか？\n十二か月\n", kJp);
  ASSERT_EQ(gQuiz.categoryQuestionCount[0], 3);
  EXPECT_EQ(Narrow(gQuiz.answerText[0][1]), "\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(Narrow(gQuiz.questionText[0][2]), "一年は何か月ですか？");
  EXPECT_EQ(log, "quiz: " + (dir / "q.txt") + " is UTF-8 except line 4 (1 line in all), read as CP932, which does not read them all cleanly\n");
}

// A UTF-8 file with a line or a byte from another code page (a question
// pasted from an old document) keeps its UTF-8 lines; the others are read in
// the code page their own bytes speak for, and one line on stderr names the
// first of them. A file in a code page the game does not read says which.
const char kJapaneseWithCafe[] =
    "フランスの首都はどこですか？\nパリ\n四季で最初に来るのは？\n春\n一年は何か月ですか？\n十二か月\n"
    "「café」はフランス語で何という意味？\nコーヒー\n富士山の高さは？\n三七七六メートル\n";
const char kSimplifiedWithCafe[] =
    "法国的首都是哪里？\n巴黎\n中国最长的河流是什么？\n长江\n一年有多少个月？\n十二个月\n"
    "法语的“café”是什么意思？\n咖啡\n水在多少度时结冰？\n零摄氏度\n";
const char kWesternWithCafe[] =
    "Piñata is a\na papier-mâché figure filled with sweets\nJalapeño is a\na hot pepper\nFaçade means\n"
    "the front of a building\nIn French, café means\ncoffee\nNaïve means\ninnocent and simple\n";
const char kJapaneseCapital[] =
    "フランスの首都はどこですか？\nパリ\n四季で最初に来るのは？\n春\n日本の首都は？\n東京\n"
    "一年は何か月ですか？\n十二か月\n水が氷になる温度は？\n零度\n";
const char kKorean[] =
    "프랑스의 수도는 어디입니까?\n파리\n일본의 수도는 어디입니까?\n도쿄\n일 년은 몇 달입니까?\n열두 달\n"
    "물이 어는 온도는?\n영도\n한국에서 가장 높은 산은?\n한라산\n";

const char kTraditionalCapital[] =
    "臺灣最高的山是哪一座？\n玉山\n法國的首都是哪裡？\n巴黎\n日本的首都是哪裡？\n東京\n"
    "一年有多少個月？\n十二個月\n水在多少度時結冰？\n零攝氏度\n";
const char kSimplifiedShanghai[] =
    "上海在哪个国家？\n中国\n法国的首都是哪里？\n巴黎\n中国最长的河流是什么？\n长江\n"
    "一年有多少个月？\n十二个月\n水在多少度时结冰？\n零摄氏度\n";
const char kWesternAccents[] =
    "Piñata is a\na papier-mâché figure filled with sweets\nJalapeño is a\na hot pepper\nFaçade means\n"
    "the front of a building\nA résumé is\na summary of a career\nNaïve means\ninnocent and simple\n";
const char kJapaneseKanji[] =
    "日本の首都はどこ？\n東京都\n漢字の読み：東西南北\nとうざいなんぼく\n漢字の読み：春夏秋冬\nしゅんかしゅうとう\n"
    "漢字の読み：天気予報\nてんきよほう\n漢字の読み：図書館\nとしょかん\n";
// Japanese words as a Chinese file teaches them.
const char kChineseTeachesJapanese[] =
    "おはよう是什么意思\n早上好\nありがとう是什么意思\n谢谢\nさようなら是什么意思\n再见\n"
    "すみません是什么意思\n对不起\nおやすみ是什么意思\n晚安\n";

// The answer 窄 is D5 AD in GBK, which is also UTF-8 (the Armenian letter խ).
const char kSimplifiedOpposites[] =
    "“宽”的反义词是什么？\n窄\n“高”的反义词是什么？\n矮\n“快”的反义词是什么？\n慢\n"
    "“冷”的反义词是什么？\n热\n“新”的反义词是什么？\n旧\n";

struct MixedCase {
  const char* name;
  const char* text;             // the UTF-8 twin, lines ended by LF
  const char* encoding;         // of the file, as Encode takes it
  const char* foreign;          // the first of it is written in foreignEncoding instead (nullptr: none)
  const char* foreignEncoding;
  int language;
  const char* readAs;           // iconv's name of what the lines read as; nullptr: the twin
  const char* log;              // stderr, "@" standing for the file's path
};

void PrintTo(const MixedCase& c, std::ostream* os) { *os << c.name; }

class MixedQuestionFile : public LanguageQuizTest, public ::testing::WithParamInterface<MixedCase> {};

TEST_P(MixedQuestionFile, KeepsItsTextAndSaysWhatItRead) {
  const MixedCase c = GetParam();
  const std::string twin = c.text;
  std::string bytes = Encode(twin, c.encoding);
  if (c.foreign) {
    const std::string foreign = Encode(c.foreign, c.encoding);
    const std::size_t at = bytes.find(foreign);
    ASSERT_NE(at, std::string::npos) << c.name;
    bytes.replace(at, foreign.size(), Encode(c.foreign, c.foreignEncoding));
  }
  const std::string log = LoadOneFile(bytes, c.language);
  std::string expectedLog = c.log;
  if (const std::size_t at = expectedLog.find('@'); at != std::string::npos) expectedLog.replace(at, 1, dir / "q.txt");
  EXPECT_EQ(log, expectedLog);

  // What each line should read as.
  std::vector<std::string> lines = Lines(twin);
  if (c.readAs) {
    lines = Lines(Decode(bytes, c.readAs));
    ASSERT_FALSE(lines.empty()) << "iconv has no " << c.readAs;
  }
  ExpectLines(lines);
}

// A UTF-8 line longer than the reader's bound, in a Shift-JIS file: the
// character the reader cut in half at its end does not make it a CP932 line.
class LongUtf8LineInACodePageFile : public LanguageQuizTest {};

TEST_F(LongUtf8LineInACodePageFile, StaysUtf8) {
  std::string line;
  for (int i = 0; i < 1000; ++i) line += "あ";
  LoadOneFile(line + "\n" + Encode(kJapaneseKanji, "CP932"), kJp);
  ASSERT_EQ(gQuiz.categoryCount, 1);
  std::string kept;
  for (int i = 0; i < 89; ++i) kept += "あ";  // 268 bytes kept of a line
  EXPECT_EQ(Narrow(gQuiz.questionText[0][0]), kept);
  EXPECT_EQ(Narrow(gQuiz.questionText[0][1]), "東京都");
}

// Files as players save them: study files with English words in them, Hong
// Kong Big5, Japanese taught in Big5, short lines pasted into UTF-8 files.
// Their text is read as written in every game language, and the same line
// on stderr says how ("@" stands for the file's path).
struct RealTextCase {
  const char* name;
  const char* text;      // the UTF-8 twin, lines ended by LF
  const char* encoding;  // of the file, as Encode takes it
  std::vector<const char*> foreign;  // lines written in foreignEncoding instead
  const char* foreignEncoding;
  const char* log;
};

void PrintTo(const RealTextCase& c, std::ostream* os) { *os << c.name; }

class RealTextQuestionFile : public LanguageQuizTest, public ::testing::WithParamInterface<RealTextCase> {};

TEST_P(RealTextQuestionFile, ReadsAsWrittenInEveryLanguage) {
  const RealTextCase& c = GetParam();
  std::string bytes;
  for (const std::string& line : Lines(c.text)) {
    const bool foreign = std::find(c.foreign.begin(), c.foreign.end(), line) != c.foreign.end();
    const std::string encoded = Encode(line, foreign ? c.foreignEncoding : c.encoding);
    ASSERT_FALSE(encoded.empty()) << c.name << ": " << line;
    bytes += encoded + "\n";
  }
  for (int language : {kJp, kEn, kKt, kHt}) {
    SCOPED_TRACE(language);
    StartOver();
    std::string expectedLog = c.log;
    if (const std::size_t at = expectedLog.find('@'); at != std::string::npos) expectedLog.replace(at, 1, dir / "q.txt");
    EXPECT_EQ(LoadOneFile(bytes, language), expectedLog);
    ExpectLines(Lines(c.text));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RealTextQuestionFile,
    ::testing::Values(
        // English after a full-width comma or an ideographic comma.
        RealTextCase{"big5_study_file_with_english", "蘋果的英文拼法，apple還是aple？\napple\n一年有幾個月？\n十二個月\n"
                     "臺灣最高的山是哪一座？\n玉山\n「謝謝」的英文怎麼說？\nthank you\n水在幾度時結冰？\n零度\n",
                     "CP950", {}, nullptr, ""},
        RealTextCase{"shift_jis_study_file_with_english", "リンゴ、appleのつづりは？\napple\n日本でいちばん高い山は？\n富士山\n"
                     "一年は何か月ですか？\n十二か月\n水が氷になる温度は？\n零度\n",
                     "CP932", {}, nullptr, ""},
        // Kana in the rows Big5 tools disagree on, and Cantonese: Big5-HKSCS.
        RealTextCase{"big5_file_teaching_kana", "「あ」怎麼唸？\na\nさくら是什麼意思？\n櫻花\nありがとう是什麼意思？\n謝謝\n"
                     "ねこ是什麼動物？\n貓\n",
                     "BIG5-HKSCS", {}, nullptr, ""},
        RealTextCase{"hong_kong_cantonese", "我嘅朋友係邊個？\n佢哋\n你食咗飯未呀？\n食咗喇\n呢啲嘢幾多錢？\n十蚊\n"
                     "點解唔去？\n冇時間\n",
                     "BIG5-HKSCS", {}, nullptr, ""},
        // A short line pasted from an old file into a UTF-8 file of one question, or of two.
        RealTextCase{"big5_line_in_a_one_question_file", "新加坡用什麼貨幣？\n新加坡元\n", "UTF-8", {"新加坡元"}, "CP950",
                     "quiz: @ is Big5 except line 1 (1 line in all), read as UTF-8\n"},
        RealTextCase{"gbk_line_in_a_one_question_file", "克罗地亚的县\n武科瓦尔-斯里耶姆\n", "UTF-8", {"武科瓦尔-斯里耶姆"}, "GBK",
                     "quiz: @ is GB18030 except line 1 (1 line in all), read as UTF-8\n"},
        RealTextCase{"gbk_line_with_english", "武科瓦尔-斯里耶姆\nVukovar-Srijem\n萨格勒布\nZagreb\n", "UTF-8",
                     {"武科瓦尔-斯里耶姆"}, "GBK", "quiz: @ is GB18030 except line 3 (1 line in all), read as UTF-8\n"},
        RealTextCase{"big5_lines_in_a_traditional_file", "「Do not show progress report」的中文是？\n不顯示進度報告\n"
                     "新加坡用什麼貨幣？\n新加坡元\n臺灣最高的山是哪一座？\n玉山\n", "UTF-8", {"不顯示進度報告", "新加坡元"}, "CP950",
                     "quiz: @ is UTF-8 except line 2 (2 lines in all), read as Big5\n"},
        RealTextCase{"euc_jp_line_in_a_one_question_file", "この形式の名前は？\nODS スプレッドシート (Flat XML)\n", "UTF-8",
                     {"ODS スプレッドシート (Flat XML)"}, "EUC-JP",
                     "quiz: @ is EUC-JP except line 1 (1 line in all), read as UTF-8\n"},
        // Western words whose accented letter ends or starts them.
        RealTextCase{"western_words_in_windows1252", "padrão\nstandard\nLisboa\nLisbon\n", "CP1252", {}, nullptr, ""},
        RealTextCase{"vietnamese_place_in_windows1252", "Yên Bái\nVietnam\n", "CP1252", {}, nullptr, ""},
        RealTextCase{"western_line_in_a_utf8_file", "très\nvery\ncafé\ncoffee\n", "UTF-8", {"très"}, "CP1252",
                     "quiz: @ is Windows-1252 except line 3 (1 line in all), read as UTF-8\n"},
        // Of the GBK lines pasted into a UTF-8 file, one is UTF-8 by chance ("WIR ŷԪ"): it is read in GBK too.
        RealTextCase{"gbk_lines_one_utf8_by_chance", "欧元\nEuro\n瑞士法郎\nSwiss franc\nWIR 欧元\nWIR Euro\n日元\nYen\n"
                     "人民币\nRenminbi\n", "UTF-8", {"瑞士法郎", "WIR 欧元"}, "GBK",
                     "quiz: @ is UTF-8 except line 3 (2 lines in all), read as GB18030\n"},
        // Kana of the rows Big5 tools disagree on are UTF-8 by chance but for a byte ("ǳǫǳǧ" and a stray byte).
        RealTextCase{"big5_kana_line_utf8_by_chance", "ドイツ語\n德語\nシクシカ語\n錫克錫卡語\nフランス語\n法語\n", "UTF-8",
                     {"シクシカ語"}, "BIG5-HKSCS", "quiz: @ is UTF-8 except line 3 (1 line in all), read as Big5\n"},
        // Russian words a Chinese file teaches are UTF-8 of their own, whatever a GBK line pasted among them.
        RealTextCase{"russian_words_beside_a_gbk_line", "水\nвода\n书\nкнига\n猫\nкошка\n莫斯科\nМосква\n",
                     "UTF-8", {"莫斯科"}, "GBK", "quiz: @ is UTF-8 except line 7 (1 line in all), read as GB18030\n"},
        // A GBK line whose EUC-JP reading (方象朕村議庁塀.) is as common, character by character: its words tell;
        // the ideographs 布吉文, which all three languages write, point nowhere.
        RealTextCase{"gbk_line_where_the_characters_tie", "Mode of the data directory.\n数据目录的模式.\nBuginese\n布吉文\n",
                     "UTF-8", {"数据目录的模式."}, "GBK", "quiz: @ is GB18030 except line 4 (1 line in all), read as UTF-8\n"},
        // A Big5 word pasted into a file of traditional text that writes 表 and 系, which simplify 錶 and 係 but
        // are traditional characters too (EUC-JP reads 恰, GB18030 虫).
        RealTextCase{"big5_word_beside_characters_both_scripts_write", "oops -- invalid expression type!\n"
                     "表達式類型無效！\nsingle\n單\nstandard error\n標準錯誤\ntime system call failed\n時間系統呼叫失敗\n",
                     "UTF-8", {"單"}, "CP950", "quiz: @ is UTF-8 except line 4 (1 line in all), read as Big5\n"},
        // A GBK name beside ideographs both Chinese scripts write alike (捷克), which say Chinese but not which
        // script: EUC-JP's reading 器性廉 is as common.
        RealTextCase{"gbk_name_beside_chinese_of_either_script", "Czech Koruna\n捷克克朗\nDalasi\n达拉西\n", "UTF-8",
                     {"达拉西"}, "GBK", "quiz: @ is GB18030 except line 2 (1 line in all), read as UTF-8\n"},
        // A size in Big5 (GB18030 reads its × as ⊙): the sign between the numbers tells, in a Simplified
        // game too, beside the UTF-8 line that says Traditional by one character (疊).
        RealTextCase{"big5_size_beside_traditional_words", "Fan-Fold US\n折疊美式\nIndex 3×5\n索引卡 3x5\n", "UTF-8",
                     {"Index 3×5"}, "CP950", "quiz: @ is UTF-8 except line 3 (1 line in all), read as Big5\n"},
        RealTextCase{"big5_size_in_a_one_question_file", "6×9 Envelope\n6x9 信封\n", "UTF-8", {"6×9 Envelope"}, "CP950",
                     "quiz: @ is Big5 except line 2 (1 line in all), read as UTF-8\n"},
        // Japanese katakana in Big5-HKSCS pasted into a UTF-8 file that teaches them (EUC-JP reads 蚤拍熱).
        RealTextCase{"big5_katakana_line_in_a_file_teaching_them", "テンゲ語\n滕格語\nテンゲ\n滕格\n", "UTF-8", {"テンゲ"},
                     "BIG5-HKSCS", "quiz: @ is UTF-8 except line 3 (1 line in all), read as Big5\n"}),
    [](const ::testing::TestParamInfo<RealTextCase>& info) { return std::string(info.param.name); });

// A file of one study word: an English line, then the word in the code page
// of its language. Two code pages read the word's bytes as characters as
// common as its own (選項 as 随教, 注意 as 庙罢 or 鏜啦); it reads as written
// in every game language, and nothing is said.
TEST_F(LanguageQuizTest, AOneWordFileReadsAsWrittenInEveryLanguage) {
  struct Case {
    const char* english;
    const char* word;  // UTF-8
    const char* encoding;
  } cases[] = {
      {"Options", "選項", "CP950"},          {"Icon", "圖示", "BIG5-HKSCS"},      {"Note", "注意", "EUC-JP"},
      {"Terminal", "端末", "EUC-JP"},        {"Real name", "本名", "EUC-JP"},     {"Vertical writing", "縦書き形", "EUC-JP"},
      {"Output", "出力", "EUC-JP"},          {"Image", "画像", "EUC-JP"},         {"Window", "窗口", "GBK"},
      {"Template", "模板", "GBK"},           {"Paris", "巴黎", "GBK"},
      // A no-break space before a colon, as French writes it (CP932 reads "modifi鬆:").
      {"changed", "modifié\u00A0:", "CP1252"}, {"what", "¿Qué?", "CP1252"},
  };
  for (const Case& c : cases) {
    const std::string word = Encode(c.word, c.encoding);
    ASSERT_FALSE(word.empty()) << c.word;
    for (int language : {kJp, kEn, kKt, kHt}) {
      SCOPED_TRACE(std::string(c.word) + " in language " + std::to_string(language));
      StartOver();
      EXPECT_EQ(LoadOneFile(std::string(c.english) + "\n" + word + "\n", language), "");
      ExpectLines({c.english, c.word});
    }
  }
}

// Big5 whose kana rows hold the kana first, as some encoders write them
// (Hong Kong's layout reads ありがとう there as ⑥え⑹巛⑩): the file reads in
// that layout, its hanzi as ever, and nothing is said.
TEST_F(LanguageQuizTest, Big5WithItsKanaFirstReadsAsWritten) {
  const std::string bytes =
      "\xC6\xA6\xC6\xEE\xC6\xB0\xC6\xCC\xC6\xAA" + Encode("是什麼意思？\n謝謝\n", "CP950") + "\xC6\xD1\xC6\xB7" +
      Encode("是什麼動物？\n貓\n", "CP950");
  for (int language : {kJp, kEn, kKt, kHt}) {
    SCOPED_TRACE(language);
    StartOver();
    EXPECT_EQ(LoadOneFile(bytes, language), "");
    ExpectLines({"ありがとう是什麼意思？", "謝謝", "ねこ是什麼動物？", "貓"});
  }
}

// A UTF-8 line with a byte no code page reads after its character keeps the
// character, the byte one mark; the player hears of it.
TEST_F(UncleanQuestionFile, AUtf8LineKeepsItsCharacterBesideAStrayByte) {
  const char* const pages[] = {"CP932", "Windows-1252", "GB18030", "Big5"};
  for (int language : {kJp, kEn, kKt, kHt}) {
    StartOver();
    const std::string log = LoadOneFile("\xE6\x98\xA5 \x81\nspring\n", language);
    ExpectLines({"春 \uFFFD", "spring"});
    EXPECT_EQ(log, "quiz: " + (dir / "q.txt") + " is UTF-8 except line 1 (1 line in all), read as " + pages[language] +
                       ", which does not read them all cleanly\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MixedQuestionFile,
    ::testing::Values(
        // "café" typed on a Western machine into a UTF-8 file, in each language.
        MixedCase{"stray_byte_jp", kJapaneseWithCafe, "UTF-8", "café", "CP1252", kJp, nullptr,
                  "quiz: @ is UTF-8 except line 7 (1 line in all), read as Windows-1252\n"},
        MixedCase{"stray_byte_kt", kSimplifiedWithCafe, "UTF-8", "café", "CP1252", kKt, nullptr,
                  "quiz: @ is UTF-8 except line 7 (1 line in all), read as Windows-1252\n"},
        MixedCase{"stray_byte_en", kWesternWithCafe, "UTF-8", "café", "CP1252", kEn, nullptr,
                  "quiz: @ is UTF-8 except line 7 (1 line in all), read as Windows-1252\n"},
        // A question line pasted from a Shift-JIS file.
        MixedCase{"pasted_shift_jis_line", kJapaneseCapital, "UTF-8", "日本の首都は？", "CP932", kJp, nullptr,
                  "quiz: @ is UTF-8 except line 5 (1 line in all), read as CP932\n"},
        // A Japanese file of a Unix machine, whatever the game's language.
        MixedCase{"euc_jp_jp", kJapanese, "EUC-JP", nullptr, nullptr, kJp, nullptr, ""},
        MixedCase{"euc_jp_en", kJapanese, "EUC-JP", nullptr, nullptr, kEn, nullptr, ""},
        // Japanese saved on a Simplified Chinese machine: its kana are EUC-JP's
        // too, and the game's language, not ICU's liking for EUC-JP, decides.
        MixedCase{"japanese_in_gbk_kt", kJapanese, "GBK", nullptr, nullptr, kKt, nullptr, ""},
        // A pasted line reads in the code page the file's own language points to, whatever the game's.
        MixedCase{"pasted_shift_jis_line_en", kJapaneseKanji, "UTF-8", "日本の首都はどこ？", "CP932", kEn, nullptr,
                  "quiz: @ is UTF-8 except line 1 (1 line in all), read as CP932\n"},
        MixedCase{"pasted_shift_jis_line_kt", kJapaneseKanji, "UTF-8", "日本の首都はどこ？", "CP932", kKt, nullptr,
                  "quiz: @ is UTF-8 except line 1 (1 line in all), read as CP932\n"},
        MixedCase{"pasted_big5_line_jp", kTraditionalCapital, "UTF-8", "臺灣最高的山是哪一座？", "BIG5", kJp, nullptr,
                  "quiz: @ is UTF-8 except line 1 (1 line in all), read as Big5\n"},
        MixedCase{"pasted_gbk_line_ht", kSimplifiedShanghai, "UTF-8", "上海在哪个国家？", "GBK", kHt, nullptr,
                  "quiz: @ is UTF-8 except line 1 (1 line in all), read as GB18030\n"},
        MixedCase{"pasted_gbk_line_en", kSimplifiedShanghai, "UTF-8", "上海在哪个国家？", "GBK", kEn, nullptr,
                  "quiz: @ is UTF-8 except line 1 (1 line in all), read as GB18030\n"},
        MixedCase{"two_pasted_gbk_lines_en", kSimplifiedShanghai, "UTF-8", "上海在哪个国家？\n中国", "GBK", kEn, nullptr,
                  "quiz: @ is UTF-8 except line 1 (2 lines in all), read as GB18030\n"},
        MixedCase{"pasted_windows1252_line_jp", kWesternAccents, "UTF-8", "Piñata is a", "CP1252", kJp, nullptr,
                  "quiz: @ is UTF-8 except line 1 (1 line in all), read as Windows-1252\n"},
        MixedCase{"pasted_windows1252_line_kt", kWesternAccents, "UTF-8", "Piñata is a", "CP1252", kKt, nullptr,
                  "quiz: @ is UTF-8 except line 1 (1 line in all), read as Windows-1252\n"},
        // The other way round: a UTF-8 line in a file of a code page stays UTF-8.
        MixedCase{"utf8_line_in_windows1252_en", kWesternAccents, "CP1252", "Piñata is a", "UTF-8", kEn, nullptr,
                  "quiz: @ is Windows-1252 except line 1 (1 line in all), read as UTF-8\n"},
        MixedCase{"utf8_line_in_windows1252_jp", kWesternAccents, "CP1252", "Piñata is a", "UTF-8", kJp, nullptr,
                  "quiz: @ is Windows-1252 except line 1 (1 line in all), read as UTF-8\n"},
        MixedCase{"utf8_line_in_shift_jis_jp", kJapaneseKanji, "CP932", "日本の首都はどこ？", "UTF-8", kJp, nullptr,
                  "quiz: @ is CP932 except line 1 (1 line in all), read as UTF-8\n"},
        MixedCase{"utf8_line_in_big5_ht", kTraditionalCapital, "BIG5", "臺灣最高的山是哪一座？", "UTF-8", kHt, nullptr,
                  "quiz: @ is Big5 except line 1 (1 line in all), read as UTF-8\n"},
        MixedCase{"utf8_line_in_gbk_kt", kSimplifiedShanghai, "GBK", "上海在哪个国家？", "UTF-8", kKt, nullptr,
                  "quiz: @ is GB18030 except line 1 (1 line in all), read as UTF-8\n"},
        // A line of a code page that is UTF-8 by chance is not taken for it.
        MixedCase{"gbk_answer_utf8_by_chance_kt", kSimplifiedOpposites, "GBK", nullptr, nullptr, kKt, nullptr, ""},
        MixedCase{"gbk_answer_utf8_by_chance_en", kSimplifiedOpposites, "GBK", nullptr, nullptr, kEn, nullptr, ""},
        // Japanese and Chinese told apart by their ideographs, in the rows their code pages share.
        MixedCase{"kanji_in_euc_jp_jp", kJapaneseKanji, "EUC-JP", nullptr, nullptr, kJp, nullptr, ""},
        MixedCase{"kanji_in_euc_jp_en", kJapaneseKanji, "EUC-JP", nullptr, nullptr, kEn, nullptr, ""},
        MixedCase{"kanji_in_euc_jp_kt", kJapaneseKanji, "EUC-JP", nullptr, nullptr, kKt, nullptr, ""},
        MixedCase{"kanji_in_euc_jp_ht", kJapaneseKanji, "EUC-JP", nullptr, nullptr, kHt, nullptr, ""},
        MixedCase{"chinese_with_kana_in_gbk_jp", kChineseTeachesJapanese, "GBK", nullptr, nullptr, kJp, nullptr, ""},
        MixedCase{"chinese_with_kana_in_gbk_en", kChineseTeachesJapanese, "GBK", nullptr, nullptr, kEn, nullptr, ""},
        MixedCase{"chinese_with_kana_in_gbk_kt", kChineseTeachesJapanese, "GBK", nullptr, nullptr, kKt, nullptr, ""},
        MixedCase{"chinese_with_kana_in_gbk_ht", kChineseTeachesJapanese, "GBK", nullptr, nullptr, kHt, nullptr, ""},
        MixedCase{"kanji_in_shift_jis_kt", kJapaneseKanji, "CP932", nullptr, nullptr, kKt, nullptr, ""},
        MixedCase{"kanji_in_shift_jis_ht", kJapaneseKanji, "CP932", nullptr, nullptr, kHt, nullptr, ""},
        MixedCase{"kanji_in_shift_jis_en", kJapaneseKanji, "CP932", nullptr, nullptr, kEn, nullptr, ""},
        // A code page the game does not read is named; the file is read as before.
        MixedCase{"euc_kr_en", kKorean, "EUC-KR", nullptr, nullptr, kEn, "CP1252",
                  "quiz: @ looks like EUC-KR (Korean), a code page the game does not read; it is read as "
                  "Windows-1252, the code page of the game's language\n"}),
    [](const ::testing::TestParamInfo<MixedCase>& info) { return std::string(info.param.name); });

}  // namespace
