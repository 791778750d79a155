// The keepers of the per-language pictures, read from the generated data tree:
// which file each entry holds in each language, what each command frees or
// keeps, and missing pictures.
#include "core/localized_images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/records.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"

namespace {

// The path is relative, so it resolves against the working directory, the same one the last test
// alters through std::filesystem.
std::string Ktp(const std::string& name) { return "system/plom_img/all/ktp/" + name; }

std::vector<unsigned> Pixels(int image) {
  int w = 0, h = 0;
  // An unreadable image gives an empty vector. Two failed reads would compare equal, so
  // SamePicture checks both handles before it compares pixels.
  if (GetGraphSize(image, &w, &h) != 0 || w <= 0 || h <= 0) return {};
  std::vector<unsigned> out(static_cast<std::size_t>(w) * h);
  KitGetGraphPixels(image, out.data(), w * h);
  // The width goes in as one extra element, so pictures with the same pixel count but another
  // shape differ: 2 x 8 and 4 x 4 both have 16 pixels.
  out.push_back(static_cast<unsigned>(w));
  return out;
}

// True when the image holds the same picture as the file.
bool SamePicture(int image, const std::string& file) {
  int expect = LoadGraph(Ktp(file).c_str());
  bool same = expect > 0 && image > 0 && Pixels(image) == Pixels(expect);
  DeleteGraph(expect);
  return same;
}

// A handle counts as alive while its size can still be read, which lets the tests keep a handle
// across a command and see whether it was freed.
bool Alive(int image) {
  int w = 0, h = 0;
  return image > 0 && GetGraphSize(image, &w, &h) == 0;
}

class LocalizedImages : public LinkedDataTest {
 protected:
  void SetUp() override {
    LinkedDataTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be checked here before going on.
    if (HasFatalFailure()) return;
    gColorIvory2 = GetColor(245, 240, 224);
    EnsureLanguageFonts();
  }
  void TearDown() override {
    GetHelpPageImage(HELP_PAGES_RENDER_ACHIEVEMENTS);
    // The keepers hold their handles beyond a single test, so they are emptied before the base
    // fixture goes. The gauge labels are not among them, having no free-only command.
    GetHelpPageImage(HELP_PAGES_FREE);
    GetTutorialTextImage(TUTORIAL_PANELS_FREE);
    GetKeyConfigImage(-2);
    GetResultImage(RESULT_IMAGES_FREE);
    LinkedDataTest::TearDown();
  }
};

TEST_F(LocalizedImages, GaugeLabelsPerLanguage) {
  // Languages 2 and 3 share the first two files and differ only in the third, where language 3
  // takes the Japanese one.
  struct Case {
    int language;
    const char* files[3];
  } cases[] = {
      {0, {"gauge_m_jp.png", "gauge_p_jp.png", "gauge_L_jp.png"}},
      {1, {"gauge_m_en.png", "gauge_p_en.png", "gauge_L_en.png"}},
      {2, {"gauge_m_ktht.png", "gauge_p_ktht.png", "gauge_L_kt.png"}},
      {3, {"gauge_m_ktht.png", "gauge_p_ktht.png", "gauge_L_jp.png"}},
  };
  for (const Case& c : cases) {
    gLanguage = c.language;
    // May hold a label from the previous case or an earlier test, or -1 when nothing is loaded;
    // only a real handle is checked after the reload.
    int before = GetGaugeImage(0);
    EXPECT_EQ(GetGaugeImage(-1), -1);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(SamePicture(GetGaugeImage(k), c.files[k])) << c.language << " " << k;
    for (int k = 3; k < kGaugeLabelSlots; ++k) EXPECT_EQ(GetGaugeImage(k), -1);
    EXPECT_EQ(GetGaugeImage(10), -1);
    if (before > 0) {
      EXPECT_FALSE(Alive(before)) << "a reload frees the old labels";
    }
  }
  // There is no free-only command: -2 reloads.
  int label = GetGaugeImage(0);
  GetGaugeImage(-2);
  EXPECT_FALSE(Alive(label));
  EXPECT_TRUE(Alive(GetGaugeImage(0)));
}

TEST_F(LocalizedImages, HelpPagesAndAchievementTexts) {
  gLanguage = 1;
  GetHelpPageImage(HELP_PAGES_LOAD);
  for (int i = 0; i < kHelpPageSlots; ++i) {
    // The page numbers have gaps: only these four slots get a picture, and the others must answer
    // -1.
    bool filled = i == 1 || i == 2 || i == 6 || i == 7;
    EXPECT_EQ(Alive(GetHelpPageImage(i)), filled) << i;
  }
  EXPECT_TRUE(SamePicture(GetHelpPageImage(6), "espl006_en.png"));
  EXPECT_EQ(GetHelpPageImage(3), -1);
  // Loading the pages also renders the achievement texts, so the one command fills both sets.
  EXPECT_EQ(gAchievementCount, 30);
  for (int k = 0; k < 30; ++k) EXPECT_TRUE(Alive(gAchievementTextImages[k])) << k;
  EXPECT_EQ(gAchievementTextImages[30], -1);
  int w = 0, h = 0;
  for (int k = 0; k < 30; ++k) {
    GetGraphSize(gAchievementTextImages[k], &w, &h);
    EXPECT_LE(w, 311) << "squeezed to the list's width";
  }

  // -2 frees the pages and keeps the texts.
  int page = GetHelpPageImage(1);
  int text = gAchievementTextImages[0];
  GetHelpPageImage(HELP_PAGES_FREE);
  EXPECT_FALSE(Alive(page));
  EXPECT_EQ(GetHelpPageImage(1), -1);
  EXPECT_TRUE(Alive(text));
  // The same handle, not just a live one, shows that the texts were not rendered again.
  EXPECT_EQ(gAchievementTextImages[0], text);

  // -3 renders the texts again without pages; any other negative acts as -1.
  GetHelpPageImage(HELP_PAGES_RENDER_ACHIEVEMENTS);
  EXPECT_FALSE(Alive(text));
  EXPECT_TRUE(Alive(gAchievementTextImages[0]));
  EXPECT_EQ(GetHelpPageImage(1), -1);
  GetHelpPageImage(-9);
  EXPECT_TRUE(Alive(GetHelpPageImage(7)));
}

TEST_F(LocalizedImages, TutorialKeyConfigAndResultPictures) {
  gLanguage = 2;
  GetTutorialTextImage(TUTORIAL_PANELS_LOAD);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(Alive(GetTutorialTextImage(i))) << i;
  EXPECT_EQ(GetTutorialTextImage(50), -1);
  int w = 0, h = 0;
  GetGraphSize(GetTutorialTextImage(49), &w, &h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 250);
  // The handle is saved first because after the free the getter answers -1 and no longer leads to
  // the old picture.
  int panel = GetTutorialTextImage(0);
  GetTutorialTextImage(TUTORIAL_PANELS_FREE);
  EXPECT_FALSE(Alive(panel));
  EXPECT_EQ(GetTutorialTextImage(0), -1);

  GetKeyConfigImage(-1);
  EXPECT_TRUE(SamePicture(GetKeyConfigImage(5), "keycfg_kt.png"));
  // Both indices give the same handle: here the index does not select a different picture.
  EXPECT_EQ(GetKeyConfigImage(0), GetKeyConfigImage(5));
  GetKeyConfigImage(-2);
  EXPECT_EQ(GetKeyConfigImage(0), -1);

  GetResultImage(RESULT_IMAGES_LOAD);
  EXPECT_TRUE(SamePicture(GetResultImage(3), "result_kt.png"));
  // Entries 0 and 1 are small 300 x 50 pictures, while entry 3 is the whole file; 2 and 4 stay
  // empty.
  for (int i : {0, 1}) {
    GetGraphSize(GetResultImage(i), &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 50);
  }
  EXPECT_EQ(GetResultImage(2), -1);
  EXPECT_EQ(GetResultImage(4), -1);
  GetResultImage(RESULT_IMAGES_FREE);
  EXPECT_EQ(GetResultImage(3), -1);
}

TEST_F(LocalizedImages, UnknownLanguageAndMissingPicturesLeaveEmptyEntries) {
  gLanguage = 7;
  GetKeyConfigImage(-1);
  GetResultImage(RESULT_IMAGES_LOAD);
  GetGaugeImage(-1);
  EXPECT_EQ(GetKeyConfigImage(0), -1);
  EXPECT_EQ(GetResultImage(3), -1);
  EXPECT_EQ(GetGaugeImage(0), -1);
  // An unknown language gets a null code rather than a fallback, so callers must check before
  // using it as a string.
  EXPECT_EQ(GetLanguageFileCode(7), nullptr);
  EXPECT_STREQ(GetLanguageFileCode(3), "ht");

  // A tree whose ready-made pictures are missing: every entry stays empty, cut pictures included.
  std::filesystem::remove("system/plom_img");
  std::filesystem::create_directories("system/plom_img/all/ktp");
  // A known language, so the empty entries below come from the missing files and not from the
  // language number.
  gLanguage = 0;
  GetTutorialTextImage(TUTORIAL_PANELS_LOAD);
  GetResultImage(RESULT_IMAGES_LOAD);
  GetHelpPageImage(HELP_PAGES_LOAD);
  for (int i = 0; i < kTutorialTextSlots; ++i) EXPECT_EQ(GetTutorialTextImage(i), -1);
  for (int i = 0; i < kResultImageSlots; ++i) EXPECT_EQ(GetResultImage(i), -1);
  EXPECT_EQ(GetHelpPageImage(1), -1);
}

}  // namespace
