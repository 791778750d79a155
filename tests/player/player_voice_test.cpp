// Player voices: cooldown sequences of shouts, cries and talk lines, the
// queued line, the hype meter's shout and bonus, and the power-up sequence.
#include "player/player_voice.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/sound_effects.h"
#include "world/talk_balloons.h"

namespace {

class PlayerVoice : public testing::Test {
 protected:
  void SetUp() override {
    savedVolume = gSeVolume;
    gSeVolume = 80;
    Quiet();
    player.voiceCooldown = 1;
    player.talkFace = 0;
    player.state = 0;
    player.hp = 100;
    player.powerUpFrame = 0;
    gPlayerDownCount = 0;
    gDirectorSpeechOn = 0;
    gHentaiBonusCount = 0;
    gHentaiBonusRoundCount = 0;
    EXPECT_EQ(PlayPlayerVoice(player, VOICE_RESET, 0, -1), 1);
  }
  void TearDown() override {
    // The balloons follow this test's player: let go of it.
    ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
    gSeVolume = savedVolume;
    Quiet();
    PlayPlayerVoice(player, VOICE_RESET, 0, -1);
  }
  static void Quiet() {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
  }
  static bool Requested(int id) { return gSoundPlayRequest[id] == 1; }
  static int RequestCount() {
    int n = 0;
    for (int id = 1; id <= kSoundEffectCount; ++id) n += gSoundPlayRequest[id] == 1;
    return n;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) PlayPlayerVoice(player, VOICE_TICK, 0, -1);
  }
  PlayerObject player;
  int savedVolume = 0;
};

TEST_F(PlayerVoice, AttackShoutsWaitOutTheirCooldown) {
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_ATTACK, 0, 0), 1);
  EXPECT_TRUE(Requested(81) || Requested(82));
  EXPECT_EQ(RequestCount(), 1);
  EXPECT_EQ(player.talkFace, 1);  // the shout's line is shown
  EXPECT_EQ(player.voiceCooldown, -100);
  EXPECT_EQ(gAttackVoiceCooldown, -120);
  Quiet();
  Ticks(119);
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_ATTACK_3, 0, 0), 0);
  EXPECT_EQ(RequestCount(), 0);
  Ticks(1);
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_ATTACK_3, 0, 0), 1);
  EXPECT_TRUE(Requested(83));
  // The talk cooldown (-100 + 120 ticks, capped at 1) let this line show too.
  EXPECT_EQ(player.voiceCooldown, -100);
}

TEST_F(PlayerVoice, ShoutsPlayEvenWhileTalkLinesAreBlocked) {
  player.voiceCooldown = -5;
  player.talkFace = 0;
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_ATTACK_2, 0, 0), 1);
  EXPECT_TRUE(Requested(82));
  EXPECT_EQ(player.talkFace, 0);
  EXPECT_EQ(player.voiceCooldown, -5);
}

TEST_F(PlayerVoice, CriesFollowThePainCooldownTable) {
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_PAIN, 0, 0), 1);
  EXPECT_TRUE(Requested(84) || Requested(85));
  EXPECT_EQ(gPainVoiceCooldown, -70);
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_PAIN, 0, 0), 0);  // an ordinary cry waits
  Quiet();
  // A hard hit's cry is taken at -70 (it needs only -80 or more) ...
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_HARD_PAIN, 0, 0), 1);
  EXPECT_TRUE(Requested(86));
  EXPECT_EQ(gPainVoiceCooldown, -70);
  // ... and so is another one a few ticks later, which sets -70 again.
  Ticks(3);
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_HARD_PAIN, 0, 0), 1);
  // A talk line pushes the cooldown past -80: now the hard cry waits 20 ticks.
  player.voiceCooldown = 1;
  EXPECT_EQ(PlayPlayerVoice(player, 150, 0, 0), 1);
  EXPECT_EQ(gPainVoiceCooldown, -100);
  Quiet();
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_HARD_PAIN, 0, 0), 0);
  EXPECT_FALSE(Requested(86));
  Ticks(19);
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_HARD_PAIN, 0, 0), 0);
  Ticks(1);
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_HARD_PAIN, 0, 0), 1);
  // Its line keeps the talk cooldown shorter: -80.
  player.voiceCooldown = 1;
  gPainVoiceCooldown = 0;
  PlayPlayerVoice(player, VOICE_HARD_PAIN, 0, 0);
  EXPECT_EQ(player.voiceCooldown, -80);
}

TEST_F(PlayerVoice, TalkLinesShowOnlyWhenTheTalkCooldownIsOver) {
  PlayPlayerVoice(player, VOICE_PAIN, 0, 0);
  gAttackVoiceCooldown = -10;
  Quiet();
  player.talkFace = 0;
  player.voiceCooldown = -50;
  EXPECT_EQ(PlayPlayerVoice(player, 150, 0, 99), 1);  // taken ...
  EXPECT_EQ(player.talkFace, 0);                      // ... but nothing shown
  EXPECT_EQ(RequestCount(), 0);
  EXPECT_EQ(gAttackVoiceCooldown, -10);
  EXPECT_EQ(gPainVoiceCooldown, -70);
  player.voiceCooldown = 1;
  EXPECT_EQ(PlayPlayerVoice(player, 150, 0, 99), 1);
  EXPECT_EQ(player.talkFace, 1);
  EXPECT_EQ(player.voiceCooldown, -100);
  EXPECT_TRUE(Requested(99));
  EXPECT_EQ(gAttackVoiceCooldown, -40);
  EXPECT_EQ(gPainVoiceCooldown, -100);
}

TEST_F(PlayerVoice, AQueuedLineWaitsSixtyTwoTicksAndForTheTalkCooldown) {
  EXPECT_EQ(PlayPlayerVoice(player, 1150, 0, 100), 0);
  EXPECT_EQ(gQueuedTalkLine, 150);
  EXPECT_EQ(gQueuedTalkSound, 100);
  player.talkFace = 0;
  for (int tick = 1; tick <= 61; ++tick) {
    PlayPlayerVoice(player, VOICE_TICK, 0, -1);
    ASSERT_EQ(player.talkFace, 0) << tick;
  }
  EXPECT_EQ(gQueuedTalkCountdown, 1);
  PlayPlayerVoice(player, VOICE_TICK, 0, -1);  // the 62nd
  EXPECT_EQ(player.talkFace, 1);
  EXPECT_TRUE(Requested(100));
  EXPECT_EQ(gQueuedTalkCountdown, 2);
  EXPECT_EQ(player.voiceCooldown, -99);  // -100, then this tick's +1
  EXPECT_EQ(gAttackVoiceCooldown, -29);

  // Queued while a line is still showing: it waits at 1 until the talk cooldown is over.
  Quiet();
  PlayPlayerVoice(player, 1160, 0, 0);
  player.talkFace = 0;
  Ticks(61);
  EXPECT_EQ(gQueuedTalkCountdown, 1);
  player.voiceCooldown = -30;
  Ticks(31);  // the talk cooldown climbs back to 1
  EXPECT_EQ(player.talkFace, 0);
  EXPECT_EQ(gQueuedTalkCountdown, 1);
  Ticks(1);  // and now the line shows
  EXPECT_EQ(player.talkFace, 1);
  EXPECT_EQ(RequestCount(), 0);  // no sound queued with it
}

TEST_F(PlayerVoice, NothingWhileDownOrLyingNotEvenTheCountdown) {
  PlayPlayerVoice(player, VOICE_ATTACK, 0, 0);
  for (int which = 0; which < 2; ++which) {
    gPlayerDownCount = which == 0 ? 2 : 0;
    player.state = which == 0 ? 0 : 301;
    Quiet();
    Ticks(200);
    EXPECT_EQ(gAttackVoiceCooldown, -120);
    gPainVoiceCooldown = 0;
    EXPECT_EQ(PlayPlayerVoice(player, VOICE_PAIN, 0, 0), 0);
    EXPECT_EQ(RequestCount(), 0);
  }
  gPlayerDownCount = 1;  // the first knocked-down tick still speaks
  player.state = 0;
  EXPECT_EQ(PlayPlayerVoice(player, VOICE_PAIN, 0, 0), 1);
  player.talkFace = 0;
  gPlayerDownCount = 2;
  ShowPlayerTalk(player, 150, 50);
  EXPECT_EQ(player.talkFace, 0);
}

TEST_F(PlayerVoice, ChanceRefusesMostRequests) {
  int taken = 0;
  for (int i = 0; i < 400; ++i) {
    player.voiceCooldown = 1;
    taken += PlayPlayerVoice(player, 150, 4, 0);
  }
  // 1 in 5 on average.
  EXPECT_GT(taken, 40);
  EXPECT_LT(taken, 140);
}

TEST_F(PlayerVoice, HypeIsPinnedForABadlyHurtPlayer) {
  player.hp = 12;
  gHypeMeter = 500;
  for (int i = 0; i < 5; ++i) {
    UpdatePlayerHypeMeter(player, HYPE_METER_TICK);
    EXPECT_EQ(gHypeMeter, -360);
  }
  player.hp = 13;
  UpdatePlayerHypeMeter(player, HYPE_METER_TICK);
  EXPECT_EQ(gHypeMeter, -360);  // the floor: no further fall
  gHypeMeter = 0;
  UpdatePlayerHypeMeter(player, HYPE_METER_RESET);
  EXPECT_EQ(gHypeMeter, -360);
}

TEST_F(PlayerVoice, HypeFallsTwiceAsFastHighUp) {
  struct Case {
    int from, to;
  } cases[] = {{400, 398}, {399, 398}, {252, 250}, {251, 250}, {250, 249}, {0, -1}, {-359, -360}};
  for (const Case& c : cases) {
    gHypeMeter = c.from;
    UpdatePlayerHypeMeter(player, HYPE_METER_TICK);
    EXPECT_EQ(gHypeMeter, c.to) << c.from;
  }
}

TEST_F(PlayerVoice, TheShoutAt310IsTriedOnceOnTheWayDown) {
  // The shout is taken one time in five; over many runs it shows, and never
  // more than once per run or on another value.
  int shouted = 0;
  for (int run = 0; run < 200; ++run) {
    gHypeMeter = 316;
    player.voiceCooldown = 1;
    player.talkFace = 0;
    int shoutsThisRun = 0;
    for (int tick = 0; tick < 10; ++tick) {
      UpdatePlayerHypeMeter(player, HYPE_METER_TICK);
      if (player.talkFace == 19) {
        EXPECT_EQ(gHypeMeter, 310);
        shoutsThisRun += 1;
        player.talkFace = 0;
        player.voiceCooldown = 1;
      }
    }
    EXPECT_LE(shoutsThisRun, 1);
    shouted += shoutsThisRun;
  }
  EXPECT_GT(shouted, 10);
  EXPECT_LT(shouted, 90);
}

TEST_F(PlayerVoice, At520TheCrowdGoesWildAndTheMeterDrops) {
  gHypeMeter = 522;
  UpdatePlayerHypeMeter(player, HYPE_METER_TICK);  // 522 -> 521 -> 520
  EXPECT_EQ(gHypeMeter, 160);
  EXPECT_EQ(player.talkFace, -1);
  EXPECT_TRUE(Requested(99));
  EXPECT_EQ(gHentaiBonusCount, 1);
  EXPECT_EQ(gHentaiBonusRoundCount, 1);
  // Taken even while a line still shows (the line is then not shown).
  gHypeMeter = 600;
  player.voiceCooldown = -20;
  player.talkFace = 5;
  UpdatePlayerHypeMeter(player, HYPE_METER_TICK);
  EXPECT_EQ(gHypeMeter, 160);
  EXPECT_EQ(gHentaiBonusCount, 2);
  // Lying, the shout is refused: the meter drops to 400 to climb back.
  player.state = 301;
  gHypeMeter = 530;
  UpdatePlayerHypeMeter(player, HYPE_METER_TICK);
  EXPECT_EQ(gHypeMeter, 400);
  EXPECT_EQ(gHentaiBonusCount, 2);
}

TEST_F(PlayerVoice, PowerUpSequenceRunsToFiftyWithItsSound) {
  UpdatePowerUpEffect(player);
  EXPECT_EQ(player.powerUpFrame, 0);  // off stays off
  player.powerUpFrame = 1;
  for (int frame = 2; frame <= 50; ++frame) {
    Quiet();
    UpdatePowerUpEffect(player);
    ASSERT_EQ(player.powerUpFrame, frame);
    EXPECT_EQ(Requested(8), frame == 25) << frame;
  }
  UpdatePowerUpEffect(player);
  EXPECT_EQ(player.powerUpFrame, 0);
}

}  // namespace
