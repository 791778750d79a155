// The quiz save file: every field at its offset and back (the picture size bit
// for bit, the review texts whole), damaged values and unterminated texts,
// a short file, a save into a missing folder and a redirect through "save";
// damaged files keeping the review entries that check out, named on screen and
// kept as NAME.bad; saves killed at every step of the write.
#include <cmath>
#include <cstring>

#include "common/odd_files.h"
#include "common/save_kill_points.h"
#include "core/save_files.h"
#include "quiz/quiz_settings.h"
#include "common/media_test_env.h"

namespace {

using mediatest::MediaViewerTest;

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
    ClearSaveFileNotices();
  }
  // Loads what is on disk as a start does (its stderr lines held back).
  static void Start() {
    testing::internal::CaptureStderr();
    InitQuizDefaults();
    testing::internal::GetCapturedStderr();
  }
  // A save with three review entries and a penalty of 9 seconds.
  static std::string SaveWithThreeEntries() {
    InitQuizDefaults();
    const char16_t* q[3] = {u"犬", u"cat/two lines", u"bird"};
    const char16_t* a[3] = {u"いぬ", u"neko", u"tori"};
    for (int i = 0; i < 3; ++i) {
      SetText(gQuiz.reviewQuestion[i], q[i]);
      SetText(gQuiz.reviewAnswer[i], a[i]);
    }
    gQuiz.reviewCount = 3;
    gQuiz.penaltySeconds = 9;
    EXPECT_TRUE(SaveQuizData(gQuiz));
    return ReadWholeFile("save/save_qa.dat");
  }
  static void ExpectThreeEntries() {
    EXPECT_EQ(gQuiz.reviewCount, 3);
    EXPECT_EQ(std::u16string(gQuiz.reviewQuestion[0]), u"犬");
    EXPECT_EQ(std::u16string(gQuiz.reviewAnswer[1]), u"neko");
    EXPECT_EQ(std::u16string(gQuiz.reviewAnswer[2]), u"tori");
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
  std::string b = ReadWholeFile("save/save_qa.dat");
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
  std::string b = ReadWholeFile("save/save_qa.dat");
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
  EXPECT_EQ(ReadWholeFile("synced/place/save_qa.dat").size(), size_t(kQuizSaveSize));
  EXPECT_EQ(ReadWholeFile("synced/place/save_gk.dat").size(), 260u);
  std::u16string deep = u"fresh/one/save_qa.dat";
  SetText(gQuiz.savePath, deep);
  EXPECT_TRUE(SaveQuizData(gQuiz));
  EXPECT_EQ(ReadWholeFile("fresh/one/save_qa.dat").size(), size_t(kQuizSaveSize));
}

void FlipBit(std::string& b, int offset, int bit) { b[size_t(offset)] = char(b[size_t(offset)] ^ (1 << bit)); }

struct DamageCase {
  const char* name;
  void (*damage)(std::string& file);
  int reviewCount;     // entries kept
  int penaltySeconds;  // 9 as saved, 4 the default
};

const DamageCase kDamage[] = {
    // Cut inside the first answer slot: the count and the settings are gone and no entry has its answer.
    {"CutTo129692Bytes", [](std::string& f) { f.resize(129692); }, 0, 4},
    // Cut before the count: the entries that check out are kept.
    {"CutBeforeTheCount", [](std::string& f) { f.resize(259300); }, 3, 4},
    // Four flipped bits: the count's high bits, a weight, and the zeros behind a text.
    {"FourFlippedBits",
     [](std::string& f) {
       FlipBit(f, 259320 + 3, 6);
       FlipBit(f, 259320 + 2, 1);
       FlipBit(f, 259200 + 4 * 7 + 1, 0);
       FlipBit(f, 129600 + 2160 * 40 + 900, 3);
     },
     3, 9},
    // The count too large, and the second entry's answer without an end: the first entry alone checks out.
    {"CountOutOfRangeAndAnUnendedAnswer",
     [](std::string& f) {
       Put32(f, 259320, 51);
       for (int i = 0; i < 2160; i += 2) f[size_t(129600 + 2160 + i)] = 'z';
     },
     1, 9},
    {"PenaltyOutOfRange", [](std::string& f) { Put32(f, 259380, 11); }, 3, 4},
    {"LongerThanTheFile", [](std::string& f) { f += "trailing"; }, 3, 9},
    {"Emptied", [](std::string& f) { f.clear(); }, 0, 4},
};

class QuizSaveDamage : public QuizSaveTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(QuizSaveDamage, KeepsWhatChecksOutIsNamedOnScreenAndIsKeptAtTheNextSave) {
  const DamageCase& c = GetParam();
  std::string file = SaveWithThreeEntries();
  c.damage(file);
  std::ofstream("save/save_qa.dat", std::ios::binary) << file;
  Start();
  EXPECT_EQ(gQuiz.reviewCount, c.reviewCount);
  for (int i = 0; i < c.reviewCount; ++i) EXPECT_NE(gQuiz.reviewAnswer[i][0], 0) << i;
  EXPECT_EQ(gQuiz.penaltySeconds, c.penaltySeconds);
  ASSERT_EQ(SaveFileNoticeCount(), 1);
  EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_DAMAGED);
  EXPECT_EQ(std::string(SaveFileNoticePathAt(0)), "save/save_qa.dat");
  EXPECT_FALSE(std::filesystem::exists("save/save_qa.dat.bad")) << "loading writes nothing";

  testing::internal::CaptureStderr();
  ASSERT_TRUE(SaveQuizData(gQuiz));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("save/save_qa.dat.bad"), std::string::npos) << log;
  EXPECT_EQ(ReadWholeFile("save/save_qa.dat.bad"), file) << "the damaged file is kept as it was";
  EXPECT_EQ(ReadWholeFile("save/save_qa.dat").size(), size_t(kQuizSaveSize));
  // The next start reads the new file whole: what was kept, and no notice.
  ClearSaveFileNotices();
  Start();
  EXPECT_EQ(gQuiz.reviewCount, c.reviewCount);
  EXPECT_EQ(gQuiz.penaltySeconds, c.penaltySeconds);
  EXPECT_EQ(SaveFileNoticeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuizSaveDamage, testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// What stands under the quiz save's name may be no save: a named pipe, a
// link to an endless device, a gigabyte of nothing. The start goes on at once
// with the defaults, names the file, and the next save keeps it as NAME.bad.
TEST_F(QuizSaveTest, AnOddFileUnderTheSavesNameIsNeitherWaitedOnNorReadWhole) {
  HangGuard guard("the quiz save waited on or read an odd file");
  SaveWithThreeEntries();
  for (const OddSaveFile& c : kOddSaveFiles) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("save/save_qa.dat");
    std::filesystem::remove("save/save_qa.dat.bad");
    ASSERT_TRUE(c.make("save/save_qa.dat"));
    ClearSaveFileNotices();
    testing::internal::CaptureStderr();
    InitQuizDefaults();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("save/save_qa.dat"), std::string::npos) << log;
    EXPECT_NE(log.find(c.said), std::string::npos) << log;
    EXPECT_EQ(gQuiz.reviewCount, 0);
    EXPECT_EQ(gQuiz.penaltySeconds, 4);
    ASSERT_EQ(SaveFileNoticeCount(), 1);
    EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_DAMAGED);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveQuizData(gQuiz));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadWholeFile("save/save_qa.dat").size(), size_t(kQuizSaveSize));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status("save/save_qa.dat.bad")));
  }
  std::filesystem::remove("save/save_qa.dat.bad");
}

TEST_F(QuizSaveTest, AWholeFileSaysNothingAndKeepsNoCopy) {
  SaveWithThreeEntries();
  ClearSaveFileNotices();
  Start();
  ExpectThreeEntries();
  EXPECT_EQ(SaveFileNoticeCount(), 0);
  ASSERT_TRUE(SaveQuizData(gQuiz));
  EXPECT_FALSE(std::filesystem::exists("save/save_qa.dat.bad"));
}

TEST_F(QuizSaveTest, AMissingFileIsTakenFromTheCompleteTemporaryFile) {
  const std::string whole = SaveWithThreeEntries();
  std::filesystem::rename("save/save_qa.dat", "save/save_qa.dat.tmp");
  Start();
  ExpectThreeEntries();
  EXPECT_EQ(ReadWholeFile("save/save_qa.dat"), whole);
  ASSERT_EQ(SaveFileNoticeCount(), 1);
  EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_RESTORED);
}

struct QuizKillCase {
  const char* name;
  int oldFileBytes;  // 0: no file; else the whole save cut to this size
};

class QuizSaveKill : public QuizSaveTest, public testing::WithParamInterface<QuizKillCase> {};

TEST_P(QuizSaveKill, AKillAtAnyStepLeavesTheOldOrTheNewFileAndTheNextStartReadsIt) {
  const QuizKillCase& c = GetParam();
  std::string oldFile = c.oldFileBytes > 0 ? SaveWithThreeEntries().substr(0, size_t(c.oldFileBytes)) : "";
  const int oldPenalty = c.oldFileBytes >= kQuizSaveSize ? 9 : 4;
  ExpectOldOrNewSaveAfterEveryKill(
      "save/save_qa.dat", std::uintmax_t(kQuizSaveSize), oldFile, c.oldFileBytes == kQuizSaveSize,
      [&] {
        Start();
        gQuiz.penaltySeconds = 7;
      },
      [] { return SaveQuizData(gQuiz); },
      [&](bool readsNew) {
        Start();
        EXPECT_EQ(gQuiz.penaltySeconds, readsNew ? 7 : oldPenalty);
        if (!oldFile.empty()) ExpectThreeEntries();
      });
}

INSTANTIATE_TEST_SUITE_P(Cases, QuizSaveKill,
                         testing::Values(QuizKillCase{"FirstSave", 0}, QuizKillCase{"WholeSave", kQuizSaveSize},
                                         QuizKillCase{"DamagedSave", 259300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
