// Reading the user's question files and media folders in every encoding and
// at the limits of the fixed tables.
#include "quiz/quiz_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quiz/quiz_picker.h"
#include "core/general.h"
#include "common/odd_files.h"
#include "quiz_fixture.h"

namespace {

class QuizContent : public QuizTest {
 protected:
  void Load() {
    ListQuestionFiles(gQuiz);
    LoadQuestionFiles(gQuiz);
    CountEnabledCategories(gQuiz);
  }
  std::string Q(int c, int q) const { return Narrow(gQuiz.questionText[c][q]); }
  std::string A(int c, int q) const { return Narrow(gQuiz.answerText[c][q]); }
};

TEST_F(QuizContent, ReadsEveryEncodingIntoItsOwnCategory) {
  // Files are listed in name order: a, b, c, d, e.
  dir.Write("a_utf16.txt", Utf16Le("りんご\r\napple\r\n犬/dog\r\n犬\r\n", true));
  dir.Write("b_utf8.txt", "\xEF\xBB\xBF" "猫\ncat\n鳥\r\nbird\n");
  // "水" and "water" in the Japanese code page.
  dir.Write("c_sjis.txt", std::string("\x90\x85\nwater\n\x89\xCE\n", 12));
  dir.Write("d_utf16_nobom.txt", Utf16Le("one\r\n1\r\n", false));
  dir.Write("e_utf16_dangling.txt", Utf16Le("q1\r\na1\r\nq2\r\n", true));
  Load();
  ASSERT_EQ(gQuiz.categoryCount, 5);
  EXPECT_EQ(Q(0, 0), "りんご");
  EXPECT_EQ(A(0, 0), "apple");
  EXPECT_EQ(Q(0, 1), "犬/dog");
  EXPECT_EQ(gQuiz.categoryQuestionCount[0], 2);
  EXPECT_EQ(Q(1, 0), "猫");  // the byte-order mark is not part of the text
  EXPECT_EQ(A(1, 1), "bird");
  EXPECT_EQ(gQuiz.categoryQuestionCount[1], 2);
  EXPECT_EQ(Q(2, 0), "水");
  EXPECT_EQ(A(2, 0), "water");
  EXPECT_EQ(gQuiz.categoryQuestionCount[2], 1);  // a question without answer is not counted
  EXPECT_EQ(Q(2, 1), "火");
  EXPECT_EQ(A(3, 0), "1");
  EXPECT_EQ(gQuiz.categoryQuestionCount[4], 1);
  EXPECT_EQ(Narrow(gQuiz.categoryName[0]), "a_utf1");
  EXPECT_EQ(gQuiz.enabledCategoryCount, 5);
}

TEST_F(QuizContent, EmptyAndUnreadableFilesAreSkippedAndTheScanGoesOn) {
  dir.Write("a.txt", "");
  dir.Write("b.txt", Utf16Le("", true));
  dir.Write("c.txt", "only a question\n");
  dir.Write("d.TXT", "q\na\n");
  std::filesystem::create_directory(dir / "e.txt");  // a folder named like a file
  dir.Write("f.txt", "q2\na2\n");
  Load();
  ASSERT_EQ(gQuiz.categoryCount, 2);
  EXPECT_EQ(A(0, 0), "a");
  EXPECT_EQ(A(1, 0), "a2");
  // The names follow the files that became categories.
  EXPECT_EQ(Narrow(gQuiz.categoryName[0]), "d");
  EXPECT_EQ(Narrow(gQuiz.categoryName[1]), "f");
  EXPECT_EQ(Q(0, 1), "");  // nothing of the skipped files is left behind
}

// The tables hold 27 MB of text room: a load writes only the slots it fills,
// and a reset clears only those. Whatever a load wrote, long lines included,
// nothing of it may survive a reset, and the next load finds empty slots past
// its own text.
TEST_F(QuizContent, AResetLeavesNoTextOfTheLastLoadAnywhereInTheTables) {
  std::string narrow;
  for (int i = 0; i < 300; ++i) narrow += "question " + std::to_string(i) + std::string(300, 'q') + "\nanswer\n";
  narrow += "a last question without its answer\n";
  dir.Write("a.txt", narrow);
  dir.Write("b.txt", Utf16Le("wide\r\nanswer\r\nwide2\r\n", true));
  dir.Write("c.txt", "only a question\n");  // skipped: what it wrote goes at once
  dir.Write("d.txt", "q\na\n");
  MakeDir("pics");
  for (const char* name : {"pics/x.jpg", "pics/y.png", "pics/z.wav"}) dir.Write(name, "");
  Load();
  ASSERT_EQ(gQuiz.categoryCount, 4);
  EXPECT_EQ(Q(0, 300), "a last question without its answer");
  EXPECT_EQ(Q(1, 1), "wide2");
  // The skipped file's line is gone from the slot the next file took, past that file's own text too.
  EXPECT_EQ(Q(2, 0), "q");
  for (int k = 1; k < kQuizTextLen; ++k) ASSERT_EQ(gQuiz.questionText[2][0][k], 0) << k;

  ResetQuizState(gQuiz);
  std::size_t leftOver = 0;
  for (int c = 0; c < kQuizCategories; ++c) {
    for (int q = 0; q < kQuizQuestionSlots; ++q) {
      for (int k = 0; k < kQuizTextLen; ++k) leftOver += (gQuiz.questionText[c][q][k] | gQuiz.answerText[c][q][k]) != 0;
    }
  }
  EXPECT_EQ(leftOver, 0u);

  std::filesystem::remove_all(dir / "pics");
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) std::filesystem::remove(dir / name);
  KitStrCopy16(gQuiz.questionsFolder, kQuizFolderLen, KitUtf8To16(dir.path()).c_str());
  Load();
  ASSERT_EQ(gQuiz.categoryCount, 1);
  EXPECT_EQ(A(0, 0), "a");
  for (int q = 1; q < 302; ++q) EXPECT_EQ(Q(0, q) + A(0, q), "") << q;
}

TEST_F(QuizContent, ASkippedFileIsNamedWithWhyItGaveNoQuestion) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"cr_narrow.txt", "q1\ra1\rq2\ra2\r", "CR alone"},
      // "上" is 0A 4E in UTF-16LE: a byte like a line feed inside a character is no line end.
      {"cr_wide.txt", Utf16Le("上\r答え\r", true), "CR alone"},
      {"empty.txt", "", "empty"},
      {"mark_only.txt", Utf16Le("", true), "empty"},
      {"question_only.txt", "only a question\n", "needs its answer on the next line"},
      {"wide_question_only.txt", Utf16Le("上\r\n", true), "needs its answer on the next line"},
  };
  for (const Case& c : cases) dir.Write(c.name, c.bytes);
  testing::internal::CaptureStderr();
  Load();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gQuiz.categoryCount, 0);
  for (const Case& c : cases) {
    const std::string head = "skipping the question file " + (dir / c.name) + ": ";
    const std::size_t at = log.find(head);
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << log;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
  }
}

// Under a question file's name may stand something that is no question file:
// a named pipe, a link to an endless device, a UTF-16 file of a gigabyte. Each
// is skipped at once (never waited on, never read whole) with a line naming it
// and what it is; the files after it are read, and a question file the player
// linked in from elsewhere is read as their own.
TEST_F(QuizContent, AnOddFileUnderAQuestionFilesNameIsSkippedAtOnce) {
  HangGuard guard("a question file was waited on or read whole");
  TempDir elsewhere;
  elsewhere.Write("mine.txt", "linked\nin\n");
  ASSERT_TRUE(MakePipe(dir / "a_fifo.txt"));
  ASSERT_TRUE(MakeEndlessLink(dir / "b_zero.txt"));
  ASSERT_TRUE(MakeSparseFile(dir / "c_huge.txt", 1LL << 30, Utf16Le("q\r\na\r\n", true)));
  ASSERT_EQ(::symlink((elsewhere / "mine.txt").c_str(), (dir / "d_mine.txt").c_str()), 0);
  dir.Write("e_plain.txt", "q\na\n");
  testing::internal::CaptureStderr();
  Load();
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(gQuiz.categoryCount, 2) << log;
  EXPECT_EQ(Q(0, 0), "linked");
  EXPECT_EQ(A(1, 0), "a");
  const struct {
    const char* name;
    const char* why;
  } skipped[] = {{"a_fifo.txt", "named pipe"}, {"b_zero.txt", "device"}, {"c_huge.txt", "1073741824 bytes"}};
  for (const auto& c : skipped) {
    const std::string head = "skipping the question file " + (dir / c.name) + ": ";
    const std::size_t at = log.find(head);
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << log;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << "one line per skipped file\n" << log;
  std::filesystem::remove(dir / "b_zero.txt");
  std::filesystem::remove(dir / "d_mine.txt");
}

TEST_F(QuizContent, LongFilesStopAt1001PairsAndLongLinesAreCut) {
  std::string text;
  for (int i = 0; i < 2005; ++i) text += "line" + std::to_string(i) + "\n";
  dir.Write("a.txt", text);
  std::string longQ(3000, 'x');
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += "あ";  // 600 bytes
  dir.Write("b.txt", longQ + "\nanswer\n" + wide + "\nsecond\n");
  dir.Write("c.txt", Utf16Le(std::string(3000, 'y') + "\r\nans\r\nq\r\nans2\r\n", true));
  Load();
  ASSERT_EQ(gQuiz.categoryCount, 3);
  EXPECT_EQ(gQuiz.categoryQuestionCount[0], 1001);
  EXPECT_EQ(Q(0, 1000), "line2000");
  EXPECT_EQ(A(0, 1000), "line2001");
  // The rest of an over-long line does not shift the pairs.
  EXPECT_EQ(gQuiz.categoryQuestionCount[1], 2);
  EXPECT_EQ(Q(1, 0), std::string(268, 'x'));
  EXPECT_EQ(A(1, 0), "answer");
  EXPECT_EQ(KitStrLen16(gQuiz.questionText[1][1]), 89u);  // 268 bytes end on a whole character
  EXPECT_EQ(A(1, 1), "second");
  EXPECT_EQ(Q(2, 0), std::string(248, 'y'));
  EXPECT_EQ(A(2, 0), "ans");
  EXPECT_EQ(A(2, 1), "ans2");
}

// A zero byte in a narrow file's line ends that line's text, and nothing more:
// the next line is still read, so the questions and answers stay paired.
TEST_F(QuizContent, AZeroByteInANarrowLineLeavesThePairsInStep) {
  // (The zero sits in an even byte, so the file is not taken for UTF-16.)
  dir.Write("a.txt", std::string("ca\0t\nneko\nbird\ntori\n", 20));
  Load();
  ASSERT_EQ(gQuiz.categoryCount, 1);
  ASSERT_EQ(gQuiz.categoryQuestionCount[0], 2);
  const std::vector<std::string> pairs = {Q(0, 0), A(0, 0), Q(0, 1), A(0, 1)};
  EXPECT_EQ(pairs, (std::vector<std::string>{"ca", "neko", "bird", "tori"}));
}

TEST_F(QuizContent, ThirtyFilesMakeTwentyFiveCategoriesAndNoMediaFolderFits) {
  for (int i = 0; i < 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%02d.txt", i);
    dir.Write(name, "q\na" + std::to_string(i) + "\n");
  }
  MakeDir("pics");
  dir.Write("pics/x.png", "not read");
  Load();
  EXPECT_EQ(gQuiz.categoryCount, 25);
  EXPECT_EQ(A(24, 0), "a24");
  EXPECT_EQ(gQuiz.categoryWeight[25], 1);
  EXPECT_EQ(gQuiz.categoryQuestionCount[24], 1);
}

TEST_F(QuizContent, MediaFoldersTakeAThousandFilesWithTheirNamesAsAnswers) {
  MakeDir("big");
  for (int i = 0; i < 600; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "big/j%03d.jpg", i);
    dir.Write(name, "");
    std::snprintf(name, sizeof name, "big/p%03d.png", i);
    dir.Write(name, "");
  }
  MakeDir("names");
  dir.Write("names/a.jpg.jpg", "");
  dir.Write("names/B.PNG", "");
  dir.Write("names/Voice.Wav", "");
  dir.Write("names/notes.txt", "");
  MakeDir("empty");
  dir.Write("empty/readme.md", "");
  Load();
  ASSERT_EQ(gQuiz.categoryCount, 2);
  EXPECT_EQ(gQuiz.categoryQuestionCount[0], 1000);
  EXPECT_EQ(Q(0, 0), "big/j000.jpg");
  EXPECT_EQ(Q(0, 599), "big/j599.jpg");
  EXPECT_EQ(Q(0, 999), "big/p399.png");
  EXPECT_EQ(A(0, 999), "p399");
  EXPECT_EQ(Narrow(gQuiz.categoryName[0]), "big");
  EXPECT_EQ(gQuiz.categoryQuestionCount[1], 3);
  EXPECT_EQ(A(1, 0), "a");
  EXPECT_EQ(A(1, 1), "B");
  EXPECT_EQ(A(1, 2), "Voice");
  EXPECT_EQ(GetMediaKind(gQuiz.questionText[1][2]), MEDIA_VOICE);
}

TEST_F(QuizContent, NoCategoryMeansArithmeticOnly) {
  KitStrCopy16(gQuiz.questionsFolder, kQuizFolderLen, KitUtf8To16(dir / "missing").c_str());
  Load();
  EXPECT_EQ(gQuiz.categoryCount, 0);
  EXPECT_EQ(SumEnabledQuestionCounts(gQuiz), 0);
  for (int c = 0; c < kQuizCategories; ++c) EXPECT_EQ(gQuiz.categoryWeight[c + 1], 0);
}

TEST_F(QuizContent, WeightsAllZeroBecomeOneAndSumsFollowTheWeights) {
  dir.Write("a.txt", "q\na\nq\nb\n");
  dir.Write("b.txt", "q\na\n");
  ListQuestionFiles(gQuiz);
  LoadQuestionFiles(gQuiz);
  for (int& w : gQuiz.categoryWeight) w = 0;
  CountEnabledCategories(gQuiz);
  EXPECT_EQ(gQuiz.categoryWeight[1], 1);
  EXPECT_EQ(gQuiz.categoryWeight[2], 1);
  EXPECT_EQ(gQuiz.categoryWeight[3], 0);
  EXPECT_EQ(SumEnabledQuestionCounts(gQuiz), 3);
  gQuiz.categoryWeight[1] = -2;
  gQuiz.categoryWeight[2] = 0;
  CountEnabledCategories(gQuiz);
  EXPECT_EQ(gQuiz.enabledCategoryCount, 1);
  EXPECT_EQ(SumEnabledQuestionCounts(gQuiz), 2);
}

TEST_F(QuizContent, WideNamesKeepThreeCharactersNarrowOnesSix) {
  // A measure wide enough that five CJK characters pass 85 pixels and five Latin ones do not.
  gQuiz.measureFont = CreateFontToHandle("Meiryo", 30, 7);
  ASSERT_NE(gQuiz.measureFont, -1);
  dir.Write("abcdefghijklmnopqrst.txt", "q\na\n");
  dir.Write("漢字漢字漢字漢字漢字漢字漢字漢字漢字漢字.txt", "q\na\n");
  Load();
  EXPECT_EQ(Narrow(gQuiz.categoryName[0]), "abcdef");
  EXPECT_EQ(Narrow(gQuiz.categoryName[1]), "漢字漢");
  DeleteFontToHandle(gQuiz.measureFont);
}

}  // namespace
