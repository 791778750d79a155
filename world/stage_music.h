// The stage music bank: seven looping stage tracks. Other parts of the game
// only name the track they want in gBgmTrack; the bank, updated once per tick
// at the end of the frame, cross-fades to it, follows the music-volume option,
// dips when the master fade is lowered and stays silent while the media
// viewer plays the user's own music or a movie.
#pragma once

constexpr int kBgmSlots = 10;
constexpr int kBgmMuteTicks = 200;  // silence kept after the media viewer last played

struct StageBgmBank {
  int handle[kBgmSlots];   // kit sound handle per slot, -1 for none
  int volume[kBgmSlots];   // volume last applied per slot, 0..255, before the fade factor
  int playing[kBgmSlots];  // 1 while the slot's sound has been started and not stopped
  int muteCountdown;       // ticks the music stays faded out after the media viewer played
  int targetVolume;        // full volume of the selected track, from the music-volume option
  double fadeFactor;       // multiplier on the selected track while below 1
};

extern int gBgmVolume;         // music volume option 0..100 in steps of 10 (saved)
extern int gBgmTrack;          // the wanted slot, -1 for silence
extern double gBgmMasterFade;  // 0..1: lowered to dip the music, climbs back by itself

// The file of a slot under the working folder, nullptr for the unused slots.
const char* GetStageBgmFile(int slot);
// Loads the seven tracks into their slots (once, during loading). A track
// that cannot be loaded is named on stderr and its slot stays silent.
void InitStageBgmBank(StageBgmBank& bank);
// Names the bank's tracks to the kit early in loading, so they are decoded on
// helper threads by the time InitStageBgmBank loads them.
void ReadAheadStageBgm();
// Once per tick, in the frame tail of every scene, after the sound-effect queue.
void UpdateStageBgm(StageBgmBank& bank);
// The selected slot's step of UpdateStageBgm.
void FadeInBgmTrack(StageBgmBank& bank, int slot);
// Kit volume (0..255) of the music-volume option; the index is clamped to the table.
int GetBgmTargetVolume(int bgmVolume);
