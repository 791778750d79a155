// Background props: placing keeps a busy record, each layer wraps with its own
// period, the coin bank's steps and pacing, a flyer that stays while the
// screen is calm and a fast flyer that never leaves again, a vehicle's
// drive-off bounce, and catalogues that are short, damaged or too long.
#include "world/props.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "actors/round_director.h"
#include "effect_test_support.h"
#include "core/image_cache.h"
#include "frame/overlays.h"
#include "world/media_overlay.h"
#include "frame/save_game.h"
#include "player/player_update.h"
#include "world/crowd.h"
#include "world/hud.h"

namespace {

namespace fs = std::filesystem;

// Relative on purpose: used bare it resolves against the current directory, where the tests expect
// the scratch tree, and behind GORUMTALVI_DATA it names the generated originals.
const std::string kPropRel = "system/plom_img/all/205";
std::string GeneratedPropDir() { return std::string(GORUMTALVI_DATA) + "/" + kPropRel; }

// Entries of the generated catalogue, by type.
constexpr int kWheel = 2, kCopter = 3, kCar = 4, kPlane = 8, kBank = 10;

// Runs each test on the full generated catalogue with the coin, round and screen globals at rest.
// A test starts a record with StartProp and then steps it with UpdateProp, one call per tick,
// reading the result from the record and the globals.
class Props : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    tree_ = std::make_unique<ScratchTree>();
    tree_->LinkData();
    gAbort = 0;
    // Drops a catalogue loaded by an earlier test, so that the query below has to read the list
    // again through the new tree.
    ReleasePropCatalogue();
    // The first query after a release loads the list and answers the number of entries, here 11.
    // Later the same query answers the frame count of entry 0, so this check works only directly
    // after the release.
    ASSERT_EQ(GetPropInfo(PROP_FRAMES, 0), 11);
    for (PropRecord& p : gPropTable) ConstructProp(p);
    gStagePlayActive = 1;
    gScreenCenterX = 960;
    gFishDrawnCount = 0;
    gCarriedCoins = 0;
    gMoney = 0;
    gCoinsBanked = 0;
    gCoinBankCooldown = 0;
    gCrouchAtBank = 0;
    gMoneyHighlight = 0;
    gEventCount[0] = 0;
    gRoundStartPending = 0;
    gMediaOverlayLevel = 0;
    gPlayer.facing = 1;
  }
  void TearDown() override {
    for (PropRecord& p : gPropTable) p.active = 0;
    // The catalogue is released while the scratch tree still exists; the tree goes last.
    ReleasePropCatalogue();
    gStagePlayActive = 0;
    tree_.reset();
    // Fails a test that stopped the loading, then the flag is cleared so that the failure does not
    // spread to the next test.
    EXPECT_EQ(gAbort, 0);
    gAbort = 0;
    EffectTest::TearDown();
  }
  std::unique_ptr<ScratchTree> tree_;
};

TEST_F(Props, APlacedPropKeepsItsStateUntilTheSceneryClearsIt) {
  PropRecord& p = gPropTable[kWheel];
  ASSERT_EQ(StartProp(p, kWheel, 4, 310, 510, 0.16, 540), 1);
  EXPECT_EQ(p.imageH, 540) << "the placement's anchor replaces the catalogue's";
  EXPECT_EQ(p.imageW, GetPropInfo(PROP_WIDTH, kWheel) / 2);
  EXPECT_EQ(p.drawPass, 4) << "a still picture is drawn in the pass it was placed for";
  // Marks the busy record with values no placement would give, so a restart would show even though
  // the arguments are the same as before.
  p.posX = 1234;
  p.kindWork[0] = 5;
  EXPECT_EQ(StartProp(p, kWheel, 4, 310, 510, 0.16, 540), 0);
  EXPECT_EQ(p.posX, 1234);
  EXPECT_EQ(p.kindWork[0], 5);

  PlaceBackgroundProps();
  EXPECT_EQ(p.posX, 310) << "the scenery's placement clears every record first";
  for (int r = 0; r < kPropRecords; ++r) EXPECT_EQ(gPropTable[r].active, r == 6 || r == 8 ? 0 : 1) << r;
  // Entry number and type cross here: entry 10 has type 8, while entry 8 has type 10. The
  // constants at the top of the file are entry numbers and must not be compared with propType.
  EXPECT_EQ(gPropTable[kBank].propType, 8);
  EXPECT_EQ(gPropTable[kBank].drawPass, 0);
  EXPECT_EQ(gPropTable[kCopter].drawPass, 2);
  EXPECT_EQ(gPropTable[kCopter].imageH, GetPropInfo(PROP_HEIGHT, kCopter) / 2) << "a flyer hangs from its middle";
}

// The camera runs right; every jump of the prop other than its parallax step
// is one wrap, and all wraps are the world width times (1 - factor).
TEST_F(Props, EachLayerWrapsWithItsOwnPeriod) {
  for (double factor : {0.25, 0.16, -0.06, 0.0}) {
    SCOPED_TRACE(factor);
    PropRecord& p = gPropTable[kWheel];
    // Frees the record from the previous factor; a record still active would make StartProp return
    // 0.
    p.active = 0;
    gCameraX = 0;
    ASSERT_EQ(StartProp(p, kWheel, 4, 960, 500, factor, kKeepCatalogueAnchor), 1);
    std::vector<double> wraps;
    std::vector<double> wrapCamera;
    for (int t = 0; t < 3000; ++t) {
      const double before = p.posX;
      gCameraX += 10;
      UpdateProp(p);
      // Taking off the parallax step leaves about 0 on an ordinary tick and a whole period on a
      // wrap, so a threshold of 1 separates rounding from wraps.
      const double jump = p.posX - before - 10 * factor;
      if (std::fabs(jump) > 1) {
        wraps.push_back(jump);
        wrapCamera.push_back(gCameraX);
      }
      // The prop may overshoot half a period by one tick of relative movement, 10 * (1 - factor).
      // That is at most 10.6, for the factor -0.06, hence the margin of 11.
      EXPECT_LE(std::fabs(p.posX - (gCameraX + 960)), gWorldHalfWidth * (1 - factor) + 11);
    }
    ASSERT_GE(wraps.size(), 2u);
    for (double w : wraps) EXPECT_NEAR(w, gWorldWidth * (1 - factor), 1e-6);
    // The factor cancels out: at 0.25 the prop falls behind by 7.5 px a tick over a period of 0.75
    // worlds, which takes as much camera travel as 10 px over a whole world. The tolerance is one
    // camera step.
    EXPECT_NEAR(wrapCamera[1] - wrapCamera[0], gWorldWidth, 10.0) << "one wrap per world of camera travel";
  }
}

TEST_F(Props, SevenCoinsBankFiveThenOneThenOne) {
  PropRecord& bank = gPropTable[kBank];
  ASSERT_EQ(StartProp(bank, kBank, 4, 1200, gGroundY, 0, 70), 1);
  gPlayerX = 1100;
  gPlayer.posX = 1100;
  gCarriedCoins = 7;
  std::vector<int> bankTicks, money;
  int glow = 0;
  for (int t = 1; t <= 130; ++t) {
    gCrouchAtBank = 1;
    // The test counts the cooldown down itself, before the update, so the value of 15 checked
    // below is the one this tick's banking has just set.
    if (gCoinBankCooldown > 0) gCoinBankCooldown -= 1;
    const int before = gCoinsBanked;
    UpdateProp(bank);
    if (gCoinsBanked != before) {
      bankTicks.push_back(t);
      money.push_back(gMoney);
      EXPECT_EQ(gCoinBankCooldown, 15);
    }
    EXPECT_LE(bank.kindWork[3], 20);
    if (bank.kindWork[3] > glow) glow = bank.kindWork[3];
  }
  // The steps fall on ticks 20, 56 and 92. The loop's 130 ticks leave 38 after the last coin, time
  // for the bank to start sinking again.
  ASSERT_EQ(bankTicks.size(), 3u);
  EXPECT_EQ(bankTicks[0], 20) << "twenty ticks of crouching before the first step";
  EXPECT_EQ(bankTicks[1] - bankTicks[0], 36);
  EXPECT_EQ(bankTicks[2] - bankTicks[1], 36);
  EXPECT_EQ(money, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(gCarriedCoins, 0);
  EXPECT_GT(gMoneyHighlight, 0) << "the HUD shows the bank money as the coin lands";
  EXPECT_EQ(glow, 20) << "the bank rose fully while coins were carried";
  EXPECT_LT(bank.kindWork[3], 20) << "and sinks once none are left";
}

TEST_F(Props, TheBankWantsACrouchingPlayerBesideItAndFacingIt) {
  PropRecord& bank = gPropTable[kBank];
  ASSERT_EQ(StartProp(bank, kBank, 4, 1200, gGroundY, 0, 70), 1);
  struct Case {
    int playerX, facing, crouch, coins;
  };
  // Against a bank at 1200, each case breaks one condition: facing away on the left, too close (10
  // px), too far (350 px), not crouching, no coins, and facing away on the right.
  const Case cases[] = {{1100, -1, 1, 7}, {1190, 1, 1, 7}, {850, 1, 1, 7}, {1100, 1, 0, 7}, {1100, 1, 1, 0},
                        {1350, 1, 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX * 10 + c.facing);
    // Clears the progress of the previous case, so crouching ticks cannot add up across cases. The
    // 40 ticks that follow are twice the 20 a first step needs.
    bank.bankTimer = 0;
    bank.bankStage = -1;
    gPlayerX = c.playerX;
    gPlayer.facing = c.facing;
    gCarriedCoins = c.coins;
    for (int t = 0; t < 40; ++t) {
      gCrouchAtBank = c.crouch;
      UpdateProp(bank);
    }
    EXPECT_EQ(gCoinsBanked, 0);
  }
  gPlayerX = 1350;
  gPlayer.facing = -1;
  gCarriedCoins = 600;
  // Exactly the 20 ticks needed for one step, so of the 600 coins only the first step of 500 has
  // been banked when the money is read.
  for (int t = 0; t < 20; ++t) {
    gCrouchAtBank = 1;
    UpdateProp(bank);
  }
  EXPECT_EQ(gMoney, 500) << "from the right, facing left, the big coin goes first";
  EXPECT_EQ(bank.bankStage, 5);
}

TEST_F(Props, AFlyerStaysWhileTheScreenIsCalmAndLeavesWhenItIsBusy) {
  // Widens the world so that half of it, 20000 px, lies far beyond the distance of 2700 px at
  // which the flyer parks. In a narrow world a wrap could bring it back beside the player first.
  gWorldWidth = 40000;
  gWorldHalfWidth = 20000;
  PropRecord& f = gPropTable[kCopter];
  ASSERT_EQ(StartProp(f, kCopter, 4, 960, 300, 0, kKeepCatalogueAnchor), 1);
  ASSERT_LT(f.kindWork[2], 0);
  // Nine is the highest count that still passes as calm; the tenth drawn fish, set further down,
  // sends the flyer off.
  gFishDrawnCount = 9;
  for (int t = 0; t < 5000; ++t) {
    UpdateProp(f);
    ASSERT_LT(f.kindWork[2], 0) << "tick " << t;
    ASSERT_EQ(f.present, 1);
  }
  EXPECT_LT(std::fabs(f.posX - gPlayerX), 2000) << "it keeps circling the player";

  gFishDrawnCount = 10;
  int parkedAt = -1;
  for (int t = 0; t < 6000 && parkedAt < 0; ++t) {
    UpdateProp(f);
    if (f.present == 0) parkedAt = t;
  }
  ASSERT_GE(parkedAt, 0) << "a busy screen sends it away";
  EXPECT_GT(std::fabs(f.posX - gPlayerX), 2700);
  int back = -1;
  // The count is still 10 here, so the return does not wait for a calm screen. The flyer comes
  // back present and with kindWork[2] negative, the state it circled in before.
  for (int t = 0; t < 2000 && back < 0; ++t) {
    UpdateProp(f);
    if (f.present == 1) back = t;
  }
  EXPECT_GE(back, 0) << "it comes back after a while";
  EXPECT_LT(f.kindWork[2], 0);
}

TEST_F(Props, AFastFlyerRoamsForGoodOnceItHasStarted) {
  gWorldWidth = 40000;
  gWorldHalfWidth = 20000;
  PropRecord& f = gPropTable[kPlane];
  ASSERT_EQ(GetPropInfo(PROP_TYPE, kPlane), 10);
  ASSERT_EQ(StartProp(f, kPlane, 4, 960, 300, 0, kKeepCatalogueAnchor), 1);
  gFishDrawnCount = 30;
  int roaming = -1;
  // With 30 fish drawn the screen is busy throughout, so a negative kindWork[2] seen here has been
  // reached in spite of it. The second loop then holds that state for 10000 ticks, where the other
  // flyer would have left.
  for (int t = 0; t < 8000 && roaming < 0; ++t) {
    UpdateProp(f);
    if (f.kindWork[2] < 0) roaming = t;
  }
  ASSERT_GE(roaming, 0) << "it leaves, parks and comes back roaming";
  for (int t = 0; t < 10000; ++t) {
    UpdateProp(f);
    ASSERT_LT(f.kindWork[2], 0) << "a busy screen never sends it away again (tick " << t << ")";
  }
}

TEST_F(Props, AVehicleDrivesOffWithItsBounceSteps) {
  PropRecord& car = gPropTable[kCar];
  ASSERT_EQ(StartProp(car, kCar, 4, 1500, gGroundY + 21, 0, kKeepCatalogueAnchor), 1);
  EXPECT_EQ(car.drawPass, -1);
  EXPECT_EQ(car.variantCount, GetPropInfo(PROP_FRAMES, kCar));
  // The first update only starts the drive and sets the step counter to 1; the bounce values begin
  // with the next one.
  UpdateProp(car);
  ASSERT_GT(car.kindWork[1], 0) << "a fresh vehicle starts at once";
  // The kindWork slots change meaning with the type: slot 2 counts steps for a vehicle, while for
  // a flyer its sign tells whether it roams.
  ASSERT_EQ(car.kindWork[2], 1);
  const double kBounce[] = {0, -0.75, -1.5, -2.25, -1.5, -0.75, 0, 0.75, 1.5, 0.75, 0, -0.75, 0, 0.75, 0};
  for (int step = 1; step <= 15; ++step) {
    UpdateProp(car);
    EXPECT_DOUBLE_EQ(car.bounce, kBounce[step - 1]) << "step " << step;
  }
  // Fifteen updates from 1 would give 16, so 41 shows the jump over the steps between.
  EXPECT_EQ(car.kindWork[2], 41) << "after the settle it skips to the cruise";
  EXPECT_LT(car.velX, 0) << "it drives toward smaller x";
  EXPECT_EQ(gSoundPlayRequest[24], 1) << "the engine started";
  EXPECT_NEAR(GetPropTilt(car), car.velX * 0.05, 1e-12);
  // 40 * 0.05 would be a tilt of 2; the limit of 0.5 is reached from a velX of 10 upward.
  car.velX = 40;
  EXPECT_EQ(GetPropTilt(car), 0.5);
}

// A new round asks the vehicles for new designs: while the round-start flag
// is up each tick may pick another, and once the street has taken note the
// design stays.
TEST_F(Props, VehiclesPickNewDesignsOnlyWhileARoundIsStarting) {
  PropRecord& car = gPropTable[kCar];
  ASSERT_EQ(StartProp(car, kCar, 4, 1500, gGroundY + 21, 0, kKeepCatalogueAnchor), 1);
  gPlayerX = 1500;
  auto designs = [&](int ticks) {
    std::set<int> seen;
    for (int t = 0; t < ticks; ++t) {
      car.posX = 1500;  // kept in reach: no wrap changes the design
      UpdateProp(car);
      seen.insert(car.variant);
    }
    return seen;
  };
  gRoundStartPending = 0;
  EXPECT_EQ(designs(60).size(), 1u);
  gRoundStartPending = 1;
  const std::set<int> starting = designs(60);
  EXPECT_GT(starting.size(), 1u);
  gRoundStartPending = 0;
  // Read only after the flag is down, since the design in place at that moment is the one that
  // must stay.
  const int kept = car.variant;
  EXPECT_EQ(designs(60), std::set<int>{kept});
}

// A scratch tree whose prop folder holds the given list and links to the
// generated groups.
class PropCatalogue : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    tree_ = std::make_unique<ScratchTree>();
    // The calls go down the path one folder at a time, each naming the folder that the next one
    // handles. Folder 205 has to end up as the test's own, because WriteList and Link write into
    // it.
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system", "plom_img");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img", "all");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img/all", "205");
    gAbort = 0;
    gImageRetryBudget = 0;
    gMissingImageLogged = 0;
    // Nothing is loaded here, unlike in the Props fixture: a test first writes its list and links,
    // and its first query then reads them.
    ReleasePropCatalogue();
    for (PropRecord& p : gPropTable) ConstructProp(p);
  }
  void TearDown() override {
    for (PropRecord& p : gPropTable) p.active = 0;
    ReleasePropCatalogue();
    tree_.reset();
    // Cleared without a check, because several of these tests stop the loading on purpose.
    gAbort = 0;
    gMissingImageLogged = 0;
    EffectTest::TearDown();
  }
  static std::vector<std::string> GeneratedLines() {
    std::ifstream list(GeneratedPropDir() + "/FNB.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(list, line);) lines.push_back(line);
    return lines;
  }
  // The temporary stream closes at the end of the statement, so the list is complete on disk
  // before a query reads it.
  static void WriteList(const std::string& text) { std::ofstream(kPropRel + "/FNB.txt", std::ios::binary) << text; }
  static void Link(int entry, int from) {
    // Throws if the entry already exists, so each entry number can be linked once per test.
    fs::create_directory_symlink(GeneratedPropDir() + "/" + std::to_string(from), kPropRel + "/" + std::to_string(entry));
  }
  std::unique_ptr<ScratchTree> tree_;
};

TEST_F(PropCatalogue, ASixLineCatalogueFillsRecordsZeroToFiveOnly) {
  const std::vector<std::string> lines = GeneratedLines();
  ASSERT_EQ(lines.size(), 11u);
  std::string text;
  for (int i = 0; i < 6; ++i) {
    text += lines[i] + "\n";
    Link(i, i);
  }
  WriteList(text);
  ASSERT_EQ(GetPropInfo(PROP_FRAMES, 0), 6);
  testing::internal::CaptureStderr();
  PlaceBackgroundProps();
  PlaceBackgroundProps();
  const std::string err = testing::internal::GetCapturedStderr();
  for (int r = 0; r < kPropRecords; ++r) EXPECT_EQ(gPropTable[r].active, r <= 5 ? 1 : 0) << r;
  EXPECT_EQ(gAbort, 0);
  // Records 6 and 8 stay empty even with the full catalogue, so 7 is the first to ask for an
  // absent entry. Record 9 would be next, and its absence from the log over two placements shows
  // that one message is enough.
  EXPECT_NE(err.find("no entry 7"), std::string::npos) << err;
  EXPECT_EQ(err.find("no entry 9"), std::string::npos) << "logged once: " << err;
  EXPECT_EQ(GetPropInfo(PROP_FRAMES, 6), 0) << "an entry not read answers 0";
  // Covers the records left empty as well: updating them must do no harm.
  for (PropRecord& p : gPropTable) UpdateProp(p);
}

TEST_F(PropCatalogue, FieldsAreClampedToTheirRanges) {
  struct Case {
    const char* line;
    int width, height, frames, type;
  };
  // Width, height and type are held between 0 and 999 and the frame count to at least 1, so 5000
  // becomes 999, -20 becomes 0 and a frame count of 0 or -7 becomes 1. A name without numbers gets
  // the lowest values.
  const Case cases[] = {
      {"plain.png", 0, 0, 1, 0},
      {"big.5000.1200.0.4000.png", 999, 999, 1, 999},
      {"neg.-20.-3.-7.-1.png", 0, 0, 1, 0},
      {"ok.320.200.4.1.png", 320, 200, 4, 1},
      {"many.40.40.25.6.png", 40, 40, 25, 6},
  };
  std::string text;
  int i = 0;
  for (const Case& c : cases) {
    text += std::string(c.line) + "\n";
    Link(i, 2);  // the wheel has eight frames; the long one asks for more
    ++i;
  }
  WriteList(text);
  testing::internal::CaptureStderr();
  // Must come before the loop: this loading query answers 5 entries, while the same query in the
  // first pass answers 1, the frame count of entry 0.
  ASSERT_EQ(GetPropInfo(PROP_FRAMES, 0), 5);
  testing::internal::GetCapturedStderr();
  i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(GetPropInfo(PROP_WIDTH, i), c.width);
    EXPECT_EQ(GetPropInfo(PROP_HEIGHT, i), c.height);
    EXPECT_EQ(GetPropInfo(PROP_FRAMES, i), c.frames);
    EXPECT_EQ(GetPropInfo(PROP_TYPE, i), c.type);
    EXPECT_GT(GetPropInfo(PROP_FRAME_IMAGE, i), 0);
    EXPECT_EQ(GetPropInfo(PROP_FRAME_IMAGE + 10, i), 0);  // no frame 10
    ++i;
  }
  // Asking 25 frames of a picture of eight runs out of pictures: loading stops.
  EXPECT_EQ(gAbort, 1);
  gAbort = 0;
  // Puts entry 4, the one asking for 25 frames, into record 0; a record need not hold the entry of
  // its own number.
  ASSERT_EQ(StartProp(gPropTable[0], 4, 0, 0, 0, 0, kKeepCatalogueAnchor), 1);
  EXPECT_EQ(gPropTable[0].frameCount, 9) << "a record keeps nine frames at most";
}

TEST_F(PropCatalogue, AMissingListOrPictureStopsLoading) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetPropInfo(PROP_FRAMES, 0), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gAbort, 1);
  EXPECT_NE(err.find("system/plom_img/all/205/FNB.txt"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists("system/noone.txt"));

  gAbort = 0;
  gMissingImageLogged = 0;
  // Without the release the failed first attempt could stand, and the list written next might not
  // be read.
  ReleasePropCatalogue();
  WriteList(GeneratedLines()[0] + "\n");
  testing::internal::CaptureStderr();
  // No Link call has been made for entry 0, so the name in the list has no picture folder behind
  // it.
  GetPropInfo(PROP_FRAMES, 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(gAbort, 1) << "the list names a prop whose picture is missing";
}

TEST_F(PropCatalogue, OnlyTheFirstNinetyNineNamesAreRead) {
  std::string text;
  // The list is 21 names over the limit of 99, so entry 98 is the last that answers and 99 gives
  // 0. The surplus is dropped without stopping the loading.
  for (int i = 0; i < 120; ++i) text += "tiny.4.4.1.0.png\n";
  fs::create_directories(kPropRel + "/tiny");
  const int image = MakeScreen(4, 4, TRUE);
  SaveGraphToPNG(image, (kPropRel + "/tiny/0.png").c_str());
  DeleteGraph(image);
  // All 120 entries share one folder with a single picture. The target is made absolute because a
  // relative one would be resolved from the folder holding the link, not from the current
  // directory.
  for (int i = 0; i < 120; ++i) fs::create_directory_symlink(fs::absolute(kPropRel + "/tiny"), kPropRel + "/" + std::to_string(i));
  WriteList(text);
  EXPECT_EQ(GetPropInfo(PROP_FRAMES, 0), kPropCatalogueMax);
  EXPECT_EQ(gAbort, 0);
  EXPECT_EQ(GetPropInfo(PROP_WIDTH, 98), 4);
  EXPECT_EQ(GetPropInfo(PROP_WIDTH, 99), 0);
}

}  // namespace
