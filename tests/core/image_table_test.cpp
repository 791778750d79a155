// The image table loaded from the generated tree (read through links from a
// scratch folder), and from a copy with one cached piece taken away.
#include <gtest/gtest.h>

#include <vector>

#include "core/image_cache.h"
#include "core/image_table.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"

namespace {

class ImageTableTest : public ScratchKitTest {
 protected:
  static void ExpectSize(int group, int index, int w, int h) {
    int gw = 0, gh = 0;
    EXPECT_EQ(GetGraphSize(GetImage(group, index), &gw, &gh), 0) << group << "/" << index;
    EXPECT_EQ(gw, w) << group << "/" << index;
    EXPECT_EQ(gh, h) << group << "/" << index;
  }

  static std::vector<unsigned> Pixels(int handle, int count) {
    std::vector<unsigned> out(count);
    out.resize(KitGetGraphPixels(handle, out.data(), count));
    return out;
  }
};

TEST_F(ImageTableTest, LoadsEveryPictureOfTheGeneratedTree) {
  tree.LinkData();
  int start = GetNowCount();
  EXPECT_EQ(GetImage(0, 0), 0);
  EXPECT_EQ(gAbort, 0);
  EXPECT_EQ(GetNowCount(), start) << "loading the table never sleeps";

  int missing = 0;
  for (int handle : gImageTable) missing += handle == -1;
  EXPECT_EQ(missing, 0);
  EXPECT_GT(gOverlayScreen, 0);
  EXPECT_GT(gTitleLogoImage, 0);
  for (int handle : gHeartDigitImages) EXPECT_GT(handle, 0);

  ExpectSize(19, 63, 40, 40);     // "talvi_aim"
  ExpectSize(19, 65, 220, 72);    // "nameplate"
  ExpectSize(9, 29, 72, 72);      // last piece of a vertical strip
  ExpectSize(77, 34, 10, 100);    // last piece of a horizontal strip
  ExpectSize(7, 6, 80, 80);       // last piece of a 7 x 1 split
  ExpectSize(85, 24, 256, 256);   // last piece of a 5 x 5 split
  ExpectSize(56, 34, 5, 60);
  ExpectSize(20, 3, 200, 100);
  ExpectSize(19, 48, 1920, 1080);
  EXPECT_EQ(GetImage(20, 0), 0);  // not a picture of the table
  EXPECT_EQ(GetImage(10, 0), 0);  // group 10 is never loaded
}

// The names of groups and single pictures keep the table's numbers, and a
// named single picture is the entry of group 19 at that index.
TEST_F(ImageTableTest, NamedGroupsAndPicturesKeepTheirNumbers) {
  const int groups[][2] = {
      {kImageLoadPass, 0},           {kImageGroupOptionButtons, 7}, {kImageGroupLimbMarks, 14},
      {kImageGroupSingles, 19},      {kImageGroupTalkFrames, 20},   {kImageGroupNumberPanels, 22},
      {kImageGroupAnswerButtons, 23}, {kImageGroupAnswerMarks, 24}, {kImageGroupBullets, 34},
      {kImageGroupDamageStamps, 55}, {kImageGroupGuideArrows, 75},
  };
  for (const auto& g : groups) EXPECT_EQ(g[0], g[1]);
  const int singles[][2] = {
      {IMAGE_QUIZ_SCORE_LEFT, 20},    {IMAGE_QUIZ_SCORE_RIGHT, 21},      {IMAGE_ACHIEVEMENT_BANNER, 28},
      {IMAGE_CARTRIDGE, 31},          {IMAGE_MEDIA_MARK, 41},            {IMAGE_MEDIA_LEGEND, 42},
      {IMAGE_BASE_MARKER, 44},        {IMAGE_ITEM_MARKER, 45},           {IMAGE_CREDITS_PICTURE, 47},
      {IMAGE_MENU_FRAME, 48},         {IMAGE_TUTORIAL_WINDOW, 51},       {IMAGE_PLAYER_OVAL, 52},
      {IMAGE_TUTORIAL_GROUND_FIRST, 53}, {IMAGE_TUTORIAL_GROUND_SECOND, 54}, {IMAGE_ALL_FOUR, 55},
      {IMAGE_TUTORIAL_KICK_HINT, 56}, {IMAGE_MENU_RETURN, 57},           {IMAGE_LOCKED_ACHIEVEMENT, 58},
      {IMAGE_PERCENT_SIGN, 61},       {IMAGE_GAUGE_LABEL, 62},           {IMAGE_HUD_ORNAMENT, 63},
      {IMAGE_COIN_DISPENSER, 64},
      {IMAGE_NAME_PLATE, 65},
  };
  tree.LinkData();
  GetImage(kImageLoadPass, 0);
  for (const auto& s : singles) {
    EXPECT_EQ(s[0], s[1]);
    EXPECT_EQ(GetSingleImage(SingleImage(s[0])), GetImage(19, s[1])) << s[1];
    EXPECT_GT(GetSingleImage(SingleImage(s[0])), 0) << s[1] << " is a loaded picture";
  }
}

TEST_F(ImageTableTest, StripPiecesAreCutAtTheirOffsetsAndOutliveTheStrip) {
  tree.LinkData();
  GetImage(0, 0);
  EXPECT_EQ(GetImage(9, 90), 0);  // the strip itself is released
  int strip = LoadGraph("system/plom_img/all/3000/9/90.png");
  ASSERT_GT(strip, 0);
  std::vector<unsigned> whole = Pixels(strip, 72 * 2160);
  ASSERT_EQ(whole.size(), 72u * 2160u);
  for (int k : {0, 13, 29}) {
    std::vector<unsigned> piece = Pixels(GetImage(9, k), 72 * 72);
    ASSERT_EQ(piece.size(), 72u * 72u);
    std::vector<unsigned> expected(whole.begin() + 72 * 72 * k, whole.begin() + 72 * 72 * (k + 1));
    EXPECT_EQ(piece, expected) << "piece " << k;
  }
  EXPECT_NE(Pixels(GetImage(9, 0), 72 * 72), Pixels(GetImage(9, 29), 72 * 72));
}

TEST_F(ImageTableTest, OutsideTheTableIsMinusOne) {
  for (auto [group, index] : {std::pair{100, 0}, {5, 100}, {5, -1}, {1000, 50}})
    EXPECT_EQ(GetImage(group, index), -1) << group << "/" << index;
}

TEST_F(ImageTableTest, MissingPieceStopsCachedReadsAndIsLogged) {
  const std::string data = GORUMTALVI_DATA;
  ScratchTree::LinkEntries(data, "system", "plom_img");
  ScratchTree::LinkEntries(data, "system/plom_img", "all");
  ScratchTree::LinkEntries(data, "system/plom_img/all", "3000");
  ScratchTree::LinkEntries(data, "system/plom_img/all/3000", "13");
  ScratchTree::LinkEntries(data, "system/plom_img/all/3000/13", "20.png");
  std::filesystem::remove("system/plom_img/all/3000/13/20.png");

  GetImage(0, 0);
  EXPECT_EQ(gAbort, 1);
  EXPECT_EQ(ScratchTree::ReadFile("system/noone.txt"), "3000 13 \n");
  for (int k = 0; k < 20; ++k) EXPECT_GT(GetImage(13, k), 0) << k;
  EXPECT_EQ(GetImage(13, 20), -1);
  for (int k = 21; k < 42; ++k) EXPECT_EQ(GetImage(13, k), 0) << k;
  EXPECT_EQ(GetImage(14, 0), 0);   // later cached pieces are not read
  EXPECT_EQ(GetImage(19, 3), 0);
  EXPECT_EQ(GetImage(53, 0), -1);  // a strip that was not read gives no pieces
  EXPECT_GT(GetImage(19, 63), 0);  // ready-made pictures are still loaded
  EXPECT_GT(GetImage(92, 10), 0);
}

}  // namespace
