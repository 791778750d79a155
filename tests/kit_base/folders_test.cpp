// Folder listings, attributes, folders made on demand and safe whole-file
// writes: a write killed at any of its steps leaves the old or the new file
// under its name, and the file it replaces, when asked, under a second name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <sys/types.h>

#include "kit/kit.h"
#include "common/temp_dir.h"

namespace {

// A listing that failed with -1 gives an empty vector, since the loop does not run.
std::vector<std::u16string> Names(const KitDirEntry* e, int n) {
  std::vector<std::u16string> v;
  for (int i = 0; i < n; ++i) v.emplace_back(e[i].name);
  return v;
}

// Each test gets its own folder with eight files and two subfolders. "png" has no dot and
// "x.png.bak" ends differently, so neither may match the extension; "sub.png" is a folder whose
// name does match. "A.PNG" and "a.png" need a file system that tells case apart.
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
  // Room for more than the ten entries, so a listing is cut only where a test passes a smaller
  // limit.
  KitDirEntry entries[32];
};

// By code unit, capitals come before small letters (A is 0x41, a is 0x61) and U+65E5 comes last.
// The extension is passed without its dot.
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
  // The eight files and both folders; "*" and the empty extension filter nothing out.
  EXPECT_EQ(n, 10);
  for (int i = 0; i < n; ++i) {
    EXPECT_NE(std::u16string(entries[i].name), u".");
    EXPECT_NE(std::u16string(entries[i].name), u"..");
  }
  EXPECT_EQ(std::u16string(entries[0].name), u"A.PNG");
  // A limit below the number of entries is no error: the call returns how many it stored, and 0
  // for a limit of 0. The value -1 is kept for a folder that cannot be listed.
  EXPECT_EQ(KitListDirectory(folder.c_str(), "", entries, 3), 3);
  EXPECT_EQ(KitListDirectory(folder.c_str(), "", entries, 0), 0);
  EXPECT_EQ(Names(entries, KitListDirectory(folder.c_str(), "TXT", entries, 32)), std::vector<std::u16string>{u"notes.txt"});
}

TEST_F(Listing, MissingFolderOrFileGivesMinusOne) {
  EXPECT_EQ(KitListDirectory(KitUtf8To16(dir / "nope").c_str(), "png", entries, 32), -1);
  EXPECT_EQ(KitListDirectory(KitUtf8To16(dir / "b.png").c_str(), "png", entries, 32), -1);
}

TEST_F(Listing, WholeListingGrowsPastItsFirstTableAndFailsOnAMissingFolder) {
  // Numbering from 1000 keeps every name at four digits, so code-unit order is also number order.
  // Four of the fixture's pictures sort before "many1000.png", which puts "many1299.png" at index
  // 303; "sub.png" and the U+65E5 name follow, making 306.
  for (int i = 0; i < 300; ++i) dir.Write("many" + std::to_string(1000 + i) + ".png", "");
  std::vector<KitDirEntry> all;
  ASSERT_TRUE(KitListWholeDirectory(KitUtf8To16(dir.path()).c_str(), "png", all));
  ASSERT_EQ(all.size(), 306u);
  EXPECT_EQ(std::u16string(all[0].name), u"A.PNG");
  EXPECT_EQ(std::u16string(all[303].name), u"many1299.png") << "sorted as the short listing is";
  EXPECT_FALSE(KitListWholeDirectory(KitUtf8To16(dir / "nope").c_str(), "png", all));
  // The vector still held the 306 entries of the first call, so a failed listing has to clear it
  // as well.
  EXPECT_TRUE(all.empty());
}

TEST(Attributes, PlainFilesLinksAndRenames) {
  TempDir dir;
  dir.Write("f.dat", "12345");
  // One link leads to a file and the other to nothing. With false as second argument the link
  // itself is judged, so "link.dat" counts as a regular file only when followed.
  ASSERT_EQ(::symlink((dir / "f.dat").c_str(), (dir / "link.dat").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "none").c_str(), (dir / "dangling.dat").c_str()), 0);
  struct Case {
    const char* name;
    bool followed, unfollowed;
  } cases[] = {{"f.dat", true, true}, {"link.dat", true, false}, {"dangling.dat", false, false},
               {"none", false, false}, {"", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(KitIsRegularFile((dir / c.name).c_str()), c.followed) << c.name;
    EXPECT_EQ(KitIsRegularFile((dir / c.name).c_str(), false), c.unfollowed) << c.name;
  }
  EXPECT_FALSE(KitIsRegularFile(dir.path().c_str())) << "a folder";

  dir.Write("g.dat", "old");
  EXPECT_TRUE(KitRenameFile((dir / "f.dat").c_str(), (dir / "g.dat").c_str())) << "replaces the file of that name";
  EXPECT_FALSE(KitFileExists((dir / "f.dat").c_str()));
  // "g.dat" held three bytes before; five shows that it now has the content of "f.dat".
  EXPECT_EQ(KitFileSize((dir / "g.dat").c_str()), 5);
  EXPECT_FALSE(KitRenameFile((dir / "f.dat").c_str(), (dir / "h.dat").c_str())) << "nothing to rename";
  EXPECT_FALSE(KitRenameFile((dir / "g.dat").c_str(), (dir / "no/such/folder").c_str()));
  EXPECT_TRUE(KitFileExists((dir / "g.dat").c_str())) << "a failed rename leaves the file";
}

TEST(SmallFiles, FirstBytesAndTextWrites) {
  TempDir dir;
  dir.Write("f.dat", std::string("ab\0cdef", 7));
  char head[16] = {};
  // The zero byte counts as data, so the result is the number of bytes read and not a string
  // length.
  EXPECT_EQ(KitReadFileHead((dir / "f.dat").c_str(), head, 4), 4);
  EXPECT_EQ(std::string(head, 4), std::string("ab\0c", 4));
  EXPECT_EQ(KitReadFileHead((dir / "f.dat").c_str(), head, sizeof head), 7) << "a short file gives what it has";
  EXPECT_EQ(KitReadFileHead((dir / "none").c_str(), head, sizeof head), -1);

  EXPECT_TRUE(KitWriteTextFile((dir / "log.txt").c_str(), "first line\n"));
  // Shorter than the first text, so bytes left over from the first write would show.
  EXPECT_TRUE(KitWriteTextFile((dir / "log.txt").c_str(), "7\n"));
  std::string bytes;
  ASSERT_TRUE(KitReadWholeFile((dir / "log.txt").c_str(), bytes));
  EXPECT_EQ(bytes, "7\n") << "a write replaces what the file held";
  EXPECT_FALSE(KitWriteTextFile((dir / "no/such/log.txt").c_str(), "x"));
  // On Linux this device opens normally but refuses the data as if the disk were full. A buffered
  // writer may learn of it only when it flushes, so success at opening is not enough.
  EXPECT_FALSE(KitWriteTextFile("/dev/full", "x")) << "a failed write is no success";
}

TEST(Attributes, FilesFoldersAndMissing) {
  TempDir dir;
  dir.Write("f.dat", "12345");
  EXPECT_EQ(KitGetFileAttributes(KitUtf8To16(dir / "f.dat").c_str()), KIT_ATTR_NORMAL);
  EXPECT_EQ(KitGetFileAttributes(KitUtf8To16(dir.path()).c_str()), KIT_ATTR_DIRECTORY);
  EXPECT_EQ(KitGetFileAttributes(KitUtf8To16(dir / "none").c_str()), KIT_ATTR_NONE);
  EXPECT_EQ(KitFileSize((dir / "f.dat").c_str()), 5);
  // Tells a missing file from an empty one, whose size would be 0.
  EXPECT_EQ(KitFileSize((dir / "none").c_str()), -1);
  EXPECT_TRUE(KitFileExists((dir / "f.dat").c_str()));
  EXPECT_FALSE(KitIsDirectory((dir / "f.dat").c_str()));

  EXPECT_TRUE(KitMakeDirectory((dir / "save").c_str()));
  EXPECT_TRUE(KitMakeDirectory((dir / "save").c_str())) << "an existing folder is success";
  EXPECT_TRUE(KitIsDirectory((dir / "save").c_str()));
  EXPECT_FALSE(KitMakeDirectory((dir / "f.dat").c_str())) << "a file is in the way";
  // Only the last folder of a path is made; with "a" missing, the call fails.
  EXPECT_FALSE(KitMakeDirectory((dir / "a/b").c_str()));
}

TEST(AtomicWrite, ReplacesWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  std::string path = dir / "save.dat";
  std::string data1(1000, 'a'), data2 = "short";
  ASSERT_TRUE(KitWriteFileAtomic(path.c_str(), data1.data(), data1.size()));
  // Five bytes over a thousand, so a write into the old file without cutting it would leave a tail
  // of 'a's.
  ASSERT_TRUE(KitWriteFileAtomic(path.c_str(), data2.data(), data2.size()));
  std::string back;
  ASSERT_TRUE(KitReadWholeFile(path.c_str(), back));
  EXPECT_EQ(back, data2);
  EXPECT_FALSE(KitFileExists((path + ".tmp").c_str()));
  // A null pointer is accepted with length 0 and gives an empty file, not a failure.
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

// A file that is there but cannot be read also gives "<missing>", so no test may use that text as
// file content.
std::string Contents(const std::string& path) {
  std::string back;
  return KitReadWholeFile(path.c_str(), back) ? back : std::string("<missing>");
}

struct KillCase {
  const char* name;
  bool oldFile;      // a file is there before the write
  bool keep;         // the old file is kept under a second name
  bool olderKept;    // an older kept file is there and is replaced
  bool refuseLinks;  // a file system without hard links: the kept file is a copy
};

class AtomicWriteKill : public ::testing::TestWithParam<KillCase> {
 protected:
  // The fault setting outlives a single write. Clearing it here also covers a test that an ASSERT
  // ended early, so it cannot reach the next one.
  void TearDown() override { KitSetFileWriteFault(0); }
  // Returns the folder to the case's starting state. A killed write may leave any of the three
  // names behind, so this has to run before each round; unlinking a name that is not there does no
  // harm.
  void Prepare() const {
    ::unlink(tmp.c_str());
    ::unlink(kept.c_str());
    ::unlink(path.c_str());
    if (GetParam().oldFile) dir.Write("save.dat", oldBytes);
    if (GetParam().olderKept) dir.Write("save.dat.bad", "older kept");
  }
  bool Write() const {
    return KitWriteFileAtomic(path.c_str(), newBytes.data(), newBytes.size(), GetParam().keep ? kept.c_str() : nullptr);
  }
  TempDir dir;
  // Members are initialized in the order they are declared: path needs dir, and tmp and kept need
  // path, so these lines must keep their order.
  const std::string path = dir / "save.dat", tmp = path + ".tmp", kept = path + ".bad";
  // Different letters and lengths, so a mixed or shortened file equals neither of them.
  const std::string oldBytes = std::string(3000, 'o'), newBytes = std::string(5000, 'n');
};

// A first write without a kill counts the steps; then the write is repeated from the same start
// with the kill at step 1, 2 and so on. One more round past the last step kills nothing and must
// succeed. For a plain replace that is six steps and seven rounds.
TEST_P(AtomicWriteKill, EveryStepLeavesTheOldOrTheNewFileWhole) {
  const KillCase c = GetParam();
  Prepare();
  // Step 0 kills nothing, but the second argument still makes hard links fail, so the counted
  // write takes the same path as the killed ones.
  KitSetFileWriteFault(0, c.refuseLinks);
  ASSERT_TRUE(Write());
  // Replacing with an older kept file takes 6 + 1 + 1 = 8 steps. When there is no old file to
  // keep, it stays at 6 even though keeping was asked for.
  const int steps = KitFileWriteSteps();
  // create, write, sync, close, rename, folder sync; with a kept file its link
  // or copy, and the removal of the older one.
  EXPECT_EQ(steps, 6 + (c.keep && c.oldFile ? 1 + (c.olderKept ? 1 : 0) : 0));
  EXPECT_EQ(Contents(path), newBytes);
  // Where there was nothing to keep, the older kept file must stay as it was and not be removed.
  EXPECT_EQ(Contents(kept), c.keep && c.oldFile ? oldBytes : (c.olderKept ? "older kept" : "<missing>"));
  EXPECT_EQ(Contents(tmp), "<missing>");

  bool sawOld = false, sawNew = false;
  for (int step = 1; step <= steps + 1; ++step) {
    SCOPED_TRACE(step);
    Prepare();
    KitSetFileWriteFault(step, c.refuseLinks);
    // A false result does not mean that the old file is still in place: a kill at the folder sync
    // comes after the rename, when the new file already has the name.
    EXPECT_EQ(Write(), step > steps) << "a killed write never reports success";
    KitSetFileWriteFault(0);
    const std::string now = Contents(path);
    if (c.oldFile) {
      // Ends the test at once, with the step named by the trace.
      ASSERT_TRUE(now == oldBytes || now == newBytes) << "the name holds " << now.size() << " bytes";
    } else {
      ASSERT_TRUE(now == "<missing>" || now == newBytes) << now.size();
    }
    // Collected over all rounds to show that the kills took effect: if none did, the old content
    // would never be seen.
    sawOld |= now == oldBytes;
    sawNew |= now == newBytes;
    // Once the new file holds the name, the old one is under the kept name when asked for.
    const std::string k = Contents(kept);
    if (c.keep && c.oldFile && now == newBytes) { EXPECT_EQ(k, oldBytes); }
    // A copy cut short, say 1000 of the 3000 bytes, fails here, which matters where links are
    // refused. A missing kept file is allowed, since the older one may be gone before the new one
    // stands.
    EXPECT_TRUE(k == "<missing>" || k == "older kept" || k == oldBytes) << k.size();
    // A temporary file left behind is either cut short or whole, never anything else.
    const std::string t = Contents(tmp);
    // Compares the temporary with the beginning of the new bytes. An empty one passes; one longer
    // than 5000 bytes does not.
    EXPECT_TRUE(t == "<missing>" || newBytes.compare(0, t.size(), t) == 0);
  }
  EXPECT_TRUE(sawNew);
  // Where there was no old file, its bytes must never appear.
  EXPECT_EQ(sawOld, c.oldFile);
}

// The step counts, in order: 6, 6, 7, 8, 8 and 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicWriteKill,
    ::testing::Values(KillCase{"FirstWrite", false, false, false, false},
                      KillCase{"Replace", true, false, false, false},
                      KillCase{"ReplaceKeepingTheOld", true, true, false, false},
                      KillCase{"ReplaceKeepingTheOldOverAnOlderCopy", true, true, true, false},
                      KillCase{"KeepingByCopyWithoutLinks", true, true, true, true},
                      KillCase{"KeepAskedButNothingToKeep", false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicWrite, KeptCopyWithoutLinksIsAFileOfItsOwn) {
  TempDir dir;
  const std::string path = dir / "s.dat", kept = path + ".bad";
  dir.Write("s.dat", "old");
  KitSetFileWriteFault(0, true);
  // The length 3 leaves out the literal's terminator.
  ASSERT_TRUE(KitWriteFileAtomic(path.c_str(), "new", 3, kept.c_str()));
  KitSetFileWriteFault(0);
  struct stat a, b;
  ASSERT_EQ(::stat(path.c_str(), &a), 0);
  ASSERT_EQ(::stat(kept.c_str(), &b), 0);
  EXPECT_NE(a.st_ino, b.st_ino);
  // No other name, such as a leftover temporary, still points to the kept file.
  EXPECT_EQ(b.st_nlink, 1u);
  EXPECT_EQ(Contents(kept), "old");
}

TEST(ListingNames, NameThatIsNotUtf8IsSkippedAndNamedInTheMessage) {
  TempDir dir;
  // 0xE9 opens a three-byte sequence in UTF-8 and a dot cannot continue it, so the name has no
  // valid conversion. Linux accepts such names, as they are plain bytes to it.
  dir.Write("caf\xE9.txt", "x");
  dir.Write("ok.txt", "x");
  KitDirEntry entries[4];
  // Capturing has to start before the listing, which writes its message while it runs.
  testing::internal::CaptureStderr();
  // The bad name is left out and the rest is still listed, so the result is 1 and not -1.
  EXPECT_EQ(KitListDirectory(KitUtf8To16(dir.path()).c_str(), "txt", entries, 4), 1);
  const std::string log = testing::internal::GetCapturedStderr();
  // The message spells the bad byte as the four characters \xE9 instead of printing it raw, hence
  // the doubled backslash.
  EXPECT_NE(log.find(dir.path() + "/caf\\xE9.txt"), std::string::npos) << log;
  EXPECT_NE(log.find("not UTF-8"), std::string::npos) << log;
}

}  // namespace
