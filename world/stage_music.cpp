// The stage music bank. A newly wanted track starts from its beginning and
// rises to full volume in three ticks; every other track sinks by one step
// per tick and is stopped when silent, so a track wanted again before it
// stops keeps its place. The media viewer's music or movie holds the stage
// music silent until 199 ticks after it last played.
#include "world/stage_music.h"

#include <cstdio>

#include "core/sound_effects.h"
#include "kit/kit.h"
#include "viewer/music_player.h"

// Works out once per tick how loud each stage track should be and passes the result to the kit.
// UpdateStageBgm turns the volume option into a target, hands the wanted slot to FadeInBgmTrack
// and lowers the others itself. The bank carries volumes, play flags and the mute countdown from
// tick to tick and its fields have no defaults, so InitStageBgmBank must fill it before the first
// update.
int gBgmVolume = 80;
int gBgmTrack = -1;
double gBgmMasterFade = 1.0;

namespace {

constexpr const char* kBgmFiles[kBgmSlots] = {
    "system/plom_snd/bgm/rv8106plus.ogg",
    "system/plom_snd/bgm/rv8107.ogg",
    "system/plom_snd/bgm/rv8108.ogg",
    "system/plom_snd/bgm/rv8111.ogg",
    nullptr,
    "system/plom_snd/bgm/rv8107short.ogg",
    "system/plom_snd/bgm/rv8106.ogg",
    "system/plom_snd/bgm/rv8107long_remix.ogg",
    nullptr,
    nullptr,
};

constexpr int kVolumeTable[11] = {0, 20, 45, 70, 95, 120, 155, 180, 205, 230, 255};
constexpr int kFadeInStep = 100;
constexpr double kFadeFactorStep = 0.025;

bool MediaViewerPlays() { return gMoviePlaying || gMusicPlaying; }

// The factor touches only the value sent out; bank.volume keeps the unscaled level, which the fade
// compares with the target. Volume 205 at factor 0.5 goes out as 102.
void ApplyVolume(const StageBgmBank& bank, int slot, int v) {
  const int applied = bank.fadeFactor < 1.0 ? int(v * bank.fadeFactor) : v;
  ChangeVolumeSoundMem(applied, bank.handle[slot]);
}

}  // namespace

const char* GetStageBgmFile(int slot) { return slot >= 0 && slot < kBgmSlots ? kBgmFiles[slot] : nullptr; }

// Integer division picks the step: 85 gives index 8 and so 205, while 120 is pulled back to index
// 10 and gives 255.
int GetBgmTargetVolume(int bgmVolume) {
  int index = bgmVolume / 10;
  if (index < 0) index = 0;
  if (index > 10) index = 10;
  return kVolumeTable[index];
}

void ReadAheadStageBgm() {
  for (const char* file : kBgmFiles)
    if (file) KitReadAheadSound(file);
}

void InitStageBgmBank(StageBgmBank& bank) {
  bank.muteCountdown = 0;
  bank.targetVolume = 0;
  bank.fadeFactor = 1.0;
  for (int slot = 0; slot < kBgmSlots; ++slot) {
    bank.handle[slot] = -1;
    bank.volume[slot] = 0;
    bank.playing[slot] = 0;
    if (!kBgmFiles[slot]) continue;
    bank.handle[slot] = LoadSoundMem(kBgmFiles[slot], 3, -1);
    if (bank.handle[slot] == -1) {
      std::fprintf(stderr, "stage music: cannot load %s; that track stays silent\n", kBgmFiles[slot]);
    }
  }
}

void FadeInBgmTrack(StageBgmBank& bank, int slot) {
  // The first tick only starts the loop, muted. With a target of 205 the following ticks then set
  // 101, 201 and 205.
  if (!bank.playing[slot]) {
    bank.volume[slot] += 1;
    ChangeVolumeSoundMem(0, bank.handle[slot]);
    PlaySoundMem(bank.handle[slot], DX_PLAYTYPE_LOOP, 1);
    bank.playing[slot] = 1;
  } else {
    int& v = bank.volume[slot];
    const int target = bank.targetVolume;
    if (v < target) {
      v = v + kFadeInStep < target ? v + kFadeInStep : target;
      ApplyVolume(bank, slot, v);
    } else if (v > target) {
      v = target;
      ApplyVolume(bank, slot, v);
    } else if (bank.fadeFactor < 1.0 && bank.fadeFactor != gBgmMasterFade) {
      ApplyVolume(bank, slot, v);
    }
  }
  // The factor moves towards the master while the master climbs by the same step below. A master
  // dropped from 1 to 0 meets the factor near 0.5 after about 20 calls, and both then rise
  // together.
  if (gBgmMasterFade > bank.fadeFactor) {
    bank.fadeFactor += kFadeFactorStep;
    if (bank.fadeFactor > gBgmMasterFade) bank.fadeFactor = gBgmMasterFade;
  }
  if (bank.fadeFactor > gBgmMasterFade) {
    bank.fadeFactor -= kFadeFactorStep;
    if (bank.fadeFactor < gBgmMasterFade) bank.fadeFactor = gBgmMasterFade;
  }
  if (gBgmMasterFade < 1.0) {
    gBgmMasterFade += kFadeFactorStep;
    if (gBgmMasterFade > 1.0) gBgmMasterFade = 1.0;
  }
}

void UpdateStageBgm(StageBgmBank& bank) {
  bank.targetVolume = GetBgmTargetVolume(gBgmVolume);
  if (MediaViewerPlays()) bank.muteCountdown = kBgmMuteTicks;
  // Counting down in the same tick leaves 199 while the viewer plays, so the wanted track also
  // takes the sinking path below.
  if (bank.muteCountdown > 0) bank.muteCountdown -= 1;
  for (int slot = 0; slot < kBgmSlots; ++slot) {
    if (slot == gBgmTrack && bank.muteCountdown == 0) {
      FadeInBgmTrack(bank, slot);
      continue;
    }
    if (bank.volume[slot] > 0) {
      bank.volume[slot] -= 1;
      ChangeVolumeSoundMem(bank.volume[slot], bank.handle[slot]);
    }
    if (bank.volume[slot] <= 0 && bank.playing[slot] == 1) {
      StopSoundMem(bank.handle[slot]);
      bank.playing[slot] = 0;
    }
  }
}
