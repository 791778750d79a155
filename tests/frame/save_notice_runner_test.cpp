// The save files' notices on screen, through the headless runner: a start with
// damaged saves shows one line per file at the top left of the title, and the
// rest of the picture is the one a start without saves draws; a start whose
// main save is missing beside its complete temporary file names it and plays
// on with the player's money. The notices' own lifetime (passes of the title
// only) and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/runner_process.h"
#include "frame/frame_loop.h"
#include "frame/frame_pacing.h"
#include "frame/save_files.h"
#include "frame/save_game.h"
#include "kit/kit.h"

namespace {

namespace fs = std::filesystem;

// The title's backdrop has come up by pass 100: the band must show over the town.
constexpr const char* kArgs = "--ticks 105 --seed 1 --shot 100=";

std::vector<unsigned int> Pixels(const std::string& png, int* w, int* h) {
  const int image = LoadGraph(png.c_str());
  std::vector<unsigned int> px;
  if (image <= 0) return px;
  GetGraphSize(image, w, h);
  px.resize(size_t(*w) * size_t(*h));
  KitGetGraphPixels(image, px.data(), int(px.size()));
  DeleteGraph(image);
  return px;
}

class SaveNoticeRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
  }
};

TEST_F(SaveNoticeRunner, DamagedSavesAreNamedAtTheTopLeftOfTheTitle) {
  RunnerScratch clean, damaged;
  ASSERT_EQ(clean.Run(std::string(kArgs) + (clean / "title.png")).exitCode, 0);
  fs::create_directories(damaged / "save");
  std::ofstream(damaged / "save/save_qa.dat", std::ios::binary) << std::string(129692, '\0');
  std::ofstream(damaged / "save/save_gk.dat", std::ios::binary) << std::string(130, '\0');
  const RunnerResult r = damaged.Run(std::string(kArgs) + (damaged / "title.png"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("save/save_qa.dat is damaged"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("save/save_gk.dat is damaged"), std::string::npos) << r.err;

  int w = 0, h = 0, w2 = 0, h2 = 0;
  const std::vector<unsigned int> before = Pixels(clean / "title.png", &w, &h);
  const std::vector<unsigned int> after = Pixels(damaged / "title.png", &w2, &h2);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(before.size(), after.size());
  // Two lines on a dark band from (24, 24): it changes the corner and nothing below it.
  int changedInBand = 0, changedBelow = 0, darkInBand = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * size_t(w) + size_t(x);
      const bool changed = before[i] != after[i];
      if (y >= 30 && y < 100 && x >= 30 && x < 700) {
        changedInBand += changed;
        const unsigned p = after[i];
        darkInBand += ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
      }
      if (y >= 200) changedBelow += changed;
    }
  }
  EXPECT_GT(changedInBand, 30000);
  EXPECT_GT(darkInBand, 10000) << "the text stands on a dark band";
  EXPECT_EQ(changedBelow, 0);
}

TEST_F(SaveNoticeRunner, AMissingMainSaveIsTakenFromItsCompleteTemporaryFile) {
  RunnerScratch scratch;
  fs::create_directories(scratch / "save");
  SetDefaultGameData();
  gMoney = 4321;
  ASSERT_TRUE(SaveGameDataTo((scratch / "save/save_rv8.dat.tmp").c_str()));
  SetDefaultGameData();
  const RunnerResult r = scratch.Run("--ticks 5 --seed 1 --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("save/save_rv8.dat was missing"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"gMoney\": 4321"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(scratch / "save/save_rv8.dat"));
}

TEST(SaveNotices, StayForTheirPassesAndNameTheFileInEveryLanguage) {
  ClearSaveFileNotices();
  PostSaveFileNotice(SAVE_NOTICE_DAMAGED, "save/save_qa.dat");
  PostSaveFileNotice(SAVE_NOTICE_MISSING, "save/save_rv8.dat");
  for (int language = 0; language < 4; ++language) {
    const std::string text = KitUtf16To8(SaveFileNoticeText(1, language).c_str());
    EXPECT_NE(text.find("save/save_rv8.dat.bad"), std::string::npos) << language << ": " << text;
  }
  const int drawn = gDrawThisFrame, scene = gSceneNo;
  gDrawThisFrame = 0;
  // Passes of other scenes do not count: the notices wait for the title.
  gSceneNo = SCENE_STAGE;
  for (int pass = 0; pass < 2 * kSaveNoticeShowTicks; ++pass) DrawSaveFileNotices();
  EXPECT_EQ(SaveFileNoticeCount(), 2);
  gSceneNo = SCENE_TITLE;
  for (int pass = 0; pass < kSaveNoticeShowTicks; ++pass) DrawSaveFileNotices();
  EXPECT_EQ(SaveFileNoticeCount(), 2);
  DrawSaveFileNotices();
  EXPECT_EQ(SaveFileNoticeCount(), 0);
  gDrawThisFrame = drawn;
  gSceneNo = scene;
}

}  // namespace
