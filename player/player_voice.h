// The player's voice and speech: attack shouts and pain cries with their
// cooldowns, talk lines in a balloon over the head, one delayed talk line,
// the crowd's hype meter with its shout and bonus, and the power-up sparkles.
#pragma once

#include "player/player_object.h"

extern int gAttackVoiceCooldown;   // < 0 blocks attack voices; +1 per tick up to 0
extern int gPainVoiceCooldown;     // < 0 blocks pain voices (a hard hit's cry down to -80)
extern int gQueuedTalkCountdown;   // the queued line plays at 1; 2 = idle
extern int gQueuedTalkLine;        // the queued line and its sound (0 = none)
extern int gQueuedTalkSound;
extern int gHypeMeter;             // crowd hype -360..520
extern int gHentaiBonusCount;      // HENTAI bonuses of the game
extern int gHentaiBonusRoundCount; // and of the round
extern int gDirectorSpeechOn;      // 1 while the event director shows its own doll message

// Voice request types of PlayPlayerVoice.
enum PlayerVoiceType : int {
  VOICE_RESET = -1,
  VOICE_TICK = 0,
  VOICE_ATTACK = 1,        // a random shout
  VOICE_ATTACK_2 = 2,
  VOICE_ATTACK_3 = 3,
  VOICE_PAIN = 4,
  VOICE_HARD_PAIN = 6,     // taken even shortly after another cry
  VOICE_QUEUE_BASE = 1000, // 1000 + line: the line is queued for later
};

// type -1 resets, 0 is the per-tick step; other types play a voice or show a
// talk line (see PlayerVoiceType), taken with chance 1 / (chance + 1). 1 when
// the request was taken.
int PlayPlayerVoice(PlayerObject& player, int type, int chance, int sound);
// A talk line over the head for frames ticks, with the mouth moving.
void ShowPlayerTalk(PlayerObject& player, int line, int frames);
// command -1 resets the meter; 0 is the per-tick decay with its shout and bonus.
void UpdatePlayerHypeMeter(PlayerObject& player, int command);
enum HypeMeterCommand : int { HYPE_METER_RESET = -1, HYPE_METER_TICK = 0 };
// Advances the power-up sparkle sequence by one tick.
void UpdatePowerUpEffect(PlayerObject& player);
