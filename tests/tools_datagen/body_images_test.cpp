// Checks the generated body-part catalogue, shop items and creature pictures
// the way the game's loaders read them: every list parses by the dotted-name
// rules, every picture a loader opens exists with its size or strip layout,
// and the catalogues are large enough for the save defaults and the presets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tree_reading.h"

namespace {

using namespace tree_reading;

// Keeps the names and drops the list's line-end flag; a test that needs the flag calls
// ReadNameList itself.
std::vector<std::string> ReadList(int folder) { return ReadNameList(DataPath(ListPath(folder))).names; }

// Every field must be a plain decimal number the loaders read as it stands.
std::vector<int> Numbers(const std::string& name, int n) {
  std::vector<int> out;
  for (const std::string& s : SplitDotted(name, n)) {
    // A bad field is reported but still converted and kept, so the numbers after it hold their
    // positions in the result.
    EXPECT_TRUE(IsFieldNumber(s)) << "field '" << s << "' of " << name << " is not a number in -99999..99999";
    out.push_back(DottedFieldNumber(s));
  }
  return out;
}

// Points count pixels from 0, so the upper bounds are exclusive: in a picture 50 wide, x 49 passes
// and x 50 fails. The checks do not stop the test, so one call can report both axes.
void ExpectPointIn(const Size& s, int x, int y, const std::string& what) {
  EXPECT_GE(x, 0) << what;
  EXPECT_LT(x, s.w) << what;
  EXPECT_GE(y, 0) << what;
  EXPECT_LT(y, s.h) << what;
}

// Folder, numbers per list line, parts needed by the save defaults and the outfit presets.
struct Catalogue {
  // need is a count of lines, one more than the highest index used: a preset below wears hat 27,
  // so hats need 28, and clothing item 124 makes clothes need 125. Raise it when a preset points
  // further.
  int folder, fields, need;
  const char* name;
};
const Catalogue kCatalogues[] = {
    {0, 5, 9, "heads"},    {1, 13, 6, "torsos"}, {2, 6, 8, "arms"},   {3, 6, 8, "legs"},     {4, 2, 1, "faces"},
    {5, 6, 11, "held"},    {6, 3, 28, "hats"},   {7, 3, 10, "glasses"}, {8, 4, 25, "shoes"}, {9, 5, 125, "clothes"},
};

TEST(BodyCatalogue, ListsParseAndCoverDefaultsAndPresets) {
  for (const Catalogue& c : kCatalogues) {
    NameList list = ReadNameList(DataPath(ListPath(c.folder)));
    const std::vector<std::string>& lines = list.names;
    EXPECT_GE(int(lines.size()), c.need) << c.name;
    // The flag covers the list as a whole, while the loop below looks for a carriage return left
    // inside a single name.
    EXPECT_FALSE(list.carriageReturns) << c.name << ": the lists are written with LF line ends";
    for (const std::string& l : lines) {
      EXPECT_EQ(l.find('\r'), std::string::npos) << l;
      EXPECT_EQ(l.substr(l.size() - 4), ".png") << l;
      EXPECT_EQ(int(Numbers(l, c.fields).size()), c.fields);
    }
  }
}

TEST(BodyCatalogue, SinglePicturesHoldTheirAnchors) {
  // Heads, torsos, hats, glasses, shoes and clothes: folder/k.png.
  for (int folder : {0, 1, 6, 7, 8, 9}) {
    std::vector<std::string> lines = ReadList(folder);
    // These counts repeat the fields column of kCatalogues, so a changed list format must be
    // changed in both places. Folders 6 and 7 take the final 3.
    const int fields = folder == 0 ? 5 : folder == 1 ? 13 : folder == 8 ? 4 : folder == 9 ? 5 : 3;
    for (size_t k = 0; k < lines.size(); ++k) {
      // A picture's number is its line's position in the list, so a line put in the middle shifts
      // the number of each picture after it.
      Size s = PngSize(CachePath(folder, int(k)));
      // Stops here because the bounds checks below mean nothing without a picture size.
      ASSERT_TRUE(s.ok()) << CachePath(folder, int(k));
      std::vector<int> n = Numbers(lines[k], fields);
      ExpectPointIn(s, n[0], n[1], lines[k]);
      // After the anchor, a torso line holds five joints as x, y pairs at positions 2 to 11. The
      // thirteenth number, n[12], is not a point and is not checked here.
      if (folder == 1)
        for (int p = 2; p < 12; p += 2) ExpectPointIn(s, n[p], n[p + 1], lines[k] + " joint");
    }
  }
}

TEST(BodyCatalogue, ClothesCoverEveryAttachPointAndSlot) {
  std::set<int> attach, slots;
  for (const std::string& l : ReadList(9)) {
    std::vector<int> n = Numbers(l, 5);
    EXPECT_GE(n[2], 0);
    EXPECT_LE(n[2], 4);
    EXPECT_GE(n[3], 0);
    EXPECT_LE(n[3], 11);
    attach.insert(n[2]);
    slots.insert(n[3]);
  }
  // With the values already held to 0-4 and 0-11, five and twelve distinct ones mean that no
  // attach point and no slot is left without an item.
  EXPECT_EQ(attach.size(), 5u);
  EXPECT_EQ(slots.size(), 12u);
}

TEST(BodyCatalogue, LimbsJoinAtTheirJoints) {
  for (int folder : {2, 3}) {
    std::vector<std::string> lines = ReadList(folder);
    for (size_t k = 0; k < lines.size(); ++k) {
      std::vector<int> n = Numbers(lines[k], 6);
      // A limb is two pictures with the same number k, the upper piece under 0 and the lower under
      // 1, and both must exist before any point is checked.
      Size upper = PngSize(CachePath(folder, 0, int(k))), lower = PngSize(CachePath(folder, 1, int(k)));
      ASSERT_TRUE(upper.ok() && lower.ok()) << lines[k];
      ExpectPointIn(upper, n[0], n[1], lines[k] + " anchor");
      ExpectPointIn(upper, n[2], n[3], lines[k] + " joint");
      // The lower piece's anchor is (joint x, field 5): it must lie inside that picture too.
      ExpectPointIn(lower, n[2], n[4], lines[k] + " lower anchor");
      for (int icon : {2, 3}) {
        Size s = PngSize(CachePath(folder, icon, int(k)));
        EXPECT_EQ(s.w, 50) << CachePath(folder, icon, int(k));
        EXPECT_EQ(s.h, 50);
      }
    }
    // One picture serves the whole folder, so it is checked once, outside the loop over the lines.
    EXPECT_TRUE(PngSize(CachePath(folder, 5)).ok()) << "regrowth picture of folder " << folder;
  }
}

TEST(BodyCatalogue, FacesHaveTenFrames) {
  std::vector<std::string> lines = ReadList(4);
  for (size_t k = 0; k < lines.size(); ++k) {
    // Frame 0 sets the width for the other nine. Heights are not compared.
    Size first = PngSize(CachePath(4, int(k), 0));
    for (int f = 0; f < 10; ++f) {
      Size s = PngSize(CachePath(4, int(k), f));
      EXPECT_TRUE(s.ok()) << CachePath(4, int(k), f);
      EXPECT_EQ(s.w, first.w);
    }
  }
}

TEST(BodyCatalogue, HeldItemsHaveTheFramesTheirKindLoads) {
  std::set<int> kinds;
  std::vector<std::string> lines = ReadList(5);
  for (size_t k = 0; k < lines.size(); ++k) {
    std::vector<int> n = Numbers(lines[k], 6);
    // The fifth number of the line picks which frames must exist; frames 0-3 and 9 are needed
    // whatever the kind.
    int kind = n[4];
    kinds.insert(kind);
    std::vector<int> frames;
    if (kind == 1) frames = {0, 1, 2, 3, 4, 5, 6, 9};
    else if (kind == 4) frames = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    else frames = {0, 1, 2, 3, 9};
    for (int f : frames) EXPECT_TRUE(PngSize(CachePath(5, int(k), f)).ok()) << CachePath(5, int(k), f);
    Size ready = PngSize(CachePath(5, int(k), 0));
    // The anchor is checked against frame 0 alone.
    ExpectPointIn(ready, n[0], n[1], lines[k]);
    for (int icon : {10, 11}) {
      Size s = PngSize(CachePath(5, int(k), icon));
      EXPECT_EQ(s.w, 50) << CachePath(5, int(k), icon);
      EXPECT_EQ(s.h, 50);
    }
  }
  // Eleven kinds need at least eleven lines, which agrees with the held entry of kCatalogues.
  for (int kind = 0; kind <= 10; ++kind) EXPECT_TRUE(kinds.count(kind)) << "no held item of kind " << kind;
}

TEST(BodyCatalogue, ShoeHeightsStayModest) {
  for (const std::string& l : ReadList(8)) {
    int height = Numbers(l, 4)[2];
    EXPECT_GE(height, 0) << l;
    EXPECT_LE(height, 12) << l;  // the figure floats visibly above this
  }
}

TEST(BodyCatalogue, PresetsAndSaveDefaultsIndexExistingParts) {
  // head, torso, arm, leg, hat, glasses, shoes, clothing items
  struct Preset { int part[7]; std::vector<int> clothes; };
  const Preset presets[] = {
      {{1, 3, 7, 7, 6, 3, 15}, {7, 9, 35, 65, 74, 82, 101, 105, 109, 111}},
      {{4, 4, 0, 1, 6, 8, 4}, {7, 24, 36, 39, 45, 52, 70, 85, 91, 101, 109}},
      {{5, 3, 0, 4, 25, 7, 19}, {7, 14, 66, 86, 95, 108, 112, 122}},
      {{8, 3, 3, 1, 16, 8, 1}, {3, 5, 8, 19, 35, 44, 50, 57, 81, 92, 105, 121}},
      {{4, 2, 0, 1, 1, 4, 3}, {2, 5, 19, 22, 27, 34, 42, 75, 79, 80, 101, 105, 106}},
      {{4, 2, 2, 2, 5, 9, 15}, {68, 76, 84, 91, 96, 100, 101, 102, 109, 113}},
      {{7, 5, 5, 1, 19, 4, 9}, {7, 9, 37, 41, 66, 71, 82, 105, 119, 123}},
      {{0, 1, 1, 1, 27, 2, 24}, {106, 114, 115, 116}},
      {{1, 0, 0, 0, 0, 0, 0}, {}},
      {{2, 1, 1, 3, 9, 4, 3}, {7, 27, 66, 72, 73, 94, 99, 124, 117, 124}},
      {{0, 0, 0, 0, 0, 0, 0}, {}},
  };
  // Gives the folder for each position of part. Faces (4) and held items (5) have no place in a
  // preset, so position 4, the hat, maps to folder 6.
  const int folderOf[7] = {0, 1, 2, 3, 6, 7, 8};
  int count[10];
  for (int f = 0; f < 10; ++f) count[f] = int(ReadList(f).size());
  for (const Preset& p : presets) {
    for (int i = 0; i < 7; ++i) EXPECT_LT(p.part[i], count[folderOf[i]]) << "folder " << folderOf[i];
    for (int c : p.clothes) EXPECT_LT(c, count[9]);
  }
  EXPECT_GT(count[5], 0);  // the new game holds held item 0
}

TEST(ShopItems, SixteenPictures) {
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(PngSize(CachePath(10, i)).ok()) << CachePath(10, i);
}

TEST(CreatureArt, ThingListMatchesItsFrames) {
  std::vector<std::string> lines = ReadList(2000);
  ASSERT_GE(lines.size(), 35u);  // one per actor kind 0-34
  // Entries from 99 on are not checked.
  for (size_t i = 0; i < lines.size() && i < 99; ++i) {
    std::vector<int> n = Numbers(lines[i], 3);
    int w = n[0], h = n[1], last = n[2];
    EXPECT_GT(w, 0);
    EXPECT_LE(w, 999);
    EXPECT_GT(h, 0);
    EXPECT_LE(h, 999);
    EXPECT_GE(last, 1) << lines[i];
    // This is the index of the last frame, not a count: 9 means ten frames, 0 to 9. Pieces are
    // numbered from 10, so a larger value would run into them.
    EXPECT_LE(last, 9) << lines[i] << " has more frames than a thing holds";
    for (int f = 0; f <= last; ++f) {
      Size s = PngSize(CachePath(2000, int(i), f));
      EXPECT_EQ(s.w, w) << CachePath(2000, int(i), f);
      EXPECT_EQ(s.h, h) << CachePath(2000, int(i), f);
    }
    for (int piece = 10; piece <= 12; ++piece) EXPECT_TRUE(PngSize(CachePath(2000, int(i), piece)).ok()) << piece;
  }
}

TEST(CreatureArt, PartsEyesAndFood) {
  for (int part : {2, 4, 6, 7, 8, 10, 11, 12, 13, 15, 16, 18, 20, 21, 22, 23})
    EXPECT_TRUE(PngSize(CachePath(2001, part)).ok()) << CachePath(2001, part);
  struct Strip { int w, h, frames; };
  const Strip strips[8] = {{60, 60, 11}, {48, 48, 11}, {46, 46, 11}, {40, 40, 11},
                           {60, 60, 10}, {50, 50, 3},  {76, 76, 11}, {176, 150, 7}};
  for (int set = 0; set < 8; ++set) {
    Size s = PngSize(CachePath(2002, set));
    EXPECT_GE(s.w, strips[set].w) << "eye set " << set;
    // Frames are stacked downwards, so set 0 needs at least 60 * 11 = 660 pixels of height. Larger
    // pictures pass.
    EXPECT_GE(s.h, strips[set].h * strips[set].frames) << "eye set " << set;
  }
  const double scale[5] = {1.0, 0.8, 0.72, 0.65, 1.25};
  Size base = PngSize(CachePath(2003, 0, 0));
  ASSERT_TRUE(base.ok());
  for (int cls = 0; cls < 5; ++cls)
    for (int f = 0; f < 4; ++f) {
      Size s = PngSize(CachePath(2003, cls, f));
      // Sizes are whole pixels, so a scaled one may be off by up to 1: a base width of 101 at 0.72
      // gives 72.72, and 72 or 73 passes. Class 0 has scale 1.0, which holds its own four frames
      // to the size of frame 0.
      EXPECT_NEAR(s.w, base.w * scale[cls], 1.0) << CachePath(2003, cls, f);
      EXPECT_NEAR(s.h, base.h * scale[cls], 1.0) << CachePath(2003, cls, f);
    }
}

}  // namespace
