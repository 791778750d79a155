// The game's music: the seven stage-music tracks of the music bank and the
// slot machine's tune (sound effect 97), each a short loop composed from a
// style row (key, tempo, chords, grooves) by the composer in music_compose.cpp.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/datagen/sound_synth.h"

namespace datagen {

enum class Scale { Major, Minor, Dorian, Mixolydian };
enum class LeadVoice { Square, Saw, Soft, Bell };

struct ChordDef {
  int root;    // semitones above the key's root
  bool minor;  // minor triad, else major
};

struct MusicTrackDef {
  const char* file;  // under "system/plom_snd/"
  const char* use;   // where the game plays it
  int bankSlot;      // the music bank's slot, -1 for the slot tune (sound effect 97)
  int bpm;
  int keyMidi;       // the key's root note (MIDI number, bass register)
  Scale scale;
  int bars;          // the loop's length
  ChordDef chords[8];
  int chordCount;    // chords of the progression, one per bar, repeated
  int drums;         // 0 light, 1 pop, 2 four-on-the-floor, 3 half-time, 4 shuffle
  int bass;          // 0 roots and fifths, 1 driving eighths, 2 octave bounce, 3 syncopated, 4 walking
  bool padStabs;     // chords as off-beat stabs instead of held pads
  int arp;           // 0 none, 1 eighth-note, 2 sixteenth-note arpeggio
  LeadVoice lead;
  float density;     // 0..1 how busy the melody is
  float swing;       // 0..1 delay of off-beat eighths
  uint32_t seed;
};

constexpr int kMusicTrackCount = 8;
extern const MusicTrackDef kMusicTracks[kMusicTrackCount];

constexpr int kMusicRate = synth::kRate;
// The loop's exact length in sample frames.
size_t MusicLoopFrames(const MusicTrackDef& def);
// Composes and renders one track: two channels of MusicLoopFrames samples
// whose end flows into their start.
std::vector<synth::Wave> ComposeTrack(const MusicTrackDef& def);

}  // namespace datagen
