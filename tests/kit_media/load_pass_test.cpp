// Background loads keep to the game's passes: whatever the loader threads
// have done, a load answers "loading" to every query throughout the pass that
// started it, and shows its outcome (ready or failed) from the next pass on,
// which in a headless run is always the very next one. So a caller that
// starts a load and looks at it in the same pass, as the quiz and the media
// viewer do, sees the same thing in every run. And a name refused as no file
// at all is said once, however often it is tried again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/odd_files.h"
#include "common/temp_dir.h"
#include "kit/internal.h"
#include "kit/kit.h"

namespace {

std::string Sample(const char* name) { return std::string(GORUMTALVI_SAMPLE_MEDIA) + "/" + name; }

enum class Kind { kPicture, kMovie, kSound };

struct LoadCase {
  const char* name;
  Kind kind;
  std::string path;
  int outcome;  // FALSE: ready; -1: failed
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

std::vector<LoadCase> Cases() {
  return {
      {"picture", Kind::kPicture, Sample("img/Sunset.png"), FALSE},
      {"movie", Kind::kMovie, Sample("bgm/Harbour at dusk.avi"), FALSE},
      {"song", Kind::kSound, Sample("bgm/Harbour waltz.mp3"), FALSE},
      {"voice", Kind::kSound, Sample("bgm/Morning walk.wav"), FALSE},
      {"missing_picture", Kind::kPicture, "/no/such/folder/picture.png", -1},
      {"missing_movie", Kind::kMovie, "/no/such/folder/movie.avi", -1},
      {"missing_song", Kind::kSound, "/no/such/folder/song.mp3", -1},
      {"picture_that_is_a_device", Kind::kPicture, "/dev/zero", -1},
  };
}

int StartLoad(const LoadCase& c) {
  SetUseASyncLoadFlag(TRUE);
  const int h = c.kind == Kind::kSound ? LoadSoundMem(c.path.c_str(), 3) : LoadGraph(c.path.c_str());
  SetUseASyncLoadFlag(FALSE);
  return h;
}

void Delete(const LoadCase& c, int h) {
  if (c.kind == Kind::kSound) DeleteSoundMem(h);
  else DeleteGraph(h);
}

// A headless kit for each suite, ended after it (which joins the loader threads).
void StartKit() {
  if (DxLib_IsInit()) return;
  KitSetHeadless(TRUE);
  ASSERT_EQ(DxLib_Init(), 0);
}

class LoadPass : public ::testing::TestWithParam<LoadCase> {
 protected:
  static void SetUpTestSuite() { StartKit(); }
  static void TearDownTestSuite() { DxLib_End(); }
};

// Everything the game may ask of a handle still loading, as a loading handle answers it.
void ExpectStillLoading(const LoadCase& c, int h) {
  EXPECT_EQ(CheckHandleASyncLoad(h), TRUE);
  EXPECT_EQ(GetASyncLoadNum(), 1);
  if (c.kind == Kind::kSound) {
    EXPECT_EQ(GetSoundTotalTime(h), -1);
    EXPECT_EQ(CheckSoundMem(h), 0);
    EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), -1);
  } else {
    int w = -1, hh = -1;
    EXPECT_EQ(GetGraphSize(h, &w, &hh), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(hh, 0);
    EXPECT_EQ(DrawGraph(0, 0, h, TRUE), -1);  // nothing to draw yet
  }
}

void ExpectOutcome(const LoadCase& c, int h) {
  EXPECT_EQ(CheckHandleASyncLoad(h), c.outcome);
  EXPECT_EQ(GetASyncLoadNum(), 0);
  if (c.outcome != FALSE) return;
  if (c.kind == Kind::kSound) {
    EXPECT_GT(GetSoundTotalTime(h), 0);
  } else {
    int w = 0, hh = 0;
    EXPECT_EQ(GetGraphSize(h, &w, &hh), 0);
    EXPECT_GT(w, 0);
    EXPECT_GT(hh, 0);
  }
}

// The loads of the loader threads in flight: 0 once every loader has finished.
int LoadsRunning() { return kit::GraphLoadsRunning() + kit::SoundLoadsRunning(); }

// Holds every open of a file, so a loader that reaches it waits there until
// Release (or until the hold goes out of scope).
class OpensHeld {
 public:
  explicit OpensHeld(const std::string& path) { kit::HoldFileOpensForTest(path.c_str()); }
  ~OpensHeld() { Release(); }
  OpensHeld(const OpensHeld&) = delete;
  OpensHeld& operator=(const OpensHeld&) = delete;
  void Release() { kit::HoldFileOpensForTest(nullptr); }
};

// Whenever its loader finishes, and whichever call ends the pass, a load
// answers as loading all pass long and shows its outcome from the next pass
// on. The loader's pace is kept out of the rows: a load whose file's open is
// held has surely not finished, and one the kit has polled until no loader
// runs (SettleBackgroundLoads) surely has, so a query after that finds an
// outcome that only the pass keeps back. A headless kit waits for the loader
// as a pass ends, so the next pass never has to wait for it either: the last
// rows let the loader go only just before the call that ends the pass.
TEST_P(LoadPass, AFinishedLoadStaysLoadingUntilItsPassEndsAndTheNextPassFindsItsOutcome) {
  const LoadCase& c = GetParam();
  enum class Finish {
    kBeforeTheQueries,   // the loader has finished before the pass asks
    kBetweenTheQueries,  // it is held while the pass asks, then finishes and the pass asks again
    kAtThePassEnd,       // it is held while the pass asks, and let go just before the pass ends
  };
  const struct {
    Finish finish;
    const char* name;
  } finishes[] = {{Finish::kBeforeTheQueries, "finished before the queries"},
                  {Finish::kBetweenTheQueries, "finished between the queries"},
                  {Finish::kAtThePassEnd, "left to the pass end"}};
  for (const auto& row : finishes) {
    for (const bool byWaitTimer : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (byWaitTimer ? ", WaitTimer" : ", ProcessMessage"));
      std::optional<OpensHeld> held;
      if (row.finish != Finish::kBeforeTheQueries) held.emplace(c.path);
      const int h = StartLoad(c);
      ASSERT_GT(h, 0);
      if (held) {
        ExpectStillLoading(c, h);
        ASSERT_EQ(LoadsRunning(), 1) << "the loader waits at the file's open";
        held->Release();
      }
      if (row.finish != Finish::kAtThePassEnd) {
        kit::SettleBackgroundLoads();
        ASSERT_EQ(LoadsRunning(), 0) << "the loader has finished within the pass";
        ExpectStillLoading(c, h);
        ExpectStillLoading(c, h);
      }
      if (byWaitTimer) WaitTimer(16);
      else ProcessMessage();
      EXPECT_EQ(LoadsRunning(), 0) << "the pass end waited for the loader";
      ExpectOutcome(c, h);
      Delete(c, h);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadPass, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A song, a movie or a picture under a name that is no file is said once,
// however often it is asked for (the music player retries its songs); other
// refusals are said each time, as the file may have changed meanwhile.
class LoadRefusal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartKit(); }
  static void TearDownTestSuite() { DxLib_End(); }
};

TEST_F(LoadRefusal, ANameThatIsNoFileIsSaidOnce) {
  TempDir dir;
  const std::string device = dir / "zero.mp3", movieDevice = dir / "zero.avi", pictureDevice = dir / "zero.png";
  const std::string atOnce = dir / "zero.ogg", pipe = dir / "pipe.mp3", folder = dir / "folder.mp3";
  const std::string missing = dir / "gone.mp3";
  ASSERT_TRUE(MakeEndlessLink(device));
  ASSERT_TRUE(MakeEndlessLink(atOnce));
  ASSERT_TRUE(MakeEndlessLink(movieDevice));
  ASSERT_TRUE(MakeEndlessLink(pictureDevice));
  ASSERT_TRUE(MakePipe(pipe));
  std::filesystem::create_directories(folder);
  const struct {
    std::string path;
    Kind kind;
    bool inBackground;
    int said;  // lines naming it after four tries
  } table[] = {
      {device, Kind::kSound, true, 1},      {atOnce, Kind::kSound, false, 1},
      {movieDevice, Kind::kMovie, true, 1}, {pictureDevice, Kind::kPicture, true, 1},
      {pipe, Kind::kSound, true, 1},        {folder, Kind::kSound, true, 1},
      {missing, Kind::kSound, true, 4},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.path + (row.inBackground ? " in the background" : " at once"));
    testing::internal::CaptureStderr();
    for (int i = 0; i < 4; ++i) {
      SetUseASyncLoadFlag(row.inBackground ? TRUE : FALSE);
      const int h = row.kind == Kind::kSound ? LoadSoundMem(row.path.c_str(), 1) : LoadGraph(row.path.c_str());
      SetUseASyncLoadFlag(FALSE);
      if (h > 0) {
        ProcessMessage();
        EXPECT_EQ(CheckHandleASyncLoad(h), -1);
        if (row.kind == Kind::kSound) DeleteSoundMem(h);
        else DeleteGraph(h);
      }
    }
    const std::string log = testing::internal::GetCapturedStderr();
    int lines = 0;
    for (std::size_t at = log.find(row.path + ":"); at != std::string::npos; at = log.find(row.path + ":", at + 1))
      ++lines;
    EXPECT_EQ(lines, row.said) << log;
  }
}

}  // namespace
