// The main save: byte-exact round trip over every field of the layout, the
// version rule, files of the wrong size, damaged values, saves that fail, saves
// killed at every step of the write, and starts that find the save missing.
#include "frame/save_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/options_page.h"
#include "core/save_files.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "player/loadout.h"
#include "world/stage_music.h"
#include "common/odd_files.h"
#include "common/save_kill_points.h"
#include "common/temp_dir.h"
#include "kit/kit.h"

namespace fs = std::filesystem;

namespace {

struct ScratchFolder {
  TempDir dir;
  fs::path path{dir.path()};
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

int Get32(const std::string& image, int offset) {
  unsigned v = 0;
  for (int k = 0; k < 4; ++k) v |= unsigned((unsigned char)image[offset + k]) << (8 * k);
  return int(v);
}
void Put32(std::string& image, int offset, int value) {
  for (int k = 0; k < 4; ++k) image[offset + k] = char((unsigned(value) >> (8 * k)) & 0xFF);
}

std::vector<SaveField> Layout() {
  int n = 0;
  const SaveField* rows = GetSaveLayout(&n);
  return std::vector<SaveField>(rows, rows + n);
}

int DefaultOf(const SaveField& f, int i, int languageBefore) {
  return f.defaults ? f.defaults[i * f.stride] : languageBefore;
}

// A value the field accepts that differs from its default (and from its neighbours).
int ValidOtherValue(const SaveField& f, int i, int def) {
  switch (f.check) {
    case SAVE_CHECK_ANY:
      return def + 1000 + 7 * i;
    case SAVE_CHECK_XINPUT:
      return def == 40 ? 41 : 40;
    case SAVE_CHECK_TENS:
      return def + 10 <= f.maxValue ? def + 10 : def - 10;
    case SAVE_CHECK_RANGE: {
      long long span = (long long)f.maxValue - f.minValue;
      int v = int(f.minValue + (def - (long long)f.minValue + 1 + i % (span > 1 ? span : 1)) % (span + 1));
      return v == def ? (def == f.maxValue ? f.minValue : def + 1) : v;
    }
  }
  return def;
}

// A value the field refuses (every checked field has one).
int InvalidValue(const SaveField& f) {
  switch (f.check) {
    case SAVE_CHECK_XINPUT:
      return 39;
    case SAVE_CHECK_TENS:
      return 55;
    default:
      return f.maxValue == INT_MAX ? f.minValue - 1 : f.maxValue + 1;
  }
}

class MainSave : public testing::Test {
 protected:
  ScratchFolder dir;
  std::string path;
  void SetUp() override {
    path = (dir.path / "save" / "save_rv8.dat").string();
    gLanguage = 0;
    SetDefaultGameData();
    std::memset(gSaveImage, 0, sizeof(gSaveImage));
    std::memset(gSaveHeader, 0, sizeof(gSaveHeader));
    ClearSaveFileNotices();
  }
  void TearDown() override {
    KitSetFileWriteFault(0);
    ClearSaveFileNotices();
    gLanguage = 0;
    SetDefaultGameData();
    gFullScreenAtStart = 0;
  }

  // Every read field gets a valid value other than its default; returns them by row.
  std::vector<std::vector<int>> FillWithOtherValues() {
    std::vector<std::vector<int>> values;
    for (const SaveField& f : Layout()) {
      std::vector<int> row(f.count);
      for (int i = 0; i < f.count; ++i) {
        int* slot = f.target + i * f.stride;
        if (f.use != SAVE_USE_WRITE) *slot = ValidOtherValue(f, i, DefaultOf(f, i, gLanguage));
        row[i] = *slot;
      }
      values.push_back(row);
    }
    // Rows that share memory (the records block and its checked parts) settle on the last write.
    std::vector<SaveField> rows = Layout();
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int i = 0; i < rows[r].count; ++i) values[r][i] = rows[r].target[i * rows[r].stride];
    return values;
  }

  void ExpectMemoryEquals(const std::vector<std::vector<int>>& values) {
    std::vector<SaveField> rows = Layout();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (int i = 0; i < rows[r].count; ++i) {
        ASSERT_EQ(rows[r].target[i * rows[r].stride], values[r][i]) << rows[r].name << " entry " << i;
      }
    }
  }
};

TEST_F(MainSave, LayoutRowsLieInsideTheFileAndDoNotOverlap) {
  std::vector<int> owner(kSaveImageSize, -1);
  std::vector<SaveField> rows = Layout();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SaveField& f = rows[r];
    ASSERT_GE(f.offset, 0) << f.name;
    ASSERT_LE(f.offset + 4 * ((f.count - 1) * f.stride + 1), kSaveImageSize) << f.name;
    if (f.use == SAVE_USE_CHECK) continue;
    for (int i = 0; i < f.count; ++i) {
      for (int b = 0; b < 4; ++b) {
        int at = f.offset + 4 * i * f.stride + b;
        ASSERT_EQ(owner[at], -1) << f.name << " overlaps " << (owner[at] >= 0 ? rows[owner[at]].name : "");
        owner[at] = int(r);
      }
    }
  }
  // Only the bytes the game never writes stay unowned: 48..91 and header 28..439.
  for (int at = 0; at < kSaveImageSize; ++at) {
    bool kept = (at >= 48 && at < 92) || (at >= kSaveHeaderOffset + 28 && at < kSaveHeaderOffset + kSaveHeaderSize);
    EXPECT_EQ(owner[at] == -1, kept) << "byte " << at;
    if (HasFailure()) break;
  }
}

TEST_F(MainSave, DefaultsAreTheNewPlayersValues) {
  EXPECT_EQ(gMoney, 500);
  EXPECT_EQ(gSelHead, 1);
  EXPECT_EQ(gSelShoes, 15);
  EXPECT_EQ(gCustomizeTables[4][0], 2);
  EXPECT_EQ(gCustomizeTables[8][111], 2);
  EXPECT_EQ(gCustomizeTables[7][15], 1);
  EXPECT_EQ(gCustomizeTables[9][0], 0);
  gLanguage = 1;  // as the settings file chose it
  SetDefaultGameData();
  EXPECT_EQ(gLanguage, 1);
}

TEST_F(MainSave, RoundTripIsByteExactAtEveryOffset) {
  auto values = FillWithOtherValues();
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  std::string file = ReadFile(path);
  ASSERT_EQ(file.size(), std::size_t(kSaveImageSize));
  std::vector<SaveField> rows = Layout();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int i = 0; i < rows[r].count; ++i) {
      ASSERT_EQ(Get32(file, rows[r].offset + 4 * i * rows[r].stride), values[r][i]) << rows[r].name << " " << i;
    }
  }
  EXPECT_EQ(Get32(file, kSaveVersionOffset), kSaveVersion);
  EXPECT_EQ(Get32(file, kSaveHeaderOffset), gSelHeldItem);
  EXPECT_EQ(std::memcmp(gSaveHeader, file.data() + kSaveHeaderOffset, kSaveHeaderSize), 0);

  SetDefaultGameData();
  gLanguage = 0;
  ASSERT_EQ(LoadGameDataFrom(path.c_str()), 1);
  ExpectMemoryEquals(values);
  EXPECT_EQ(gFullScreenAtStart, gFullScreenOption);

  // Saving again gives the same bytes.
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  EXPECT_EQ(ReadFile(path), file);
}

TEST_F(MainSave, BytesTheGameDoesNotWriteAreKeptFromTheLoadedFile) {
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  std::string file = ReadFile(path);
  for (int at = 48; at < 92; ++at) file[at] = char(at);
  for (int at = kSaveHeaderOffset + 28; at < kSaveHeaderOffset + kSaveHeaderSize; ++at) file[at] = char(at * 3);
  WriteFile(path, file);
  ASSERT_EQ(LoadGameDataFrom(path.c_str()), 1);
  std::string again = path + ".2";
  ASSERT_TRUE(SaveGameDataTo(again.c_str()));
  EXPECT_EQ(ReadFile(again), file);
}

TEST_F(MainSave, VersionRule) {
  auto values = FillWithOtherValues();
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  std::string file = ReadFile(path);
  struct Case {
    int version;
    bool read;
  } cases[] = {{3115, false}, {0, false}, {-5, false}, {3116, true}, {3124, true}, {9999, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Put32(file, kSaveVersionOffset, c.version);
    WriteFile(path, file);
    SetDefaultGameData();
    EXPECT_EQ(LoadGameDataFrom(path.c_str()), c.read ? 1 : 0);
    EXPECT_EQ(gMoney, c.read ? values[1][0] : 500);
    // Either way the file's header is kept for the bytes the game does not write.
    EXPECT_EQ(std::memcmp(gSaveHeader, file.data() + kSaveHeaderOffset, kSaveHeaderSize), 0);
  }
}

TEST_F(MainSave, LongerFileGivesItsFirstImageAndIsKeptBeforeTheNextSave) {
  auto values = FillWithOtherValues();
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  std::string longer = ReadFile(path) + std::string(5000, '\x7F');
  WriteFile(path, longer);
  SetDefaultGameData();
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadGameDataFrom(path.c_str()), 1);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("first 92,096 bytes"), std::string::npos) << log;
  ExpectMemoryEquals(values);

  // The save keeps the file it could not read whole, once, then writes its own.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("save_rv8.dat.bad"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(path + ".bad"), longer);
  EXPECT_EQ(fs::file_size(path), std::uintmax_t(kSaveImageSize));
  WriteFile(path + ".bad", "older copy");
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  EXPECT_EQ(ReadFile(path + ".bad"), "older copy");  // the file now on disk was written whole
}

TEST_F(MainSave, ShortFileWithWholeHeaderGivesWhatItHoldsAndDefaultsForTheRest) {
  auto values = FillWithOtherValues();
  gBgmVolume = 30;
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  std::string cut = ReadFile(path);
  cut.resize(kSaveHeaderOffset + kSaveHeaderSize + 2);  // the music volume is cut in half
  WriteFile(path, cut);
  SetDefaultGameData();
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadGameDataFrom(path.c_str()), 1);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("the rest is the defaults"), std::string::npos) << log;
  EXPECT_EQ(gBgmVolume, 80);
  EXPECT_EQ(gMoney, values[1][0]);
  EXPECT_EQ(gSelHead, values[16][0]);
  EXPECT_STREQ(Layout()[16].name, "head");
  // Each value is still checked.
  Put32(cut, 40, -5);
  WriteFile(path, cut);
  SetDefaultGameData();
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadGameDataFrom(path.c_str()), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(gMoney, 500);
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  EXPECT_EQ(ReadFile(path + ".bad"), cut);
}

TEST_F(MainSave, FileTooShortForItsHeaderIsRefusedAndKeptBeforeTheNextSave) {
  FillWithOtherValues();
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  const std::string good = ReadFile(path);
  for (std::size_t size : {std::size_t(0), std::size_t(100), std::size_t(kSaveHeaderOffset + 20)}) {
    SCOPED_TRACE(size);
    std::string bad = good.substr(0, size);
    WriteFile(path, bad);
    fs::remove(path + ".bad");
    SetDefaultGameData();
    std::memset(gSaveHeader, 0, sizeof(gSaveHeader));
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadGameDataFrom(path.c_str()), 0);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("too short"), std::string::npos) << log;
    EXPECT_EQ(gMoney, 500);
    EXPECT_EQ(gSelHead, 1);
    EXPECT_EQ(gSaveHeader[8], 0);
    EXPECT_EQ(ReadFile(path), bad);  // loading never touches it
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveGameDataTo(path.c_str()));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(path + ".bad"), bad);
    EXPECT_EQ(fs::file_size(path), std::uintmax_t(kSaveImageSize));
  }
  // A file read whole is replaced without a copy.
  fs::remove(path + ".bad");
  ASSERT_EQ(LoadGameDataFrom(path.c_str()), 1);
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  EXPECT_FALSE(fs::exists(path + ".bad"));
  EXPECT_EQ(LoadGameDataFrom((dir.path / "missing.dat").string().c_str()), 0);
}

// The file's layout written out by hand, independent of the code's own table:
// a save of the defaults must put these values at these offsets.
TEST_F(MainSave, DefaultsLandAtTheirFixedOffsets) {
  gLanguage = 1;
  SetDefaultGameData();
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  const std::string f = ReadFile(path);
  ASSERT_EQ(f.size(), 92096u);
  const int spare[10] = {0, 4, 3, 2, 1, 5, 6, 0, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Get32(f, 4 * i), spare[i]) << i;
  struct At {
    int offset;
    int value;
  };
  const At singles[] = {
      {40, 500},   {44, 1},    {92, 170},   {96, 30},    {100, 75},   {104, 170},  {108, 210},
      {6512, 4},   {6516, 0},  {6520, 1},   {6524, 3},   {6528, 7},   {6532, 7},   {6536, 0},
      {6540, 6},   {6544, 3},  {6548, 15},  {87592, 80}, {87596, 0},  {87600, 0},  {87604, 150},
      {87608, 0},  {91652, 0}, {91656, 0},  {91660, 3124}, {91664, 0}, {91668, 0}, {91672, 1},
      {91676, 0},  {92092, 80},
  };
  for (const At& a : singles) EXPECT_EQ(Get32(f, a.offset), a.value) << "offset " << a.offset;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Get32(f, 112 + 40 * i), 7500 - 500 * i) << "high score " << i;
    EXPECT_EQ(Get32(f, 112 + 40 * i + 4), 0);
    EXPECT_EQ(Get32(f, 112 + 1200 + 40 * i), 300 - 30 * i);
    EXPECT_EQ(Get32(f, 112 + 2400 + 40 * i), 200 - 20 * i);
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Get32(f, 6112 + 4 * i), 0);
  // Item tables: 20 tables of 1010 ints from 6552.
  auto item = [&](int table, int entry) { return Get32(f, 6552 + 4 * (1010 * table + entry)); };
  for (int t : {0, 1, 2, 3, 5, 6}) EXPECT_EQ(item(t, 0), 1) << t;
  EXPECT_EQ(item(0, 1), 1);
  EXPECT_EQ(item(1, 3), 1);
  EXPECT_EQ(item(2, 7), 1);
  EXPECT_EQ(item(3, 7), 1);
  EXPECT_EQ(item(5, 6), 1);
  EXPECT_EQ(item(6, 3), 1);
  EXPECT_EQ(item(7, 15), 1);
  EXPECT_EQ(item(4, 0), 2);
  for (int e : {7, 9, 35, 65, 74, 82, 101, 105, 109, 111}) EXPECT_EQ(item(8, e), 2) << e;
  EXPECT_EQ(item(8, 8), 0);
  EXPECT_EQ(item(19, 1009), 0);
  const int keys[11] = {200, 208, 203, 205, 30, 31, 32, 33, 28, 57, 34};
  const int pad[11] = {8, 1, 2, 4, 32, 16, 128, 64, 1024, 512, 256};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Get32(f, 87352 + 4 * i), i < 11 ? keys[i] : 0) << "key " << i;
    EXPECT_EQ(Get32(f, 87432 + 4 * i), i < 11 ? pad[i] : 0) << "pad " << i;
    EXPECT_EQ(Get32(f, 87512 + 4 * i), i) << "xinput " << i;
  }
  for (int i = 0; i < 1010; ++i) EXPECT_EQ(Get32(f, 87612 + 4 * i), 0);
  // Bytes the game never writes stay zero in a fresh save.
  for (int at = 48; at < 92; ++at) EXPECT_EQ(f[at], 0) << at;
  for (int at = 91652 + 28; at < 92092; ++at) ASSERT_EQ(f[at], 0) << at;
}

TEST_F(MainSave, EachDamagedFieldTakesItsDefaultAndNothingElseChanges) {
  auto values = FillWithOtherValues();
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  const std::string good = ReadFile(path);
  std::vector<SaveField> rows = Layout();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SaveField& f = rows[r];
    if (f.use == SAVE_USE_WRITE || f.check == SAVE_CHECK_ANY) continue;
    SCOPED_TRACE(f.name);
    std::string bad = good;
    for (int i = 0; i < f.count; ++i) Put32(bad, f.offset + 4 * i * f.stride, InvalidValue(f));
    WriteFile(path, bad);

    const int languageBefore = 1;
    SetDefaultGameData();
    gLanguage = languageBefore;
    testing::internal::CaptureStderr();
    ASSERT_EQ(LoadGameDataFrom(path.c_str()), 1);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(f.name), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

    auto want = values;
    for (int i = 0; i < f.count; ++i) want[r][i] = DefaultOf(f, i, languageBefore);
    // Rows that share the damaged memory see the defaults too.
    for (std::size_t o = 0; o < rows.size(); ++o) {
      for (int i = 0; i < rows[o].count; ++i) {
        const int* slot = rows[o].target + i * rows[o].stride;
        for (int j = 0; j < f.count; ++j) {
          if (slot == f.target + j * f.stride) want[o][i] = DefaultOf(f, j, languageBefore);
        }
      }
    }
    ExpectMemoryEquals(want);
    EXPECT_EQ(ReadFile(path), bad);  // the file is never repaired behind the player's back
    if (HasFatalFailure()) return;
  }
}

TEST_F(MainSave, AFileWithEveryFieldDamagedGivesAllDefaults) {
  SetDefaultGameData();
  gLanguage = 1;
  auto defaults = FillWithOtherValues();  // overwritten below: only its shape is used
  std::vector<SaveField> rows = Layout();
  gLanguage = 1;
  SetDefaultGameData();
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int i = 0; i < rows[r].count; ++i) defaults[r][i] = rows[r].target[i * rows[r].stride];

  std::string bad(kSaveImageSize, '\0');
  Put32(bad, kSaveVersionOffset, kSaveVersion);
  for (const SaveField& f : rows) {
    if (f.use == SAVE_USE_WRITE || f.check == SAVE_CHECK_ANY) continue;
    for (int i = 0; i < f.count; ++i) Put32(bad, f.offset + 4 * i * f.stride, InvalidValue(f));
  }
  fs::create_directories(fs::path(path).parent_path());
  WriteFile(path, bad);
  testing::internal::CaptureStderr();
  ASSERT_EQ(LoadGameDataFrom(path.c_str()), 1);
  testing::internal::GetCapturedStderr();
  // The unchecked rows (spare ints, the records block's free part, the pad bits) took the file's zeros.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].check != SAVE_CHECK_ANY || rows[r].use == SAVE_USE_WRITE) continue;
    for (int i = 0; i < rows[r].count; ++i) defaults[r][i] = 0;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].check == SAVE_CHECK_ANY) continue;
    for (int i = 0; i < rows[r].count; ++i)
      ASSERT_EQ(rows[r].target[i * rows[r].stride], defaults[r][i]) << rows[r].name << " " << i;
  }
  EXPECT_EQ(gLanguage, 1);
  EXPECT_EQ(ReadFile(path), bad);
}

TEST_F(MainSave, SavingMakesTheMissingFolder) {
  ASSERT_FALSE(fs::exists(dir.path / "save"));
  EXPECT_TRUE(SaveGameDataTo(path.c_str()));
  EXPECT_EQ(fs::file_size(path), std::uintmax_t(kSaveImageSize));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(MainSave, FailedSaveIsReportedAndLeavesTheOldFile) {
  // "save" is a plain file: no folder can be made there.
  WriteFile(dir.path / "save", "not a folder");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveGameDataTo(path.c_str()));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("save"), std::string::npos);
  EXPECT_EQ(ReadFile(dir.path / "save"), "not a folder");
  fs::remove(dir.path / "save");

  // The temporary file cannot be made: the old save stays as it was.
  gMoney = 1234;
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  const std::string old = ReadFile(path);
  fs::create_directory(path + ".tmp");
  gMoney = 999;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveGameDataTo(path.c_str()));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadFile(path), old);
  SetDefaultGameData();
  ASSERT_EQ(LoadGameDataFrom(path.c_str()), 1);
  EXPECT_EQ(gMoney, 1234);
}

TEST_F(MainSave, SavedLanguageWinsOverTheSettingsFile) {
  gLanguage = 3;
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  gLanguage = 1;  // what the settings file chose at the next start
  SetDefaultGameData();
  ASSERT_EQ(LoadGameDataFrom(path.c_str()), 1);
  EXPECT_EQ(gLanguage, 3);
}

// The money a start reads from what is on disk now (500, the default, when nothing is read).
int MoneyAtNextStart(const std::string& path) {
  SetDefaultGameData();
  testing::internal::CaptureStderr();
  LoadGameDataFrom(path.c_str());
  testing::internal::GetCapturedStderr();
  return gMoney;
}

struct MainKillCase {
  const char* name;
  int oldMoney;       // the save on disk before (0: none)
  int trailingBytes;  // bytes after the save's image: a valid save that is not read whole
};

class MainSaveKill : public MainSave, public testing::WithParamInterface<MainKillCase> {};

TEST_P(MainSaveKill, AKillAtAnyStepLeavesTheOldOrTheNewSaveAndTheNextStartReadsIt) {
  const MainKillCase c = GetParam();
  std::string oldFile;
  if (c.oldMoney > 0) {
    gMoney = c.oldMoney;
    ASSERT_TRUE(SaveGameDataTo(path.c_str()));
    oldFile = ReadFile(path) + std::string(size_t(c.trailingBytes), '\x5A');
  }
  const int oldMoney = c.oldMoney > 0 ? c.oldMoney : 500, newMoney = oldMoney + 777;
  ExpectOldOrNewSaveAfterEveryKill(
      path, std::uintmax_t(kSaveImageSize), oldFile, c.trailingBytes == 0,
      // The files on disk before the save, loaded as a start loads them; the player then has 777 more.
      [&] {
        MoneyAtNextStart(path);
        gMoney += 777;
      },
      [&] { return SaveGameDataTo(path.c_str()); },
      // The first look follows the whole save, which is as long as the save's image. The next start
      // finds the player's money of one save or the other, never the default instead.
      [&, looks = 0](bool readsNew) mutable {
        if (looks++ == 0) {
          ASSERT_EQ(ReadFile(path).size(), std::size_t(kSaveImageSize));
        }
        EXPECT_EQ(MoneyAtNextStart(path), readsNew ? newMoney : oldMoney);
      });
}

INSTANTIATE_TEST_SUITE_P(Cases, MainSaveKill,
                         testing::Values(MainKillCase{"FirstSave", 0, 0}, MainKillCase{"WholeSave", 4321, 0},
                                         MainKillCase{"SaveWithTrailingBytes", 4321, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainSave, AMissingSaveIsTakenFromTheCompleteTemporaryFileAnInterruptedSaveLeft) {
  gMoney = 4321;
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  const std::string whole = ReadFile(path);
  // What a kill between the two renames of the old way of saving left: the
  // damaged file kept aside, the new save complete under its temporary name.
  fs::rename(path, path + ".tmp");
  WriteFile(path + ".bad", whole + "xx");
  EXPECT_EQ(MoneyAtNextStart(path), 4321);
  EXPECT_EQ(ReadFile(path), whole) << "the temporary file is put in the save's place";
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  ASSERT_EQ(SaveFileNoticeCount(), 1);
  EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_RESTORED);
  EXPECT_EQ(std::string(SaveFileNoticePathAt(0)), path);
  EXPECT_NE(KitUtf16To8(SaveFileNoticeText(0, 1).c_str()).find(path + ".tmp"), std::string::npos);

  // A temporary file cut short is no save: only the kept damaged copy is named.
  ClearSaveFileNotices();
  fs::remove(path);
  WriteFile(path + ".tmp", whole.substr(0, 1000));
  EXPECT_EQ(MoneyAtNextStart(path), 500);
  ASSERT_EQ(SaveFileNoticeCount(), 1);
  EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_MISSING);
  EXPECT_EQ(ReadFile(path + ".bad"), whole + "xx");

  // Neither: a first start, nothing to say.
  ClearSaveFileNotices();
  fs::remove(path + ".bad");
  EXPECT_EQ(MoneyAtNextStart(path), 500);
  EXPECT_EQ(SaveFileNoticeCount(), 0);
}

TEST_F(MainSave, ADamagedSaveIsNamedOnScreenAndKeptWhenTheNextSaveReplacesIt) {
  gMoney = 4321;
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  const std::string whole = ReadFile(path);
  std::string outOfRange = whole;
  Put32(outOfRange, 44, 7);  // window mode
  struct Case {
    const char* name;
    std::string file;
    int money;
  } cases[] = {{"trailing bytes", whole + "tail", 4321},
               {"cut short", whole.substr(0, kSaveImageSize - 4), 4321},
               {"too short for its header", whole.substr(0, 100), 500},
               {"a value out of range", outOfRange, 4321}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSaveFileNotices();
    fs::remove(path + ".bad");
    WriteFile(path, c.file);
    EXPECT_EQ(MoneyAtNextStart(path), c.money);
    ASSERT_EQ(SaveFileNoticeCount(), 1);
    EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_DAMAGED);
    EXPECT_EQ(std::string(SaveFileNoticePathAt(0)), path);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveGameDataTo(path.c_str()));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(path + ".bad"), c.file);
    EXPECT_EQ(ReadFile(path).size(), std::size_t(kSaveImageSize));
  }
  // A save read whole says nothing and keeps no copy.
  ClearSaveFileNotices();
  fs::remove(path + ".bad");
  WriteFile(path, whole);
  EXPECT_EQ(MoneyAtNextStart(path), 4321);
  EXPECT_EQ(SaveFileNoticeCount(), 0);
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  EXPECT_FALSE(fs::exists(path + ".bad"));
}

// Only the versions the game knows, from the oldest it reads to its own, are
// taken quietly. The game's own save with one bit of its version lost (3124
// to 3108) looks older than any it reads: the defaults stay as for an older
// file, and the file is named on screen, told on stderr in one line and kept
// as NAME.bad when the next save replaces it. A newer version is read as
// before and kept the same way.
TEST_F(MainSave, AVersionTheGameDoesNotKnowIsNamedAndKeptAsBad) {
  gMoney = 4321;
  ASSERT_TRUE(SaveGameDataTo(path.c_str()));
  const std::string whole = ReadFile(path);
  struct Case {
    int version;
    int money;        // after the load
    int notice;       // the notice's kind, or -1 for none
  } cases[] = {
      {kSaveVersion & ~16, 500, SAVE_NOTICE_UNREAD_VERSION},  // 3108: one bit lost
      {kSaveOldestVersion - 1, 500, SAVE_NOTICE_UNREAD_VERSION},
      {0, 500, SAVE_NOTICE_UNREAD_VERSION},
      {kSaveOldestVersion, 4321, -1},
      {kSaveVersion, 4321, -1},
      {kSaveVersion | 128, 4321, SAVE_NOTICE_DAMAGED},  // 3252: one bit gained
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string file = whole;
    Put32(file, kSaveVersionOffset, c.version);
    WriteFile(path, file);
    fs::remove(path + ".bad");
    ClearSaveFileNotices();
    SetDefaultGameData();
    testing::internal::CaptureStderr();
    LoadGameDataFrom(path.c_str());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gMoney, c.money);
    // The header is kept either way, for the bytes the game does not write.
    EXPECT_EQ(std::memcmp(gSaveHeader, file.data() + kSaveHeaderOffset, kSaveHeaderSize), 0);
    if (c.notice < 0) {
      EXPECT_EQ(log, "");
      EXPECT_EQ(SaveFileNoticeCount(), 0);
    } else {
      EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
      EXPECT_NE(log.find("version " + std::to_string(c.version)), std::string::npos) << log;
      EXPECT_NE(log.find(path + ".bad"), std::string::npos) << log;
      ASSERT_EQ(SaveFileNoticeCount(), 1);
      EXPECT_EQ(int(SaveFileNoticeKindAt(0)), c.notice);
      EXPECT_EQ(std::string(SaveFileNoticePathAt(0)), path);
    }
    EXPECT_EQ(ReadFile(path), file) << "loading writes nothing";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveGameDataTo(path.c_str()));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fs::exists(path + ".bad"), c.notice >= 0);
    if (c.notice >= 0) { EXPECT_EQ(ReadFile(path + ".bad"), file); }
    EXPECT_EQ(Get32(ReadFile(path), kSaveVersionOffset), kSaveVersion);
  }
  // The notice says what happened, in every language.
  ClearSaveFileNotices();
  PostSaveFileNotice(SAVE_NOTICE_UNREAD_VERSION, path.c_str());
  for (int language = 0; language < 4; ++language)
    EXPECT_NE(KitUtf16To8(SaveFileNoticeText(0, language).c_str()).find(path + ".bad"), std::string::npos) << language;
}

// What stands under the save's name may be no save at all: a named pipe, a
// link to an endless device, a sparse file of a gigabyte. The start goes on
// at once with the defaults (the huge file read no further than the save's
// size and a byte), names the file, and the next save puts a save in its place
// and keeps what stood there as NAME.bad.
TEST_F(MainSave, AnOddFileUnderTheSavesNameIsNeitherWaitedOnNorReadWhole) {
  HangGuard guard("the main save waited on or read an odd file");
  fs::create_directories(fs::path(path).parent_path());
  for (const OddSaveFile& c : kOddSaveFiles) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    fs::remove(path + ".bad");
    ASSERT_TRUE(c.make(path));
    ClearSaveFileNotices();
    SetDefaultGameData();
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadGameDataFrom(path.c_str()), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.said), std::string::npos) << log;
    EXPECT_NE(log.find(path), std::string::npos) << log;
    EXPECT_EQ(gMoney, 500);
    ASSERT_GE(SaveFileNoticeCount(), 1);
    EXPECT_EQ(SaveFileNoticeKindAt(0), SAVE_NOTICE_DAMAGED);
    gMoney = 777;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveGameDataTo(path.c_str()));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(fs::file_size(path), std::uintmax_t(kSaveImageSize));
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".bad")));
    EXPECT_EQ(MoneyAtNextStart(path), 777);
  }
  fs::remove(path + ".bad");
}

}  // namespace
