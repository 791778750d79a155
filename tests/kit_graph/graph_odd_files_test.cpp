// A picture's name over something that is no picture file: a named pipe, a
// link to an endless device, a sparse file past the picture cap. Every way a
// picture is loaded (at once, in the background, read ahead, decoded on first
// use) fails that load at once with a line naming the file, and never waits
// on the pipe or reads the device.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/async_load.h"
#include "common/odd_files.h"
#include "graph_test_util.h"

using namespace graphtest;

namespace {

enum class Odd { Pipe, EndlessLink, PastTheCap };

struct OddCase {
  const char* name;
  Odd kind;
  const char* reason;
};

const OddCase kOdd[] = {
    {"Pipe", Odd::Pipe, "named pipe"},
    {"EndlessLink", Odd::EndlessLink, "device"},
    {"PastTheCap", Odd::PastTheCap, "bytes"},
};

class OddPicture : public DataTreeTest, public testing::WithParamInterface<OddCase> {
 protected:
  OddPicture() : DataTreeTest("odd_picture_") {}
  void SetUp() override {
    DataTreeTest::SetUp();
    switch (GetParam().kind) {
      case Odd::Pipe: ASSERT_TRUE(MakePipe(kPath)); break;
      case Odd::EndlessLink: ASSERT_TRUE(MakeEndlessLink(kPath)); break;
      case Odd::PastTheCap: {
        // A PNG signature, then nothing written up to one byte past the cap.
        const std::string signature("\x89PNG\r\n\x1A\n", 8);
        ASSERT_TRUE(MakeSparseFile(kPath, kKitMaxPictureFileBytes + 1, signature));
        break;
      }
    }
  }
  void TearDown() override {
    KitSetDecodeOnFirstUse(FALSE);
    DataTreeTest::TearDown();
  }
  static constexpr const char* kPath = "system/pics/odd.png";
  HangGuard guard{"a picture load waited on or read an odd file"};
};

TEST_P(OddPicture, EveryLoadFailsAtOnceNamingTheFile) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadGraph(kPath), -1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find(kPath), std::string::npos) << log;
  EXPECT_NE(log.find(GetParam().reason), std::string::npos) << log;

  // In the background: the handle fails.
  SetUseASyncLoadFlag(TRUE);
  const int pending = LoadGraph(kPath);
  SetUseASyncLoadFlag(FALSE);
  if (pending != -1) {
    EXPECT_EQ(WaitForAsyncLoad(pending), -1);
    DeleteGraph(pending);
  }
  // Named to the read-ahead helpers first, then loaded.
  KitReadAheadGraph(kPath);
  EXPECT_EQ(LoadGraph(kPath), -1);
  // Decoded on first use: the header check opens the file the same way.
  KitSetDecodeOnFirstUse(TRUE);
  EXPECT_EQ(LoadGraph(kPath), -1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddPicture, testing::ValuesIn(kOdd),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
