// The game's 136 sound effects: one table row per effect id, giving its file
// under "system/plom_snd/", what it is, whether the game loops it, and the
// synthesis recipe that makes it. The generator writes every WAV from this
// table; the tests read the same table to check the written files.
#pragma once
#include <array>
#include <vector>

#include "tools/datagen/sound_synth.h"

namespace datagen {

// What a layer of an effect is made of. Each recipe reads the layer's fields
// in its own way, documented at its renderer in sound_recipes.cpp.
enum class Recipe {
  None,      // unused layer
  Blip,      // percussive pitched notes, an arpeggio from f0 to f1
  Bell,      // struck bell or chime partials
  Sweep,     // held tone gliding f0 -> f1, optional vibrato
  Alarm,     // tone switching between f0 and f1
  Hiss,      // band-passed noise hit, centre gliding f0 -> f1
  Whoosh,    // band-passed noise swell (swings, throws, flips)
  Thump,     // body hit: falling sine plus a click
  Boom,      // explosion: low noise, sub drop and crackle
  Crack,     // gunshot: broadband snap with a ringing body
  Clicks,    // a run of small resonant clicks (reloads, ratchets, shutters)
  Voice,     // formant syllables (shouts, groans, talk)
  Engine,    // motor or rotor drone
  Bubbles,   // water bubbles rising
  Babble,    // a crowd of distant voices
  Applause,  // many hands clapping
  Rain,      // rain on a street
  Rumble,    // thunder or a distant low roar
  Caw,       // a crow's call
  Snore,     // a sleeper breathing in and out
  Slurp,     // noisy sucking of noodles or a drink
  Buzz,      // a low comic raspberry
  Crackle,   // fireworks sparkle
};

struct SoundLayer {
  Recipe recipe = Recipe::None;
  float t0 = 0;     // start, seconds
  float dur = 0;    // length, seconds (loops: ignored, the layer fills the loop)
  float f0 = 0;     // main frequency, Hz
  float f1 = 0;     // second frequency (sweep end, alternate note), Hz
  float tone = 0;   // 0..1 timbre (waveform, brightness, noise share)
  int count = 1;    // notes, hits, syllables, voices or vibrato rate, by recipe
  float gain = 1;   // layer level before the effect is normalized
};

struct SoundEffectDef {
  int id;             // 1..136
  const char* file;   // under "system/plom_snd/"
  const char* what;   // what the sound is
  float loopSeconds;  // > 0: the game loops it; the file is exactly one seamless cycle
  float peak;         // ceiling of the effect's samples (full scale 1.0); its loudness is a fifth of it
  bool stereo;        // ambient beds are written in stereo, everything else mono
  std::array<SoundLayer, 3> layers;
};

constexpr int kSoundEffectCount = 136;
// Row i is effect id i + 1. Id 97 ("bgm/slot.ogg") is a piece of music: its row
// has no layers and the music step writes it.
extern const SoundEffectDef kSoundEffects[kSoundEffectCount];

// Renders one effect (one or two channels of equal length, at synth::kRate).
std::vector<synth::Wave> RenderSoundEffect(const SoundEffectDef& def);

}  // namespace datagen
