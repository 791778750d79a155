// Folder shortcuts: ".lnk" files built byte by byte after the published shell
// link layout (header, link info with a local base path, Unicode string data
// with a relative path), symbolic links, and shortcuts that lead nowhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "kit/kit.h"
#include "common/largest_allocation.h"
#include "common/temp_dir.h"

namespace {

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
  s += char(v & 0xFF);
  s += char(v >> 8);
}

// A shell link with an optional local base path (in the link info, ANSI) and
// an optional relative path (in the string data, UTF-16).
std::string MakeLnk(const std::string& localPath, const std::u16string& relativePath) {
  constexpr uint32_t kHasLinkInfo = 0x02, kHasRelativePath = 0x08, kIsUnicode = 0x80;
  uint32_t flags = kIsUnicode;
  if (!localPath.empty()) flags |= kHasLinkInfo;
  if (!relativePath.empty()) flags |= kHasRelativePath;

  std::string s;
  Put32(s, 0x4C);  // header size
  const unsigned char clsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
  s.append(reinterpret_cast<const char*>(clsid), 16);
  Put32(s, flags);
  Put32(s, 0x10);                 // target attributes: a folder
  s.append(24, '\0');             // creation, access and write times
  Put32(s, 0);                    // target size
  Put32(s, 0);                    // icon index
  Put32(s, 1);                    // show normally
  Put16(s, 0);                    // hot key
  s.append(10, '\0');             // reserved
  EXPECT_EQ(s.size(), 76u);

  if (!localPath.empty()) {
    // Link info: header (28 bytes), volume id (16 + empty label), local base path, common suffix.
    std::string volume;
    Put32(volume, 17);  // volume id size
    Put32(volume, 3);   // fixed drive
    Put32(volume, 0x12345678);
    Put32(volume, 16);  // label offset
    volume += '\0';
    uint32_t headerSize = 28;
    uint32_t volumeOffset = headerSize;
    uint32_t baseOffset = volumeOffset + uint32_t(volume.size());
    uint32_t suffixOffset = baseOffset + uint32_t(localPath.size()) + 1;
    uint32_t total = suffixOffset + 1;
    std::string info;
    Put32(info, total);
    Put32(info, headerSize);
    Put32(info, 0x1);  // volume id and local base path present
    Put32(info, volumeOffset);
    Put32(info, baseOffset);
    Put32(info, 0);    // no network path
    Put32(info, suffixOffset);
    info += volume;
    info += localPath;
    info += '\0';
    info += '\0';  // empty common path suffix
    EXPECT_EQ(info.size(), total);
    s += info;
  }
  if (!relativePath.empty()) {
    Put16(s, uint16_t(relativePath.size()));
    for (char16_t u : relativePath) Put16(s, u);
  }
  Put32(s, 0);  // end of extra data
  return s;
}

std::string Backslashed(std::string p) {
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  return p;
}

std::string Resolve(const std::string& link, bool* ok = nullptr) {
  char16_t out[260];
  out[0] = u'#';
  bool r = KitResolveShortcut(KitUtf8To16(link).c_str(), out, 260);
  if (ok) *ok = r;
  if (!r) {
    EXPECT_EQ(out[0], 0) << "a failed resolve must leave the empty text";
  }
  return r ? KitUtf16To8(out) : std::string();
}

class Shortcuts : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((dir / "questions").c_str(), 0755);
    ::mkdir((dir / "mine").c_str(), 0755);
    ::mkdir((dir / "mine/set1").c_str(), 0755);
    dir.Write("mine/file.txt", "x");
  }
  TempDir dir;
};

TEST_F(Shortcuts, RelativePathIsResolvedFromTheLinksOwnFolder) {
  // The local path names a machine that is not this one; the relative path still works.
  dir.Write("questions/set.lnk", MakeLnk("C:\\Users\\someone\\mine\\set1", u"..\\mine\\set1"));
  bool ok = false;
  std::string target = Resolve(dir / "questions/set.lnk", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(target, dir / "questions/../mine/set1");
  EXPECT_TRUE(KitIsDirectory(target.c_str()));
}

TEST_F(Shortcuts, LocalPathWithBackslashesIsTheFallback) {
  dir.Write("questions/abs.lnk", MakeLnk(Backslashed(dir / "mine/set1"), u"..\\gone\\set1"));
  bool ok = false;
  EXPECT_EQ(Resolve(dir / "questions/abs.lnk", &ok), dir / "mine/set1");
  EXPECT_TRUE(ok);
}

TEST_F(Shortcuts, ShortcutsToNowhereAreNoShortcut) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"windows_only.lnk", MakeLnk("C:\\Games\\questions", u"")},
      {"to_a_file.lnk", MakeLnk(Backslashed(dir / "mine/file.txt"), u"..\\mine\\file.txt")},
      {"empty.lnk", ""},
      {"garbage.lnk", std::string(200, '\x5A')},
      {"truncated.lnk", MakeLnk(Backslashed(dir / "mine/set1"), u"").substr(0, 90)},
  };
  for (const Case& c : cases) {
    dir.Write(std::string("questions/") + c.name, c.bytes);
    bool ok = true;
    Resolve(dir / (std::string("questions/") + c.name), &ok);
    EXPECT_FALSE(ok) << c.name;
  }
  bool ok = true;
  Resolve(dir / "questions/missing.lnk", &ok);
  EXPECT_FALSE(ok);
  Resolve(dir / "questions", &ok);
  EXPECT_FALSE(ok) << "a folder is not a shortcut";
}

// A block size larger than the file is never handed to the shortcut library,
// which would allocate whatever it claims.
TEST_F(Shortcuts, BlockSizesLargerThanTheFileAreRefusedBeforeReading) {
  std::string good = MakeLnk(Backslashed(dir / "mine/set1"), u"");
  std::string huge = good;
  huge[76] = 0, huge[77] = 0, huge[78] = 0, huge[79] = char(0xA0);  // link info: 2.7 GB
  dir.Write("questions/huge.lnk", huge);
  std::string fixture = std::string(GORUMTALVI_FIXTURES) + "/shortcut/huge_link_info.lnk";
  for (const std::string& path : {std::string(dir / "questions/huge.lnk"), fixture}) {
    LargestAllocation largest;
    testing::internal::CaptureStderr();
    bool ok = true;
    Resolve(path, &ok);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok) << path;
    EXPECT_NE(log.find("not a readable shortcut"), std::string::npos) << log;
    if (LargestAllocation::Available()) { EXPECT_LT(largest.Bytes(), std::size_t(1) << 20) << path; }
  }
  dir.Write("questions/good.lnk", good);
  bool ok = false;
  EXPECT_EQ(Resolve(dir / "questions/good.lnk", &ok), dir / "mine/set1");
  EXPECT_TRUE(ok);
}

TEST_F(Shortcuts, SymbolicLinksToFoldersCountAsShortcuts) {
  ASSERT_EQ(::symlink("../mine/set1", (dir / "questions/linked.lnk").c_str()), 0);
  ASSERT_EQ(::symlink("../mine/file.txt", (dir / "questions/file.lnk").c_str()), 0);
  ASSERT_EQ(::symlink("../mine/nothing", (dir / "questions/dangling.lnk").c_str()), 0);
  bool ok = false;
  std::string target = Resolve(dir / "questions/linked.lnk", &ok);
  ASSERT_TRUE(ok);
  char real[4096];
  ASSERT_NE(::realpath((dir / "mine/set1").c_str(), real), nullptr);
  EXPECT_EQ(target, real);
  Resolve(dir / "questions/file.lnk", &ok);
  EXPECT_FALSE(ok);
  Resolve(dir / "questions/dangling.lnk", &ok);
  EXPECT_FALSE(ok);

  // A listing sees a linked folder as a folder, as the game's folder scan expects.
  KitDirEntry e[8];
  int n = KitListDirectory(KitUtf8To16(dir / "questions").c_str(), "lnk", e, 8);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::u16string(e[2].name), u"linked.lnk");
  EXPECT_TRUE(e[2].isDirectory);
}

TEST_F(Shortcuts, TargetTooLongForTheCallersBufferIsRefused) {
  dir.Write("questions/set.lnk", MakeLnk("", u"..\\mine\\set1"));
  char16_t small[8];
  EXPECT_FALSE(KitResolveShortcut(KitUtf8To16(dir / "questions/set.lnk").c_str(), small, 8));
  EXPECT_EQ(small[0], 0);
}

}  // namespace
