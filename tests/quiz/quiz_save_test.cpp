// The quiz save file: every field at its offset and back (the picture size bit
// for bit, the review texts whole), damaged values and unterminated texts,
// a short file, a save into a missing folder and a redirect through "save".
#include <cmath>
#include <cstring>

#include "quiz/quiz_settings.h"
#include "tests/quiz/media_test_env.h"

namespace {

using mediatest::MediaViewerTest;

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
int32_t Get32(const std::string& b, int offset) {
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= uint32_t(uint8_t(b[size_t(offset + k)])) << (8 * k);
  return int32_t(v);
}
void Put32(std::string& b, int offset, int32_t value) {
  for (int k = 0; k < 4; ++k) b[size_t(offset + k)] = char((uint32_t(value) >> (8 * k)) & 0xFF);
}
void SetText(char16_t* slot, const std::u16string& text) { std::copy(text.begin(), text.end() + 1, slot); }

struct Setting { int offset; int QuizState::*member; int value; };
const Setting kSettings[] = {
    {259320, &QuizState::reviewCount, 37},       {259324, &QuizState::questionPosX, 750},
    {259328, &QuizState::questionPosY, -360},    {259332, &QuizState::answerPosX, 10},
    {259336, &QuizState::answerPosY, 720},       {259340, &QuizState::picturePosX, 400},
    {259344, &QuizState::picturePosY, -20},      {259348, &QuizState::reservedSetting, 9},
    {259360, &QuizState::balloonWidth, 4},       {259364, &QuizState::autoBrushUp, 0},
    {259368, &QuizState::arithmeticLevel, 3},    {259372, &QuizState::arithmeticShare, 10},
    {259376, &QuizState::arithmeticTimeLimit, 7}, {259380, &QuizState::penaltySeconds, 10},
};

class QuizSaveTest : public MediaViewerTest {
 protected:
  void SetUp() override {
    MediaViewerTest::SetUp();
    InitQuizDefaults();
  }
};

TEST_F(QuizSaveTest, RoundTripsEveryFieldAtItsOffset) {
  for (const Setting& s : kSettings) gQuiz.*s.member = s.value;
  gQuiz.pictureSize = 0.35000000000000003;
  for (int i = 0; i < kWeightSlots; ++i) gQuiz.categoryWeight[i] = i % 21 - 10;
  SetText(gQuiz.reviewQuestion[0], u"いち");
  SetText(gQuiz.reviewAnswer[59], u"answer/two");
  std::u16string longText(kQuizLineLen - 1, u'あ');
  SetText(gQuiz.reviewQuestion[30], longText);
  ASSERT_TRUE(SaveQuizData(gQuiz));
  std::string b = ReadAll("save/save_qa.dat");
  ASSERT_EQ(b.size(), size_t(kQuizSaveSize));
  for (const Setting& s : kSettings) EXPECT_EQ(Get32(b, s.offset), s.value) << s.offset;
  for (int i = 0; i < kWeightSlots; ++i) EXPECT_EQ(Get32(b, 259200 + 4 * i), i % 21 - 10);
  EXPECT_EQ(uint8_t(b[0]), 0x44);  // "い" U+3044, little-endian
  EXPECT_EQ(uint8_t(b[1]), 0x30);
  EXPECT_EQ(b.substr(129600 + 59 * 2160, 4), std::string("a\0n\0", 4));
  uint64_t bits = uint64_t(uint32_t(Get32(b, 259352))) | uint64_t(uint32_t(Get32(b, 259356))) << 32;
  double size;
  std::memcpy(&size, &bits, 8);
  EXPECT_EQ(size, 0.35000000000000003);

  InitQuizDefaults();
  for (const Setting& s : kSettings) EXPECT_EQ(gQuiz.*s.member, s.value) << s.offset;
  EXPECT_EQ(gQuiz.pictureSize, 0.35000000000000003);
  for (int i = 0; i < kWeightSlots; ++i) EXPECT_EQ(gQuiz.categoryWeight[i], i % 21 - 10);
  EXPECT_EQ(std::u16string(gQuiz.reviewQuestion[0]), u"いち");
  EXPECT_EQ(std::u16string(gQuiz.reviewAnswer[59]), u"answer/two");
  EXPECT_EQ(std::u16string(gQuiz.reviewQuestion[30]), longText);
}

TEST_F(QuizSaveTest, DamagedFileKeepsDefaultsAndEndsEveryText) {
  std::string b(size_t(kQuizSaveSize), '\0');
  for (int i = 0; i < 2160; ++i) b[size_t(i)] = 'x';  // a question slot with no end
  Put32(b, 259320, 51);        // more review entries than there are
  Put32(b, 259324, 9999);
  Put32(b, 259380, 1);
  Put32(b, 259200 + 8, 77);    // weight of category 1
  Put32(b, 259352, -1);        // picture size: NaN
  Put32(b, 259356, -1);
  std::filesystem::create_directories("save");
  std::ofstream("save/save_qa.dat", std::ios::binary) << b;
  InitQuizDefaults();
  EXPECT_EQ(gQuiz.reviewCount, 0);
  EXPECT_EQ(gQuiz.questionPosX, 160);
  EXPECT_EQ(gQuiz.penaltySeconds, 4);
  EXPECT_EQ(gQuiz.categoryWeight[2], 1);
  EXPECT_EQ(gQuiz.pictureSize, 0.25);
  EXPECT_EQ(gQuiz.reviewQuestion[0][kQuizLineLen - 1], 0);
  EXPECT_EQ(std::u16string(gQuiz.reviewQuestion[0]).size(), size_t(kQuizLineLen - 1));
}

TEST_F(QuizSaveTest, ShortFileKeepsDefaultsPastItsEnd) {
  gQuiz.reviewCount = 5;
  gQuiz.questionPosX = 300;
  gQuiz.penaltySeconds = 9;
  ASSERT_TRUE(SaveQuizData(gQuiz));
  std::string b = ReadAll("save/save_qa.dat");
  std::ofstream("save/save_qa.dat", std::ios::binary) << b.substr(0, 259330);  // ends inside questionPosY
  InitQuizDefaults();
  EXPECT_EQ(gQuiz.reviewCount, 5);
  EXPECT_EQ(gQuiz.questionPosX, 300);
  EXPECT_EQ(gQuiz.questionPosY, 40);
  EXPECT_EQ(gQuiz.penaltySeconds, 4);
  std::ofstream("save/save_qa.dat", std::ios::binary) << b.substr(0, 1001);  // ends inside the first text
  InitQuizDefaults();
  EXPECT_EQ(gQuiz.reviewCount, 0);
  EXPECT_EQ(gQuiz.reviewQuestion[0][500], 0);
}

TEST_F(QuizSaveTest, BothSavesFollowAShortcutInSaveAndMissingFoldersAreMade) {
  mediatest::Shortcut("save", "cloud", "synced/place");
  InitQuizDefaults();
  BuildMediaViewerSavePath();
  ASSERT_TRUE(SaveQuizData(gQuiz));
  ASSERT_TRUE(SaveMediaViewerSettings());
  EXPECT_EQ(ReadAll("synced/place/save_qa.dat").size(), size_t(kQuizSaveSize));
  EXPECT_EQ(ReadAll("synced/place/save_gk.dat").size(), 260u);
  std::u16string deep = u"fresh/one/save_qa.dat";
  SetText(gQuiz.savePath, deep);
  EXPECT_TRUE(SaveQuizData(gQuiz));
  EXPECT_EQ(ReadAll("fresh/one/save_qa.dat").size(), size_t(kQuizSaveSize));
}

}  // namespace
