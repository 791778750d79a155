// The generated data tree holds every picture the image table and the
// language picture keepers open, at the sizes the game cuts them to, and every
// file-name list of the image cache reads as dotted names.
//
// The paths here are built the way the loaders build them (the cache's
// "%d/%d/%d.png" forms, "ktp/NAME.png", NAME + language + ".png"), not taken
// from the generator's table, so a drift between the two shows up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tree_reading.h"

namespace {

using namespace tree_reading;

// A file the game opens and the size it needs (0 = any size the loader takes whole).
struct Expected {
  std::string path;
  int w = 0, h = 0;
};

// The image table's loading pass: cache files of folder 3000 and ready-made pictures.
void ImageTableFiles(std::vector<Expected>* cache, std::vector<Expected>* ktp) {
  cache->push_back({CachePath(3000, 0, 0)});                             // title logo
  for (int k = 0; k < 10; ++k) cache->push_back({CachePath(3000, 1, k)});  // heart digits
  struct Seq { int group, pieces, w, h; };
  static const Seq sequences[] = {{4, 23, 0, 0},  {5, 21, 0, 0},  {6, 42, 0, 0},  {8, 30, 0, 0},  {11, 30, 0, 0},
                                  {13, 42, 0, 0}, {14, 4, 0, 0},  {15, 30, 200, 200}, {16, 30, 0, 0}, {22, 2, 0, 0},
                                  {23, 4, 0, 0},  {25, 5, 0, 0},  {30, 5, 0, 0},  {37, 4, 0, 0},  {55, 6, 0, 0},
                                  {57, 6, 0, 0},  {59, 6, 0, 0},  {60, 4, 0, 0},  {61, 5, 0, 0},  {62, 5, 0, 0},
                                  {63, 5, 0, 0},  {64, 9, 0, 0},  {65, 6, 0, 0},  {66, 4, 0, 0},  {75, 4, 80, 80}};
  for (const Seq& s : sequences)
    for (int k = 0; k < s.pieces; ++k) cache->push_back({CachePath(3000, s.group, k), s.w, s.h});
  for (int k = 1; k <= 3; ++k) cache->push_back({CachePath(3000, 20, k)});
  // the HP pop-ups are cut into 101 strips of 270 x 40 stacked from the top
  for (int k = 0; k <= 4; ++k) cache->push_back({CachePath(3000, 21, k), 270, 101 * 40});
  for (int k = 0; k <= 5; ++k) cache->push_back({CachePath(3000, 38, k)});
  // strips cut at load time: 30 pieces of 72 x 72 down, or 35 of 10 x 100 across
  for (int g : {9, 53, 54}) cache->push_back({CachePath(3000, g, 90), 72, 30 * 72});
  cache->push_back({CachePath(3000, 77, 90), 35 * 10, 100});

  struct Split { const char* name; int cols, rows, w, h; };
  static const Split splits[] = {
      {"lsl2", 1, 5, 60, 60},        {"lsl", 1, 5, 90, 20},          {"optbtn", 7, 1, 80, 80},
      {"brileto03", 1, 8, 100, 100}, {"brileto01", 1, 10, 40, 40},   {"brileto02", 1, 18, 50, 50},
      {"OX", 1, 2, 40, 40},          {"rank", 1, 10, 100, 50},       {"stpika", 1, 3, 240, 80},
      {"jk", 1, 4, 80, 80},          {"4k", 1, 6, 80, 80},           {"blt01", 1, 6, 100, 30},
      {"nk", 1, 4, 80, 80},          {"flamo1", 1, 9, 90, 50},       {"flamo2", 1, 9, 40, 50},
      {"mf", 1, 4, 180, 180},        {"jt", 1, 4, 180, 180},         {"trchi", 35, 1, 5, 60},
      {"mfdown", 1, 4, 180, 180},    {"sienkey", 1, 16, 60, 60},     {"NNDSP_NB", 14, 1, 30, 40},
      {"NNDSP_MK", 1, 4, 300, 52},   {"menuarw", 1, 4, 50, 50},      {"XYAB_m", 1, 4, 45, 39},
      {"menutext00", 1, 12, 120, 60}, {"menutext01", 1, 12, 120, 60}, {"menutext02", 1, 12, 120, 60},
      {"menutext03", 1, 12, 120, 60}, {"hanabi00", 4, 1, 10, 30},    {"hanabi01", 5, 5, 256, 256},
      {"karasu01", 5, 4, 30, 30},    {"rainarc", 3, 1, 180, 575},    {"lightning", 3, 1, 160, 330},
      {"pon", 4, 1, 80, 80},         {"preset", 1, 11, 50, 50}};
  for (const Split& s : splits) ktp->push_back({KtpPath(s.name), s.cols * s.w, s.rows * s.h});

  // group 19: cache pictures by index, ready-made ones by name
  for (int k : {3, 4, 19, 20, 21, 31, 37, 38, 40, 44, 45, 46, 47, 48, 55, 59})
    cache->push_back({CachePath(3000, 19, k)});
  static const char* const singles[] = {"dlrshadow", "fkds",     "fkdst",       "fkdsb",      "dng",
                                        "sago",      "atd",      "grat",        "dmsk2",      "dmsk",
                                        "000",       "gkj_exmpl", "testact",    "rndgrd",     "ovalgrd",
                                        "sienf00",   "sienf01",  "sienkick",    "menuret",    "tenten",
                                        "thunderlight", "percent_ul", "gouge_R_jp", "talvi_aim", "nameplate", "coinout"};
  for (const char* n : singles) ktp->push_back({KtpPath(n)});
}

// The language pictures of the four languages, named as the keepers name them.
std::vector<Expected> LocalizedFiles() {
  static const char* const langs[4] = {"jp", "en", "kt", "ht"};
  // gauge labels by language: entry 0, 1 and 2
  static const char* const gauges[4][3] = {{"gauge_m_jp", "gauge_p_jp", "gauge_L_jp"},
                                           {"gauge_m_en", "gauge_p_en", "gauge_L_en"},
                                           {"gauge_m_ktht", "gauge_p_ktht", "gauge_L_kt"},
                                           {"gauge_m_ktht", "gauge_p_ktht", "gauge_L_jp"}};
  std::vector<Expected> files;
  std::set<std::string> seen;
  auto add = [&](const std::string& name, int w, int h) {
    if (seen.insert(name).second) files.push_back({KtpPath(name), w, h});
  };
  for (int l = 0; l < 4; ++l) {
    std::string code = langs[l];
    for (const char* page : {"espl001_", "espl002_", "espl006_", "espl007_"}) add(page + code, 0, 0);
    add("sientext_" + code, 5 * 400, 10 * 250);  // 50 panels of 400 x 250
    add("keycfg_" + code, 0, 0);
    add("result_genka_" + code, 300, 2 * 50);
    add("result_" + code, 0, 0);
    add("back_" + code, 150, 44);
    for (const char* g : gauges[l]) add(g, 0, 0);
  }
  return files;
}

void ExpectPicture(const Expected& e) {
  Size size = PngSize(e.path);
  ASSERT_TRUE(size.ok()) << e.path << " is missing or not a PNG";
  if (e.w > 0) {
    EXPECT_EQ(size.w, e.w) << e.path;
    EXPECT_EQ(size.h, e.h) << e.path;
  }
}

TEST(FrameImages, ImageTableHasEveryFileAtItsSize) {
  std::vector<Expected> cache, ktp;
  ImageTableFiles(&cache, &ktp);
  // the counts the loading pass works through
  EXPECT_EQ(cache.size(), 377u);
  EXPECT_EQ(ktp.size(), 61u);
  for (const auto& list : {cache, ktp})
    for (const Expected& e : list) {
      SCOPED_TRACE(e.path);
      ExpectPicture(e);
    }
}

TEST(FrameImages, LocalizedPicturesExistForEveryLanguage) {
  std::vector<Expected> files = LocalizedFiles();
  EXPECT_EQ(files.size(), 45u);
  for (const Expected& e : files) {
    SCOPED_TRACE(e.path);
    ExpectPicture(e);
  }
}

TEST(FrameImages, KeyConfigPictureCoversTheClickMap) {
  // the screen maps clicks to 100 x 100 cells, 7 columns by 4 rows, from the picture's corner
  for (const char* code : {"jp", "en", "kt", "ht"}) {
    Size size = PngSize(KtpPath(std::string("keycfg_") + code));
    ASSERT_TRUE(size.ok()) << code;
    EXPECT_GE(size.w, 700) << code;
    EXPECT_GE(size.h, 400) << code;
  }
}

// ---- file-name lists ----

// Checks one list as the cache reader takes it: each name a key followed by
// dot-separated numbers, ending in ".png" or a number.
void CheckFileNameList(const std::filesystem::path& path) {
  SCOPED_TRACE(path.string());
  NameList list = ReadNameList(path.string());
  ASSERT_TRUE(list.opened);
  EXPECT_LE(list.longestLine, 259u) << "a longer name would be cut";
  for (const std::string& name : list.names) {
    SCOPED_TRACE(name);
    size_t dot = name.find('.');
    ASSERT_NE(dot, std::string::npos) << "a name without fields";
    EXPECT_GT(dot, 0u) << "an empty key";
    // as many fields as dots, so none repeats another
    std::vector<std::string> fields = SplitDotted(name, int(std::count(name.begin(), name.end(), '.')));
    for (size_t i = 0; i + 1 < fields.size(); ++i)
      EXPECT_TRUE(IsFieldNumber(fields[i])) << "field " << i + 1 << " is '" << fields[i]
                                            << "', not a number the game reads as it stands";
    EXPECT_TRUE(fields.back() == "png" || IsFieldNumber(fields.back())) << "ends in '" << fields.back() << "'";
  }
  EXPECT_FALSE(list.names.empty()) << "an empty list stops the program at loading";
}

TEST(FrameImages, FileNameListsOfTheCacheAreDottedNames) {
  namespace fs = std::filesystem;
  // the folders whose loaders read a list: body parts, props and things
  for (int folder : {1, 2, 3, 4, 5, 6, 7, 8, 9, 205, 2000})
    EXPECT_TRUE(fs::exists(DataPath(ListPath(folder)))) << ListPath(folder) << " is missing";
  for (const auto& entry : fs::recursive_directory_iterator(DataPath("system/plom_img/all")))
    if (entry.is_regular_file() && entry.path().filename() == "FNB.txt") CheckFileNameList(entry.path());
}

}  // namespace
