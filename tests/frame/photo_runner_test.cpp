// Photos through the headless runner: TAB+1 saves the player figure on a
// transparent canvas, TAB+2 the whole frame. Numbering continues after the
// highest photo already in "photo" and never replaces a file; a request during
// a photo's 30 ticks is dropped; at frame rate 30 the frame photo still holds
// the picture; a "photo" that is not a folder shows the failure plate and
// writes nothing. Photos get the permissions the umask leaves. Each run is a
// fresh process in a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/runner_process.h"
#include "core/frame_pacing.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "common/scratch_tree.h"

namespace {

namespace fs = std::filesystem;

class PhotoRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.LinkData();
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
  }

  // Runs the runner for `ticks` with the script lines given.
  RunnerResult Run(int ticks, const std::string& script, const std::string& extra = "") {
    const std::string scriptPath = scratch_.path() + "/script.txt";
    std::ofstream(scriptPath) << script;
    return RunRunner("--dir " + scratch_.path() + " --ticks " + std::to_string(ticks) +
                     " --seed 1 --draw-all --state --input " + scriptPath + " " + extra);
  }

  // TAB with 1 (figure) or 2 (frame), held for two ticks from `tick`.
  static std::string Press(int tick, int which) {
    const std::string key = which == 1 ? "2" : "3";  // key codes of 1 and 2
    return std::to_string(tick) + " key 15 down\n" + std::to_string(tick) + " key " + key + " down\n" +
           std::to_string(tick + 2) + " key " + key + " up\n" + std::to_string(tick + 2) + " key 15 up\n";
  }

  std::string Photo(const std::string& name) const { return scratch_.path() + "/photo/" + name; }

  std::vector<std::string> PhotoFolder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(scratch_.path() + "/photo")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchTree scratch_;
};

TEST_F(PhotoRunnerTest, NumberingContinuesAfterTheHighestAndReplacesNothing) {
  fs::create_directories(scratch_.path() + "/photo/99.png");  // a folder: does not count
  const std::vector<std::string> old = {"0.png", "1.png", "2.png", "3.png", "12.png", "2000000000.png",
                                        "7a.png", "notes.txt"};
  for (const std::string& name : old) std::ofstream(Photo(name)) << "old " << name;

  const mode_t umaskBefore = ::umask(022);  // the runner inherits it
  RunnerResult r = Run(40, Press(5, 1));
  ::umask(umaskBefore);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A photo is the user's file like any other: the permissions the umask leaves, not owner-only.
  EXPECT_EQ(fs::status(Photo("13.png")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_NE(r.out.find("\"photoNext\": 14"), std::string::npos) << r.out;
  for (const std::string& name : old) EXPECT_EQ(ScratchTree::ReadFile(Photo(name)), "old " + name) << name;

  // The figure photo: the canvas size, transparent where the figure is not.
  const int image = LoadGraph(Photo("13.png").c_str());
  ASSERT_GT(image, 0) << "photo/13.png";
  int w = 0, h = 0;
  GetGraphSize(image, &w, &h);
  EXPECT_EQ(w, 750);
  EXPECT_EQ(h, 750);
  EXPECT_EQ(GetPixelARGB(image, 0, 0) >> 24, 0u);
  EXPECT_EQ(GetPixelARGB(image, 749, 749) >> 24, 0u);
  DeleteGraph(image);
  EXPECT_FALSE(fs::exists(Photo("14.png")));
  for (const std::string& name : PhotoFolder()) EXPECT_NE(name.rfind(".saving", 0), 0u) << "a temporary file was left";
}

TEST_F(PhotoRunnerTest, ARequestWithin30TicksIsDropped) {
  RunnerResult r = Run(90, Press(5, 2) + Press(20, 1) + Press(60, 1));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(Photo("0.png")));
  EXPECT_TRUE(fs::exists(Photo("1.png"))) << "the request after the countdown is taken";
  EXPECT_FALSE(fs::exists(Photo("2.png"))) << "the request during the countdown is dropped";
  // The first is a whole frame, the second a figure.
  const int frame = LoadGraph(Photo("0.png").c_str());
  int w = 0, h = 0;
  GetGraphSize(frame, &w, &h);
  EXPECT_EQ(w, 1920);
  EXPECT_GE(h, 1080);
  DeleteGraph(frame);
}

TEST_F(PhotoRunnerTest, FramePhotoAtFrameRate30HoldsThePicture) {
  // A save with the frame-rate option at 30 (every second tick drawn).
  SetDefaultGameData();
  gFrameSkipSetting = 1;
  fs::create_directories(scratch_.path() + "/save");
  ASSERT_TRUE(SaveGameDataTo((scratch_.path() + "/save/save_rv8.dat").c_str()));
  gFrameSkipSetting = 0;

  for (int start : {6, 7}) {  // one start on a drawn tick, one on an undrawn one
    SCOPED_TRACE(start);
    fs::remove_all(scratch_.path() + "/photo");
    RunnerResult r = Run(start + 35, Press(start, 2));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const int image = LoadGraph(Photo("0.png").c_str());
    ASSERT_GT(image, 0);
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    std::vector<unsigned int> px(size_t(w) * size_t(h));
    KitGetGraphPixels(image, px.data(), int(px.size()));
    size_t lit = 0, seeThrough = 0;
    for (unsigned int p : px) {
      if (p & 0xFFFFFFu) ++lit;
      if ((p >> 24) != 0xFF) ++seeThrough;
    }
    EXPECT_GT(lit, px.size() / 20) << "the frame photo is not blank";
    EXPECT_EQ(seeThrough, 0u) << "the frame photo is opaque";
    DeleteGraph(image);
  }
}

TEST_F(PhotoRunnerTest, PhotoThatIsAFileShowsThePlateAndWritesNothing) {
  const std::string path = scratch_.path() + "/photo";
  std::ofstream(path) << "not a folder";
  const std::string shot = scratch_.path() + "/plate.png";
  RunnerResult r = Run(30, Press(5, 1), "--shot 25=" + shot);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ScratchTree::ReadFile(path), "not a folder");
  EXPECT_NE(r.err.find("photo"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"photoNext\": 0"), std::string::npos) << r.out;
  size_t temporaries = 0;
  for (const auto& e : fs::directory_iterator(scratch_.path()))
    if (e.path().filename().string().rfind(".saving", 0) == 0) ++temporaries;
  EXPECT_EQ(temporaries, 0u);

  // The plate is on screen: a patch of its red.
  const int image = LoadGraph(shot.c_str());
  ASSERT_GT(image, 0);
  int w = 0, h = 0;
  GetGraphSize(image, &w, &h);
  std::vector<unsigned int> px(size_t(w) * size_t(h));
  KitGetGraphPixels(image, px.data(), int(px.size()));
  size_t red = 0;
  for (unsigned int p : px)
    if (((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 70 && (p & 0xFF) < 80) ++red;
  EXPECT_GT(red, 2000u);
  DeleteGraph(image);
}

TEST_F(PhotoRunnerTest, ReadOnlyPhotoFolderShowsThePlate) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string folder = scratch_.path() + "/photo";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  RunnerResult r = Run(30, Press(5, 2));
  fs::permissions(folder, fs::perms::owner_all);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("photo/0.png"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
