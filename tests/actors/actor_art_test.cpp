// The actor art loaders: the generated tree, broken thing lists, and the
// answers of every lookup at the edges of what was loaded.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "actor_art_scene.h"
#include "core/settings.h"
#include "core/text_tables.h"

namespace {

namespace fs = std::filesystem;

// The path is relative, so one string serves twice: GeneratedThingDir puts the data root in front
// of it to read the generated folder, and the scratch helpers use it as it stands, against the
// working directory.
const std::string kThingRel = "system/plom_img/all/2000";

int Width(int image) {
  int w = 0;
  int h = 0;
  GetGraphSize(image, &w, &h);
  return w;
}
int Height(int image) {
  int w = 0;
  int h = 0;
  GetGraphSize(image, &w, &h);
  return h;
}

std::string GeneratedThingDir() { return std::string(GORUMTALVI_DATA) + "/" + kThingRel; }

// A scratch tree that reads the generated data but for the thing folder,
// which holds the given list and links to generated thing folders.
class BrokenThingList : public testing::Test {
 protected:
  // Releasing the art first makes each THING_LOAD below really read the scratch list. The three
  // LinkEntries calls go down one level at a time, each leaving out the entry that the next one
  // opens, until only "2000" is left for the test to fill. gMissingImageLogged starts at 0, unlike
  // in LoadGeneratedArt, because a test here reads the note that a missing picture leaves in
  // system/noone.txt.
  void SetUp() override {
    ASSERT_TRUE(StartKitOnce());
    ForgetGeneratedArt();
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system", "plom_img");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img", "all");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img/all", "2000");
    gAbort = 0;
    gImageRetryBudget = 0;
    gMissingImageLogged = 0;
  }
  // GeneratedArtLoaded stays false from SetUp, so the next ActorArtScene test loads the generated
  // art again instead of finding it released here.
  void TearDown() override {
    ReleaseActorArt();
    gAbort = 0;
    gMissingImageLogged = 0;
  }
  // Line i of the list describes thing i, counted from zero, so thing + 1 lines are read and the
  // last one is returned.
  static std::string GeneratedLine(int thing) {
    std::ifstream list(GeneratedThingDir() + "/FNB.txt");
    std::string line;
    for (int i = 0; i <= thing; ++i) std::getline(list, line);
    return line;
  }
  // Thing `thing` of the scratch list shows generated thing `from`.
  static void LinkThing(int thing, int from) {
    fs::create_directory_symlink(GeneratedThingDir() + "/" + std::to_string(from),
                                 kThingRel + "/" + std::to_string(thing));
  }
  // Binary mode keeps "\n" as a single byte on platforms that would translate it. The stream is a
  // temporary, so the file is closed and complete when the statement ends, before a load can read
  // it.
  static void WriteList(const std::string& text) { std::ofstream(kThingRel + "/FNB.txt", std::ios::binary) << text; }
  // A small thing of frames 0..lastFrame and its three pieces in "tiny", so
  // lists of many things load quickly; its list line.
  static std::string TinyThing(int lastFrame) {
    const std::string dir = kThingRel + "/tiny";
    // The folder is made once per scratch tree and holds files 0 to 12 whatever lastFrame is, so
    // lists can give different frame counts and still link the same pictures.
    if (!fs::exists(dir)) {
      fs::create_directories(dir);
      const int image = MakeScreen(4, 4, TRUE);
      for (int f = 0; f <= 12; ++f) SaveGraphToPNG(image, (dir + "/" + std::to_string(f) + ".png").c_str());
      DeleteGraph(image);
    }
    return "tiny.4.4." + std::to_string(lastFrame) + ".png";
  }
  static void LinkTiny(int thing) {
    // A symlink's relative target is resolved from the folder holding the link, not from the
    // working directory, so the target has to be made absolute.
    fs::create_directory_symlink(fs::absolute(kThingRel + "/tiny"), kThingRel + "/" + std::to_string(thing));
  }

  // As a fixture member the tree is built before SetUp and destroyed after TearDown, so the
  // relative paths hold for the whole test.
  ScratchTree tree;
};

TEST_F(BrokenThingList, HundredFiftyLinesYieldNinetyNineThings) {
  std::string text;
  for (int i = 0; i < 150; ++i) {
    // The last frame cycles through 1, 2, 3, so neighbouring lines differ and a lookup that is off
    // by one shows. Thing 98 gets 1 + 98 % 3 = 3.
    text += TinyThing(1 + i % 3) + "\n";
    LinkTiny(i);
  }
  WriteList(text);
  EXPECT_EQ(GetUserThingImages(THING_LOAD, 0, 0), 99);
  EXPECT_EQ(gAbort, 0);
  EXPECT_GT(GetUserThingImages(THING_FRAME, 98, 0), 0) << "the 99th thing is loaded";
  EXPECT_EQ(GetUserThingImages(THING_LAST_FRAME, 98, 0), 1 + 98 % 3);
  EXPECT_EQ(GetUserThingImages(THING_HALF_WIDTH, 98, 0), 2);
  EXPECT_EQ(GetUserThingImages(THING_FRAME, 99, 0), 0) << "the 100th line is not used";
}

TEST_F(BrokenThingList, TooManyFramesKeepsFramesZeroToNineAndSaysSo) {
  // Thing 0 has frames 0..11 on disk and says so; the things of the other enemy kinds are tiny ones.
  fs::create_directories(kThingRel + "/0");
  const std::string frame = GeneratedThingDir() + "/0/1.png";
  for (int f = 0; f <= 12; ++f) fs::create_symlink(frame, kThingRel + "/0/" + std::to_string(f) + ".png");
  std::string text = "sxajno00.240.180.12.png\n";
  // The list needs a line for each enemy kind, since a shorter one sets gAbort, as the twenty-line
  // test below shows.
  for (int i = 1; i < kEnemyKindCount; ++i) {
    text += TinyThing(2) + "\n";
    LinkTiny(i);
  }
  WriteList(text);
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetUserThingImages(THING_LOAD, 0, 0), kEnemyKindCount);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gAbort, 0);
  EXPECT_EQ(GetUserThingImages(THING_LAST_FRAME, 0, 0), 9);
  for (int f = 0; f <= 9; ++f) EXPECT_GT(GetUserThingImages(THING_FRAME + f, 0, 0), 0) << f;
  EXPECT_NE(err.find("thing 0 "), std::string::npos) << err;
  // Exactly one line on stderr: the cut is reported once for thing 0, and the tiny things add
  // nothing.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(BrokenThingList, TwentyLinesStopLoadingNamingTheListCountAndFirstKindWithoutPicture) {
  std::string text;
  for (int i = 0; i < 20; ++i) {
    text += GeneratedLine(i) + "\n";
    LinkThing(i, i);
  }
  WriteList(text);
  testing::internal::CaptureStderr();
  // The load still returns the number of lines it read, so a positive result does not mean
  // success; gAbort does. Things 0 to 19 are present, which makes kind 20 the first without a
  // picture.
  EXPECT_EQ(GetUserThingImages(THING_LOAD, 0, 0), 20);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gAbort, 1);
  EXPECT_NE(err.find("2000/FNB.txt"), std::string::npos) << err;
  EXPECT_NE(err.find("kind 20 (darting biter) has no body picture"), std::string::npos) << err;
  EXPECT_NE(err.find("20 things"), std::string::npos) << err;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(GetUserThingImages(THING_FRAME, i, 0), 0) << "nothing of a short list is used";
}

TEST_F(BrokenThingList, MissingOrEmptyListStopsTheGameNamingIt) {
  // The missing list has to come before the empty one, because the second pass creates the file
  // and nothing removes it. The first pass also leaves gAbort at 1, so the state is reset on each
  // pass.
  for (const bool empty : {false, true}) {
    if (empty) WriteList("");
    gAbort = 0;
    gMissingImageLogged = 0;
    fs::remove("system/noone.txt");
    ReleaseActorArt();
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetUserThingImages(THING_LOAD, 0, 0), 0) << empty;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gAbort, 1) << empty;
    EXPECT_NE(err.find("system/plom_img/all/2000/FNB.txt"), std::string::npos) << empty << err;
    // A bad list is reported on stderr only; the note file for missing pictures must not appear.
    EXPECT_FALSE(fs::exists("system/noone.txt")) << empty;
    EXPECT_EQ(GetUserThingImages(THING_LAST_FRAME, 0, 0), 0) << empty;
  }
}

TEST_F(BrokenThingList, MissingFrameStopsTheGameNamingTheThing) {
  std::string text;
  for (int i = 0; i < kEnemyKindCount; ++i) {
    text += GeneratedLine(i) + "\n";
    // Thing 7 keeps its line in the list but gets no folder, so the list itself is long enough and
    // only the pictures are missing.
    if (i != 7) LinkThing(i, i);
  }
  WriteList(text);
  GetUserThingImages(THING_LOAD, 0, 0);
  EXPECT_EQ(gAbort, 1);
  // The whole file is compared: a single note with the folder and the thing, although more than
  // one picture of thing 7 is absent.
  EXPECT_EQ(ScratchTree::ReadFile("system/noone.txt"), "2000 7 \n");
}

// The return value tells only whether the last frame was cut to 9: "12" gives 9 and 1, while "9"
// gives 9 and 0. Other corrections are silent: width 1200 becomes 999, height -5 becomes 0, and a
// last frame of 0 or one that can't be read becomes 1.
TEST(ThingListLine, FieldsAreClampedAndFramesKeptWithinTheSlots) {
  struct Case {
    const char16_t* line;
    int width, height, lastFrame, cut;
  } cases[] = {
      {u"sxajno00.240.180.4.png", 240, 180, 4, 0},
      {u"big.1200.-5.3.png", 999, 0, 3, 0},
      {u"many.100.80.12.png", 100, 80, 9, 1},
      {u"ten.100.80.10.png", 100, 80, 9, 1},
      {u"nine.100.80.9.png", 100, 80, 9, 0},
      {u"none.100.80.0.png", 100, 80, 1, 0},
      {u"huge.100.80.5000.png", 100, 80, 9, 1},
      {u"words.wide.tall.png", 0, 0, 1, 0},
      {u"nodots", 0, 0, 1, 0},
      {u"", 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    // A fresh size for each case keeps a field the parser failed to set from passing on the
    // previous case's value.
    ThingSize size;
    EXPECT_EQ(ParseThingListLine(c.line, &size), c.cut);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_EQ(size.lastFrame, c.lastFrame);
  }
}

// The art is shared by these tests, because LoadGeneratedArt returns early once it is loaded. A
// test that changes it must put it back.
class GeneratedArt : public ActorArtScene {};

TEST_F(GeneratedArt, EveryEnemyKindHasItsBodyFramesAndPieces) {
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    const int last = GetUserThingImages(THING_LAST_FRAME, kind, 0);
    EXPECT_GE(last, 1) << kind;
    EXPECT_LE(last, 9) << kind;
    const int base = GetUserThingImages(THING_FRAME, kind, 0);
    ASSERT_GT(base, 0) << kind;
    EXPECT_EQ(Width(base) / 2, GetUserThingImages(THING_HALF_WIDTH, kind, 0)) << kind;
    EXPECT_EQ(Height(base) / 2, GetUserThingImages(THING_HALF_HEIGHT, kind, 0)) << kind;
    for (int f = 0; f <= last; ++f) EXPECT_GT(GetUserThingImages(THING_FRAME + f, kind, 0), 0) << kind << " frame " << f;
    // Slots above the last frame answer 0. A kind with last frame 4 has pictures in 0 to 4 and
    // nothing in 5 to 9.
    for (int f = last + 1; f <= 9; ++f) EXPECT_EQ(GetUserThingImages(THING_FRAME + f, kind, 0), 0) << kind << " frame " << f;
    for (int piece = 1; piece <= 3; ++piece) EXPECT_GT(GetUserThingImages(THING_FRAME, kind, piece), 0) << kind;
    EXPECT_EQ(GetUserThingImages(THING_LAST_FRAME, kind, 3), GetUserThingImages(THING_FRAME, kind, 3)) << "a piece whatever the command";
  }
}

TEST_F(GeneratedArt, LookupsOutsideWhatWasLoadedAnswerNothing) {
  // The lookups run while the array is being built, before the loop compares them. The eye cases
  // for sets 0, 4, 5 and 7 include the first frame past each set's count in the sizes table of the
  // next test. A missing label answers -1 where the picture lookups answer 0, and label index -1
  // is left out because it rebuilds the labels.
  struct Case {
    int got;
    int want;
    const char* what;
  } cases[] = {
      {GetUserThingImages(THING_FRAME, kEnemyKindCount, 0), 0, "thing past the list"},
      {GetUserThingImages(THING_FRAME, -1, 0), 0, "thing -1"},
      {GetUserThingImages(THING_FRAME, 99, 0), 0, "thing 99"},
      {GetUserThingImages(5, 0, 0), 0, "command 5"},
      {GetUserThingImages(THING_FRAME + 10, 0, 0), 0, "frame 10"},
      {GetUserThingImages(THING_FRAME, 0, 4), 0, "piece 4"},
      {GetUserThingImages(THING_FRAME, 0, 11), 0, "piece 11"},
      {GetUserThingImages(THING_FRAME, 0, -1), 0, "piece -1"},
      {GetFishEyeImage(5, 3), 0, "eye set 5 frame 3"},
      {GetFishEyeImage(4, 10), 0, "eye set 4 frame 10"},
      {GetFishEyeImage(0, 11), 0, "eye set 0 frame 11"},
      {GetFishEyeImage(7, 7), 0, "eye set 7 frame 7"},
      {GetFishEyeImage(8, 0), 0, "eye set 8"},
      {GetFishEyeImage(-1, 0), 0, "eye set -1"},
      {GetFishEyeImage(0, 12), 0, "eye frame 12"},
      {GetFoodImage(7, 0), 0, "food class 7"},
      {GetFoodImage(5, 0), 0, "food class 5"},
      {GetFoodImage(0, 4), 0, "food frame 4"},
      {GetFoodImage(11, 0), 0, "food class 11"},
      {GetFoodImage(-1, 0), 0, "food class -1"},
      {GetFishPartImage(26, 0), 0, "part 26"},
      {GetFishPartImage(0, 0), 0, "part 0"},
      {GetFishPartImage(2, 3), 0, "part 2, what 3"},
      {GetActorNameLabel(6), -1, "label of kind 6"},
      {GetActorNameLabel(16), -1, "label of kind 16"},
      {GetActorNameLabel(199), -1, "label of kind 199"},
      {GetActorNameLabel(200), -1, "label past the table"},
      {GetActorNameLabel(-7), -1, "label of index -7"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // These parts and those listed in the next test together cover 1 to 25, so a part that gains or
  // loses its picture must move from one list to the other.
  for (int part : {1, 3, 5, 9, 14, 17, 19, 24, 25}) {
    for (int what = 0; what <= 2; ++what) EXPECT_EQ(GetFishPartImage(part, what), 0) << part;
  }
}

TEST_F(GeneratedArt, PartsEyesFoodAndLabelsAreThere) {
  for (int part : {2, 4, 6, 7, 8, 10, 11, 12, 13, 15, 16, 18, 20, 21, 22, 23}) {
    const int image = GetFishPartImage(part, 0);
    ASSERT_GT(image, 0) << part;
    EXPECT_EQ(GetFishPartImage(part, 1), Width(image) / 2) << part;
    EXPECT_EQ(GetFishPartImage(part, 2), Height(image) / 2) << part;
  }
  // Each row is width, height and frame count: set 5 is 50 x 50 with frames 0 to 2.
  const int sizes[8][3] = {{60, 60, 11}, {48, 48, 11}, {46, 46, 11}, {40, 40, 11},
                           {60, 60, 10}, {50, 50, 3},  {76, 76, 11}, {176, 150, 7}};
  for (int set = 0; set < 8; ++set) {
    for (int frame = 0; frame < sizes[set][2]; ++frame) {
      const int image = GetFishEyeImage(set, frame);
      ASSERT_GT(image, 0) << set << " " << frame;
      EXPECT_EQ(Width(image), sizes[set][0]);
      EXPECT_EQ(Height(image), sizes[set][1]);
    }
  }
  for (int c = 0; c < 5; ++c) {
    for (int f = 0; f < 4; ++f) EXPECT_GT(GetFoodImage(c, f), 0) << c << " " << f;
  }
  EXPECT_GT(Width(GetFoodImage(4, 0)), Width(GetFoodImage(0, 0))) << "class 4 is the largest size";
  // Every kind that names label lines has its label, the others none.
  for (const ActorKindInfo& k : kActorKinds) {
    if (k.label.mainLine > 0) {
      EXPECT_GT(GetActorNameLabel(k.kind), 0) << k.kind;
    } else {
      EXPECT_EQ(GetActorNameLabel(k.kind), -1) << k.kind;
    }
  }
  for (const OtherKindLabel& k : kOtherKindLabels) EXPECT_GT(GetActorNameLabel(k.kind), 0) << k.kind;
}

TEST_F(GeneratedArt, LabelsAreRebuiltInTheNewLanguage) {
  // The tree inside LoadGeneratedArt ended with that call, so rebuilding fonts and labels here
  // needs the data linked again.
  ScratchTree tree;
  tree.LinkData();
  // Compares pixels, not handles, as a rebuilt label may have another handle. Multiplying by 31
  // makes the sum depend on pixel order, and unsigned overflow simply wraps.
  auto checksum = [](int image) {
    unsigned sum = 0;
    for (int y = 0; y < Height(image); ++y)
      for (int x = 0; x < Width(image); ++x) sum = sum * 31 + GetPixelARGB(image, x, y);
    return sum;
  };
  const int language = gLanguage;
  const unsigned before = checksum(GetActorNameLabel(0));
  // Picks a language that differs from the current one: 1 goes to 0, anything else to 1. The fonts
  // are made next and the labels last, so that the labels are drawn with the new fonts.
  gLanguage = language == 1 ? 0 : 1;
  CreateLanguageFonts();
  GetActorNameLabel(-1);
  EXPECT_NE(checksum(GetActorNameLabel(0)), before);
  EXPECT_EQ(GetActorNameLabel(6), -1);
  // Going back shows that the rebuild is repeatable and leaves the shared labels as later tests
  // expect them. The checks above are EXPECT, so a failure there still reaches this restore.
  gLanguage = language;
  CreateLanguageFonts();
  GetActorNameLabel(-1);
  EXPECT_EQ(checksum(GetActorNameLabel(0)), before);
}

}  // namespace
