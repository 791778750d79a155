// The sound-effect manager: the 136 short sounds of the game addressed by id
// 1..136. Requests made during a tick are started together by the per-tick
// update at the tick's end (at most six a tick, each effect at most once in
// four ticks), a world position becomes pan and a quieter volume, and looping
// sounds run only while their owners keep asking, fading out when they stop.
// A registry of every loaded effect lets the volume option reach all of them.
#include "core/sound_effects.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/loading_screen.h"
#include "kit/kit.h"

int gSoundHandle[kSoundSlots] = {};
int gSoundPlayRequest[kSoundSlots] = {};
int gSoundPan[kSoundSlots] = {};
double gSoundLoopLevel[kSoundSlots] = {};
int gSoundFirstCall = 1;
int gSoundRegistry[kSoundRegistryMax] = {};
int gSoundRegistryCount = 0;
int gSeVolume = 80;

namespace {

constexpr int kStartsPerTick = 6;
constexpr int kCooldownTicks = 3;          // a started effect ignores requests for this many ticks
constexpr double kPanPerDistance = 0.033;  // world-x distance to pan
constexpr double kLoopFadePerTick = 0.01;  // level lost by a loop nobody renewed this tick
constexpr double kLoopMinVolume = 0.1;     // loop requests at or below this are ignored
constexpr int kPanLimit = 255;
constexpr double kPanSumLimit = 1e6;

constexpr int kVolumeTable[11] = {0, 20, 45, 70, 95, 120, 155, 180, 205, 230, 255};

constexpr const char* kSoundFiles[kSoundEffectCount] = {
    "jet/jet01.wav",
    "eat/pm_eat_and_glp.wav",
    "pm_bell2.wav",
    "krkrkr.wav",
    "nikuboatk.wav",
    "pm_onara2.wav",
    "pm_pan.wav",
    "powup.wav",
    "pm_throw01.wav",
    "bell01.wav",
    "alert02.wav",
    "pm_rvready.wav",
    "coinsnd.wav",
    "stp/fstp04.wav",
    "voice/voice_enm_dmg01.wav",
    "voice/voice_enm_dmg02.wav",
    "voice/voice_enm01.wav",
    "voice/voice_enm02.wav",
    "voice/voice_enm03.wav",
    "srg/srg02.wav",
    "voice/voice_pm1.wav",
    "voice/voice_pm2.wav",
    "helikoptero.wav",
    "car_egn1.wav",
    "car_egn2.wav",
    "pm_oik.wav",
    "KS_rl2.wav",
    "pm_zskg.wav",
    "car_horn.wav",
    "pm_pan_big.wav",
    "hkcng.wav",
    "KS_rl1.wav",
    "srg/srg00.wav",
    "srg/srg01.wav",
    "gun/blttmp.wav",
    "bell02.wav",
    "swg/sw01.wav",
    "swg/sw02.wav",
    "bbl.wav",
    "stp/fstp01.wav",
    "stp/fstp02.wav",
    "stp/fstp03.wav",
    "relstart.wav",
    "relstop.wav",
    "stp/kick.wav",
    "stp/bflp.wav",
    "stp/fflp.wav",
    "cash.wav",
    "gun/hit01.wav",
    "gun/hit02.wav",
    "eat/pm_eat1.wav",
    "eat/pm_eat2.wav",
    "voice/pm_gemo01.wav",
    "voice/pm_gemo02.wav",
    "expld/expld01.wav",
    "expld/expld01copy.wav",
    "ouen/gayaloop.wav",
    "expld/expbld01.wav",
    "expld/expbld02.wav",
    "jet/jet00.wav",
    "expld/bld01.wav",
    "expld/bld02.wav",
    "expld/bld03.wav",
    "expld/slsh01.wav",
    "expld/bite01.wav",
    "deadbell.wav",
    "relatari.wav",
    "krkrstop.wav",
    "eat/pm_glp.wav",
    "KS_rl3.wav",
    "medal/01.wav",
    "medal/02.wav",
    "medal/03.wav",
    "ouen/apluz.wav",
    "ouen/hakushu0.wav",
    "ouen/hakushu1.wav",
    "ouen/hakushu2.wav",
    "ouen/scrm1.wav",
    "ouen/scrm2.wav",
    "ouen/scrm3.wav",
    "voice/voice_at1.wav",
    "voice/voice_at2.wav",
    "voice/voice_at3.wav",
    "voice/voice_dmg1.wav",
    "voice/voice_dmg2.wav",
    "voice/voice_dmg3.wav",
    "voice/voice_talk1.wav",
    "voice/voice_talk2.wav",
    "voice/voice_talk3.wav",
    "alert01.wav",
    "slshandnikuboatk.wav",
    "expld/expld02.wav",
    "expld/expld02copy.wav",
    "expld/expld03.wav",
    "gx/all.wav",
    "pm_bell3.wav",
    "bgm/slot.ogg",
    "voice/pm_gemo03.wav",
    "voice/voice_talk5.wav",
    "voice/voice_talk6.wav",
    "bell03.wav",
    "gun/swrd02.wav",
    "gun/swrd01.wav",
    "nenriki.wav",
    "nenriki2.wav",
    "voice/voice_boss01a.wav",
    "voice/voice_boss02a.wav",
    "voice/voice_boss01b.wav",
    "voice/voice_boss02b.wav",
    "voice/voice_boss_dmg01a.wav",
    "voice/voice_boss_dmg01b.wav",
    "gun/lasr01.wav",
    "gun/lasr02.wav",
    "gun/lasr03.wav",
    "KS_rl4.wav",
    "pm_pan_sml.wav",
    "pm_pika1.wav",
    "pm_pika2.wav",
    "bell05.wav",
    "pm_fls.wav",
    "photo.wav",
    "ramen1.wav",
    "ramen2.wav",
    "pm_pan_shotg.wav",
    "coinins.wav",
    "bell04.wav",
    "gx/gxdd.wav",
    "voice/voice_talk4.wav",
    "ibiki.wav",
    "fireworks00.wav",
    "fireworks01.wav",
    "fireworks02.wav",
    "crow01.wav",
    "rainsnd.wav",
    "thunder.wav",
    "bblcoin.wav",
};

int ClampPan(int pan) { return pan < -kPanLimit ? -kPanLimit : (pan > kPanLimit ? kPanLimit : pan); }

// The further off to one side, the quieter.
int PannedVolume(int pan, double factor) {
  return int((kPanLimit - std::abs(pan)) / double(kPanLimit) * GetSEVolumeLevel() * factor);
}

// Sounds loaded between two yields: the window stays responsive while the
// whole set loads.
constexpr int kSoundsPerYield = 8;

void LoadAllSoundEffects() {
  char path[96];
  for (int id = 1; id <= kSoundEffectCount; ++id) {
    std::snprintf(path, sizeof path, "system/plom_snd/%s", kSoundFiles[id - 1]);
    gSoundHandle[id] = RegisterSoundOrSetVolume(path, -1);
    if (id % kSoundsPerYield == 0) YieldWhileLoading();
  }
}

void RequestOneShot(int id, int pan) {
  if (gSeVolume == 0) return;
  if (gSoundPlayRequest[id] == 0) gSoundPlayRequest[id] = 1;
  // Pans of several requests before the start add up (clamped when applied);
  // the sum is held within a range an int always keeps.
  if (pan != 0) {
    double sum = gSoundPan[id] + pan * kPanPerDistance;
    if (sum > kPanSumLimit) sum = kPanSumLimit;
    if (sum < -kPanSumLimit) sum = -kPanSumLimit;
    gSoundPan[id] = int(sum);
  }
}

void KeepLoopAlive(int id, int pan, double volume, int mode) {
  if (gSeVolume == 0) return;
  if (pan != 0) gSoundPan[id] = ClampPan(int(pan * kPanPerDistance));
  int handle = gSoundHandle[id];
  if (gSoundLoopLevel[id] <= 0) {
    ChangeVolumeSoundMem(PannedVolume(gSoundPan[id], volume), handle);
    gSoundLoopLevel[id] = volume;
    PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE);
  }
  if (volume > gSoundLoopLevel[id]) {
    gSoundLoopLevel[id] += mode * 0.1 * volume;
    if (gSoundLoopLevel[id] > volume) gSoundLoopLevel[id] = volume;
  }
}

void UpdateSoundEffects() {
  int started = 0;
  for (int id = 1; id < kSoundSlots; ++id) {
    int handle = gSoundHandle[id];
    if (gSoundLoopLevel[id] > 0) {
      ChangePanSoundMem(gSoundPan[id], handle);
      ChangeVolumeSoundMem(PannedVolume(gSoundPan[id], gSoundLoopLevel[id]), handle);
      gSoundLoopLevel[id] -= kLoopFadePerTick;
      if (gSoundLoopLevel[id] <= 0) {
        gSoundLoopLevel[id] = 0;
        ChangeVolumeSoundMem(0, handle);
        StopSoundMem(handle);
      }
    } else if (gSoundPlayRequest[id] == 1 && started < kStartsPerTick) {
      // Volume and pan are set for every start: a loop of the same id may have
      // left the handle faded to silence or turned to one side.
      int pan = ClampPan(gSoundPan[id]);
      gSoundPan[id] = 0;
      ChangeNextPlayPanSoundMem(pan, handle);
      ChangeNextPlayVolumeSoundMem(PannedVolume(pan, 1.0), handle);
      PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
      gSoundPlayRequest[id] = -kCooldownTicks;
      ++started;
    } else if (gSoundPlayRequest[id] < 0) {
      gSoundPlayRequest[id] += 1;
    }
  }
}

}  // namespace

int GetSEVolumeLevel() {
  int step = gSeVolume / 10;
  if (step < 0) step = 0;
  if (step > 10) step = 10;
  return kVolumeTable[step];
}

const char* GetSoundEffectFile(int id) { return id >= 1 && id <= kSoundEffectCount ? kSoundFiles[id - 1] : nullptr; }

int RegisterSoundOrSetVolume(const char* path, int n) {
  if (n == -1) {
    if (gSoundRegistryCount >= kSoundRegistryMax || !path) return 0;
    int handle = LoadSoundMem(path, 3, -1);
    gSoundRegistry[gSoundRegistryCount++] = handle;
    return handle;
  }
  if (n >= 0) {
    for (int i = 0; i < gSoundRegistryCount; ++i) ChangeVolumeSoundMem(n, gSoundRegistry[i]);
  }
  return 0;
}

void ReadAheadSoundEffects() {
  char path[96];
  for (int id = 1; id <= kSoundEffectCount; ++id) {
    std::snprintf(path, sizeof path, "system/plom_snd/%s", kSoundFiles[id - 1]);
    KitReadAheadSound(path);
  }
}

void ControlSoundEffect(int id, int pan, double volume, int mode) {
  if (gSoundFirstCall) {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
    std::memset(gSoundPan, 0, sizeof gSoundPan);
    for (double& level : gSoundLoopLevel) level = 0;
  }
  if (id == -1) {
    LoadAllSoundEffects();
  } else if (id == 0) {
    UpdateSoundEffects();
  } else if (id >= 1 && id <= kSoundEffectCount) {
    if (mode == 0) RequestOneShot(id, pan);
    else if (mode >= 1 && volume > kLoopMinVolume) KeepLoopAlive(id, pan, volume, mode);
  }
}

// ---- Cursor sound ----------------------------------------------------------------------

int gCursorSoundCooldown = 0;

namespace {

constexpr int kCursorSoundId = 119;
constexpr int kCursorSoundCooldownTicks = 8;

}  // namespace

void PlayCursorSoundThrottled(int command) {
  if (command == -1) {
    if (gCursorSoundCooldown == 0) {
      ControlSoundEffect(kCursorSoundId, 0, 1.0, 0);
      gCursorSoundCooldown = kCursorSoundCooldownTicks;
    }
  } else if (command == 0) {
    if (gCursorSoundCooldown > 0) gCursorSoundCooldown -= 1;
  }
}
