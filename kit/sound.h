// Sounds: our own small mixer on the SDL audio device.
//
// A sound handle holds decoded samples (WAV, Ogg Vorbis) or a stream (long
// files, DX_SOUNDDATATYPE_FILE) and `buffers` voices, so up to that many plays
// of one handle overlap; a further play restarts the oldest. Volume 0..255
// follows a decibel curve and pan -255 (left) .. 255 (right) a balance law,
// both described in sound_mixer.cpp. Without an audio device (headless, or
// none present) a silent device advances with the clock, so positions and
// CheckSoundMem stay true. Sample positions count frames at the mixer's rate
// (48000, what GetSoundFrequency reports), whatever the file's own rate.
// LoadSoundMem tells WAV and Ogg Vorbis apart by content and hands every other
// file (MP3, WMA, ...) to FFmpeg; -1 when nothing decodes. 48 kHz stereo Ogg
// Vorbis files over ten seconds (music: streamed, they play the very samples
// of a whole decode) and other files over three minutes are streamed whatever
// the data type.
#pragma once
#include "kit/kit_types.h"

constexpr int DX_PLAYTYPE_NORMAL = 0;  // plays and waits for the end
constexpr int DX_PLAYTYPE_BACK = 1;    // plays in the background
constexpr int DX_PLAYTYPE_LOOP = 3;    // loops in the background

constexpr int DX_SOUNDDATATYPE_MEMNOPRESS = 0;  // decode whole into memory
constexpr int DX_SOUNDDATATYPE_FILE = 3;        // stream from the file

int SetCreateSoundDataType(int type);
int LoadSoundMem(const char* pathUtf8, int buffers = 3, int unionHandle = -1);
int LoadSoundMem(const char16_t* path, int buffers = 3, int unionHandle = -1);
int DeleteSoundMem(int soundHandle);
int InitSoundMem();  // deletes every sound

int PlaySoundMem(int soundHandle, int playType, int topPositionFlag = TRUE);
int StopSoundMem(int soundHandle);
int CheckSoundMem(int soundHandle);  // 1 while any voice of it plays, 0 if not, -1 for a bad handle

int ChangeVolumeSoundMem(int volume, int soundHandle);          // 0..255, now and for later plays
int ChangeNextPlayVolumeSoundMem(int volume, int soundHandle);  // only the next play
int ChangePanSoundMem(int pan, int soundHandle);
int ChangeNextPlayPanSoundMem(int pan, int soundHandle);
int GetVolumeSoundMem2(int soundHandle);                        // 0..255 as last set

// The game will load this sound file soon: a helper decodes it now, the way
// LoadSoundMem would at this moment (whole or streamed), and that load takes
// the result. The same sound, failure and handle as without it, only sooner.
void KitReadAheadSound(const char* pathUtf8);

long long GetSoundTotalTime(int soundHandle);   // ms, -1 for a bad handle
long long GetSoundTotalSample(int soundHandle);
long long GetSoundCurrentTime(int soundHandle); // ms of the newest voice
int SetSoundCurrentTime(long long ms, int soundHandle);  // where the next play starts when topPositionFlag is FALSE
long long GetCurrentPositionSoundMem(int soundHandle);   // samples
int SetCurrentPositionSoundMem(long long samplePosition, int soundHandle);
int GetSoundFrequency(int soundHandle);

// Tests: the mix of the next `frames` stereo frames into out (interleaved
// int16 L R), as the device callback would produce it. Headless only.
void KitMixForTest(short* out, int frames);
int KitMixerRate();  // output sample rate (48000)
