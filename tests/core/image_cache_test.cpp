// The image cache and the file-name lists, on small trees in a scratch folder:
// both path forms, the retry budget, gAbort and "system/noone.txt", and the
// list reader's limits and failures.
#include <gtest/gtest.h>

#include <string>

#include "core/image_cache.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"

namespace {

class ImageCacheTest : public ScratchKitTest {
 protected:
  // A w x h picture at path (folders made as needed).
  static void WritePicture(const std::string& path, int w, int h) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    int image = MakeScreen(w, h, TRUE);
    ASSERT_GT(image, 0);
    ASSERT_EQ(SaveGraphToPNG(image, path.c_str()), 0);
    DeleteGraph(image);
  }

  static void GraphSize(int handle, int* w, int* h) {
    *w = *h = 0;
    GetGraphSize(handle, w, h);
  }
};

TEST_F(ImageCacheTest, NegativeIndexReadsTheTwoNumberPath) {
  WritePicture("system/plom_img/all/7/5.png", 30, 20);
  WritePicture("system/plom_img/all/7/5/0.png", 12, 10);
  int whole = 0, piece = 0, w = 0, h = 0;
  LoadCachedImage(&whole, 7, 5, -1);
  LoadCachedImage(&piece, 7, 5, 0);
  GraphSize(whole, &w, &h);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 20);
  GraphSize(piece, &w, &h);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 10);
  EXPECT_EQ(gAbort, 0);
}

TEST_F(ImageCacheTest, ALoadDoesNotWait) {
  WritePicture("system/plom_img/all/7/5.png", 4, 4);
  int handle = 0;
  int start = GetNowCount();
  LoadCachedImage(&handle, 7, 5, -1);
  EXPECT_GT(handle, 0);
  EXPECT_EQ(GetNowCount(), start);
}

TEST_F(ImageCacheTest, AbortLeavesTheHandleAndDoesNotWait) {
  WritePicture("system/plom_img/all/7/5.png", 4, 4);
  gAbort = 1;
  int handle = 1234;
  int start = GetNowCount();
  EXPECT_EQ(LoadCachedImage(&handle, 7, 5, -1), 0);
  EXPECT_EQ(handle, 1234);
  EXPECT_EQ(GetNowCount(), start);
}

TEST_F(ImageCacheTest, MissingImageSpendsTheRetriesThenStopsAndLogsFolderAndGroup) {
  int handle = 0;
  int start = GetNowCount();
  LoadCachedImage(&handle, 3000, 19, 44);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(gAbort, 1);
  EXPECT_EQ(gImageRetryBudget, 0);
  EXPECT_EQ(GetNowCount() - start, 10 * 1000) << "a second before each retry";
  EXPECT_EQ(ScratchTree::ReadFile("system/noone.txt"), "3000 19 \n");

  // The budget is spent for the run: a later miss fails at once and is not logged.
  gAbort = 0;
  start = GetNowCount();
  LoadCachedImage(&handle, 5, 6, -1);
  EXPECT_EQ(GetNowCount(), start);
  EXPECT_EQ(gAbort, 1);
  EXPECT_EQ(ScratchTree::ReadFile("system/noone.txt"), "3000 19 \n");
}

TEST_F(ImageCacheTest, UndecodableImageCountsAsMissing) {
  std::filesystem::create_directories("system/plom_img/all/7");
  { std::ofstream("system/plom_img/all/7/5.png") << "not a picture"; }
  gImageRetryBudget = 1;
  int handle = 0;
  LoadCachedImage(&handle, 7, 5, -1);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(gAbort, 1);
  EXPECT_EQ(gImageRetryBudget, 0);
}

// ---- File-name lists ----------------------------------------------------------------

class FileNameListTest : public ImageCacheTest {
 protected:
  static void WriteList(const std::string& text) {
    std::filesystem::create_directories("system/plom_img/all/205");
    std::ofstream("system/plom_img/all/205/FNB.txt", std::ios::binary) << text;
  }
  char16_t names_[kFileNameListMax][kFileNameSlotLength] = {};
};

TEST_F(FileNameListTest, ReadsNamesWithEitherLineEnd) {
  WriteList("cone.40.60.1.0.png\r\nlamp.30.90.2.1.png\nbench.120.40.1.0.png");
  EXPECT_EQ(ReadFileNameList(names_, 205), 3);
  EXPECT_EQ(std::u16string(names_[0]), u"cone.40.60.1.0.png");
  EXPECT_EQ(std::u16string(names_[1]), u"lamp.30.90.2.1.png");
  EXPECT_EQ(std::u16string(names_[2]), u"bench.120.40.1.0.png");
  EXPECT_EQ(gAbort, 0);
}

// A UTF-8 name longer than its slot is cut at a character, after decoding:
// the cut never turns the whole line into CP932.
TEST_F(FileNameListTest, OverLongUtf8NameIsCutAtACharacter) {
  std::ifstream in(std::string(GORUMTALVI_FIXTURES) + "/text/long_names.FNB.txt", std::ios::binary);
  WriteList(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_EQ(ReadFileNameList(names_, 205), 3);
  std::u16string cut = names_[1];
  EXPECT_EQ(cut.size(), std::size_t(kFileNameSlotLength - 1));
  EXPECT_EQ(cut, std::u16string(kFileNameSlotLength - 1, u'\u3042'));
  EXPECT_EQ(std::u16string(names_[2]), u"short.5.6.png");
}

TEST_F(FileNameListTest, ShortLineEndsTheListAndStaysInItsSlot) {
  WriteList("first.png\nsecond.png\n\nfourth.png\n");
  EXPECT_EQ(ReadFileNameList(names_, 205), 2);
  EXPECT_EQ(names_[2][0], 0);
  WriteList("first.png\nab\nthird.png\n");
  EXPECT_EQ(ReadFileNameList(names_, 205), 1);
  EXPECT_EQ(std::u16string(names_[1]), u"ab");
}

TEST_F(FileNameListTest, TakesAtMostTwoHundredNames) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += "name" + std::to_string(i) + ".png\n";
  WriteList(text);
  EXPECT_EQ(ReadFileNameList(names_, 205), 200);
  EXPECT_EQ(std::u16string(names_[199]), u"name199.png");
}

TEST_F(FileNameListTest, OverLongNameIsCutAndTheNextLineIsTheNextName) {
  WriteList(std::string(300, 'x') + ".png\nnext.png\n");
  EXPECT_EQ(ReadFileNameList(names_, 205), 2);
  EXPECT_EQ(std::u16string(names_[0]), std::u16string(259, u'x'));
  EXPECT_EQ(std::u16string(names_[1]), u"next.png");
}

// A list that is missing, empty or whose first name is too short stops the
// game and is named on stderr; "system/noone.txt" keeps to its "folder group"
// lines, so it is not written, and a picture missing afterwards still gets it.
TEST_F(FileNameListTest, UnusableListStopsTheGameNamedOnStderrOnly) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no list at all
    int folder;
    const char* said;
  };
  const Case cases[] = {
      {"missing", nullptr, 2000, "missing name list \"system/plom_img/all/2000/FNB.txt\""},
      {"empty", "", 205, "empty name list \"system/plom_img/all/205/FNB.txt\""},
      {"short first name", "ab\nsecond.png\n", 205, "empty name list \"system/plom_img/all/205/FNB.txt\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gAbort = 0;
    gMissingImageLogged = 0;
    gImageRetryBudget = 0;
    std::filesystem::remove_all("system/plom_img/all/205");
    std::filesystem::remove("system/noone.txt");
    if (c.text) WriteList(c.text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadFileNameList(names_, c.folder), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gAbort, 1);
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists("system/noone.txt"));
    EXPECT_EQ(gMissingImageLogged, 0);

    int handle = 0;
    gAbort = 0;
    testing::internal::CaptureStderr();
    LoadCachedImage(&handle, 3000, 19, 2);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ScratchTree::ReadFile("system/noone.txt"), "3000 19 \n") << "the first missing picture is logged";
  }
}

TEST_F(FileNameListTest, ReadsNothingWhileStopped) {
  WriteList("first.png\n");
  gAbort = 1;
  names_[0][0] = u'z';
  EXPECT_EQ(ReadFileNameList(names_, 205), -1);
  EXPECT_EQ(names_[0][0], u'z');
}

}  // namespace
