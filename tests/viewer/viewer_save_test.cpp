// The viewer save file: every field at its offset and back, sizes kept as
// percent (older files' 1 read as 1.0), damaged values and short files giving
// defaults, a save into a missing folder, a redirect through a shortcut in
// "save", a failed write reported without touching the old file; damaged files
// named on screen, read as far as they check out and kept as NAME.bad; saves
// killed at every step of the write.
#include <sys/stat.h>

#include "common/odd_files.h"
#include "common/save_kill_points.h"
#include "core/save_files.h"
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

// Every field: offset, a value other than its default, and the variable.
struct FieldCase { int offset; int32_t value; int* target; };

std::vector<FieldCase> IntFields() {
  std::vector<FieldCase> f;
  for (int i = 0; i < kMediaChoices; ++i) {
    f.push_back({4 * i, i % 2 ? -(i + 1) : i + 1, &gMediaGroups[kMediaGroupMusic].choice[i]});
    f.push_back({60 + 4 * i, i == 3 ? kChoiceOff : i + 2, &gMediaGroups[kMediaGroupPicture].choice[i]});
    f.push_back({120 + 4 * i, i, &gThirdGroupChoice[i]});
  }
  f.push_back({180, 4, &gMediaGroups[kMediaGroupMusic].folderCount});
  f.push_back({184, 7, &gMediaGroups[kMediaGroupPicture].folderCount});
  f.push_back({188, 2, &gThirdGroupFolderCount});
  f.push_back({192, 1, &gResumeState});
  f.push_back({196, 3, &gResumeFolder});
  f.push_back({200, 17, &gResumeFile});
  f.push_back({204, 123456, &gResumeMs});
  f.push_back({208, 42, &gMusicPickNumber});
  f.push_back({212, 0, &gRememberPosition});
  f.push_back({232, 1, &gRepeatOne});
  f.push_back({236, 30, &gMusicVolume});
  f.push_back({240, 70, &gMovieVolume});
  f.push_back({252, 8, &gSlideAlignment});
  f.push_back({256, 2, &gSlideSpeed});
  return f;
}

TEST_F(MediaViewerTest, SaveRoundTripsEveryFieldAtItsOffset) {
  gRememberPosition = 1;
  for (const FieldCase& c : IntFields()) *c.target = c.value;
  gRememberPosition = 0;  // nothing plays anyway; keeps the resume fields as set
  gMovieSize = 0.75;
  gImageSize = 0.55;
  ASSERT_TRUE(SaveMediaViewerSettings());
  std::string bytes = ReadWholeFile("save/save_gk.dat");
  ASSERT_EQ(bytes.size(), 260u);
  for (const FieldCase& c : IntFields()) EXPECT_EQ(Get32(bytes, c.offset), c.value) << "offset " << c.offset;
  for (int off = 216; off < 232; off += 4) EXPECT_EQ(Get32(bytes, off), 0);
  EXPECT_EQ(Get32(bytes, 244), 75);
  EXPECT_EQ(Get32(bytes, 248), 55);
  InitMediaViewerState();
  for (const FieldCase& c : IntFields()) EXPECT_EQ(*c.target, c.value) << "offset " << c.offset;
  EXPECT_DOUBLE_EQ(gMovieSize, 0.75);
  EXPECT_DOUBLE_EQ(gImageSize, 0.55);
}

TEST_F(MediaViewerTest, SizesReadAsPercentOrOlderOne) {
  std::string bytes(260, '\0');
  struct Case { int32_t stored; double size; };
  for (Case c : {Case{1, 1.0}, Case{0, 1.0}, Case{50, 0.5}, Case{100, 1.0}, Case{49, 1.0}, Case{-3, 1.0},
                 Case{101, 1.0}}) {
    Put32(bytes, 244, c.stored);
    Put32(bytes, 248, c.stored);
    gMovieSize = gImageSize = 0.8;
    DecodeMediaViewerSave(reinterpret_cast<const uint8_t*>(bytes.data()), 260);
    EXPECT_DOUBLE_EQ(gMovieSize, c.size) << c.stored;
    EXPECT_DOUBLE_EQ(gImageSize, c.size) << c.stored;
  }
}

TEST_F(MediaViewerTest, DamagedValuesKeepTheirDefaults) {
  std::string bytes(260, '\0');
  Put32(bytes, 0, 5000);           // no such file number
  Put32(bytes, 180, 12);           // more folders than there can be
  Put32(bytes, 196, -1);
  Put32(bytes, 204, -5);
  Put32(bytes, 212, 7);
  Put32(bytes, 236, 250);
  Put32(bytes, 252, 9);
  Put32(bytes, 256, -1);
  std::filesystem::create_directories("save");
  std::ofstream("save/save_gk.dat", std::ios::binary) << bytes;
  InitMediaViewerState();
  EXPECT_EQ(gMediaGroups[kMediaGroupMusic].choice[0], kChoiceRandom);
  EXPECT_EQ(gMediaGroups[kMediaGroupMusic].folderCount, 0);
  EXPECT_EQ(gResumeFolder, 0);
  EXPECT_EQ(gResumeMs, 0);
  EXPECT_EQ(gRememberPosition, 1);
  EXPECT_EQ(gMusicVolume, 90);
  EXPECT_EQ(gSlideAlignment, 0);
  EXPECT_EQ(gSlideSpeed, 6);
}

TEST_F(MediaViewerTest, ShortFileKeepsDefaultsPastItsEnd) {
  std::string bytes(260, '\0');
  Put32(bytes, 0, 3);
  Put32(bytes, 236, 20);
  std::filesystem::create_directories("save");
  std::ofstream("save/save_gk.dat", std::ios::binary) << bytes.substr(0, 238);  // ends inside the music volume
  InitMediaViewerState();
  EXPECT_EQ(gMediaGroups[kMediaGroupMusic].choice[0], 3);
  EXPECT_EQ(gMusicVolume, 90);
  EXPECT_EQ(gSlideSpeed, 6);
}

TEST_F(MediaViewerTest, SaveGoesThroughAShortcutInSaveAndMakesMissingFolders) {
  mediatest::Shortcut("save", "elsewhere", "other_place");
  BuildMediaViewerSavePath();
  EXPECT_NE(mediatest::Utf8(gViewerSavePath).find("other_place/save_gk.dat"), std::string::npos);
  ASSERT_TRUE(SaveMediaViewerSettings());
  EXPECT_EQ(ReadWholeFile("other_place/save_gk.dat").size(), 260u);
  // A shortcut that leads nowhere is no shortcut: the file stays in "save".
  std::filesystem::remove_all("other_place");
  BuildMediaViewerSavePath();
  EXPECT_EQ(mediatest::Utf8(gViewerSavePath), "save/save_gk.dat");
  std::filesystem::remove_all("save");
  std::u16string deep = u"new/deeper/save_gk.dat";
  std::copy(deep.begin(), deep.end() + 1, gViewerSavePath);
  ASSERT_TRUE(SaveMediaViewerSettings());
  EXPECT_EQ(ReadWholeFile("new/deeper/save_gk.dat").size(), 260u);
}

TEST_F(MediaViewerTest, FailedWriteIsReportedAndTheOldFileStays) {
  gMusicVolume = 40;
  ASSERT_TRUE(SaveMediaViewerSettings());
  std::string before = ReadWholeFile("save/save_gk.dat");
  gMusicVolume = 10;
  // The save folder is a file: it cannot be made.
  std::ofstream("blocked") << "x";
  std::u16string blocked = u"blocked/save_gk.dat";
  std::copy(blocked.begin(), blocked.end() + 1, gViewerSavePath);
  EXPECT_FALSE(SaveMediaViewerSettings());
  // The target is a folder: the write fails and leaves it alone.
  std::filesystem::create_directories("taken/save_gk.dat");
  std::u16string taken = u"taken/save_gk.dat";
  std::copy(taken.begin(), taken.end() + 1, gViewerSavePath);
  EXPECT_FALSE(SaveMediaViewerSettings());
  EXPECT_TRUE(std::filesystem::is_directory("taken/save_gk.dat"));
  if (geteuid() != 0) {
    std::u16string normal = u"save/save_gk.dat";
    std::copy(normal.begin(), normal.end() + 1, gViewerSavePath);
    chmod("save", 0500);
    EXPECT_FALSE(SaveMediaViewerSettings());
    chmod("save", 0700);
  }
  EXPECT_EQ(ReadWholeFile("save/save_gk.dat"), before);
}

// A viewer save that differs from the defaults everywhere the tests look.
std::string ViewerSaveOfThePlayer() {
  InitMediaViewerState();
  gMediaGroups[kMediaGroupMusic].choice[2] = 4;
  gMediaGroups[kMediaGroupPicture].choice[1] = -3;
  gRememberPosition = 0;
  gMusicVolume = 30;
  gMovieVolume = 60;
  gRepeatOne = 1;
  gSlideAlignment = 5;
  gSlideSpeed = 2;
  gResumeState = 1;
  gResumeFolder = 2;
  gResumeFile = 9;
  gResumeMs = 65000;
  EXPECT_TRUE(SaveMediaViewerSettings());
  return ReadWholeFile("save/save_gk.dat");
}

void StartViewer() {
  testing::internal::CaptureStderr();
  InitMediaViewerState();
  testing::internal::GetCapturedStderr();
}

struct ViewerDamage {
  const char* name;
  void (*damage)(std::string& file);
  bool choicesKept;   // the folder choices (the file's first 120 bytes)
  bool settingsKept;  // volumes, alignment, slide speed, repeat, resume point
};

const ViewerDamage kViewerDamage[] = {
    {"CutTo130Bytes", [](std::string& f) { f.resize(130); }, true, false},
    {"Emptied", [](std::string& f) { f.clear(); }, false, false},
    {"AVolumeOutOfRange", [](std::string& f) { Put32(f, 240, 250); }, true, true},
    {"ASizeNoSaveHolds", [](std::string& f) { Put32(f, 248, 49); }, true, true},
    {"LongerThanTheFile", [](std::string& f) { f += "tail"; }, true, true},
};

class ViewerSaveDamage : public MediaViewerTest, public testing::WithParamInterface<ViewerDamage> {};

TEST_P(ViewerSaveDamage, KeepsWhatChecksOutIsNamedOnScreenAndIsKeptAtTheNextSave) {
  const ViewerDamage& c = GetParam();
  std::string file = ViewerSaveOfThePlayer();
  c.damage(file);
  std::ofstream("save/save_gk.dat", std::ios::binary) << file;
  ClearSaveFileNotices();
  StartViewer();
  EXPECT_EQ(gMediaGroups[kMediaGroupMusic].choice[2], c.choicesKept ? 4 : kChoiceRandom);
  EXPECT_EQ(gMediaGroups[kMediaGroupPicture].choice[1], c.choicesKept ? -3 : kChoiceRandom);
  EXPECT_EQ(gMusicVolume, c.settingsKept ? 30 : 90);
  EXPECT_EQ(gSlideAlignment, c.settingsKept ? 5 : 0);
  EXPECT_EQ(gSlideSpeed, c.settingsKept ? 2 : 6);
  EXPECT_EQ(gRepeatOne, c.settingsKept ? 1 : 0);
  EXPECT_EQ(gResumeMs, c.settingsKept ? 65000 : 0);
  ASSERT_EQ(SaveFileNoticeCount(), 1);
  EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_DAMAGED);
  EXPECT_EQ(std::string(SaveFileNoticePathAt(0)), "save/save_gk.dat");

  testing::internal::CaptureStderr();
  ASSERT_TRUE(SaveMediaViewerSettings());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadWholeFile("save/save_gk.dat.bad"), file) << "the damaged file is kept as it was";
  EXPECT_EQ(ReadWholeFile("save/save_gk.dat").size(), 260u);
  // Once written whole, the next start says nothing and the next save keeps no further copy.
  std::filesystem::remove("save/save_gk.dat.bad");
  ClearSaveFileNotices();
  StartViewer();
  EXPECT_EQ(SaveFileNoticeCount(), 0);
  ASSERT_TRUE(SaveMediaViewerSettings());
  EXPECT_FALSE(std::filesystem::exists("save/save_gk.dat.bad"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewerSaveDamage, testing::ValuesIn(kViewerDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// What stands under the viewer save's name may be no save: a named pipe, a
// link to an endless device, or the player's save followed by a gigabyte of
// nothing. The start goes on at once: the save is read no further than its
// 260 bytes and one more, the file is named, and the next save keeps it.
TEST_F(MediaViewerTest, AnOddFileUnderTheSavesNameIsNeitherWaitedOnNorReadWhole) {
  HangGuard guard("the viewer save waited on or read an odd file");
  const std::string whole = ViewerSaveOfThePlayer();
  struct Case {
    const char* name;
    bool (*make)(const std::string& path, const std::string& whole);
    bool kept;  // the player's values come through
    const char* said;
  } cases[] = {
      {"pipe", [](const std::string& p, const std::string&) { return MakePipe(p); }, false, "named pipe"},
      {"endless link", [](const std::string& p, const std::string&) { return MakeEndlessLink(p); }, false, "device"},
      {"a gigabyte", [](const std::string& p, const std::string& w) { return MakeSparseFile(p, 1LL << 30, w); }, true,
       "1073741824 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("save/save_gk.dat");
    std::filesystem::remove("save/save_gk.dat.bad");
    ASSERT_TRUE(c.make("save/save_gk.dat", whole));
    ClearSaveFileNotices();
    testing::internal::CaptureStderr();
    InitMediaViewerState();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("save/save_gk.dat"), std::string::npos) << log;
    EXPECT_NE(log.find(c.said), std::string::npos) << log;
    EXPECT_EQ(gMusicVolume, c.kept ? 30 : 90);
    ASSERT_EQ(SaveFileNoticeCount(), 1);
    EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_DAMAGED);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveMediaViewerSettings());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadWholeFile("save/save_gk.dat").size(), 260u);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status("save/save_gk.dat.bad")));
  }
  std::filesystem::remove("save/save_gk.dat.bad");
}

TEST_F(MediaViewerTest, AMissingViewerSaveIsTakenFromTheCompleteTemporaryFile) {
  const std::string whole = ViewerSaveOfThePlayer();
  std::filesystem::rename("save/save_gk.dat", "save/save_gk.dat.tmp");
  ClearSaveFileNotices();
  StartViewer();
  EXPECT_EQ(gMusicVolume, 30);
  EXPECT_EQ(ReadWholeFile("save/save_gk.dat"), whole);
  ASSERT_EQ(SaveFileNoticeCount(), 1);
  EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_RESTORED);
}

struct ViewerKillCase {
  const char* name;
  int oldFileBytes;  // 0: no file; else the player's save cut to this size
};

class ViewerSaveKill : public MediaViewerTest, public testing::WithParamInterface<ViewerKillCase> {};

TEST_P(ViewerSaveKill, AKillAtAnyStepLeavesTheOldOrTheNewFileAndTheNextStartReadsIt) {
  const ViewerKillCase& c = GetParam();
  const std::string oldFile = c.oldFileBytes > 0 ? ViewerSaveOfThePlayer().substr(0, size_t(c.oldFileBytes)) : "";
  const int oldVolume = c.oldFileBytes >= 240 ? 30 : 90;
  ExpectOldOrNewSaveAfterEveryKill(
      "save/save_gk.dat", std::uintmax_t(kViewerSaveSize), oldFile, c.oldFileBytes == kViewerSaveSize,
      [&] {
        StartViewer();
        gMusicVolume = 70;
      },
      [] { return SaveMediaViewerSettings(); },
      [&](bool readsNew) {
        StartViewer();
        EXPECT_EQ(gMusicVolume, readsNew ? 70 : oldVolume);
        if (!oldFile.empty()) { EXPECT_EQ(gMediaGroups[kMediaGroupMusic].choice[2], 4); }
      });
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewerSaveKill,
                         testing::Values(ViewerKillCase{"FirstSave", 0}, ViewerKillCase{"WholeSave", kViewerSaveSize},
                                         ViewerKillCase{"DamagedSave", 130}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
