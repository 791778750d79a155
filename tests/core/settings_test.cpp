// Start-up settings file, language fonts and colours.
#include "core/settings.h"
#include "common/temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Declaration order matters: `path` is built from `dir`, so `dir` has to come first. Nothing
// exists at `path` until `Write` runs, which the missing-file test relies on.
struct SettingsFile {
  TempDir dir;
  fs::path path{fs::path(dir.path()) / "sys.txt"};
  // Two header lines, then label/value pairs; UTF-8 with its mark, as a hand editor may save it.
  void Write(const std::vector<std::string>& values, int headerLines = 2) {
    // Opening truncates, so one `SettingsFile` can serve a whole table of cases in turn.
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF";
    for (int i = 0; i < headerLines; ++i) out << "settings header " << i << "\r\n";
    for (std::size_t i = 0; i < values.size(); ++i) out << "label " << i + 1 << "\r\n" << values[i] << "\r\n";
  }
};

// The loader leaves a global alone when its value is absent or refused, so each case has to start
// from these known values; the 750 and 0 entries in the expectations are these.
void ResetSettings() {
  gSysAnswerOffset = 0;
  gSysNoTouch = 0;
  gSysRandomFolderDefault = 0;
  gLanguage = 0;
  gSysCode = 0;
  gPhotoCanvasW = 750;
  gPhotoCanvasH = 750;
  gSysSimpleMode = 0;
}

// Same order as the value lines in the file, so `want` lists compare by position.
std::vector<int> Current() {
  return {gSysAnswerOffset, gSysNoTouch, gSysRandomFolderDefault, gLanguage,
          gSysCode,         gPhotoCanvasW, gPhotoCanvasH,         gSysSimpleMode};
}

// 4294967396 in the "huge" row is 2^32 + 100: cut to 32 bits it would pass as a canvas width of
// 100, so the row proves the range check sees the full number.
TEST(SystemSettings, ValuesAreTakenOnlyInsideTheirRanges) {
  struct Case {
    const char* what;
    std::vector<std::string> values;
    std::vector<int> want;
  } cases[] = {
      {"all valid", {"5", "1", "1", "1", "40613", "100", "1000", "1000"}, {5, 1, 1, 1, 40613, 100, 1000, 1000}},
      {"edges", {"255", "255", "0", "0", "99999", "1000", "100", "1"}, {255, 255, 0, 0, 99999, 1000, 100, 1}},
      {"above", {"256", "256", "2", "2", "100000", "1001", "1001", "1001"}, {0, 0, 0, 0, 0, 750, 750, 0}},
      {"language 3", {"0", "0", "0", "3"}, {0, 0, 0, 0, 0, 750, 750, 0}},
      {"below", {"-1", "-1", "-1", "-1", "-1", "99", "-750", "-1"}, {0, 0, 0, 0, 0, 750, 750, 0}},
      {"huge", {"99999999999", "0", "0", "0", "0", "4294967396"}, {0, 0, 0, 0, 0, 750, 750, 0}},
      {"short file", {"7", "1"}, {7, 1, 0, 0, 0, 750, 750, 0}},
      {"blanks and trailing text", {" 12", "1x", "1", "1", "26063", "300px", "200", "0"},
       {12, 1, 1, 1, 26063, 300, 200, 0}},
  };
  SettingsFile file;
  for (const Case& c : cases) {
    // Without this, a value accepted in the previous case would survive a refusal in this one and
    // hide it.
    ResetSettings();
    file.Write(c.values);
    LoadSystemSettingsFrom(file.path.c_str());
    EXPECT_EQ(Current(), c.want) << c.what;
  }
  ResetSettings();
}

TEST(SystemSettings, TextReadsAsZeroWhereZeroIsAllowed) {
  SettingsFile file;
  file.Write({"abc", "abc", "abc", "abc", "abc", "abc", "abc", "abc"});
  // Presets differ from the defaults, so each expected 0 must have come from the loader. The
  // canvas sizes stay 750 because 0 lies below their lower limit of 100.
  gSysAnswerOffset = 9, gSysNoTouch = 9, gSysRandomFolderDefault = 1, gLanguage = 1, gSysCode = 9;
  gPhotoCanvasW = 750, gPhotoCanvasH = 750, gSysSimpleMode = 9;
  LoadSystemSettingsFrom(file.path.c_str());
  EXPECT_EQ(Current(), (std::vector<int>{0, 0, 0, 0, 0, 750, 750, 0}));
  ResetSettings();
}

TEST(SystemSettings, MissingOrHeaderOnlyFileKeepsEveryDefault) {
  SettingsFile file;
  ResetSettings();
  LoadSystemSettingsFrom(file.path.c_str());  // not written yet
  EXPECT_EQ(Current(), (std::vector<int>{0, 0, 0, 0, 0, 750, 750, 0}));

  // Only the first header line: nothing is read, not even values that follow a second line.
  std::ofstream(file.path, std::ios::binary) << "\xEF\xBB\xBF" "header only";
  // The temporary stream above closes at the end of its statement, so the text is on disk before
  // this load.
  LoadSystemSettingsFrom(file.path.c_str());
  EXPECT_EQ(Current(), (std::vector<int>{0, 0, 0, 0, 0, 750, 750, 0}));
}

// The file as editors save it: with or without a byte-order mark, in UTF-8,
// CP932 or UTF-16; each gives the same values. A file with none is named.
TEST(SystemSettings, UnmarkedFilesAreReadInTheirEncoding) {
  for (const char* name : {"sys_utf8.txt", "sys_utf8_japanese.txt", "sys_cp932.txt", "sys_utf16le.txt"}) {
    SCOPED_TRACE(name);
    ResetSettings();
    LoadSystemSettingsFrom((std::string(GORUMTALVI_FIXTURES) + "/text/" + name).c_str());
    EXPECT_EQ(Current(), (std::vector<int>{12, 1, 1, 1, 4321, 640, 480, 0}));
    ResetSettings();
  }
  TempDir dir;
  dir.Write("sys.txt", "just one line, no values\n");
  // Capture has to begin before the load, since the message is written while the file is read.
  testing::internal::CaptureStderr();
  LoadSystemSettingsFrom((dir / "sys.txt").c_str());
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("holds no value"), std::string::npos) << log;
  EXPECT_EQ(Current(), (std::vector<int>{0, 0, 0, 0, 0, 750, 750, 0}));
}

// A reader that cut long lines into pieces would count the 300-character header or 250-character
// label as several lines and take the wrong ones as values. The second pair shows that reading is
// still in step afterwards.
TEST(SystemSettings, LongLabelDoesNotShiftTheValues) {
  SettingsFile file;
  ResetSettings();
  {
    std::ofstream out(file.path, std::ios::binary);
    out << "\xEF\xBB\xBF" << std::string(300, 'h') << "\r\nheader\r\n";
    out << std::string(250, 'L') << "\r\n7\r\n";
    out << "label\r\n1\r\n";
  }
  LoadSystemSettingsFrom(file.path.c_str());
  EXPECT_EQ(gSysAnswerOffset, 7);
  EXPECT_EQ(gSysNoTouch, 1);
  ResetSettings();
}

// A failed `ASSERT_EQ` here leaves only this helper; the calling test carries on. Headless mode is
// set before the library starts.
void EnsureKit() {
  if (!DxLib_IsInit()) {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
  }
}

TEST(LanguageFonts, FollowTheLanguageAndDoNotLeak) {
  EnsureKit();
  int languageBefore = gLanguage;
  // More rebuilds than the platform layer keeps fonts: a leaked font would run it out.
  for (int round = 0; round < 30; ++round) {
    gLanguage = round % 4;
    CreateLanguageFonts();
    ASSERT_GT(gFontLarge, 0) << round;
    ASSERT_GT(gFontMedium, 0) << round;
    ASSERT_GT(gFontSmall, 0) << round;
  }
  // The last round is 29, and 29 % 4 = 1, so these sizes are those of language 1.
  EXPECT_EQ(GetFontSizeToHandle(gFontMedium), 29);
  EXPECT_EQ(GetFontSizeToHandle(gFontLarge), 38);
  EXPECT_EQ(GetFontSizeToHandle(gFontSmall), 16);
  gLanguage = languageBefore;
}

}  // namespace
