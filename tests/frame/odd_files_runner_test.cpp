// A start whose user folders hold things that are no files under files'
// names, as a player's folders may: named pipes as a question file, a save and
// a picture; links to an endless device as a question file, a save and a
// song; a UTF-16 question file of a gigabyte. The game starts and plays on
// without waiting on any of them or reading them whole, names each on stderr
// (the song once, though the music player tries it again and again), and
// reads the plain question file beside them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/odd_files.h"
#include "common/runner_process.h"
#include "common/whole_file.h"

namespace {

namespace fs = std::filesystem;

TEST(OddFilesRunner, TheStartGoesOnPastFilesThatAreNoFilesAndNamesThem) {
  RunnerScratch scratch;
  for (const char* folder : {"questions", "save", "img", "bgm"}) fs::create_directories(scratch / folder);
  ASSERT_TRUE(MakePipe(scratch / "questions/fifo.txt"));
  ASSERT_TRUE(MakePipe(scratch / "save/save_gk.dat"));
  ASSERT_TRUE(MakePipe(scratch / "img/pipe.png"));
  ASSERT_TRUE(MakeEndlessLink(scratch / "questions/zero.txt"));
  ASSERT_TRUE(MakeEndlessLink(scratch / "save/save_qa.dat"));
  ASSERT_TRUE(MakeEndlessLink(scratch / "bgm/zero.mp3"));
  ASSERT_TRUE(MakeSparseFile(scratch / "questions/huge.txt", 1LL << 30, std::string("\xFF\xFEq\0\r\0\n\0a\0\r\0\n\0", 14)));
  {
    std::ofstream plain(scratch / "questions/plain.txt", std::ios::binary);
    plain << "cat\nneko\n";
  }
  // A hang is a failure, not a stuck suite: the run is killed after four minutes.
  const std::string err = scratch / "runner.err", out = scratch / "runner.out";
  const std::string cmd = "timeout -s KILL 240 " + std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless --dir " +
                          scratch.path() + " --ticks 900 --seed 1 --state >" + out + " 2>" + err;
  const int status = std::system(cmd.c_str());
  const std::string log = ReadWholeFile(err);
  ASSERT_TRUE(WIFEXITED(status)) << "the runner was killed: it hung\n" << log;
  EXPECT_EQ(WEXITSTATUS(status), 0) << log;
  const struct {
    const char* file;
    const char* said;
  } named[] = {
      {"questions/fifo.txt", "named pipe"}, {"questions/zero.txt", "device"},
      {"questions/huge.txt", "1073741824 bytes"}, {"save/save_gk.dat", "named pipe"},
      {"save/save_qa.dat", "device"}, {"bgm/zero.mp3", "device"},
      {"img/pipe.png", "named pipe"},
  };
  for (const auto& n : named) {
    const std::size_t at = log.find(n.file);
    ASSERT_NE(at, std::string::npos) << n.file << "\n" << log;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(line.find(n.said), std::string::npos) << line;
  }
  EXPECT_EQ(log.find("questions/plain.txt"), std::string::npos) << "the plain question file is read\n" << log;
  // The player tried the song until it gave up (21 failures in a row), and said so once.
  const std::string state = ReadWholeFile(out);
  EXPECT_NE(state.find("\"musicFailures\": 21,"), std::string::npos) << state;
  EXPECT_EQ(log.find("bgm/zero.mp3", log.find("bgm/zero.mp3") + 1), std::string::npos) << log;
}

}  // namespace
