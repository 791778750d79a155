// Folder listings, attributes, folders made on demand and safe whole-file writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "common/temp_dir.h"

namespace {

std::vector<std::u16string> Names(const KitDirEntry* e, int n) {
  std::vector<std::u16string> v;
  for (int i = 0; i < n; ++i) v.emplace_back(e[i].name);
  return v;
}

class Listing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Made in an order unlike the expected one, so a file system's own order cannot pass by luck.
    for (const char* n : {"b.png", "A.PNG", "a.png", "c.Png", "notes.txt", "png", "x.png.bak", "\xE6\x97\xA5.png"}) {
      dir.Write(n, "x");
    }
    ::mkdir((dir / "sub.png").c_str(), 0755);
    ::mkdir((dir / "Zfolder").c_str(), 0755);
  }
  TempDir dir;
  KitDirEntry entries[32];
};

TEST_F(Listing, ExtensionMatchesAnyCaseAndOrderIsByCodeUnit) {
  std::u16string folder = KitUtf8To16(dir.path());
  int n = KitListDirectory(folder.c_str(), "png", entries, 32);
  EXPECT_EQ(Names(entries, n),
            (std::vector<std::u16string>{u"A.PNG", u"a.png", u"b.png", u"c.Png", u"sub.png", u"\u65E5.png"}));
  for (int i = 0; i < n; ++i) EXPECT_EQ(entries[i].isDirectory, Names(entries, n)[std::size_t(i)] == u"sub.png");
}

TEST_F(Listing, AllEntriesWithoutDotsAndMaxRespected) {
  std::u16string folder = KitUtf8To16(dir.path());
  int n = KitListDirectory(folder.c_str(), "*", entries, 32);
  EXPECT_EQ(n, 10);
  for (int i = 0; i < n; ++i) {
    EXPECT_NE(std::u16string(entries[i].name), u".");
    EXPECT_NE(std::u16string(entries[i].name), u"..");
  }
  EXPECT_EQ(std::u16string(entries[0].name), u"A.PNG");
  EXPECT_EQ(KitListDirectory(folder.c_str(), "", entries, 3), 3);
  EXPECT_EQ(KitListDirectory(folder.c_str(), "", entries, 0), 0);
  EXPECT_EQ(Names(entries, KitListDirectory(folder.c_str(), "TXT", entries, 32)), std::vector<std::u16string>{u"notes.txt"});
}

TEST_F(Listing, MissingFolderOrFileGivesMinusOne) {
  EXPECT_EQ(KitListDirectory(KitUtf8To16(dir / "nope").c_str(), "png", entries, 32), -1);
  EXPECT_EQ(KitListDirectory(KitUtf8To16(dir / "b.png").c_str(), "png", entries, 32), -1);
}

TEST(Attributes, FilesFoldersAndMissing) {
  TempDir dir;
  dir.Write("f.dat", "12345");
  EXPECT_EQ(KitGetFileAttributes(KitUtf8To16(dir / "f.dat").c_str()), KIT_ATTR_NORMAL);
  EXPECT_EQ(KitGetFileAttributes(KitUtf8To16(dir.path()).c_str()), KIT_ATTR_DIRECTORY);
  EXPECT_EQ(KitGetFileAttributes(KitUtf8To16(dir / "none").c_str()), KIT_ATTR_NONE);
  EXPECT_EQ(KitFileSize((dir / "f.dat").c_str()), 5);
  EXPECT_EQ(KitFileSize((dir / "none").c_str()), -1);
  EXPECT_TRUE(KitFileExists((dir / "f.dat").c_str()));
  EXPECT_FALSE(KitIsDirectory((dir / "f.dat").c_str()));

  EXPECT_TRUE(KitMakeDirectory((dir / "save").c_str()));
  EXPECT_TRUE(KitMakeDirectory((dir / "save").c_str())) << "an existing folder is success";
  EXPECT_TRUE(KitIsDirectory((dir / "save").c_str()));
  EXPECT_FALSE(KitMakeDirectory((dir / "f.dat").c_str())) << "a file is in the way";
  EXPECT_FALSE(KitMakeDirectory((dir / "a/b").c_str()));
}

TEST(AtomicWrite, ReplacesWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  std::string path = dir / "save.dat";
  std::string data1(1000, 'a'), data2 = "short";
  ASSERT_TRUE(KitWriteFileAtomic(path.c_str(), data1.data(), data1.size()));
  ASSERT_TRUE(KitWriteFileAtomic(path.c_str(), data2.data(), data2.size()));
  std::string back;
  ASSERT_TRUE(KitReadWholeFile(path.c_str(), back));
  EXPECT_EQ(back, data2);
  EXPECT_FALSE(KitFileExists((path + ".tmp").c_str()));
  ASSERT_TRUE(KitWriteFileAtomic(path.c_str(), nullptr, 0));
  ASSERT_TRUE(KitReadWholeFile(path.c_str(), back));
  EXPECT_EQ(back, "");
}

TEST(AtomicWrite, FailureLeavesTheOldFileAlone) {
  TempDir dir;
  std::string data = "new";
  // A folder that does not exist, and a "folder" that is really a file (a
  // read-only folder would not stop root, who runs the tests in CI).
  EXPECT_FALSE(KitWriteFileAtomic((dir / "missing/save.dat").c_str(), data.data(), data.size()));
  dir.Write("blocker", "old");
  EXPECT_FALSE(KitWriteFileAtomic((dir / "blocker/save.dat").c_str(), data.data(), data.size()));
  // The target itself is a folder: the rename fails after the temporary was written.
  ::mkdir((dir / "target").c_str(), 0755);
  EXPECT_FALSE(KitWriteFileAtomic((dir / "target").c_str(), data.data(), data.size()));
  EXPECT_FALSE(KitFileExists((dir / "target.tmp").c_str())) << "the temporary must be cleaned up";
  EXPECT_TRUE(KitIsDirectory((dir / "target").c_str()));
  std::string back;
  ASSERT_TRUE(KitReadWholeFile((dir / "blocker").c_str(), back));
  EXPECT_EQ(back, "old");
  EXPECT_FALSE(KitReadWholeFile((dir / "missing/save.dat").c_str(), back));
  EXPECT_FALSE(KitReadWholeFile(dir.path().c_str(), back));
}

}  // namespace
