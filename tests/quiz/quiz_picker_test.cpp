// The picker with a fixed seed: fillers, reversed categories, split lines,
// the review list's limits, unsafe media paths and arithmetic.
#include "quiz/quiz_picker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/general.h"
#include "quiz/quiz_arithmetic.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_draw.h"
#include "quiz_fixture.h"

namespace {

// Feeds small question tables straight into the shared record gQuiz, runs the picker and its
// helpers on them, and reads the outcome back from that same record. A test fills a category first
// and then picks, since a pick draws on whatever the tables hold at that moment. Where the outcome
// is random, the pick is repeated many times and each result is held to rules that must be true
// whatever was drawn. Other tests call the line splitter, the review list, the media path check or
// the arithmetic maker directly, without a pick.
class QuizPicker : public QuizTest {
 protected:
  void SetUp() override {
    // The base set-up resets gQuiz, so it has to run first; called later it would undo the two
    // steps below.
    QuizTest::SetUp();
    InitSampleWords(gQuiz);
    PushRecentQuestionHistory(gQuiz);
  }
  // Category c holds the given (question, answer) pairs.
  void SetCategory(int c, std::initializer_list<std::pair<std::string, std::string>> pairs) {
    // Filling starts at slot 0, so a second call for the same category overwrites its earlier
    // pairs. Slots past the new pairs keep their old text, and only the question count hides them.
    int q = 0;
    for (const auto& [question, answer] : pairs) {
      KitStrCopy16(gQuiz.questionText[c][q], kQuizTextLen, KitUtf8To16(question).c_str());
      KitStrCopy16(gQuiz.answerText[c][q], kQuizTextLen, KitUtf8To16(answer).c_str());
      ++q;
    }
    gQuiz.categoryQuestionCount[c] = q;
    // Raised but never lowered: a reset clears only the slots recorded as filled. After four pairs
    // and then two, the mark must stay at 4, or the text of the last two would survive the reset.
    if (gQuiz.categoryFilledSlots[c] < q) gQuiz.categoryFilledSlots[c] = q;
    // The count is the highest category index plus one, so categories should be filled from 0
    // upward without gaps.
    if (gQuiz.categoryCount < c + 1) gQuiz.categoryCount = c + 1;
  }
  // Equal choices collapse in the set, so a size of 4 proves that all four buttons differ.
  std::set<std::string> Choices() const {
    std::set<std::string> out;
    for (int i = 0; i < 4; ++i) out.insert(Narrow(gQuiz.answerChoice[i]));
    return out;
  }
  // correctChoice counts from 1 while the choices count from 0. Call this only after a pick has
  // set it.
  std::string Right() const { return Narrow(gQuiz.answerChoice[gQuiz.correctChoice - 1]); }
};

TEST_F(QuizPicker, AOneQuestionCategoryGetsThreeDistinctFillers) {
  // The single answer leaves nothing in the category to serve as a wrong choice, so three must
  // come from the sample words.
  SetCategory(0, {{"capital of France", "Paris"}});
  for (int round = 0; round < 50; ++round) {
    PickNextQuestion(gQuiz);
    ASSERT_EQ(Narrow(gQuiz.questionLine1), "capital of France");
    ASSERT_EQ(Right(), "Paris");
    ASSERT_EQ(Choices().size(), 4u) << "round " << round;
    // Entry 0 of the sample words must not be used as a filler, which the count of distinct
    // choices alone would not reveal.
    for (int i = 0; i < 4; ++i) ASSERT_NE(Narrow(gQuiz.answerChoice[i]), Narrow(gQuiz.sampleWords[0]));
  }
}

TEST_F(QuizPicker, WrongAnswersComeFromTheCategoryAndDiffer) {
  // Question digit and answer letter run in step, so a pair can be checked by distance: "3" is 2
  // past '1' and "c" is 2 past 'a'. Five other answers are enough for three wrong choices, so a
  // sample word here would be an error.
  SetCategory(0, {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}, {"6", "f"}});
  for (int round = 0; round < 50; ++round) {
    PickNextQuestion(gQuiz);
    std::set<std::string> choices = Choices();
    ASSERT_EQ(choices.size(), 4u);
    for (const std::string& c : choices) ASSERT_TRUE(c.size() == 1 && c[0] >= 'a' && c[0] <= 'f') << c;
    ASSERT_EQ(Right()[0] - 'a', Narrow(gQuiz.questionBuffer)[0] - '1');
    // An id is the question index times 1000 plus the category code, which is 101 for category 0.
    // The third question has the id 2101, and the remainder gives back 101.
    ASSERT_EQ(gQuiz.questionId % 1000, 101);
  }
}

TEST_F(QuizPicker, NegativeWeightAsksTheAnswerAndBothCategoriesComeUpAlike) {
  SetCategory(0, {{"q0", "a0"}, {"q1", "a1"}, {"q2", "a2"}, {"q3", "a3"}});
  SetCategory(1, {{"Q0", "A0"}, {"Q1", "A1"}, {"Q2", "A2"}, {"Q3", "A3"}});
  // Weights sit one place above their category: entry 1 belongs to category 0, entry 2 to category
  // 1. A negative weight reverses a category without changing how often it comes up.
  gQuiz.categoryWeight[1] = 1;
  gQuiz.categoryWeight[2] = -1;
  int counts[2] = {0, 0};
  for (int round = 0; round < 2000; ++round) {
    PickNextQuestion(gQuiz);
    int c = gQuiz.categoryCode - 101;
    ASSERT_TRUE(c == 0 || c == 1);
    counts[c] += 1;
    std::string q = Narrow(gQuiz.questionBuffer);
    if (c == 1) {
      ASSERT_EQ(q[0], 'A');  // reversed: the answer is asked
      ASSERT_EQ(Right()[0], 'Q');
      for (const std::string& choice : Choices()) ASSERT_EQ(choice[0], 'Q');
    } else {
      ASSERT_EQ(q[0], 'q');
    }
  }
  // An even split of 2000 picks has a standard deviation of about 22, so 120 either way is more
  // than five of them.
  EXPECT_NEAR(counts[0], 1000, 120);
}

TEST_F(QuizPicker, ASlashSplitsATextQuestionIntoTwoLines) {
  struct Case {
    const char* question;
    const char* line1;
    const char* line2;
  } cases[] = {{"apple/red fruit", "apple", "red fruit"}, {"a/b/c", "a", "b"}, {"plain", "plain", ""}, {"/x", "", "x"}};
  for (const Case& k : cases) {
    KitStrCopy16(gQuiz.questionBuffer, kQuizBufferLen, KitUtf8To16(k.question).c_str());
    SplitQuestionLines(gQuiz);
    EXPECT_EQ(Narrow(gQuiz.displayLine[1]), k.line1) << k.question;
    EXPECT_EQ(Narrow(gQuiz.displayLine[2]), k.line2) << k.question;
  }
  SetCategory(0, {{"apple/red fruit", "ringo"}});
  PickNextQuestion(gQuiz);
  EXPECT_EQ(Narrow(gQuiz.questionLine1), "apple");
  EXPECT_EQ(Narrow(gQuiz.questionLine2), "red fruit");
  // Entry 0 of the history is the newest question, with its first line in column 0 and its answer
  // in column 2. The entry behind it holds the "N/A" placeholder, as only one question has been
  // picked.
  EXPECT_EQ(Narrow(gQuiz.history[0][0]), "apple");
  EXPECT_EQ(Narrow(gQuiz.history[0][2]), "ringo");
  EXPECT_EQ(Narrow(gQuiz.history[1][0]), "N/A");
}

TEST_F(QuizPicker, ReviewListKeepsFiftyDropsTheOldestAndRefusesRepeats) {
  // New entries go in at the front. After 51 additions ans50 is at index 0 and ans1 at index 49,
  // the last place of a full list.
  for (int i = 0; i < 51; ++i) {
    std::u16string answer = KitUtf8To16("ans" + std::to_string(i));
    std::u16string line1 = KitUtf8To16("q" + std::to_string(i));
    AddToBrushUpList(gQuiz, answer.c_str(), line1.c_str(), u"second");
  }
  EXPECT_EQ(gQuiz.reviewCount, 50);
  EXPECT_EQ(Narrow(gQuiz.reviewQuestion[0]), "q50/second");
  EXPECT_EQ(Narrow(gQuiz.reviewAnswer[49]), "ans1");  // ans0 fell out
  EXPECT_EQ(Narrow(gQuiz.reviewAnswer[50]), "");
  AddToBrushUpList(gQuiz, u"ans50", u"q50", u"second");
  AddToBrushUpList(gQuiz, u"N/A", u"N/A", u"");
  // Both additions above must be refused, the first as a repeat and the second as a placeholder.
  // Had either been stored, ans50 would have moved to index 1.
  EXPECT_EQ(Narrow(gQuiz.reviewAnswer[1]), "ans49");
  AddToBrushUpList(gQuiz, u"cat", u"pets/", u"cat.png");
  // A first line that already ends in a slash gets no second one, so a media path comes back in a
  // form that can be opened again.
  EXPECT_EQ(Narrow(gQuiz.reviewQuestion[0]), "pets/cat.png");

  gQuiz.reviewIndex = 0;
  RemoveFromBrushUpList(gQuiz);
  EXPECT_EQ(gQuiz.reviewCount, 49);
  EXPECT_EQ(Narrow(gQuiz.reviewAnswer[0]), "ans50");
  // With 49 entries left, 48 is the last one. Nothing follows to move up, so its slot must be
  // emptied instead.
  gQuiz.reviewIndex = 48;
  RemoveFromBrushUpList(gQuiz);
  EXPECT_EQ(gQuiz.reviewCount, 48);
  EXPECT_EQ(Narrow(gQuiz.reviewAnswer[48]), "");
  // Out of range or an empty list: nothing changes.
  gQuiz.reviewIndex = 48;
  RemoveFromBrushUpList(gQuiz);
  gQuiz.reviewIndex = -1;
  RemoveFromBrushUpList(gQuiz);
  EXPECT_EQ(gQuiz.reviewCount, 48);
  gQuiz.reviewCount = 0;
  gQuiz.reviewIndex = 0;
  RemoveFromBrushUpList(gQuiz);
  EXPECT_EQ(gQuiz.reviewCount, 0);
}

TEST_F(QuizPicker, ReviewQuestionsComeUpButNeverInSimpleMode) {
  SetCategory(0, {{"q", "a"}, {"r", "b"}});
  AddToBrushUpList(gQuiz, u"R1", u"review one", u"");
  AddToBrushUpList(gQuiz, u"R2", u"review two", u"");
  int reviews = 0;
  for (int i = 0; i < 300; ++i) {
    PickNextQuestion(gQuiz);
    if (gQuiz.isReviewQuestion) {
      ++reviews;
      // Review answers start with 'R' and the category's do not, so the letter shows that the
      // right answer came from the review list.
      ASSERT_EQ(Right()[0], 'R');
      ASSERT_EQ(Choices().size(), 4u);
    }
  }
  EXPECT_GT(reviews, 10);
  gSysSimpleMode = 1;
  for (int i = 0; i < 300; ++i) {
    PickNextQuestion(gQuiz);
    ASSERT_EQ(gQuiz.isReviewQuestion, 0);
  }
}

TEST_F(QuizPicker, UnsafeMediaPathsAreAskedAsTextAndNeverOpened) {
  MakeDir("inside");
  dir.Write("inside/ok.png", "x");
  std::string folder = Narrow(gQuiz.questionsFolder);
  struct Case {
    const char* path;
    int safe;
  } cases[] = {{"inside/ok.png", 1}, {"../outside.png", 0}, {"inside/../inside/ok.png", 0}, {"/etc/x.png", 0},
               {"C:/x.png", 0},      {"inside\\..\\x.png", 0}, {"inside/missing.png", 0},   {"inside", 0}};
  // Existing is not enough, nor is ending up inside: a path with ".." is refused even when it
  // leads back to ok.png, and so is a folder.
  for (const Case& k : cases) {
    EXPECT_EQ(IsSafeMediaPath(gQuiz.questionsFolder, KitUtf8To16(k.path).c_str()), k.safe) << k.path;
  }
  // A picture beside the questions folder is not opened.
  std::filesystem::create_directories(dir / "q");
  // The file really exists next to the new questions folder, so a refusal cannot be put down to a
  // missing picture.
  dir.Write("secret.png", "x");
  KitStrCopy16(gQuiz.questionsFolder, kQuizFolderLen, KitUtf8To16(dir / "q").c_str());
  SetCategory(0, {{"../secret.png", "secret"}});
  PickNextQuestion(gQuiz);
  EXPECT_EQ(gQuiz.mediaKind, MEDIA_TEXT);
  EXPECT_EQ(gQuiz.pictureHandle, -1);
  EXPECT_EQ(gQuiz.loadingMedia, 0);
  EXPECT_EQ(gMediaBusy, 0);
}

// A media path is followed with its links: it must land inside the questions
// folder, or inside the category folder its first component names, each as
// resolved. So the questions folder and its category folders may be links the
// player made to folders elsewhere, while a link further down (a picture or a
// folder inside a category) that leads out of them is refused.
TEST_F(QuizPicker, MediaPathsAreFollowedWithTheirLinksAndMustLandInside) {
  TempDir elsewhere;
  elsewhere.Write("secret.png", "x");
  std::filesystem::create_directories(elsewhere / "pics");
  elsewhere.Write("pics/p.png", "x");
  MakeDir("inside");
  dir.Write("inside/ok.png", "x");
  auto link = [&](const std::string& target, const std::string& name) {
    ASSERT_EQ(::symlink(target.c_str(), (dir / name).c_str()), 0) << name;
  };
  link(elsewhere / "secret.png", "inside/leak.png");  // a picture that leads out
  link(elsewhere.path(), "inside/deeper");            // a folder further down that leads out
  link(dir / "inside/ok.png", "inside/again.png");    // a link that stays inside
  link(elsewhere / "pics", "mine");                   // a category folder the player linked in
  link(elsewhere.path(), "all");                      // another, over the whole folder
  // The same secret.png is accepted through "all" and refused through "inside/deeper": only a link
  // in the first component widens what counts as inside.
  struct Case {
    const char* path;
    int safe;
  } cases[] = {{"inside/ok.png", 1},          {"inside/again.png", 1},      {"mine/p.png", 1},
               {"all/secret.png", 1},         {"all/pics/p.png", 1},        {"inside/leak.png", 0},
               {"inside/deeper/secret.png", 0}, {"inside/deeper/pics/p.png", 0}, {"mine/../secret.png", 0},
               {"inside\\deeper\\secret.png", 0}};
  for (const Case& k : cases)
    EXPECT_EQ(IsSafeMediaPath(gQuiz.questionsFolder, KitUtf8To16(k.path).c_str()), k.safe) << k.path;

  // The questions folder itself a link to the player's folder: the same answers.
  TempDir other;
  const std::string linked = other / "questions";
  ASSERT_EQ(::symlink(dir.path().c_str(), linked.c_str()), 0);
  for (const Case& k : cases)
    EXPECT_EQ(IsSafeMediaPath(KitUtf8To16(linked).c_str(), KitUtf8To16(k.path).c_str()), k.safe) << k.path;

  // A question naming the picture that leads out is asked as text; nothing is opened.
  SetCategory(0, {{"inside/leak.png", "secret"}});
  testing::internal::CaptureStderr();
  PickNextQuestion(gQuiz);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("inside/leak.png"), std::string::npos) << log;
  EXPECT_EQ(gQuiz.mediaKind, MEDIA_TEXT);
  EXPECT_EQ(gQuiz.pictureHandle, -1);
  // Removing a link takes away the link itself and leaves its target alone.
  for (const char* name : {"inside/leak.png", "inside/deeper", "inside/again.png", "mine", "all"})
    std::filesystem::remove(dir / name);
  std::filesystem::remove(linked);
}

TEST_F(QuizPicker, ArithmeticLevelsFollowTheirRules) {
  auto digitsWithoutZero = [](int v) {
    for (; v > 0; v /= 10) {
      if (v % 10 == 0) return false;
    }
    return true;
  };
  for (int level = 0; level < kArithmeticLevels; ++level) {
    for (int round = 0; round < 300; ++round) {
      MakeArithmeticQuestion(gQuiz, level);
      std::string text = Narrow(gQuiz.questionLine1);
      int a = gQuiz.draw.panelA, b = gQuiz.draw.panelB, op = gQuiz.draw.panelOp;
      // The answer is read back from the text the player is judged by, then checked against the
      // operands kept for drawing.
      int answer = WideToInt(gQuiz.correctAnswer);
      ASSERT_EQ(Narrow(gQuiz.questionLine2), "");
      ASSERT_GT(answer, 0) << text;
      switch (op) {
        case 3: ASSERT_EQ(answer, a * b) << text; break;
        case 0: ASSERT_EQ(answer, a + b) << text; break;
        case 1: ASSERT_EQ(answer, a - b) << text; break;
        // Multiplying back also proves that the division leaves no remainder: 56 by 7 must give 8,
        // whereas 57 by 7 would fail.
        case 2: ASSERT_EQ(answer * b, a) << text; break;
      }
      if (level <= 8) { ASSERT_TRUE(digitsWithoutZero(a) && digitsWithoutZero(b)) << text; }
      if (level == 0 || level == 4) { ASSERT_TRUE(a >= 2 && a <= 9 && b >= 2 && b <= 9) << text; }
      if (level == 3) { ASSERT_TRUE(a >= 11 && a <= 99 && b >= 11 && b <= 99) << text; }
      // Divisor and quotient are both single digits from 2 to 9, so the dividend lies between 4
      // and 81.
      if (level == 12) { ASSERT_TRUE(b >= 2 && b <= 9 && answer >= 2 && answer <= 9) << text; }
    }
  }
  MakeArithmeticQuestion(gQuiz, 12);
  EXPECT_NE(Narrow(gQuiz.questionLine1).find("÷"), std::string::npos);
  MakeArithmeticQuestion(gQuiz, 0);
  EXPECT_NE(Narrow(gQuiz.questionLine1).find(" x "), std::string::npos);
}

TEST_F(QuizPicker, ArithmeticTimeLimitHidesAfterItsTicks) {
  gQuiz.arithmeticTimeLimit = 1;
  MakeArithmeticQuestion(gQuiz, 0);
  // A limit of 1 lasts 60 calls: the first 59 return 0, the 60th returns 1, and it stays 1 until a
  // call with 2 clears it.
  for (int t = 1; t < 60; ++t) ASSERT_EQ(UpdateArithmeticTimeLimit(gQuiz, 0), 0) << t;
  EXPECT_EQ(UpdateArithmeticTimeLimit(gQuiz, 0), 1);
  EXPECT_EQ(UpdateArithmeticTimeLimit(gQuiz, 0), 1);
  UpdateArithmeticTimeLimit(gQuiz, 2);
  EXPECT_EQ(UpdateArithmeticTimeLimit(gQuiz, 0), 0);
  // A limit of 0 means no limit, so the question never hides however many calls follow.
  gQuiz.arithmeticTimeLimit = 0;
  MakeArithmeticQuestion(gQuiz, 0);
  for (int t = 0; t < 1000; ++t) ASSERT_EQ(UpdateArithmeticTimeLimit(gQuiz, 0), 0);
}

TEST_F(QuizPicker, RetakesComeBackAndStaleIdsAreDropped) {
  SetCategory(0, {{"q0", "a0"}, {"q1", "a1"}, {"q2", "a2"}, {"q3", "a3"}});
  // Question index 2 of category code 101, so the retake must ask "q2".
  gQuiz.retakeQueue[0] = 2 * 1000 + 101;
  int retakes = 0;
  // A queued retake comes up at a random pick, not necessarily the next one, so the loop allows up
  // to 200 and stops at the first.
  for (int i = 0; i < 200 && !retakes; ++i) {
    PickNextQuestion(gQuiz);
    if (gQuiz.isRetake) {
      ++retakes;
      EXPECT_EQ(Narrow(gQuiz.questionBuffer), "q2");
    }
  }
  EXPECT_EQ(retakes, 1);
  // An id of a category that is not loaded is not asked.
  gQuiz.retakeQueue[0] = 5 * 1000 + 125;
  // Code 125 stands for category index 24 while only category 0 is loaded. The picks must go on
  // drawing from category 0 as if nothing were queued.
  for (int i = 0; i < 200; ++i) {
    PickNextQuestion(gQuiz);
    ASSERT_EQ(gQuiz.isRetake, 0);
    ASSERT_EQ(gQuiz.categoryCode, 101);
  }
}

}  // namespace
