// The stage-world pictures of the generated data tree, seen the way the game's
// loaders open them: every cache path the scenery, props, crowd, dolls and HUD
// read must exist with a usable size, frames of one strip must agree, the
// overhead wire's pictures must carry the cable where the game lays it, and
// the prop catalogue's name list must parse into the numbers the props need.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/world_art.h"
#include "tree_reading.h"

namespace {

using namespace tree_reading;

// ---- what the loaders open ----

// One loader's set: groups g0..g1 and frames i0..i1 (i0 -1: the two-number
// path). w, h: the size the game relies on, 0 where only "all the same" matters.
struct LoaderSet {
  const char* what;
  int folder, g0, g1, i0, i1;
  int w, h;
};

const LoaderSet kLoaderSets[] = {
    {"cloud image 1", 100, 0, 0, -1, -1, 0, 0},
    {"cloud image 2", 101, 0, 0, -1, -1, 0, 0},
    {"street buildings", 200, 0, 24, -1, -1, 0, 0},
    {"mid layer", 201, 0, 8, -1, -1, 0, 0},
    {"front layer", 202, 0, 9, -1, -1, 0, 0},
    {"far layer", 203, 0, 9, -1, -1, 0, 0},
    {"crowd set 0", 204, 0, 0, 0, 3, 0, 0},
    {"crowd set 1", 204, 1, 1, 0, 3, 0, 0},
    {"crowd set 2", 204, 2, 2, 0, 3, 0, 0},
    {"crowd set 3", 204, 3, 3, 0, 3, 0, 0},
    {"overhead wire", 206, 0, 1, -1, -1, 0, 0},
    {"big doll 0 frames", 300, 0, 0, 0, 19, 0, 0},
    {"big doll 0 variants", 300, 0, 0, 100, 102, 0, 0},
    {"big doll 1 frames", 300, 1, 1, 0, 19, 0, 0},
    {"big doll 1 variants", 300, 1, 1, 100, 102, 0, 0},
    {"message doll", 300, 10, 10, 0, 59, 0, 0},
    {"mini dolls", 301, 0, 9, 0, 13, 0, 0},
    {"full digits", 400, 0, 0, 0, 9, 88, 120},
    {"small digits", 400, 1, 1, 0, 9, 35, 48},
    {"tiny digits", 400, 2, 2, 0, 9, 29, 40},
    {"large digits", 400, 3, 3, 0, 9, 66, 90},
    {"limb bars", 400, 4, 4, -1, -1, 33, 41 * 16},
    {"bottom panel", 400, 14, 14, -1, -1, 0, 0},
    {"counter marks", 400, 15, 15, 0, 3, 56, 56},
    {"shadow band", 600, 0, 30, -1, -1, 0, 0},
};

bool UniformWithinGroup(int folder) { return folder == 204 || folder == 300 || folder == 301 || folder == 400 || folder == 600; }

TEST(WorldImages, EveryPathTheLoadersOpenExistsWithItsSize) {
  for (const LoaderSet& s : kLoaderSets) {
    for (int g = s.g0; g <= s.g1; ++g) {
      Size first;
      for (int i = s.i0; i <= s.i1; ++i) {
        std::string path = CachePath(s.folder, g, i);
        Size sz = PngSize(path);
        ASSERT_TRUE(sz.ok()) << s.what << ": " << path << " missing or not a PNG";
        if (s.w > 0) {
          EXPECT_EQ(sz.w, s.w) << path;
        }
        if (s.h > 0) {
          EXPECT_EQ(sz.h, s.h) << path;
        }
        if (!first.ok()) first = sz;
        // the frames of a strip are drawn at one anchor, so they must agree in size
        if (UniformWithinGroup(s.folder)) {
          EXPECT_EQ(sz.w, first.w) << s.what << ": " << path << " differs from its first frame";
          EXPECT_EQ(sz.h, first.h) << s.what << ": " << path << " differs from its first frame";
        }
        if (s.i0 < 0) break;
      }
    }
  }
}

TEST(WorldImages, SkiesShareOneSize) {
  // the sky cross-fades on a canvas made at the first sky's size, so every sky
  // and backdrop must have that size
  std::vector<std::string> paths;
  for (int band : {0, 1, 2, 5, 6, 7}) paths.push_back(CachePath(1000, band, -1));
  for (int backdrop = 1001; backdrop <= 1005; ++backdrop) paths.push_back(CachePath(backdrop, 0, -1));
  Size first = PngSize(paths[0]);
  ASSERT_TRUE(first.ok()) << paths[0];
  for (const std::string& p : paths) {
    Size sz = PngSize(p);
    ASSERT_TRUE(sz.ok()) << p;
    EXPECT_EQ(sz.w, first.w) << p;
    EXPECT_EQ(sz.h, first.h) << p;
  }
}

TEST(WorldImages, ReadyMadeCaptionPicturesExist) {
  for (const char* name : {"rep200", "rep209"}) {
    std::string path = std::string("system/plom_img/all/ktp/") + name + ".png";
    EXPECT_TRUE(PngSize(path).ok()) << path;
  }
}

TEST(WorldImages, CrowdStripsSitOnTheirBuildings) {
  // building, set and anchor as the street is built; the strip is drawn behind
  // the building at that anchor on the base point (80 px above the bottom)
  struct Crowd { int building, set, ax, ay; };
  const Crowd crowds[] = {{15, 1, 190, 690}, {13, 0, 60, 814}, {21, 2, 160, 466}, {16, 3, 124, 590}};
  for (const Crowd& c : crowds) {
    Size b = PngSize(CachePath(200, c.building, -1));
    Size s = PngSize(CachePath(204, c.set, 0));
    ASSERT_TRUE(b.ok() && s.ok()) << "building " << c.building << ", crowd set " << c.set;
    int rise = b.h - 80;            // the building's top above its base point
    int stripBottom = c.ay - s.h;   // the strip's bottom edge above the base point
    EXPECT_LT(stripBottom, rise) << "crowd set " << c.set << " floats above building " << c.building;
    EXPECT_GT(c.ay, rise - 200) << "crowd set " << c.set << " is buried deep inside building " << c.building;
    EXPECT_LE(c.ax, b.w / 2) << "crowd set " << c.set << " sticks out left of building " << c.building;
    EXPECT_LE(s.w - c.ax, b.w / 2) << "crowd set " << c.set << " sticks out right of building " << c.building;
  }
}

// Straight alpha of one pixel of a generated PNG (0 when it cannot be read).
int AlphaAt(const std::string& rel, int x, int y) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(DataPath(rel).c_str());
  int alpha = 0;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
      x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    alpha = static_cast<int>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
  }
  cairo_surface_destroy(s);
  return alpha;
}

TEST(WorldImages, TheWiresPicturesCarryTheCableWhereTheGameLaysIt) {
  using datagen::world::kWireCableThickness;
  using datagen::world::kWirePoleCableRow;
  // The game stretches the pole from its foot (the bottom edge) through the
  // cable's row, and lays cable pieces end to end on their middle row.
  const std::string pole = CachePath(206, 0, -1), cable = CachePath(206, 1, -1);
  const Size p = PngSize(pole), c = PngSize(cable);
  ASSERT_TRUE(p.ok() && c.ok());
  EXPECT_GT(p.h, kWirePoleCableRow * 4) << "the pole reaches well below its crossarm";
  EXPECT_EQ(AlphaAt(pole, p.w / 2, kWirePoleCableRow), 255) << "the pole stands where the cable crosses it";
  EXPECT_EQ(AlphaAt(pole, p.w / 2, p.h - 1), 255) << "the pole stands on its bottom edge";
  EXPECT_EQ(AlphaAt(pole, 1, p.h / 2), 0) << "only the shaft reaches down";
  EXPECT_GE(c.h, kWireCableThickness + 4);
  for (int x : {0, c.w / 2, c.w - 1}) {
    EXPECT_EQ(AlphaAt(cable, x, c.h / 2), 255) << "the cable runs along the middle row to both ends, x " << x;
    EXPECT_EQ(AlphaAt(cable, x, 0), 0) << "clear above the cable, x " << x;
    EXPECT_EQ(AlphaAt(cable, x, c.h - 1), 0) << "clear below the cable, x " << x;
  }
}

// ---- the prop catalogue's name list ----

struct Prop { std::string name; int width, height, frames, type; };

std::vector<Prop> ReadPropCatalogue() {
  std::vector<Prop> props;
  for (const std::string& name : ReadNameList(DataPath(ListPath(205))).names) {
    std::vector<std::string> f = SplitDotted(name, 4);
    props.push_back(
        {name, DottedFieldNumber(f[0]), DottedFieldNumber(f[1]), DottedFieldNumber(f[2]), DottedFieldNumber(f[3])});
  }
  return props;
}

TEST(WorldImages, SplitDottedFollowsTheGamesRules) {
  EXPECT_EQ(SplitDotted("abc.12.-3.40.png", 3), (std::vector<std::string>{"12", "-3", "40"}));
  EXPECT_EQ(SplitDotted("abc.12.-3.40.png", 5), (std::vector<std::string>{"12", "-3", "40", "png", "png"}));
  EXPECT_EQ(SplitDotted("abc.12.png", 3), (std::vector<std::string>{"12", "png", "png"}));
  EXPECT_EQ(SplitDotted("abc.12", 3), (std::vector<std::string>{"12", "12", "12"}));
  EXPECT_EQ(DottedFieldNumber("png"), 0);
  EXPECT_EQ(DottedFieldNumber("99999999"), 99999);
  EXPECT_EQ(datagen::ParseDotted("key.99999999.png", 1), (std::vector<int>{99999}));
  EXPECT_EQ(datagen::ParseDotted("key", 2), (std::vector<int>{0, 0}));
  EXPECT_EQ(datagen::ParseDotted("abc. 12.-3x.png", 3), (std::vector<int>{12, -3, 0}));
}

TEST(WorldImages, PropCatalogueParsesIntoUsableProps) {
  std::vector<Prop> props = ReadPropCatalogue();
  // the stage places catalogue entries 0-5, 7, 9 and 10
  ASSERT_GE(props.size(), 11u) << "the prop list must hold the eleven placed entries";
  for (size_t i = 0; i < props.size(); ++i) {
    const Prop& p = props[i];
    SCOPED_TRACE(p.name);
    EXPECT_NE(p.name.find(".png"), std::string::npos);
    EXPECT_GE(p.width, 1);
    EXPECT_LE(p.width, 999);
    EXPECT_GE(p.height, 1);
    EXPECT_LE(p.height, 999);
    EXPECT_GE(p.frames, 1);
    EXPECT_LE(p.frames, 9) << "only nine frames are used";
    EXPECT_GE(p.type, 0);
    EXPECT_LE(p.type, 999);
    // frames are loaded from group = entry, index = frame, and drawn at the
    // anchor the name gives, so each must have the named size
    for (int f = 0; f < p.frames; ++f) {
      std::string path = CachePath(205, static_cast<int>(i), f);
      Size sz = PngSize(path);
      ASSERT_TRUE(sz.ok()) << path;
      EXPECT_EQ(sz.w, p.width) << path;
      EXPECT_EQ(sz.h, p.height) << path;
    }
  }
}

TEST(WorldImages, PlacedPropsHaveTheBehaviourTheStageNeeds) {
  std::vector<Prop> props = ReadPropCatalogue();
  ASSERT_GE(props.size(), 11u);
  // one landmark only: it alone decides how far the sky has turned to dusk and night
  int landmarks = 0;
  for (int i : {0, 1, 2, 3, 4, 5, 7, 9, 10}) landmarks += props[i].type == 4;
  EXPECT_EQ(landmarks, 1);
  EXPECT_EQ(props[0].type, 4) << "entry 0 starts next to the first view: the landmark";
  // the short-loop vehicle shows designs 0..7 as the waves go on, the long-loop one 0..3
  EXPECT_EQ(props[4].type, 2);
  EXPECT_GE(props[4].frames, 8);
  EXPECT_EQ(props[5].type, 3);
  EXPECT_GE(props[5].frames, 4);
  EXPECT_TRUE(props[3].type == 1 || props[3].type == 10) << "entry 3 starts high up in the sky: a flyer";
  // the coin bank is placed at a fixed world spot (no parallax) and draws frames 0 and 1
  EXPECT_EQ(props[10].type, 8);
  EXPECT_GE(props[10].frames, 2);
  // entries placed with their own anchor height must be tall enough for it
  const int anchorY[][2] = {{2, 540}, {7, 510}, {9, 475}, {10, 70}};
  for (auto& a : anchorY) EXPECT_GE(props[a[0]].height, a[1]) << "entry " << a[0];
}

TEST(WorldImages, EveryRowOfTheGeneratorsTableWasWritten) {
  using datagen::world::WorldPictures;
  for (const auto& row : WorldPictures()) {
    for (int g = row.group; g < row.group + row.groups; ++g) {
      int frames = row.indices > 0 ? row.indices : 1;
      for (int f = 0; f < frames; ++f) {
        std::string path =
            row.folder == 0 ? KtpPath(row.name) : CachePath(row.folder, g, row.indices > 0 ? row.index + f : -1);
        Size sz = PngSize(path);
        ASSERT_TRUE(sz.ok()) << path << " (" << row.shows << ")";
        EXPECT_EQ(sz.w, row.w) << path;
        EXPECT_EQ(sz.h, row.h) << path;
      }
    }
  }
}

}  // namespace
