// Player health: hit points under hits and heals with the crowd's reactions,
// the heal reserve, the regeneration cadence, limb regrowth, hits at body
// points (which part, what comes off, the marks they leave) and the break of
// a move by a hit.
#include "player/player_health.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "frame/frame_loop.h"
#include "core/image_table.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "world/crowd.h"
#include "world/talk_balloons.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kScreamSmall = 78, kScreamMedium = 79, kScreamBig = 80;
constexpr int kPainSounds[] = {84, 85};
constexpr int kHardPainSound = 86;

void ClearSoundQueue() {
  gSoundFirstCall = 0;
  std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
}
bool Queued(int id) { return gSoundPlayRequest[id] == 1; }

class PlayerHealth : public testing::Test {
 protected:
  void SetUp() override {
    player = std::make_unique<PlayerObject>();
    saved = {gSeVolume, gHealReserve, gHealReserveMax, gPlayerDownCount, gHypeMeter, gBaseRelX, gFrameCounter};
    gSeVolume = 80;
    gPlayerDownCount = 0;
    gHypeMeter = 0;
    gHealReserveMax = 150;
    for (int& timer : gLimbRegrowTimer) timer = 0;
    QuietCrowd();
    ClearSoundQueue();
    PlayPlayerVoice(*player, VOICE_RESET, 0, -1);
  }
  void TearDown() override {
    gSeVolume = saved[0], gHealReserve = saved[1], gHealReserveMax = saved[2], gPlayerDownCount = saved[3];
    gHypeMeter = saved[4], gBaseRelX = saved[5], gFrameCounter = saved[6];
    for (int& timer : gLimbRegrowTimer) timer = 0;
    // Cries show balloons that follow this test's player: let go of it.
    ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
    ClearSoundQueue();
    PlayPlayerVoice(*player, VOICE_RESET, 0, -1);
  }
  // The crowd near and ready to scream.
  static void QuietCrowd() {
    PlayCrowdReaction(CROWD_RESET);
    gBaseRelX = 500;
    gCrowdAway = 0;
    gSpecialEventOn = 0;
    gScreamCooldown = 0;
  }
  std::unique_ptr<PlayerObject> player;
  std::vector<int> saved;
};

TEST_F(PlayerHealth, HitsAreSoftenedWhileLowHurtMoreLyingAndHealsAreCapped) {
  struct Case {
    int hp, state, invulnerable;
    double delta;
    int hpAfter;
  } cases[] = {
      {15, 0, 0, -3, 14},       // -1.5 truncated
      {15, 0, 0, -10, 10},      // halved
      {19, 0, 0, -1.2, 18},     // -0.6 is at least a point
      {26, 0, 0, -10, 20},      // 0.6
      {33, 0, 0, -10, 27},      // 0.66: -6.6 truncated
      {40, 0, 0, -10, 33},      // 0.75: -7.5 truncated
      {41, 0, 0, -10, 31},      // not softened above 40
      {30, 0, 0, -0.9, 30},     // a scratch above -1 is truncated to nothing
      {100, 301, 0, -10, 87},   // lying: trunc(100 - 12.5)
      {100, 301, 0, -10.9, 87}, // the hit is truncated before the quarter is added
      {10, 301, 0, -4, 5},      // lying is not softened
      {98, 0, 0, 5, 100},       // capped at maxHp
      {98, 301, 0, 5, 100},     // lying heals normally
      {3, 0, 0, -6, 0},         // halved to exactly 0
      {50, 0, 1, -30, 50},      // invulnerable: untouched
      {50, 0, 0, -1e12, 0},     // absurd damage ends at 0, no overflow
      {50, 0, 0, 1e12, 100},
  };
  for (const Case& c : cases) {
    PlayerObject& p = *player;
    p.hp = c.hp, p.maxHp = 100, p.state = c.state, p.invulnerable = c.invulnerable, p.hitFlag = 0;
    ChangePlayerHP(p, c.delta);
    EXPECT_EQ(p.hp, c.hpAfter) << "hp " << c.hp << " state " << c.state << " delta " << c.delta;
    EXPECT_EQ(p.hitFlag, 1) << "every change sets the flag";
  }
}

TEST_F(PlayerHealth, TheCrowdAndTheHypeMeterAnswerTheDeltaPassed) {
  struct Case {
    int hp, downCount, invulnerable;
    double delta;
    int scream;  // 0 none
    int hypeLoss;
  } cases[] = {
      {3, 0, 0, -6, kScreamSmall, 80},     // leaves exactly 0: not the big scream
      {3, 0, 0, -8, kScreamBig, 80},       // below 0, set to 0
      {3, 5, 0, -8, 0, 80},                // already down: no scream
      {15, 0, 0, -12, kScreamMedium, 80},  // softened to -6, still the medium scream
      {100, 0, 0, -5, 0, 80},
      {100, 0, 0, -5.5, kScreamSmall, 80},
      {100, 0, 1, -20, kScreamMedium, 80}, // reactions even while invulnerable
      {100, 0, 0, -2, 0, 0},
      {100, 0, 0, -2.5, 0, 80},
      {50, 0, 0, 10, 0, 0},
  };
  for (const Case& c : cases) {
    QuietCrowd();
    ClearSoundQueue();
    PlayerObject& p = *player;
    p.hp = c.hp, p.maxHp = 100, p.state = 0, p.invulnerable = c.invulnerable;
    gPlayerDownCount = c.downCount;
    gHypeMeter = 100;
    ChangePlayerHP(p, c.delta);
    for (int id : {kScreamSmall, kScreamMedium, kScreamBig}) {
      EXPECT_EQ(Queued(id), id == c.scream) << "hp " << c.hp << " delta " << c.delta << " sound " << id;
    }
    EXPECT_EQ(gHypeMeter, 100 - c.hypeLoss) << "delta " << c.delta;
  }
}

TEST_F(PlayerHealth, TheHealReserveStaysWithinItsCap) {
  gHealReserve = 100;
  AddHealReserve(*player, 30.9);
  EXPECT_EQ(gHealReserve, 130);
  AddHealReserve(*player, 500);
  EXPECT_EQ(gHealReserve, 150);
  AddHealReserve(*player, -1000);
  EXPECT_EQ(gHealReserve, 0);
  gHealReserveMax = 40;
  AddHealReserve(*player, 1e15);
  EXPECT_EQ(gHealReserve, 40);
}

// Ticks of regeneration on which hp rose, up to `ticks` ticks.
std::vector<int> HealTicks(PlayerObject& p, int ticks) {
  std::vector<int> healed;
  for (int t = 1; t <= ticks; ++t) {
    const int before = p.hp;
    UpdatePlayerRegen(p);
    if (p.hp > before) healed.push_back(t);
  }
  return healed;
}

TEST_F(PlayerHealth, AWoundedPlayerHealsFivePointsEvery201TicksFromTheReserve) {
  PlayerObject& p = *player;
  p.hp = 80, p.maxHp = 100, p.regenTimer = 0;
  gHealReserve = 12;
  EXPECT_EQ(HealTicks(p, 700), (std::vector<int>{150, 351, 552}));
  EXPECT_EQ(p.hp, 92);  // 5 + 5 + the last 2 points of the reserve
  EXPECT_EQ(gHealReserve, 0);
}

TEST_F(PlayerHealth, LyingHealsEvery82TicksAndTheLastHealStopsAtMaxHp) {
  PlayerObject& p = *player;
  p.hp = 88, p.maxHp = 100, p.state = PLAYER_LYING, p.regenTimer = 0;
  gHealReserve = 50;
  EXPECT_EQ(HealTicks(p, 200), (std::vector<int>{31, 113, 195}));
  EXPECT_EQ(p.hp, 100);      // 5, 5, then the 2 that were missing
  EXPECT_EQ(gHealReserve, 38);
}

TEST_F(PlayerHealth, NoRegenerationWhileDownOrWithNothingToHealWith) {
  PlayerObject& p = *player;
  p.hp = 50, p.maxHp = 100;
  gHealReserve = 50;
  gPlayerDownCount = 3;
  EXPECT_TRUE(HealTicks(p, 400).empty());
  EXPECT_EQ(p.regenTimer, 0);
  gPlayerDownCount = 0;
  gHealReserve = 0;
  EXPECT_TRUE(HealTicks(p, 400).empty());
  EXPECT_EQ(p.regenTimer, 0);
  // Whole and not lying: the timer does not run even with a reserve.
  p.hp = 100;
  gHealReserve = 50;
  HealTicks(p, 10);
  EXPECT_EQ(p.regenTimer, 0);
}

TEST_F(PlayerHealth, TheReserveBuysRegrowthOfLostLimbsOnceACycle) {
  PlayerObject& p = *player;
  p.hp = 100, p.maxHp = 100, p.frontArmOn = 0, p.backLegOn = 0;
  gHealReserve = 7;
  gLimbRegrowTimer[0] = 100;   // wants 12 points: gets 5
  gLimbRegrowTimer[3] = 1100;  // wants (1200 - 1100) / 90 = 1 point
  gLimbRegrowTimer[1] = 0;     // not running: untouched
  for (int t = 0; t < 199; ++t) UpdatePlayerRegen(p);
  EXPECT_EQ(gLimbRegrowTimer[0], 100);
  UpdatePlayerRegen(p);  // the cycle's tick 200
  EXPECT_EQ(gLimbRegrowTimer[0], 550);
  EXPECT_EQ(gLimbRegrowTimer[3], 1190);
  EXPECT_EQ(gLimbRegrowTimer[1], 0);
  EXPECT_EQ(gHealReserve, 1);
  UpdatePlayerRegen(p);
  EXPECT_EQ(p.regenTimer, 0);
}

TEST_F(PlayerHealth, ALostLimbRegrowsWhenItsTimeIsOverButNotWhileDown) {
  PlayerObject& p = *player;
  p.frontArmOn = 0, p.frontArmRegrow = 2;
  // The timer starts at 30 and the limb is back once it passes 1200.
  int calls = 0;
  while (p.frontArmRegrow != 1 && calls < 5000) {
    UpdateLimbRegrowth(p);
    ++calls;
  }
  EXPECT_EQ(calls, 1171);
  EXPECT_EQ(gLimbRegrowTimer[0], 0);
  EXPECT_EQ(p.frontArmOn, 0) << "the drawing puts it back on";

  // Knocked down: the timer runs on but the limb stays off.
  p.backLegOn = 0, p.backLegRegrow = 2;
  gPlayerDownCount = 1;
  for (int i = 0; i < 1500; ++i) UpdateLimbRegrowth(p);
  EXPECT_EQ(p.backLegRegrow, 2);
  EXPECT_EQ(gLimbRegrowTimer[3], 1530);
  gPlayerDownCount = 0;
  UpdateLimbRegrowth(p);
  EXPECT_EQ(p.backLegRegrow, 1);

  // Attached limbs keep their timers at 0, whatever they held.
  gLimbRegrowTimer[1] = 77;
  UpdateLimbRegrowth(p);
  EXPECT_EQ(gLimbRegrowTimer[1], 0);
}

TEST_F(PlayerHealth, InterruptionsBreakOnlyWhereTheStateAllows) {
  struct Case {
    int state, phase, subState, subStateFrames, knockTimer, recall, focus;
    int newState, resume, knockAfter;
    bool countersKept;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 37, -1, 0, false},
      {301, 0, 0, 0, 0, 0, 0, 37, -1, 0, false},
      {1, 2, 0, 0, 0, 1, 0, 37, 1, 0, true},    // crouch with recall: resumes
      {3, 2, 0, 0, 0, 0, 6, 37, 3, 0, true},    // slide with focus: resumes
      {3, 2, 0, 0, 0, 0, 5, 37, -1, 0, false},  // focus 5 is not enough
      {4, 1, 0, 0, 0, 0, 0, 37, -2, 0, true},   // air dash
      {12, 3, 2, 0, 0, 0, 0, 37, -1, 25, false},// a kick combo runs: the knock timer
      {20, 1, 0, 0, 0, 0, 0, 20, 0, 0, true},   // another move: not broken
      {20, 1, 3, 0, 0, 0, 0, 37, -1, 25, false},// ... unless inside a kick combo
      {20, 1, 3, 0, 4, 0, 0, 20, 0, 4, true},   // ... whose knock timer has run out
      {10, 7, 3, 0, 0, 0, 0, 10, 0, 0, true},   // moments that cannot be broken
      {12, 0, 0, 0, 0, 0, 0, 12, 0, 0, true},
      {12, 9, 0, 0, 0, 0, 0, 12, 0, 0, true},
      {7, 3, 0, 0, 0, 0, 0, 7, 0, 0, true},
      {7, 2, 0, 5, 0, 0, 0, 37, -1, 25, false}, // sub-state ticks alone arm the knock timer
  };
  for (const Case& c : cases) {
    PlayerObject& p = *player;
    p.state = c.state, p.actionPhase = c.phase, p.subState = c.subState, p.subStateFrames = c.subStateFrames;
    p.knockTimer = c.knockTimer, p.interruptFrames = 0, p.resumeState = 0, p.spin = 0;
    p.actionTimer = 9, p.actionVarB = 4, p.bodyScale = 1.1, p.swellPhase = 2, p.armWavePhase = 1;
    gRecallLevel = c.recall, gFocusLevel = c.focus;
    InterruptPlayerAction(p);
    SCOPED_TRACE(testing::Message() << "state " << c.state << " phase " << c.phase << " sub " << c.subState);
    EXPECT_EQ(p.state, c.newState);
    EXPECT_EQ(p.resumeState, c.resume);
    EXPECT_EQ(p.knockTimer, c.knockAfter);
    EXPECT_EQ(p.actionTimer == 9 && p.actionVarB == 4, c.countersKept);
    if (c.newState == 37) {
      EXPECT_EQ(p.interruptFrames, 1);
      EXPECT_EQ(p.subState, 0);
      EXPECT_EQ(p.bodyScale, 1.0);
      EXPECT_EQ(p.swellPhase, 0);
    }
  }
  gRecallLevel = 0, gFocusLevel = 0;
}

TEST_F(PlayerHealth, AnInterruptionTumblesASpinningBodyAndWrapsItsAngles) {
  PlayerObject& p = *player;
  p.state = 0, p.interruptFrames = 0, p.spin = -0.5;
  p.bodyLean = 4.0, p.frontUpperArmAngle = -kPi, p.backUpperArmAngle = kPi;
  InterruptPlayerAction(p);
  EXPECT_EQ(p.state, 38);
  EXPECT_EQ(p.spin, 0.1);
  EXPECT_NEAR(p.bodyLean, 4.0 - 2 * kPi, 1e-12);
  EXPECT_NEAR(p.frontUpperArmAngle, kPi, 1e-12);  // -pi is outside (-pi, pi]
  EXPECT_NEAR(p.backUpperArmAngle, kPi, 1e-12);

  // Nothing during a running interruption or while down.
  p.state = 0;
  p.interruptFrames = 3;
  InterruptPlayerAction(p);
  EXPECT_EQ(p.state, 0);
  p.interruptFrames = 0;
  gPlayerDownCount = 2;
  InterruptPlayerAction(p);
  EXPECT_EQ(p.state, 0);
}

// Hits at body points, with real work images to carry the marks.
class PlayerHits : public PlayerHealth {
 protected:
  void SetUp() override {
    PlayerHealth::SetUp();
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gAbort = 0;
    savedSel = {gSelHead, gSelTorso, gSelArm, gSelLeg, gSelHeldItem};
    gSelHead = 2, gSelTorso = 3, gSelArm = 4, gSelLeg = 5, gSelHeldItem = 6;
    // Damage marks: small red squares, as the image table would hold them.
    for (int n = 0; n <= 5; ++n) {
      savedMarks[n] = gImageTable[55 * 100 + n];
      gImageTable[55 * 100 + n] = Image(8, 8, 255, 0, 0);
    }
    Reset();
  }
  void TearDown() override {
    for (int n = 0; n <= 5; ++n) gImageTable[55 * 100 + n] = savedMarks[n];
    for (int image : images) DeleteGraph(image);
    for (int image : pieceImages) DeleteGraph(image);
    gSelHead = savedSel[0], gSelTorso = savedSel[1], gSelArm = savedSel[2], gSelLeg = savedSel[3];
    gSelHeldItem = savedSel[4];
    gPowerMode = 0;
    SetDrawScreen(DX_SCREEN_BACK);
    PlayerHealth::TearDown();
  }
  int Image(int w, int h, int r, int g, int b) {
    int image = MakeScreen(w, h, TRUE);
    SetDrawScreen(image);
    DrawBox(0, 0, w, h, GetColor(r, g, b), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    images.push_back(image);
    return image;
  }
  // A whole player with clean grey work images over grey masks.
  void Reset() {
    PlayerObject& p = *player;
    for (int image : pieceImages) DeleteGraph(image);
    pieceImages.clear();
    auto grey = [&](int w, int h) {
      int image = MakeScreen(w, h, TRUE);
      SetDrawScreen(image);
      DrawBox(0, 0, w, h, GetColor(128, 128, 128), TRUE);
      pieceImages.push_back(image);
      return image;
    };
    p.hp = 100, p.maxHp = 100, p.state = 0, p.bodyLean = 0, p.facing = 1;
    p.frontArmOn = p.backArmOn = p.frontLegOn = p.backLegOn = 1;
    p.hatOn = p.glassesOn = p.heldItemInHand = 1;
    p.frontArmRegrow = p.backArmRegrow = p.frontLegRegrow = p.backLegRegrow = 0;
    p.hatHits = 0, p.lastDecalFrame = -100, p.decalSize = 4;
    p.itemParam[0][6] = HELD_BURST_GUN;
    p.headImage[2] = grey(40, 40), p.headWork[2] = grey(40, 40);
    p.torsoImage[3] = grey(40, 40);
    p.upperArmImage[4] = grey(20, 40);
    p.thighImage[5] = grey(20, 40);
    for (int piece : {PIECE_TORSO, PIECE_FRONT_UPPER_ARM, PIECE_BACK_UPPER_ARM, PIECE_FRONT_THIGH, PIECE_BACK_THIGH}) {
      const bool limb = piece != PIECE_TORSO;
      p.composedParts[piece].image = grey(limb ? 20 : 40, 40);
      p.composedParts[piece].workImage = grey(limb ? 20 : 40, 40);
    }
    SetDrawScreen(DX_SCREEN_BACK);
    gFrameCounter = 1000;
    ClearSoundQueue();
    PlayPlayerVoice(p, VOICE_RESET, 0, -1);
  }
  // Pixels of a work image that a mark turned red.
  static int MarkedPixels(int image) {
    int w = 0, h = 0, n = 0;
    GetGraphSize(image, &w, &h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += (GetPixelARGB(image, x, y) & 0x00FFFFFFu) == 0x00FF0000u;
    return n;
  }
  // The outcome of one seeded hit on a fresh player.
  struct Outcome {
    bool frontArmOff, backArmOff, frontLegOff, backLegOff, itemKnocked, hatOff, glassesOff;
    bool markedHead, markedTorso, markedFrontArm, markedBackArm, markedFrontThigh, markedBackThigh;
  };
  Outcome Hit(unsigned seed, double dx, double dy) {
    Reset();
    PlayerObject& p = *player;
    SRand(static_cast<int>(seed));
    HitPlayerAt(p, dx, dy);
    const ComposedPart* parts = p.composedParts;
    return {p.frontArmOn == 0,
            p.backArmOn == 0,
            p.frontLegOn == 0,
            p.backLegOn == 0,
            p.heldItemInHand == 0,
            p.hatOn == 0,
            p.glassesOn == 0,
            MarkedPixels(p.headWork[2]) > 0,
            MarkedPixels(parts[PIECE_TORSO].workImage) > 0,
            MarkedPixels(parts[PIECE_FRONT_UPPER_ARM].workImage) > 0,
            MarkedPixels(parts[PIECE_BACK_UPPER_ARM].workImage) > 0,
            MarkedPixels(parts[PIECE_FRONT_THIGH].workImage) > 0,
            MarkedPixels(parts[PIECE_BACK_THIGH].workImage) > 0};
  }
  std::vector<int> images, pieceImages;
  std::vector<int> savedSel;
  int savedMarks[6] = {};
};

TEST_F(PlayerHits, AnArmHitCanCutTheFrontArmOffWithItsCryAndCutMark) {
  // The first seed whose hit at the shoulders takes the front arm off.
  unsigned seed = 0;
  for (unsigned s = 1; s < 400 && seed == 0; ++s) {
    if (Hit(s, 0, 25).frontArmOff) seed = s;
  }
  ASSERT_NE(seed, 0u) << "no front arm came off in 400 seeds";

  Outcome o = Hit(seed, 0, 25);
  PlayerObject& p = *player;
  EXPECT_TRUE(o.frontArmOff);
  EXPECT_EQ(p.frontArmRegrow, 2);  // the drawing's burst starts from here
  EXPECT_TRUE(Queued(kHardPainSound));
  EXPECT_FALSE(o.backArmOff || o.frontLegOff || o.backLegOff || o.hatOff);
  EXPECT_FALSE(o.itemKnocked) << "the arm took the hit, not the item";
  // The cut end sits at the bottom edge of the upper arm, in the middle.
  const int work = p.composedParts[PIECE_FRONT_UPPER_ARM].workImage;
  EXPECT_EQ(GetPixelARGB(work, 10, 38) & 0x00FFFFFFu, 0x00FF0000u);
  EXPECT_EQ(GetPixelARGB(work, 10, 5) & 0x00FFFFFFu, 0x00808080u);
  EXPECT_EQ(GetPixelARGB(work, 0, 0) & 0x00FFFFFFu, 0x00808080u);
  EXPECT_EQ(GetDrawScreen(), DX_SCREEN_BACK);

  // The same seed gives the same hit.
  Outcome again = Hit(seed, 0, 25);
  EXPECT_TRUE(again.frontArmOff);
}

TEST_F(PlayerHits, TheHitsPartFollowsWhereItLandsAlongTheBody) {
  int frontArm = 0, backArm = 0, legs = 0, items = 0, thighs = 0, heads = 0, torsos = 0;
  constexpr int kSeeds = 200;
  for (unsigned s = 1; s <= kSeeds; ++s) {
    // Shoulder height: arms come off, the held item is knocked away, never a leg.
    Outcome arm = Hit(s, 0, 25);
    frontArm += arm.frontArmOff, backArm += arm.backArmOff, items += arm.itemKnocked;
    EXPECT_FALSE(arm.frontLegOff || arm.backLegOff || arm.markedHead || arm.markedFrontThigh);
    // Hip height at v = 60: the thighs are marked but no leg can come off.
    Outcome hip = Hit(s, 0, 60);
    EXPECT_FALSE(hip.frontLegOff || hip.backLegOff || hip.frontArmOff || hip.markedHead);
    thighs += hip.markedFrontThigh || hip.markedBackThigh;
    // Lower: legs can come off.
    Outcome low = Hit(s, 0, 80);
    legs += low.frontLegOff + low.backLegOff;
    EXPECT_FALSE(low.frontArmOff || low.backArmOff);
    // Above the neck: only the head, and the hat holds for the first hits.
    Outcome head = Hit(s, 0, -40);
    heads += head.markedHead;
    EXPECT_FALSE(head.markedTorso || head.frontArmOff || head.hatOff || head.glassesOff);
    // The chest: torso or head.
    Outcome chest = Hit(s, 0, -10);
    torsos += chest.markedTorso;
    EXPECT_FALSE(chest.markedFrontArm || chest.frontArmOff || chest.markedFrontThigh);
  }
  // Arms: 4 of 11 rolls pick each arm, a third of those cut it off; the
  // front arm's other hits knock the item away.
  EXPECT_GT(frontArm, kSeeds * 0.06);
  EXPECT_LT(frontArm, kSeeds * 0.20);
  EXPECT_GT(backArm, kSeeds * 0.06);
  EXPECT_LT(backArm, kSeeds * 0.20);
  EXPECT_GT(items, kSeeds * 0.15);
  EXPECT_LT(items, kSeeds * 0.35);
  EXPECT_GT(legs, kSeeds * 0.12);
  EXPECT_GT(thighs, kSeeds * 0.3);
  EXPECT_GT(heads, 0);
  EXPECT_GT(torsos, kSeeds * 0.3);
}

TEST_F(PlayerHits, TheBodysLeanTurnsWhereAHitLands) {
  // Leaning a quarter turn, a hit 40 px to the left lies 40 px down the body (at the arms).
  int arms = 0;
  for (unsigned s = 1; s <= 200; ++s) {
    Reset();
    player->bodyLean = kPi / 2;
    SRand(static_cast<int>(s));
    HitPlayerAt(*player, -40, 0);
    arms += player->frontArmOn == 0 || player->backArmOn == 0;
    EXPECT_EQ(player->frontLegOn + player->backLegOn, 2);
  }
  EXPECT_GT(arms, 10);
}

TEST_F(PlayerHits, ASwordInHandParriesMostFrontArmHits) {
  auto touchedFrontArm = [&](bool sword) {
    int n = 0;
    for (unsigned s = 1; s <= 400; ++s) {
      Reset();
      player->itemParam[0][6] = sword ? HELD_SWORD : HELD_BURST_GUN;
      SRand(static_cast<int>(s));
      HitPlayerAt(*player, 0, 25);
      n += player->frontArmOn == 0 || player->heldItemInHand == 0;
    }
    return n;
  };
  // Front-arm rolls are 4 in 11; a sword leaves three in five of them alone.
  const int bare = touchedFrontArm(false);
  const int sword = touchedFrontArm(true);
  EXPECT_GT(bare, 400 * 0.28);
  EXPECT_LT(bare, 400 * 0.45);
  EXPECT_GT(sword, 400 * 0.08);
  EXPECT_LT(sword, 400 * 0.22);
}

TEST_F(PlayerHits, TheHatHoldsUntilTheHeadHasBeenHitFourTimes) {
  PlayerObject& p = *player;
  SRand(5);
  int hatHitsBefore = 0;
  for (int hit = 0; hit < 400 && p.hatOn == 1; ++hit) {
    hatHitsBefore = p.hatHits;
    gFrameCounter += 5;
    HitPlayerAt(p, 0, -60);
  }
  ASSERT_EQ(p.hatOn, 0) << "the hat never came off";
  EXPECT_GE(hatHitsBefore, 3) << "it flew on the hit that made hatHits at least 4";
  EXPECT_EQ(p.hatHits, 0);
  // Then the glasses, after four more counted hits.
  for (int hit = 0; hit < 400 && p.glassesOn == 1; ++hit) {
    hatHitsBefore = p.hatHits;
    gFrameCounter += 5;
    HitPlayerAt(p, 0, -60);
  }
  EXPECT_EQ(p.glassesOn, 0);
  EXPECT_GE(hatHitsBefore, 3);
}

TEST_F(PlayerHits, HitsWithinFiveTicksOfTheLastMarkDoNothing) {
  PlayerObject& p = *player;
  gFrameCounter = 1000;
  p.lastDecalFrame = 996;
  SRand(1);
  for (int i = 0; i < 20; ++i) HitPlayerAt(p, 0, 25);
  EXPECT_EQ(p.lastDecalFrame, 996);
  EXPECT_EQ(p.frontArmOn + p.backArmOn, 2);
  EXPECT_FALSE(Queued(kPainSounds[0]) || Queued(kPainSounds[1]) || Queued(kHardPainSound));
  gFrameCounter = 1001;
  HitPlayerAt(p, 0, 25);
  EXPECT_EQ(p.lastDecalFrame, 1001);
}

TEST_F(PlayerHits, APainCryNeedsHitPointsLeft) {
  PlayerObject& p = *player;
  // A torso hit at full health cries; one that left no hit points is silent.
  SRand(3);
  HitPlayerAt(p, 0, -10);
  const bool cried = Queued(kPainSounds[0]) || Queued(kPainSounds[1]);
  Reset();
  p.hp = 0;
  SRand(3);
  HitPlayerAt(p, 0, -10);
  EXPECT_TRUE(cried);
  EXPECT_FALSE(Queued(kPainSounds[0]) || Queued(kPainSounds[1]));
}

TEST_F(PlayerHits, MissingImagesAndAnAbortedRunMarkNothingAndDoNotCrash) {
  PlayerObject& p = *player;
  for (ComposedPart& part : p.composedParts) part.workImage = -1, part.image = -1;
  p.headWork[2] = -1;
  for (unsigned s = 1; s <= 50; ++s) {
    gFrameCounter += 5;
    SRand(static_cast<int>(s));
    HitPlayerAt(p, 0, (s % 5) * 30.0 - 40);
  }
  Reset();
  gAbort = 1;
  for (unsigned s = 1; s <= 20; ++s) {
    gFrameCounter += 5;
    HitPlayerAt(p, 0, 25);
  }
  gAbort = 0;
  EXPECT_EQ(GetDrawScreen(), DX_SCREEN_BACK);
}

}  // namespace
