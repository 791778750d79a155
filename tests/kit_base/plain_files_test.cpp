// Every reader of the kit takes only a plain file: a named pipe, a link to an
// endless device or a folder under a file's name is refused at once with a
// reason (never waited on, never read), a file above its reader's cap is
// refused unread, and a save-sized read of a huge file reads only its start.
// Links to plain files are followed. Writes never wait on a pipe either.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/odd_files.h"
#include "common/temp_dir.h"
#include "common/whole_file.h"
#include "kit/kit.h"

namespace {

enum class Odd { Pipe, EndlessLink, Folder };

struct OddCase {
  const char* name;
  Odd kind;
  const char* reason;  // what the refusal says
};

const OddCase kOdd[] = {
    {"Pipe", Odd::Pipe, "named pipe"},
    {"EndlessLink", Odd::EndlessLink, "device"},
    {"Folder", Odd::Folder, "folder"},
};

class OddFile : public testing::TestWithParam<OddCase> {
 protected:
  void SetUp() override {
    path = dir / "questions.txt";
    switch (GetParam().kind) {
      case Odd::Pipe: ASSERT_TRUE(MakePipe(path)); break;
      case Odd::EndlessLink: ASSERT_TRUE(MakeEndlessLink(path)); break;
      case Odd::Folder: ASSERT_TRUE(std::filesystem::create_directory(path)); break;
    }
  }
  void TearDown() override { std::filesystem::remove(path); }
  TempDir dir;
  std::string path;
  HangGuard guard{"a reader waited on or read an odd file"};
};

TEST_P(OddFile, EveryReaderRefusesItAtOnceAndSaysWhatItIs) {
  const OddCase& c = GetParam();
  EXPECT_EQ(FileRead_open(path.c_str()), 0);
  EXPECT_EQ(FileRead_openNarrow(path.c_str()), 0);
  EXPECT_EQ(FileRead_open(KitUtf8To16(path).c_str()), 0);
  std::string out = "left", why;
  EXPECT_FALSE(KitReadWholeFile(path.c_str(), out, kKitMaxTextFileBytes, &why));
  EXPECT_TRUE(out.empty());
  EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  why.clear();
  long long size = 0;
  EXPECT_FALSE(KitReadFileStart(path.c_str(), out, 261, &size, &why));
  EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  EXPECT_EQ(size, -1);
  char head[16];
  EXPECT_EQ(KitReadFileHead(path.c_str(), head, sizeof head), -1);
}

TEST_P(OddFile, TextWritesNeverWaitOnIt) {
  // A pipe without a reader, a device or a folder is not written into as if it were a file.
  EXPECT_FALSE(KitWriteTextFile(path.c_str(), "note"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFile, testing::ValuesIn(kOdd),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlainFiles, AFileAboveTheCapIsRefusedUnreadAndASaveReadStopsPastItsSize) {
  HangGuard guard("reading a huge sparse file");
  TempDir dir;
  const std::string huge = dir / "huge.txt";
  // A UTF-16 question file of 1 GiB: only its size is known, nothing of it is read.
  ASSERT_TRUE(MakeSparseFile(huge, 1LL << 30, "\xFF\xFEq\0"));
  EXPECT_EQ(FileRead_open(huge.c_str()), 0);
  std::string out, why;
  EXPECT_FALSE(KitReadWholeFile(huge.c_str(), out, kKitMaxTextFileBytes, &why));
  EXPECT_NE(why.find("1073741824 bytes"), std::string::npos) << why;
  // Exactly at the cap is still read; one byte more is not.
  const std::string atCap = dir / "cap.txt";
  ASSERT_TRUE(MakeSparseFile(atCap, 4096));
  EXPECT_TRUE(KitReadWholeFile(atCap.c_str(), out, 4096));
  EXPECT_EQ(out.size(), 4096u);
  EXPECT_FALSE(KitReadWholeFile(atCap.c_str(), out, 4095));
  // A save of 260 bytes is read no further than 261, and the file's size is told.
  long long size = 0;
  ASSERT_TRUE(KitReadFileStart(huge.c_str(), out, 261, &size));
  EXPECT_EQ(out.size(), 261u);
  EXPECT_EQ(size, 1LL << 30);
  EXPECT_EQ(out.substr(0, 4), std::string("\xFF\xFEq\0", 4));
  char head[4];
  EXPECT_EQ(KitReadFileHead(huge.c_str(), head, sizeof head), 4);
}

TEST(PlainFiles, LinksToPlainFilesAreFollowed) {
  TempDir dir, elsewhere;
  elsewhere.Write("real.txt", "q\na\n");
  const std::string link = dir / "mine.txt";
  ASSERT_EQ(::symlink((elsewhere / "real.txt").c_str(), link.c_str()), 0);
  std::string out;
  EXPECT_TRUE(KitReadWholeFile(link.c_str(), out));
  EXPECT_EQ(out, "q\na\n");
  const int h = FileRead_openNarrow(link.c_str());
  ASSERT_NE(h, 0);
  char line[8];
  EXPECT_EQ(FileRead_getsNarrowCut(line, sizeof line, h), 1);
  EXPECT_STREQ(line, "q");
  FileRead_close(h);
  char resolved[4096];
  ASSERT_TRUE(KitResolvePath(link.c_str(), resolved, sizeof resolved));
  EXPECT_EQ(std::string(resolved), std::filesystem::canonical(elsewhere / "real.txt").string());
  EXPECT_FALSE(KitResolvePath((dir / "missing").c_str(), resolved, sizeof resolved));
  EXPECT_STREQ(resolved, "");
  EXPECT_FALSE(KitResolvePath(link.c_str(), resolved, 4)) << "does not fit";
  std::filesystem::remove(link);
}

TEST(PlainFiles, ASafeWriteReplacesWhatStandsUnderItsNamesWithoutWaiting) {
  HangGuard guard("a write waited on a pipe");
  TempDir dir;
  const std::string path = dir / "save.dat";
  // A pipe under the temporary name is the game's own name: it goes.
  ASSERT_TRUE(MakePipe(path + ".tmp"));
  ASSERT_TRUE(KitWriteFileAtomic(path.c_str(), "whole", 5));
  EXPECT_EQ(ReadWholeFile(path), "whole");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // A pipe under the save's name is kept under the second name, by a link or,
  // where the file system has none, moved there: there is nothing in it to copy.
  for (const bool refuseLinks : {false, true}) {
    SCOPED_TRACE(refuseLinks);
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".bad");
    ASSERT_TRUE(MakePipe(path));
    KitSetFileWriteFault(0, refuseLinks);
    EXPECT_TRUE(KitWriteFileAtomic(path.c_str(), "again", 5, (path + ".bad").c_str()));
    KitSetFileWriteFault(0);
    EXPECT_EQ(ReadWholeFile(path), "again");
    EXPECT_TRUE(std::filesystem::is_fifo(path + ".bad"));
  }
}

}  // namespace
