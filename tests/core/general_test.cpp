// General routines: text order and tests, dotted numbers in file names, random
// picks, folder counts, listing folders, shortcuts and the Unicode test.
#include "core/general.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "common/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder removed with everything in it at the end of the test.
struct ScratchFolder {
  // Has to stay above path, which is initialised from it; members are built in the order they are
  // declared.
  TempDir dir;
  fs::path path{dir.path()};
  // Makes the folders that rel names before writing, so "mine/file.txt" works in an empty scratch
  // folder. Returns the full path.
  fs::path Write(const std::string& rel, const std::string& bytes = "x") const {
    fs::path p = path / rel;
    fs::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned. Binary mode keeps zero bytes and line ends as given.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
};

std::u16string U(const std::string& s) { return KitUtf8To16(s); }
// The tests compare and print in UTF-8, because the test library shows a std::string as readable
// text.
std::string N(const char16_t* s) { return KitUtf16To8(s); }

// ---- Text order and tests ------------------------------------------------------------

TEST(CompareWideStrings, PlainCodeUnitOrder) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int want;
  } cases[] = {
      {u"abc", u"abc", 0},     {u"abc", u"abd", -1},   {u"B", u"a", -1},  // upper case first
      {u"ab", u"abc", -1},     {u"abc", u"ab", 1},     {u"", u"", 0},
      {u"\uFF21", u"a", 1},    // a unit above 0x7FFF still counts as large (unsigned)
      {u"\U0001F600", u"\uFFFF", -1},  // surrogates sort as units, below 0xFFFF
  };
  for (const Case& c : cases) {
    // CompareWideStrings doubles as a qsort comparator and gets pointers to whole elements, so the
    // texts are put in slots first, as they are in a real list.
    TextSlot a = {}, b = {};
    KitStrCopy16(a, kTextSlotLen, c.a);
    KitStrCopy16(b, kTextSlotLen, c.b);
    EXPECT_EQ(CompareWideStrings(a, b), c.want) << N(c.a) << " vs " << N(c.b);
  }
}

TEST(CompareWideStrings, SortsSlotsWithQsort) {
  TextSlot list[4] = {};
  const char16_t* names[] = {u"b.txt", u"A.txt", u"a.txt", u"B.txt"};
  for (int i = 0; i < 4; ++i) KitStrCopy16(list[i], kTextSlotLen, names[i]);
  // The slots themselves are sorted, not pointers to them, so the element size must be that of a
  // whole TextSlot.
  std::qsort(list, 4, sizeof(TextSlot), CompareWideStrings);
  EXPECT_EQ(N(list[0]), "A.txt");
  EXPECT_EQ(N(list[1]), "B.txt");
  EXPECT_EQ(N(list[2]), "a.txt");
  EXPECT_EQ(N(list[3]), "b.txt");
}

// Leading blanks and one sign are accepted and reading stops at the first character that is not a
// digit, so "- 3" gives 0: the blank after the sign ends the number. Values too large for an int
// stop at its limits.
TEST(WideToInt, ReadsLikeTheRuntime) {
  struct Case {
    const char16_t* text;
    int want;
  } cases[] = {
      {u"42", 42},           {u"  -17x", -17},      {u"+5", 5},
      {u"abc", 0},           {u"", 0},              {u"- 3", 0},
      {u"99999999999", 2147483647}, {u"-99999999999", -2147483647 - 1}, {u"\t8", 8},
  };
  for (const Case& c : cases) EXPECT_EQ(WideToInt(c.text), c.want) << N(c.text);
}

TEST(TextTests, DigitsMediaKindsAndNames) {
  // An empty text has no non-digit in it and so passes as all digits; a caller that needs a number
  // must check for empty itself. A minus sign counts as a non-digit.
  EXPECT_EQ(HasNonDigit(u""), 0);
  EXPECT_EQ(HasNonDigit(u"12a"), 1);
  EXPECT_EQ(HasNonDigit(u"007"), 0);
  EXPECT_EQ(HasNonDigit(u"-1"), 1);

  // The ten-digit values matter because the next power of ten, 10000000000, does not fit in an int
  // and cannot be used as a bound.
  struct Digits {
    int value, want;
  } digits[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {999999999, 9}, {1000000000, 10}, {1410065407, 10}};
  for (const Digits& d : digits) EXPECT_EQ(CountDecimalDigits(d.value), d.want) << d.value;

  // Only the last extension counts, in any case, so "a.wav.png" is kind 1. The spelling "jpeg" is
  // not known and gives 0.
  struct Kind {
    const char16_t* name;
    int want;
  } kinds[] = {{u"a.png", 1}, {u"a.jpg", 2}, {u"a.bmp", 2}, {u"a.wav", 3}, {u"a.jpeg", 0},
               {u"x.PNG", 1}, {u"x.Jpg", 2}, {u"a.wav.png", 1}, {u"", 0}};
  for (const Kind& k : kinds) EXPECT_EQ(GetMediaKind(k.name), k.want) << N(k.name);

  TextSlot out;
  // Keeps what follows the last slash: the whole text when there is none, and nothing when the
  // slash comes last.
  GetFileNamePart(out, u"img/cats/tabby.png");
  EXPECT_EQ(N(out), "tabby.png");
  GetFileNamePart(out, u"plain.png");
  EXPECT_EQ(N(out), "plain.png");
  GetFileNamePart(out, u"folder/");
  EXPECT_EQ(N(out), "");
}

// ---- Dotted numbers ------------------------------------------------------------------------

TEST(DottedNumbers, ParsesFieldsAfterTheKey) {
  // The text before the first dot is the key and is skipped. In "abc.12.-3.40.png" the fields are
  // therefore 12, -3, 40 and png, and n says how many are wanted.
  struct Case {
    const char16_t* name;
    int n;
    std::vector<int> want;
  } cases[] = {
      {u"abc.12.-3.40.png", 3, {12, -3, 40}},
      {u"abc.12.-3.40.png", 5, {12, -3, 40, 0, 0}},  // the extension reads as 0, then repeats
      {u"key.99999999.png", 1, {99999}},              // clamped
      {u"key.-99999999.png", 1, {-99999}},
      {u"key", 2, {0, 0}},                            // no field at all
      {u"abc.12", 3, {12, 12, 12}},                    // fewer fields: the last one repeats
      {u"abc.12.png", 3, {12, 0, 0}},
      {u"k.1x.2y", 2, {1, 2}},                         // digits up to the first other character
      {u"k. 7.+8", 2, {7, 8}},
      {u"k..5", 2, {0, 5}},                            // an empty field reads 0
      {u"k.-.png", 1, {0}},
  };
  for (const Case& c : cases) {
    // The filler is not among the expected values, so a number the parser fails to write shows up
    // in the comparison.
    std::vector<int> got(c.n, 12345);
    ParseDottedNumbers(got.data(), c.name, c.n);
    EXPECT_EQ(got, c.want) << N(c.name) << " n=" << c.n;
  }
}

// Repeats the last field like ParseDottedNumbers, but a name without any dot differs: it is copied
// whole into each slot here, where the number version gives 0.
TEST(DottedNumbers, SplitsFieldsAsText) {
  struct Case {
    const char16_t* name;
    int n;
    std::vector<std::string> want;
  } cases[] = {
      {u"abc.12.-3.40.png", 3, {"12", "-3", "40"}},
      {u"abc.12.-3.40.png", 5, {"12", "-3", "40", "png", "png"}},
      {u"abc.12.png", 3, {"12", "png", "png"}},
      {u"abc.12", 3, {"12", "12", "12"}},
      {u"abc", 2, {"abc", "abc"}},
      {u"a.1.", 3, {"1", "", ""}},
  };
  for (const Case& c : cases) {
    std::vector<TextSlot> out(c.n);
    SplitDottedString(out.data(), c.name, c.n);
    for (int i = 0; i < c.n; ++i) EXPECT_EQ(N(out[i]), c.want[i]) << N(c.name) << " field " << i;
  }
}

// ---- Random picks and counts ----------------------------------------------------------------

TEST(PickRandomAvoidingHistory, EdgeCases) {
  // The history length passed below is 0, yet the first element is written, so even then the array
  // needs room for one.
  int history[5] = {9, 9, 9, 9, 9};
  EXPECT_EQ(PickRandomAvoidingHistory(1, history, 0), 1);
  EXPECT_EQ(history[0], 1);  // written even with no history kept

  // Each number from 1 to 5 is in the history, so there is nothing left to pick. The result 0
  // means no pick, and the history stays as it was.
  int full[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(PickRandomAvoidingHistory(5, full, 5), 0);
  EXPECT_EQ(PickRandomAvoidingHistory(0, full, 0), 0);
  EXPECT_EQ(full[0], 1);

  // The pick goes to the front, the others move back one place and the oldest drops out: {1, 2, 3,
  // 4} becomes {5, 1, 2, 3}.
  int four[4] = {1, 2, 3, 4};
  EXPECT_EQ(PickRandomAvoidingHistory(5, four, 4), 5);  // the only number not in the history
  EXPECT_EQ(four[0], 5);
  EXPECT_EQ(four[1], 1);
  EXPECT_EQ(four[2], 2);
  EXPECT_EQ(four[3], 3);
}

TEST(PickRandomAvoidingHistory, NeverRepeatsRecentPicks) {
  const int n = 6, k = 5;
  // Zero marks an unused place, as picks start at 1.
  int history[k] = {0, 0, 0, 0, 0};
  std::vector<int> seen(n + 1, 0);
  for (int i = 0; i < 300; ++i) {
    // The call puts its pick into the history, so the old content has to be kept for the
    // comparison.
    int before[k];
    std::copy(history, history + k, before);
    int r = PickRandomAvoidingHistory(n, history, k);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, n);
    for (int j = 0; j < k; ++j) ASSERT_NE(r, before[j]);
    ++seen[r];
  }
  // This does not depend on luck. Six numbers with a history of five force the first six picks to
  // be all different.
  for (int v = 1; v <= n; ++v) EXPECT_GT(seen[v], 0) << v;
}

TEST(ShuffleThree, AlwaysAPermutation) {
  int order[3] = {0, 1, 2};
  bool changed = false;
  for (int i = 0; i < 50; ++i) {
    ShuffleThree(order);
    // Sets one bit for each value. Only 0, 1 and 2 once each give 1 + 2 + 4 = 7; a repeated value
    // leaves a bit out.
    int mask = (1 << order[0]) | (1 << order[1]) | (1 << order[2]);
    ASSERT_EQ(mask, 7);
    // Two places are enough to look at: if 0 and 1 are still in theirs, 2 must be as well.
    changed |= order[0] != 0 || order[1] != 1;
  }
  EXPECT_TRUE(changed);
}

TEST(Buckets, SumAndLocate) {
  int sizes[kBucketCount] = {3, 0, 2};
  EXPECT_EQ(SumBucketSizes(sizes), 5);
  struct Case {
    // The number counts from 1 across all folders and is replaced by an index from 0 inside its
    // folder. With sizes 3, 0, 2, number 4 passes the three of folder 0 and the empty folder 1 and
    // becomes index 0 of folder 2. Out of range gives folder -1 and leaves the number alone.
    int number, folder, index;
  } cases[] = {{1, 0, 0}, {3, 0, 2}, {4, 2, 0}, {5, 2, 1}, {6, -1, 6}, {0, -1, 0}, {-2, -1, -2}};
  for (const Case& c : cases) {
    int number = c.number;
    EXPECT_EQ(LocateInBuckets(&number, sizes), c.folder) << c.number;
    EXPECT_EQ(number, c.index) << c.number;
  }
}

// Folders 1 to max are held as -1 to -max and folder zero as -100000. One step below zero,
// -100001, becomes -1; one step above, -99999, becomes -max, here -5. Stepping past -max, or any
// value from 0 up, leads to folder zero.
TEST(NormaliseFolderChoice, StepsAcrossFolderZero) {
  struct Case {
    int value, max, want;
  } cases[] = {{-100001, 5, -1}, {-99999, 5, -5}, {-6, 5, -100000}, {0, 5, -100000},
               {3, 5, -100000},  {-3, 5, -3},     {-5, 5, -5},       {-100000, 5, -100000}};
  for (const Case& c : cases) {
    int v = c.value;
    NormaliseFolderChoice(&v, c.max);
    EXPECT_EQ(v, c.want) << c.value;
  }
}

// ---- Listing folders --------------------------------------------------------------------------

TEST(ListFilesByExtension, MatchesExtensionsInAnyCaseInCodeUnitOrder) {
  ScratchFolder dir;
  // "d.txt.bak" and "notes_txt" contain the text but do not end in ".txt", so three names are
  // left.
  for (const char* name : {"b.TXT", "a.txt", "c.png", "d.txt.bak", "notes_txt", "Z.Txt"}) dir.Write(name);
  std::u16string folder = U(dir.path.string());
  TextSlot out[8] = {};

  int n = ListFilesByExtension(out, 8, folder.c_str(), "txt", 0, 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(N(out[0]), "Z.Txt");
  EXPECT_EQ(N(out[1]), "a.txt");
  EXPECT_EQ(N(out[2]), "b.TXT");

  // The flag of 1 stores the folder with the name. Listing starts at slot 2, and the result counts
  // the slots before it: 2 + 1 = 3.
  n = ListFilesByExtension(out, 8, folder.c_str(), "png", 1, 2);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(N(out[2]), dir.path.string() + "/c.png");
  EXPECT_EQ(N(out[1]), "a.txt");  // slots before start are left alone
}

TEST(ListFilesByExtension, CountsAndLimits) {
  ScratchFolder dir;
  for (int i = 0; i < 6; ++i) dir.Write("f" + std::to_string(i) + ".wav");
  std::u16string folder = U(dir.path.string());
  TextSlot out[10] = {};
  EXPECT_EQ(ListFilesByExtension(out, 5, folder.c_str(), "wav", 0, 5), 5);   // full: nothing stored
  EXPECT_EQ(ListFilesByExtension(out, 4, folder.c_str(), "wav", 0, 0), 4);   // stops at max
  EXPECT_EQ(ListFilesByExtension(out, 10, folder.c_str(), "wav", 0, -3), 6); // start below 1 counts as 0
  EXPECT_EQ(ListFilesByExtension(out, 10, folder.c_str(), "ogg", 0, 2), 2);  // nothing matched
  // A folder that does not exist adds nothing, so the start value comes back unchanged. Several
  // lists can be chained this way without checking each folder.
  std::u16string missing = U((dir.path / "gone").string());
  EXPECT_EQ(ListFilesByExtension(out, 10, missing.c_str(), "wav", 0, 0), 0);
  EXPECT_EQ(ListFilesByExtension(out, 10, missing.c_str(), "wav", 0, 3), 3);
}

TEST(ListFilesByExtension, SkipsPathsThatDoNotFitASlot) {
  ScratchFolder dir;
  // A folder whose path leaves room for "a.png" but not for a longer name.
  std::size_t base = dir.path.string().size() + 1;
  // The size is unsigned, so a longer scratch path could make 252 - base wrap to a huge count
  // below.
  ASSERT_LT(base, 200u);
  std::string deep = std::string(252 - base, 'd');
  fs::path folderPath = dir.path / deep;
  dir.Write(deep + "/a.png");
  dir.Write(deep + "/a_much_longer_name.png");
  ASSERT_EQ(folderPath.string().size(), 252u);
  std::u16string folder = U(folderPath.string());
  // With a folder path of 252 characters, "/a.png" makes 258 and still fits a slot, while the
  // longer name makes 275 and does not. That entry is skipped and logged, not cut short.
  TextSlot out[4] = {};
  testing::internal::CaptureStderr();
  int n = ListFilesByExtension(out, 4, folder.c_str(), "png", 1, 0);
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(n, 1);
  EXPECT_EQ(N(out[0]), folderPath.string() + "/a.png");
  EXPECT_NE(log.find("a_much_longer_name.png"), std::string::npos) << log;
  // Bare names still fit.
  EXPECT_EQ(ListFilesByExtension(out, 4, folder.c_str(), "png", 0, 0), 2);
}

TEST(ListSubfolders, FoldersOnlyAtMostThirty) {
  ScratchFolder dir;
  // Three-digit numbers make name order the same as number order, so the 30 kept of 40 are set100
  // to set129.
  for (int i = 0; i < 40; ++i) fs::create_directories(dir.path / ("set" + std::to_string(100 + i)));
  dir.Write("loose.txt");
  // ListSubfolders takes its folder from this global pattern, so it has to be set before each
  // call.
  KitFormat16(gFindPattern, kTextSlotLen, "%s/*", dir.path.string().c_str());
  TextSlot out[kMaxSubfolders] = {};
  ASSERT_EQ(ListSubfolders(out), 30);
  EXPECT_EQ(N(out[0]), "set100");
  EXPECT_EQ(N(out[29]), "set129");

  KitFormat16(gFindPattern, kTextSlotLen, "%s/*", (dir.path / "gone").string().c_str());
  EXPECT_EQ(ListSubfolders(out), 0);
}

// ---- Shortcuts --------------------------------------------------------------------------------

std::string FixtureLnk(const char* name) { return std::string(GORUMTALVI_FIXTURES) + "/core/" + name; }

TEST(ResolveShortcut, FollowsLinksToFoldersOnly) {
  ScratchFolder dir;
  fs::create_directories(dir.path / "mine");
  fs::create_directories(dir.path / "questions");
  dir.Write("mine/file.txt");
  fs::create_directory_symlink(dir.path / "mine", dir.path / "questions/to_mine");
  fs::create_symlink(dir.path / "mine/file.txt", dir.path / "questions/to_file");
  fs::create_symlink(dir.path / "nowhere", dir.path / "questions/dangling");
  fs::copy_file(FixtureLnk("to_sibling_mine.lnk"), dir.path / "questions/mine.lnk");
  fs::copy_file(FixtureLnk("windows_only.lnk"), dir.path / "questions/windows.lnk");
  dir.Write("questions/empty.lnk", "");

  struct Case {
    const char* link;
    bool resolves;
  } cases[] = {{"questions/to_mine", true},      {"questions/mine.lnk", true},     {"questions/to_file", false},
               {"questions/dangling", false},    {"questions/windows.lnk", false}, {"questions/empty.lnk", false},
               {"questions/missing.lnk", false}, {"", false}};
  for (const Case& c : cases) {
    TextSlot out;
    // The mark shows that the call itself writes the empty text when a link does not resolve.
    out[0] = u'#';
    std::u16string link = c.link[0] ? U((dir.path / c.link).string()) : u"";
    ResolveShortcut(out, link.c_str());
    if (c.resolves) {
      // Asks the file system whether both are the same folder, because the resolved path may be
      // spelled differently.
      EXPECT_TRUE(fs::equivalent(N(out), dir.path / "mine")) << c.link << " -> " << N(out);
    } else {
      EXPECT_EQ(N(out), "") << c.link;
    }
  }
}

// Runs a test body inside a scratch working folder.
struct InFolder {
  // Read before the constructor body changes the working folder, so the destructor can go back to
  // it.
  fs::path before = fs::current_path();
  explicit InFolder(const fs::path& p) { fs::current_path(p); }
  ~InFolder() { fs::current_path(before); }
};

TEST(GetQuestionsFolder, PlainFolderShortcutAndBrokenShortcut) {
  ScratchFolder dir;
  // Declared after dir and so destroyed before it: the test leaves the scratch folder before that
  // folder is removed.
  InFolder in(dir.path);
  TextSlot out;

  GetQuestionsFolder(out);  // no folder at all
  EXPECT_EQ(N(out), "questions");
  fs::create_directories("questions");
  dir.Write("questions/set.txt");
  GetQuestionsFolder(out);
  EXPECT_EQ(N(out), "questions");

  fs::create_directories("mine");
  // The link leads to a folder next to "questions", so the result must be "mine" and no longer the
  // plain folder.
  fs::copy_file(FixtureLnk("to_sibling_mine.lnk"), "questions/a.lnk");
  GetQuestionsFolder(out);
  EXPECT_TRUE(fs::equivalent(N(out), "mine")) << N(out);

  // The first shortcut wins, and one that leads nowhere means no folder, never the root.
  fs::copy_file(FixtureLnk("windows_only.lnk"), "questions/0.lnk");
  // The name 0.lnk comes before a.lnk, so the broken one is used. The working link behind it is
  // not tried.
  GetQuestionsFolder(out);
  EXPECT_EQ(N(out), "");
}

// ---- The Unicode test ---------------------------------------------------------------------------

TEST(IsUnicodeTextFile, ByteOrderMarkOrZeroBytePattern) {
  ScratchFolder dir;
  struct Case {
    const char* name;
    // The lengths are given where the bytes contain zeros, as a plain literal would end at the
    // first one. The mark is a separate literal from "a" because a hex escape would take that
    // letter as another digit.
    std::string bytes;
    int want;
  } cases[] = {
      {"le_bom.txt", std::string("\xFF\xFE" "a\0b\0", 6), 1},
      {"be_bom.txt", std::string("\xFE\xFF\0a\0b", 6), 1},
      {"le_plain.txt", std::string("Q\0:\0 \0\x42\x30\r\0\n\0", 12), 1},
      {"utf8_bom.txt", "\xEF\xBB\xBFquestion\r\n", 0},
      {"ascii.txt", "What is 2+2?\r\n4\r\n", 0},
      {"cp932.txt", "\x82\xA0\x82\xA2\r\n", 0},
      {"be_plain.txt", std::string("\0Q\0:\0?", 6), 0},
      {"empty.txt", "", 0},
      {"one.txt", "\xFF", 0},
  };
  // Without a mark only the low-byte-first order is recognised, where the zeros follow the ASCII
  // letters; "be_plain.txt" gives 0. A unit without a zero byte, such as the one after the blank
  // in "le_plain.txt", does not spoil the match. A lone 0xFF is too short to be a mark.
  for (const Case& c : cases) {
    fs::path p = dir.Write(c.name, c.bytes);
    EXPECT_EQ(IsUnicodeTextFile(U(p.string()).c_str()), c.want) << c.name;
  }
  EXPECT_EQ(IsUnicodeTextFile(U((dir.path / "missing.txt").string()).c_str()), 0);
}

}  // namespace
