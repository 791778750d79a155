// Talk balloons: the rendered balloon images (sizes, the frame per line
// count, refused ids, every language), the enemy talk-line table, and the ten
// balloons on screen with their timing, following and fall. Pictures of the
// balloons in the four languages go to the build folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "common/scratch_fixtures.h"
#include "core/settings.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "world/talk_balloons.h"

namespace {

// Each test starts with all balloon slots cleared and the drawing order at 0 to 9, and leaves with
// language 0 and its fonts back in place. The tests build their images under ids from 900 up, a
// separate one for each text, so no test leans on another's balloon.
class TalkBalloonsTest : public LinkedDataTest {
 protected:
  void SetUp() override {
    LinkedDataTest::SetUp();
    // A fatal failure in the base setup only returns from that function, so it has to be asked for
    // here before fonts and balloons are touched.
    if (HasFatalFailure()) return;
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gColorUmber = GetColor(80, 72, 66);
    if (gFontMedium <= 0) CreateLanguageFonts();
    ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
    // Clearing the balloons leaves gBalloonOrder as it was, so the order is reset by hand;
    // otherwise it would carry over from the test before.
    for (int i = 0; i < kTalkBalloonSlots; ++i) gBalloonOrder[i] = i;
    gDrawThisFrame = 0;
  }
  void TearDown() override {
    ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
    // The language test ends on language 3. The language goes back first and the fonts are made
    // after it, so later tests measure with the fonts of language 0.
    if (gLanguage != 0) {
      gLanguage = 0;
      CreateLanguageFonts();
    }
    LinkedDataTest::TearDown();
  }
  static void Size(int image, int* w, int* h) {
    *w = *h = 0;
    GetGraphSize(image, w, h);
  }
  // Returns 1 when a slot took the balloon and 0 when it was refused. The speaker's hp and
  // position go in as pointers, and the balloon reads them again on later ticks, so the variables
  // must outlive it. The fixed 100 is the height above the speaker that the balloon rises toward.
  static int Start(const int* hp, const double* x, const double* y, int id, int duration) {
    return ControlTalkBalloons(TALK_BALLOONS_START, hp, x, y, id, 100, duration, -1);
  }
  static void Tick() { ControlTalkBalloons(TALK_BALLOONS_PASS, nullptr, nullptr, nullptr, 0, 0, 0, -1); }
};

TEST_F(TalkBalloonsTest, BalloonSizesFollowTheirLines) {
  const int S = GetFontSizeToHandle(gFontMedium);
  // The product is cut, not rounded: a font size of 25 gives 37.5 and so 37 pixels a line.
  const int lineH = int(1.5 * S);

  // The second argument picks the work: 1 builds the image and returns 0 on success, 0 looks up
  // the handle of an image built earlier.
  ASSERT_EQ(MakeTalkBalloonImage(900, 1, nullptr, u"", nullptr), 0);
  int w = 0, h = 0;
  Size(MakeTalkBalloonImage(900, 0, nullptr, nullptr, nullptr), &w, &h);
  // Both sides come from the same sums as below with no lines: 10 + 64 + 2 across, where 10 is the
  // least text width, and 0 + 64 + 12 down.
  EXPECT_EQ(w, 76);
  EXPECT_EQ(h, 76) << "no text: a bare frame";

  MakeTalkBalloonImage(901, 1, u"Hi", nullptr, nullptr);
  Size(MakeTalkBalloonImage(901, 0, nullptr, nullptr, nullptr), &w, &h);
  const int hiW = GetDrawStringWidthToHandle(u"Hi", -1, gFontMedium);
  EXPECT_EQ(w, std::max(10, hiW) + 64 + 2);
  EXPECT_EQ(h, lineH + 64 + 12);

  // A long single line is held to 240 pixels, a long line among others to 300.
  const char16_t* longLine = u"This line is far too long to fit inside any balloon of the stage at all";
  // The text must be wider than the larger limit, or neither of the two width checks would show
  // any clamping.
  ASSERT_GT(GetDrawStringWidthToHandle(longLine, -1, gFontMedium), 300);
  MakeTalkBalloonImage(902, 1, longLine, nullptr, nullptr);
  Size(MakeTalkBalloonImage(902, 0, nullptr, nullptr, nullptr), &w, &h);
  EXPECT_EQ(w, 240 + 64 + 2);
  MakeTalkBalloonImage(903, 1, longLine, u"Hi", u"Yo");
  Size(MakeTalkBalloonImage(903, 0, nullptr, nullptr, nullptr), &w, &h);
  EXPECT_EQ(w, 300 + 64 + 2);
  EXPECT_EQ(h, 3 * lineH + 64 + 12);
}

TEST_F(TalkBalloonsTest, IdsOutsideTheCacheGiveNoImage) {
  // The cache holds ids 0 to 999. Outside it a build answers -1 but a lookup answers 0, while an
  // id inside it that was never built looks up as -1.
  for (int id : {-1, 1000, 5000, -70000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(MakeTalkBalloonImage(id, 1, u"Hi", nullptr, nullptr), -1);
    EXPECT_EQ(MakeTalkBalloonImage(id, 0, nullptr, nullptr, nullptr), 0);
  }
  EXPECT_EQ(MakeTalkBalloonImage(999, 0, nullptr, nullptr, nullptr), -1) << "never built";
}

TEST_F(TalkBalloonsTest, EveryLanguageBuildsEveryBalloon) {
  GetImage(0, 0);  // the balloon frames
  for (int language = 0; language < 4; ++language) {
    SCOPED_TRACE(language);
    // The order matters: the language is set, then its fonts are made, then the balloons are
    // built, because their sizes come from the current gFontMedium.
    gLanguage = language;
    CreateLanguageFonts();
    BuildAllTalkBalloons();
    for (int id : kBuiltBalloonIdList) EXPECT_GT(MakeTalkBalloonImage(id, 0, nullptr, nullptr, nullptr), 0) << id;
    int w = 0, h = 0;
    Size(MakeTalkBalloonImage(305, 0, nullptr, nullptr, nullptr), &w, &h);
    EXPECT_EQ(h, int(1.5 * GetFontSizeToHandle(gFontMedium)) + 64 + 12) << "the last balloon has one line";

    // A sheet of the first balloons, to be looked at.
    const int sheet = MakeScreen(1600, 900, TRUE);
    SetDrawScreen(sheet);
    ClearDrawScreen();
    DrawBox(0, 0, 1600, 900, GetColor(120, 160, 200), TRUE);
    int x = 10, y = 10, rowH = 0;
    for (int n = 0; n < 30; ++n) {
      const int image = MakeTalkBalloonImage(kBuiltBalloonIdList[n], 0, nullptr, nullptr, nullptr);
      Size(image, &w, &h);
      // A balloon that would pass x = 1590 starts a new row: at x = 1500 a width of 100 would end
      // at 1600. The row just closed moves y down by its tallest balloon plus 10.
      if (x + w > 1590) {
        x = 10;
        y += rowH + 10;
        rowH = 0;
      }
      DrawGraph(x, y, image, TRUE);
      x += w + 10;
      rowH = std::max(rowH, h);
    }
    // Drawing goes back to the back screen before the sheet is saved and deleted, so no later draw
    // is aimed at a deleted image.
    SetDrawScreen(DX_SCREEN_BACK);
    SaveGraphToPNG(sheet, (std::string(GORUMTALVI_BUILD) + "/talk_balloons_" + std::to_string(language) + ".png").c_str());
    DeleteGraph(sheet);
  }
}

TEST_F(TalkBalloonsTest, EnemyTalkLineTable) {
  // A fixed seed makes the random picks the same on every run.
  SRand(3);
  struct Row {
    int kind;
    // Lowest and highest line allowed in each of the eight slots, both included; -1 in both means
    // the slot gets no line. Kind 1, for example, may say 16 or 17 in slot 1.
    int lo[8], hi[8];
  };
  const Row rows[] = {
      {1, {-1, 16, -1, 54, -1, -1, -1, -1}, {-1, 17, -1, 58, -1, -1, -1, -1}},
      {8, {-1, -1, -1, -1, 61, 82, 81, 23}, {-1, -1, -1, -1, 63, 82, 81, 25}},
      {9, {-1, 11, -1, -1, -1, -1, -1, -1}, {-1, 11, -1, -1, -1, -1, -1, -1}},
      {17, {72, -1, -1, -1, -1, -1, -1, -1}, {72, -1, -1, -1, -1, -1, -1, -1}},
      {29, {-1, 19, -1, 54, -1, -1, 18, -1}, {-1, 19, -1, 56, -1, -1, 18, -1}},
      {-2, {0, -1, -1, 54, -1, -1, -1, 20}, {4, -1, -1, 58, -1, -1, -1, 21}},
      {0, {-1, -1, -1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1, -1, -1}},
      {35, {-1, -1, -1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1, -1, -1}},
  };
  for (const Row& row : rows) {
    for (int round = 0; round < 20; ++round) {
      // Filled with -1 anew each round, so a slot the pick leaves alone counts as having no line
      // and no value lingers from the round before.
      int lines[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
      PickEnemyTalkLines(row.kind, lines);
      for (int s = 0; s < 8; ++s) {
        EXPECT_GE(lines[s], row.lo[s]) << "kind " << row.kind << " slot " << s;
        EXPECT_LE(lines[s], row.hi[s]) << "kind " << row.kind << " slot " << s;
      }
    }
  }
}

TEST_F(TalkBalloonsTest, TenBalloonsAtMostAndTheNewestOnTop) {
  MakeTalkBalloonImage(910, 1, u"Hi", nullptr, nullptr);
  int hp = 10;
  double x = 0, y = 0;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Start(&hp, &x, &y, 910, 60), 1) << i;
  EXPECT_EQ(Start(&hp, &x, &y, 910, 60), 0) << "an eleventh balloon is refused";
  int busy = 0;
  for (const TalkBalloon& b : gTalkBalloons) busy += b.busy;
  EXPECT_EQ(busy, 10);

  // A freed slot takes the next balloon and goes to the top of the drawing order.
  gTalkBalloons[3].busy = 0;
  // Only slot 3 is free, so the new balloon must land there. The last place in gBalloonOrder is
  // the one drawn on top.
  EXPECT_EQ(Start(&hp, &x, &y, 910, 60), 1);
  EXPECT_EQ(gBalloonOrder[9], 3);

  ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
  for (const TalkBalloon& b : gTalkBalloons) EXPECT_EQ(b.busy, 0);
  EXPECT_EQ(gBalloonOrder[9], 3) << "a clear keeps the drawing order";
}

TEST_F(TalkBalloonsTest, DurationsAndTheShowingTime) {
  MakeTalkBalloonImage(911, 1, u"Hi", u"there", nullptr);
  int w = 0, h = 0;
  Size(MakeTalkBalloonImage(911, 0, nullptr, nullptr, nullptr), &w, &h);
  int hp = 10;
  double x = 0, y = 0;

  Start(&hp, &x, &y, 911, 0);
  EXPECT_EQ(gTalkBalloons[0].duration, 30) << "a zero duration gets the minimum";
  int full = 0, ticks = 0;
  // The limit of 200 ends the loop if the balloon never frees its slot.
  while (gTalkBalloons[0].busy && ticks < 200) {
    Tick();
    ++ticks;
    if (gTalkBalloons[0].busy && gTalkBalloons[0].scale == 1.0) ++full;
  }
  EXPECT_EQ(full, 14);
  // With the duration of 30 this makes 37 ticks: 31 of opening and showing, 5 of shrinking and 1
  // that frees the slot.
  EXPECT_EQ(ticks, 31 + 6) << "opens, shows, then shrinks over 5 ticks and frees";

  ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
  Start(&hp, &x, &y, 911, -1);
  // A duration of -1 is worked out from the image size: w + h = 250 gives 100 ticks, and from 375
  // up the cap of 150 holds.
  EXPECT_EQ(gTalkBalloons[0].duration, std::min(int((w + h) * 0.4), 150));
  ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
  MakeTalkBalloonImage(912, 1, u"A rather long first line here", u"and a second long line too", u"and a third one");
  Start(&hp, &x, &y, 912, -1);
  EXPECT_EQ(gTalkBalloons[0].duration, 150) << "capped";

  // An id never built runs its timing without an image.
  ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
  EXPECT_EQ(Start(&hp, &x, &y, 998, 40), 1);
  EXPECT_EQ(gTalkBalloons[0].image, -1);
  gDrawThisFrame = 1;
  // By the count above, a duration of 40 needs 41 + 6 = 47 ticks, so 50 are enough to see the slot
  // freed.
  for (int t = 0; t < 50; ++t) Tick();
  EXPECT_EQ(gTalkBalloons[0].busy, 0);
}

TEST_F(TalkBalloonsTest, FollowsTheSpeakerAndJumpsOverAWrap) {
  MakeTalkBalloonImage(913, 1, u"Hi", nullptr, nullptr);
  int hp = 10;
  double x = 1000, y = 500;
  Start(&hp, &x, &y, 913, 100);
  Tick();
  EXPECT_DOUBLE_EQ(gTalkBalloons[0].posY, 500 + (400 - 500) * 0.5) << "it rises toward 100 above the speaker";
  x = 1300;
  Tick();
  EXPECT_DOUBLE_EQ(gTalkBalloons[0].posX, 1150) << "it slides half the way";
  x = 1551;  // 401 pixels away: the speaker wrapped
  // The balloon stood at 1150, so the gap is 401. Anything over 400 is taken as a wrap and crossed
  // in one tick instead of halved.
  Tick();
  EXPECT_DOUBLE_EQ(gTalkBalloons[0].posX, 1551);
  x = 1951;  // exactly 400 pixels away: it slides
  Tick();
  // From 1551 to 1951 is exactly 400, still a slide, so it covers 200 of it.
  EXPECT_DOUBLE_EQ(gTalkBalloons[0].posX, 1751);
}

TEST_F(TalkBalloonsTest, AFallenSpeakersBalloonSinksAndCloses) {
  MakeTalkBalloonImage(914, 1, u"Hi", nullptr, nullptr);
  int hp = 10;
  double x = 1000, y = 500;
  // The long duration leaves about 130 ticks after the first 20, so an early close can only come
  // from the speaker's fall.
  Start(&hp, &x, &y, 914, 150);
  for (int t = 0; t < 20; ++t) Tick();
  hp = 0;
  int ticks = 0;
  double lastDrop = 0;
  while (gTalkBalloons[0].busy && ticks < 100) {
    Tick();
    ++ticks;
    // Moved only after the first tick, which has by then detached the balloon. A balloon still
    // following would see a gap of 4000 and jump there at once, failing the check on posX.
    x = 5000;  // the body flies off; the balloon stays where it fell
    if (ticks == 1) {
      EXPECT_EQ(gTalkBalloons[0].detached, 1);
    }
    if (gTalkBalloons[0].busy) {
      // The offset starts from 0 and must go further below it on every tick until the slot is
      // freed.
      EXPECT_LT(gTalkBalloons[0].dropOffset, lastDrop);
      lastDrop = gTalkBalloons[0].dropOffset;
      EXPECT_LT(gTalkBalloons[0].posX, 1001);
    }
  }
  EXPECT_LE(ticks, 25 + 1 + 6) << "at most 25 more ticks of showing, then the close";
}

}  // namespace
