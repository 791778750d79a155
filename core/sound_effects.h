// The sound-effect manager: the 136 short sounds of the game addressed by id
// 1..136. Requests made during a tick are started together by the per-tick
// update at the tick's end (at most six a tick, each effect at most once in
// four ticks), a world position becomes pan and a quieter volume, and looping
// sounds run only while their owners keep asking, fading out when they stop.
// Also the menus' cursor sound, throttled so a held key does not stutter it.
#pragma once

constexpr int kSoundEffectCount = 136;
constexpr int kSoundSlots = 140;
constexpr int kSoundRegistryMax = 200;

extern int gSoundHandle[kSoundSlots];       // sound handle of id 1..136
extern int gSoundPlayRequest[kSoundSlots];  // 0 idle, 1 requested, -3..-1 cooling down after a start
extern int gSoundPan[kSoundSlots];          // pan accumulator, -255 (left) .. 255 (right) when applied
extern double gSoundLoopLevel[kSoundSlots]; // level of a running loop (a factor of the volume), 0 when not looping
extern int gSoundFirstCall;                 // 1 until the first ControlSoundEffect call
extern int gSoundRegistry[kSoundRegistryMax];
extern int gSoundRegistryCount;
extern int gSeVolume;                       // sound-effect volume option 0..100, steps of 10 (saved)

// The two commands of ControlSoundEffect that are not effects.
constexpr int kSoundLoadAll = -1;
constexpr int kSoundTickUpdate = 0;

// Effect ids requested from many places, named by what they sound like.
constexpr int kSoundFart = 6;
constexpr int kSoundThrow = 9;
constexpr int kSoundCoinDrop = 13;
constexpr int kSoundDollTalkFirst = 21;      // or the next one
constexpr int kSoundBulletImpact = 35;
constexpr int kSoundSwingFirst = 37;         // or the next one
constexpr int kSoundBubble = 39;
constexpr int kSoundStepHard = 40;
constexpr int kSoundStepMedium = 41;
constexpr int kSoundStepLight = 42;
constexpr int kSoundKickHit = 45;
constexpr int kSoundFrontFlip = 47;
constexpr int kSoundCash = 48;
constexpr int kSoundGroanFirst = 53;
constexpr int kSoundGroanSecond = 54;
constexpr int kSoundBodyBlastBig = 58;
constexpr int kSoundBodyBlastSmall = 59;
constexpr int kSoundJetIgnition = 60;
constexpr int kSoundSplatFirst = 61;         // or the next one
constexpr int kSoundSplatSecond = 62;
constexpr int kSoundSplatThird = 63;
constexpr int kSoundReelJackpot = 67;
constexpr int kSoundChargeStop = 68;
constexpr int kSoundSwordRelease = 70;
constexpr int kSoundMedalThird = 73;
constexpr int kSoundGroanThird = 98;
constexpr int kSoundSwordChargeLoop = 103;
constexpr int kSoundSparkleFirst = 117;      // or the next one
constexpr int kSoundVendorCallFirst = 122;
constexpr int kSoundVendorCallSecond = 123;
constexpr int kSoundBossDefeated = 127;
constexpr int kSoundSnore = 129;

// id -1: load all effects. id 0: the per-tick update. id 1..136 with mode 0:
// request a one-shot (pan from the world-x distance). id 1..136 with mode >= 1
// and volume > 0.1: keep the id's loop running at that volume factor, its level
// climbing back by mode tenths of the volume per call. Anything else: nothing.
void ControlSoundEffect(int id, int pan, double volume, int mode);
// Names every effect file to the kit early in loading, so they are decoded on
// helper threads by the time ControlSoundEffect(-1) loads them.
void ReadAheadSoundEffects();
// n == -1: loads path into the registry and returns its handle (0 when the
// registry is full). n >= 0: sets volume n on every registered sound, returns 0.
int RegisterSoundOrSetVolume(const char* path, int n);
// The kit volume (0..255) of the current option.
int GetSEVolumeLevel();
// File of an effect under "system/plom_snd/", or nullptr outside 1..136.
const char* GetSoundEffectFile(int id);

extern int gCursorSoundCooldown;  // ticks until the cursor sound may play again
// -1: plays the cursor sound (effect 119) unless the cooldown runs, then starts
// the 8-tick cooldown. 0: counts the cooldown down (once per tick, frame tail).
// Other values do nothing.
void PlayCursorSoundThrottled(int command);
enum CursorSoundCommand : int { CURSOR_SOUND_PLAY = -1, CURSOR_SOUND_TICK = 0 };
