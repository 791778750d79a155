// The player's shouts, cries and talk lines with their cooldowns, the one
// delayed talk line, the crowd's hype meter and the power-up sparkles.
#include "player/player_voice.h"

#include "core/sound_effects.h"
#include "kit/kit.h"
#include "world/dolls.h"
#include "world/effect_pools.h"
#include "world/talk_balloons.h"
#include "world/bonus_tallies.h"
#include "player/player_update.h"

int gAttackVoiceCooldown = 0;
int gPainVoiceCooldown = 0;
int gQueuedTalkCountdown = 2;
int gQueuedTalkLine = 0;
int gQueuedTalkSound = 0;
int gHypeMeter = 0;
int gHentaiBonusCount = 0;
int gHentaiBonusRoundCount = 0;
int gDirectorSpeechOn = 0;

namespace {

constexpr int kTalkLineTicks = 100;  // plain and queued talk lines
constexpr int kCryLineTicks = 50;    // the line shown with a shout or a cry
constexpr int kQueueWait = -60;      // a queued line waits at least this long
constexpr int kQueueIdle = 2;

// Voices are the player's own: always at the player, at full volume.
void PlayVoice(int id) {
  if (id >= 1 && id <= kSoundEffectCount) ControlSoundEffect(id, 0, 1.0, 0);
}

// A talk line, only while the talk cooldown has run out.
bool ShowLineIfFree(PlayerObject& player, int line, int frames, int cooldown) {
  if (player.voiceCooldown <= 0) return false;
  ShowPlayerTalk(player, line, frames);
  player.voiceCooldown = cooldown;
  return true;
}

int AttackVoice(PlayerObject& player, int sound) {
  if (gAttackVoiceCooldown < 0) return 0;
  ShowLineIfFree(player, 205, kCryLineTicks, -100);
  PlayVoice(sound);
  gAttackVoiceCooldown = -120;
  return 1;
}

// The per-tick step: the queued line when its time has come, then every
// cooldown one tick nearer to free.
void VoiceTick(PlayerObject& player) {
  if (gQueuedTalkCountdown == 1 && player.voiceCooldown > 0) {
    ShowPlayerTalk(player, gQueuedTalkLine, kTalkLineTicks);
    player.voiceCooldown = -100;
    if (gQueuedTalkSound > 0) PlayVoice(gQueuedTalkSound);
    gAttackVoiceCooldown -= 30;
    gPainVoiceCooldown -= 30;
    gQueuedTalkCountdown = kQueueIdle;
  }
  if (gAttackVoiceCooldown < 0) gAttackVoiceCooldown += 1;
  if (gPainVoiceCooldown < 0) gPainVoiceCooldown += 1;
  if (player.voiceCooldown <= 0) player.voiceCooldown += 1;
  if (gQueuedTalkCountdown <= 0) gQueuedTalkCountdown += 1;
}

}  // namespace

void ShowPlayerTalk(PlayerObject& player, int line, int frames) {
  if (gPlayerDownCount > 1) return;
  ControlTalkBalloons(TALK_BALLOONS_START, &player.hp, &gPlayerHeadX, &gPlayerHeadY, line, 70, frames, -1);
  player.talkFace = 1;
}

int PlayPlayerVoice(PlayerObject& player, int type, int chance, int sound) {
  if (type == VOICE_RESET) {
    gAttackVoiceCooldown = 0;
    gPainVoiceCooldown = 0;
    gQueuedTalkCountdown = kQueueIdle;
    gQueuedTalkLine = 0;
    gQueuedTalkSound = 0;
    return 1;
  }
  if (type > 0 && GetRand(chance) > 0) return 0;
  if (gPlayerDownCount > 1 || player.state == PLAYER_LYING) return 0;
  if (type == VOICE_TICK) {
    VoiceTick(player);
    return 0;
  }
  if (type < 0) return 0;
  switch (type) {
    case VOICE_ATTACK: return AttackVoice(player, 81 + GetRand(1));
    case VOICE_ATTACK_2: return AttackVoice(player, 82);
    case VOICE_ATTACK_3: return AttackVoice(player, 83);
    case VOICE_PAIN: {
      if (gPainVoiceCooldown < 0) return 0;
      int line = 200 + GetRand(1);
      ShowLineIfFree(player, line, kCryLineTicks, -100);
      PlayVoice(84 + GetRand(1));
      gPainVoiceCooldown = -70;
      return 1;
    }
    case VOICE_HARD_PAIN: {
      if (gPainVoiceCooldown < -80) return 0;
      int line = 202 + GetRand(1);
      ShowLineIfFree(player, line, kCryLineTicks, -80);
      PlayVoice(86);
      gPainVoiceCooldown = -70;
      return 1;
    }
    default: break;
  }
  if (type > VOICE_QUEUE_BASE) {
    gQueuedTalkLine = type - VOICE_QUEUE_BASE;
    gQueuedTalkSound = sound;
    gQueuedTalkCountdown = kQueueWait;
    return 0;
  }
  // A plain talk line with its own sound; a line that could not be shown
  // still counts as taken.
  if (ShowLineIfFree(player, type, kTalkLineTicks, -100)) {
    if (sound > 0) PlayVoice(sound);
    gAttackVoiceCooldown -= 30;
    gPainVoiceCooldown -= 30;
  }
  return 1;
}

void UpdatePlayerHypeMeter(PlayerObject& player, int command) {
  if (command == HYPE_METER_RESET || player.hp < 13) {
    gHypeMeter = -360;  // a badly hurt player gets no hype
    return;
  }
  if (gHypeMeter > -360) gHypeMeter -= 1;
  if (gHypeMeter > 250 && gHypeMeter % 2 != 0) gHypeMeter -= 1;
  if (gHypeMeter == 310 && PlayPlayerVoice(player, 304, 4, 100)) player.talkFace = 19;
  if (gHypeMeter >= 520) {
    if (PlayPlayerVoice(player, 303, 0, 99)) {
      player.talkFace = -1;
      ControlBonusTallies(TALLY_HENTAI, 100, 0);
      gHentaiBonusCount += 1;
      if (!gDirectorSpeechOn) {
        ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 145 + GetRand(2), 0);
      }
      gHypeMeter = 160;
      gHentaiBonusRoundCount += 1;
    } else {
      gHypeMeter = 400;  // it climbs back and tries again
    }
  }
}

void UpdatePowerUpEffect(PlayerObject& player) {
  if (player.powerUpFrame <= 0) return;
  player.powerUpFrame += 1;
  // Sparkles near the head, lower while lying.
  const double hx = gPlayerHeadX, hy = gPlayerHeadY;
  const bool lying = player.state == PLAYER_LYING;
  switch (player.powerUpFrame) {
    case 20:
      ControlSparkleEffects(SPARKLE_START, hx, lying ? hy + 40 : hy, 2.25);
      break;
    case 24:
      if (lying) ControlSparkleEffects(SPARKLE_START, hx + 30 - GetRand(60), hy + 25, 1.75);
      else ControlSparkleEffects(SPARKLE_START, hx + 20 - GetRand(40), hy - 20, 1.75);
      break;
    case 30:
      if (lying) ControlSparkleEffects(SPARKLE_START, hx + 35 - GetRand(70), hy + 10, 1.5);
      else ControlSparkleEffects(SPARKLE_START, hx + 25 - GetRand(50), hy - 40, 1.5);
      break;
    case 38:
      if (lying) ControlSparkleEffects(SPARKLE_START, hx + 40 - GetRand(80), hy - 5, 1.25);
      else ControlSparkleEffects(SPARKLE_START, hx + 30 - GetRand(60), hy - 60, 1.25);
      break;
    default: break;
  }
  if (player.powerUpFrame == 25) PlayVoice(8);
  if (player.powerUpFrame > 50) player.powerUpFrame = 0;
}
