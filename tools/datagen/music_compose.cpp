// The music composer: turns one style row of music_tracks.cpp into a short
// stereo loop with drums, bass, chords, an arpeggio and a melody.
//
// Everything is written into circular buffers one loop long, so a note that
// rings past the end of the loop continues at its start and the loop has no
// seam at all. The melody is built from a few two-bar motifs (a rhythm and a
// contour of scale steps) laid out A B A C ..., re-fitted to the chord under
// each repetition, so it repeats like a tune without clashing.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "tools/datagen/music_tracks.h"

namespace datagen {

using namespace synth;

namespace {

// Semitones above the root for scale degrees 0 to 6. Harmony::Semitone picks the row by the
// integer value of the track's Scale, so the rows must stay in the order of that enum.
constexpr int kScaleSteps[4][7] = {
    {0, 2, 4, 5, 7, 9, 11},   // major
    {0, 2, 3, 5, 7, 8, 10},   // natural minor
    {0, 2, 3, 5, 7, 9, 10},   // dorian
    {0, 2, 4, 5, 7, 9, 10}};  // mixolydian

// Equal temperament around A4: note 69 gives 440 Hz and each 12 notes double or halve it, so 57
// gives 220 Hz.
double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Rounds toward minus infinity, where C++ division truncates toward zero; b must be positive.
// FloorDiv(-1, 7) is -((1 + 6) / 7) = -1, which puts the degree just below the root into the
// octave under it.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A stereo loop under construction; writes wrap around its end.
struct LoopBus {
  Wave l, r;
  explicit LoopBus(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
  // The loop must hold at least one frame, since the start is taken modulo its length. A note
  // longer than the loop laps around and sums with itself.
  void Add(const Wave& note, double startSeconds, float gain, float pan) {
    size_t n = l.size();
    long long s = std::llround(startSeconds * kMusicRate);
    // The second modulo lifts a negative remainder back into 0..n-1, so a start before zero lands
    // near the end of the loop.
    size_t start = static_cast<size_t>(((s % static_cast<long long>(n)) + static_cast<long long>(n)) % static_cast<long long>(n));
    // Equal-power panning: the squares of both gains add up to gain squared for pan -1..1. Centre
    // gives each side 0.707 of the gain; pan 0.45 gives 0.524 left and 0.851 right.
    float gl = gain * std::sqrt(0.5f * (1.0f - pan)), gr = gain * std::sqrt(0.5f * (1.0f + pan));
    size_t idx = start;
    for (float v : note) {
      l[idx] += v * gl;
      r[idx] += v * gr;
      if (++idx == n) idx = 0;
    }
  }
};

// ---- Instruments: each returns one note, its release included ----

// Attack, decay to the sustain level, hold while the note is held, then a
// linear release from wherever the note was let go.
double Adsr(double t, double len, double attack, double decay, double sustain, double release) {
  // Also evaluated at len for the release, so a note shorter than its attack fades from the level
  // it reached: attack 0.25 and len 0.1 release from 0.4, without a jump.
  auto held = [&](double x) {
    if (x < attack) return x / attack;
    if (x < attack + decay) return 1.0 - (1.0 - sustain) * (x - attack) / decay;
    return sustain;
  };
  if (t <= len) return held(t);
  return held(len) * std::max(0.0, 1.0 - (t - len) / release);
}

Wave LeadNote(LeadVoice voice, double hz, double len) {
  // The bell is frequency modulation: a sine at hz whose phase is bent by a second sine at twice
  // that frequency.
  if (voice == LeadVoice::Bell) {
    double ring = len + 0.7;
    Wave w(Samples(ring));
    double pc = 0, pm = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      double t = static_cast<double>(i) / kMusicRate;
      // The modulation depth falls from 2.55 toward 0.35, so the strike is rich in overtones and
      // the tail close to a plain sine.
      double index = 2.2 * std::exp(-t / 0.2) + 0.35;
      pm += 2.0 * hz / kMusicRate;
      pc += hz / kMusicRate;
      double v = std::sin(2 * kPi * pc + index * std::sin(2 * kPi * pm));
      // The extra fade starts when the note is let go and reaches zero 0.7 s later, where the
      // buffer ends, so the cut is not heard as a click.
      w[i] = static_cast<float>(v * Perc(t, 0.003, ring) * (t > len ? std::max(0.0, 1.0 - (t - len) / 0.7) : 1.0));
    }
    return w;
  }
  double shape = voice == LeadVoice::Square ? 0.95 : voice == LeadVoice::Saw ? 0.66 : 0.3;
  double release = 0.12;
  Wave w(Samples(len + release));
  Osc osc(shape);
  Svf lp;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / kMusicRate;
    // Vibrato at 5.5 Hz sets in after 0.18 s and grows over 0.2 s to 0.4 percent of the pitch, so
    // short notes stay straight.
    double vib = t > 0.18 ? 0.004 * std::min(1.0, (t - 0.18) / 0.2) * std::sin(2 * kPi * 5.5 * t) : 0.0;
    // The cutoff follows the pitch, falling from 7.5 times hz toward 2.5 times with a ceiling of
    // 9000 Hz. It is refreshed every 16 samples, starting at sample 0, so the filter is set before
    // its first Run.
    if (i % 16 == 0) lp.Set(std::min(9000.0, hz * (2.5 + 5.0 * std::exp(-t / 0.15))), 0.8);
    lp.Run(osc.Next(hz * (1.0 + vib)));
    w[i] = static_cast<float>(lp.low * Adsr(t, len, 0.01, 0.12, 0.7, release));
  }
  return w;
}

// A sine at the same pitch is mixed in before the low-pass to strengthen the fundamental, while
// the cutoff drops from 1120 Hz toward 220 Hz for a plucked start.
Wave BassNote(double hz, double len) {
  double release = 0.05;
  Wave w(Samples(len + release));
  Osc osc(0.66);
  Svf lp;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / kMusicRate;
    if (i % 16 == 0) lp.Set(220 + 900 * std::exp(-t / 0.08), 1.1);
    lp.Run(osc.Next(hz) + 0.5 * std::sin(2 * kPi * hz * t));
    w[i] = static_cast<float>(lp.low * Adsr(t, len, 0.005, 0.15, 0.75, release));
  }
  return w;
}

// Two oscillators sit about 12 cents apart and beat slowly against each other, which widens the
// sound. A held pad's 0.4 s release overlaps the 0.25 s attack of the next bar's chord; a stab
// uses short times and a falling cutoff instead.
Wave PadNote(double hz, double len, bool stab) {
  double attack = stab ? 0.005 : 0.25, release = stab ? 0.08 : 0.4;
  Wave w(Samples(len + release));
  Osc a(0.66), b(0.66, 0.41);
  Svf lp;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / kMusicRate;
    if (i % 16 == 0) lp.Set(stab ? 900 + 2500 * std::exp(-t / 0.06) : 1100, 0.7);
    lp.Run(a.Next(hz * 1.0035) + b.Next(hz * 0.9965));
    w[i] = static_cast<float>(lp.low * Adsr(t, len, attack, 0.2, 0.8, release));
  }
  return w;
}

// The tone bends its own phase, with a depth that dies away within a few hundredths of a second.
// Its length is fixed, which is why AddArpeggio caches it under length 0.
Wave PluckNote(double hz) {
  double ring = 0.35;
  Wave w(Samples(ring));
  double pc = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / kMusicRate;
    pc += hz / kMusicRate;
    double index = 1.6 * std::exp(-t / 0.04);
    w[i] = static_cast<float>(std::sin(2 * kPi * pc + index * std::sin(2 * kPi * pc)) * Perc(t, 0.002, ring));
  }
  return w;
}

struct DrumKit {
  Wave kick, snare, hat, openHat;
};

// All the drums draw from one noise generator in turn, so changing the length or order of an
// earlier drum changes the samples of those after it.
DrumKit MakeDrums(uint32_t seed) {
  Noise noise(seed);
  DrumKit k;
  k.kick.resize(Samples(0.35));
  double ph = 0;
  OnePole clickLp;
  clickLp.Set(4000);
  for (size_t i = 0; i < k.kick.size(); ++i) {
    double t = static_cast<double>(i) / kMusicRate;
    // The pitch drops during the first 70 ms; the clamp then holds it at the end of the glide.
    // Summing the phase step by step keeps the sine continuous while its frequency moves.
    ph += Glide(150, 48, std::min(1.0, t / 0.07)) / kMusicRate;
    k.kick[i] = static_cast<float>(std::sin(2 * kPi * ph) * Perc(t, 0.001, 0.35) +
                                   clickLp.Low(noise.White()) * Perc(t, 0.0003, 0.008) * 0.5);
  }
  k.snare.resize(Samples(0.2));
  Svf bp;
  bp.Set(2200, 0.7);
  ph = 0;
  for (size_t i = 0; i < k.snare.size(); ++i) {
    double t = static_cast<double>(i) / kMusicRate;
    bp.Run(noise.White());
    ph += Glide(200, 170, t / 0.2) / kMusicRate;
    k.snare[i] = static_cast<float>((bp.band + 0.4 * bp.high) * Perc(t, 0.001, 0.18) +
                                    0.6 * std::sin(2 * kPi * ph) * Perc(t, 0.001, 0.09));
  }
  // Two high-passes in series cut the low end more steeply than one. The closed and open hats
  // differ only in length and in the noise they draw.
  auto hat = [&](double len) {
    Wave w(Samples(len));
    OnePole hp1, hp2;
    hp1.Set(7000);
    hp2.Set(7000);
    for (size_t i = 0; i < w.size(); ++i)
      w[i] = static_cast<float>(hp2.High(hp1.High(noise.White())) * Perc(static_cast<double>(i) / kMusicRate, 0.0005, len));
    return w;
  };
  k.hat = hat(0.045);
  k.openHat = hat(0.25);
  return k;
}

// Notes repeat a lot within a loop (the same bass note every bar, the same
// arpeggio tones), so each distinct note is rendered once.
class NoteCache {
 public:
  // The key holds part, note and length only, so anything else that shapes the sound, such as the
  // lead voice, must stay the same for the life of the cache; ComposeTrack makes one per track.
  // The returned reference survives later calls because std::map never moves its elements.
  template <typename Make>
  const Wave& Get(int instrument, int midi, double len, Make make) {
    // The length is rounded to whole samples, so tiny floating-point differences do not split one
    // note into several entries.
    Key k{instrument, midi, std::llround(len * kMusicRate)};
    auto it = notes_.find(k);
    if (it == notes_.end()) it = notes_.emplace(k, make()).first;
    return it->second;
  }
 private:
  using Key = std::tuple<int, int, long long>;
  std::map<Key, Wave> notes_;
};
enum { kLeadPart, kBassPart, kStabPart, kPadPart, kPluckPart };

// ---- Harmony helpers ----

struct Harmony {
  // Held by reference, so the track row must outlive this object.
  const MusicTrackDef& def;
  // Accepts any degree, negative ones included. In major, degree 9 is octave 1, step 2: 12 + 4 =
  // 16; degree -1 is octave -1, step 6: -12 + 11 = -1.
  int Semitone(int degree) const {
    int oct = FloorDiv(degree, 7);
    return oct * 12 + kScaleSteps[static_cast<int>(def.scale)][degree - oct * 7];
  }
  const ChordDef& ChordAtBar(int bar) const { return def.chords[bar % def.chordCount]; }
  // Compares pitch classes, so the octave does not matter. Semitone 16 over a minor chord on 9
  // gives 7, its fifth.
  bool InChord(int semitone, const ChordDef& c) const {
    int rel = ((semitone - c.root) % 12 + 12) % 12;
    return rel == 0 || rel == 7 || rel == (c.minor ? 3 : 4);
  }
  // The chord tone nearest to `degree`, ties going up.
  int SnapToChord(int degree, const ChordDef& c) const {
    // Trying upward first at each distance settles the ties. In major over the tonic chord, degree
    // 8 has chord tones on both sides and becomes 9. With no chord tone within three steps the
    // degree stays as it is.
    for (int d = 0; d <= 3; ++d) {
      if (InChord(Semitone(degree + d), c)) return degree + d;
      if (InChord(Semitone(degree - d), c)) return degree - d;
    }
    return degree;
  }
};

// ---- Melody ----

// One bar's rhythm in eighth notes, a negative length is a rest. Ordered from
// calm to busy, so a track's density picks its window.
const std::vector<std::vector<int>> kRhythms = {
    {6, 2}, {4, 4}, {4, 2, 2}, {2, 2, 4}, {3, 3, 2}, {2, 4, 2}, {-2, 2, 2, 2}, {2, 2, 2, -2},
    {2, 2, 2, 2}, {3, 1, 2, 2}, {3, 3, -2}, {2, 1, 1, 2, 2}, {2, 2, 1, 1, 2}, {1, 1, 2, 1, 1, 2}, {2, 2, 1, 1, 1, 1}};

struct Motif {
  int rhythm[2];
  std::vector<int> steps;  // scale steps from the previous note, one per sounding note
};

// Draws the rhythms first and then exactly one step per sounding note, the count AddMelody relies
// on when it walks through steps.
Motif MakeMotif(Rng& rng, float density) {
  Motif m;
  int window = 6;
  // Density must lie in 0..1 to keep the window inside the table. With 15 rhythms, 0.6 gives lo =
  // 5 and picks from rows 5 to 10; 1.0 gives rows 9 to 14.
  int lo = static_cast<int>(density * static_cast<float>(kRhythms.size() - window));
  int notes = 0;
  for (int& r : m.rhythm) {
    r = lo + static_cast<int>(rng.Next() % window);
    for (int len : kRhythms[r]) notes += len > 0;
  }
  int dir = rng.Uniform() < 0.5 ? 1 : -1;
  for (int i = 0; i < notes; ++i) {
    double u = rng.Uniform();
    int step;
    if (u < 0.55) step = dir;
    else if (u < 0.72) step = 2 * dir;
    else if (u < 0.87) step = 0;
    else step = -dir * (3 + static_cast<int>(rng.Next() % 2));  // a leap back against the run
    // The run turns around now and then, which affects the following steps, not the one just
    // chosen.
    if (rng.Uniform() < 0.3) dir = -dir;
    m.steps.push_back(step);
  }
  return m;
}

void AddMelody(const MusicTrackDef& def, const Harmony& h, NoteCache& cache, LoopBus& bus, Rng& rng, double eighth,
               double swingShift) {
  Motif motifs[4];
  for (Motif& m : motifs) m = MakeMotif(rng, def.density);
  // The phrase order over sixteen bars, one entry per two bars; longer loops begin it again.
  static constexpr int kOrder[8] = {0, 1, 0, 2, 3, 1, 0, 2};
  const int keyLead = def.keyMidi + 12;
  // Starts on the tonic an octave above keyLead. The degree carries on from note to note and
  // across motifs, so a repeated motif keeps its contour but may sit at another height.
  int degree = 7;
  int units = def.bars / 2;
  for (int u = 0; u < units; ++u) {
    const Motif& m = motifs[kOrder[u % 8]];
    size_t step = 0;
    for (int half = 0; half < 2; ++half) {
      int bar = u * 2 + half;
      const ChordDef& chord = h.ChordAtBar(bar);
      int pos = 0;
      const auto& rhythm = kRhythms[m.rhythm[half]];
      for (size_t k = 0; k < rhythm.size(); ++k) {
        int len = rhythm[k];
        if (len < 0) {
          // A rest moves the position on without using up a step, since steps holds entries for
          // sounding notes only.
          pos -= len;
          continue;
        }
        degree += m.steps[step++];
        if (degree < 3) degree = 6 - degree;  // reflect into the lead's range
        if (degree > 12) degree = 24 - degree;
        bool strong = pos == 0 || pos == 4;
        bool last = half == 1 && k + 1 == rhythm.size();
        // Notes on beats one and three, long notes and the phrase's last note must fit the chord;
        // the others may pass between chord tones. Snapping comes after the reflection, so it can
        // end slightly outside 3..12.
        if (strong || last || len >= 4) degree = h.SnapToChord(degree, chord);
        double start = (bar * 8 + pos) * eighth + ((pos % 2) ? swingShift : 0.0);
        double noteLen = len * eighth * (len >= 3 ? 0.95 : 0.85);
        float vel = static_cast<float>((strong ? 1.0 : 0.82) * rng.Range(0.93, 1.0));
        int midi = keyLead + h.Semitone(degree);
        bus.Add(cache.Get(kLeadPart, midi, noteLen, [&] { return LeadNote(def.lead, MidiHz(midi), noteLen); }), start, vel,
                0.0f);
        pos += len;
      }
    }
  }
}

// ---- Accompaniment ----

void AddBass(const MusicTrackDef& def, const Harmony& h, NoteCache& cache, LoopBus& bus, double eighth, double swingShift, float gain) {
  for (int bar = 0; bar < def.bars; ++bar) {
    const ChordDef& c = h.ChordAtBar(bar);
    int root = def.keyMidi - 24 + c.root;
    // Keeps roots from climbing too high: with key 57, a chord root of 7 plays note 40, while 8
    // would be 41 and drops to 29.
    if (c.root > 7) root -= 12;
    int third = root + (c.minor ? 3 : 4), fifth = root + 7;
    // (eighth position, length in eighths, note) per pattern
    struct Hit { int pos; double len; int note; };
    // Lengths stop short of the next hit, such as 3.6 of 4 eighths, which leaves a gap that
    // separates the notes.
    std::vector<Hit> hits;
    switch (def.bass) {
      case 0: hits = {{0, 3.6, root}, {4, 3.6, fifth}}; break;
      case 1: for (int p = 0; p < 8; ++p) hits.push_back({p, 0.7, p == 7 ? root + 12 : root}); break;
      case 2: for (int p = 0; p < 8; ++p) hits.push_back({p, 0.75, p % 2 ? root + 12 : root}); break;
      case 3: hits = {{0, 2.6, root}, {3, 0.8, root}, {5, 1.6, fifth}, {7, 0.8, root + 12}}; break;
      default: hits = {{0, 1.8, root}, {2, 1.8, third}, {4, 1.8, fifth}, {6, 1.8, third}}; break;
    }
    for (const Hit& hit : hits) {
      double start = (bar * 8 + hit.pos) * eighth + ((hit.pos % 2) ? swingShift : 0.0);
      double len = hit.len * eighth;
      bus.Add(cache.Get(kBassPart, hit.note, len, [&] { return BassNote(MidiHz(hit.note), len); }), start,
              gain * (hit.pos == 0 ? 1.0f : 0.85f), 0.0f);
    }
  }
}

void AddChords(const MusicTrackDef& def, const Harmony& h, NoteCache& cache, LoopBus& bus, double eighth, double swingShift, float gain) {
  for (int bar = 0; bar < def.bars; ++bar) {
    const ChordDef& c = h.ChordAtBar(bar);
    int tones[3] = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
    for (int i = 0; i < 3; ++i) {
      // Folds each tone into the octave from keyMidi - 13 to keyMidi - 2, so chords change with
      // small movements. In key 60 a major chord on 7 becomes 55, 47 and 50.
      int note = def.keyMidi - 12 + ((tones[i] % 12) + 12) % 12;
      if (note > def.keyMidi - 2) note -= 12;
      if (note < def.keyMidi - 14) note += 12;
      float pan = (i - 1) * 0.45f;
      if (def.padStabs) {
        for (int p = 1; p < 8; p += 2)
          bus.Add(cache.Get(kStabPart, note, eighth * 0.5, [&] { return PadNote(MidiHz(note), eighth * 0.5, true); }),
                  (bar * 8 + p) * eighth + swingShift, gain * 0.5f, pan);
      } else {
        bus.Add(cache.Get(kPadPart, note, 8 * eighth, [&] { return PadNote(MidiHz(note), 8 * eighth, false); }),
                bar * 8 * eighth, gain * 0.55f, pan);
      }
    }
  }
}

void AddArpeggio(const MusicTrackDef& def, const Harmony& h, NoteCache& cache, LoopBus& bus, double eighth, double swingShift) {
  if (def.arp == 0) return;
  int perBar = def.arp == 1 ? 8 : 16;
  double stepLen = 8 * eighth / perBar;
  for (int bar = 0; bar < def.bars; ++bar) {
    const ChordDef& c = h.ChordAtBar(bar);
    int base = def.keyMidi + ((c.root % 12) + 12) % 12;
    // Keeps the lowest arpeggio note within six semitones of the key: in key 60, root 7 gives 67,
    // which drops to 55.
    if (base > def.keyMidi + 5) base -= 12;
    int pattern[4] = {base, base + (c.minor ? 3 : 4), base + 7, base + 12};
    for (int s = 0; s < perBar; ++s) {
      int idx = s % 6 < 4 ? s % 6 : 6 - s % 6;  // up and back: 0 1 2 3 2 1
      // Swing moves off-beat eighths only, and in the sixteenth-note pattern the steps stay even.
      double shift = (perBar == 8 && s % 2) ? swingShift : 0.0;
      float pan = (s % 2) ? 0.35f : -0.35f;
      int midi = pattern[idx];
      bus.Add(cache.Get(kPluckPart, midi, 0.0, [&] { return PluckNote(MidiHz(midi)); }),
              bar * 8 * eighth + s * stepLen + shift, s % 4 == 0 ? 1.0f : 0.75f, pan);
    }
  }
}

void AddDrums(const MusicTrackDef& def, LoopBus& bus, double eighth, double swingShift, float gain) {
  // The drums have a noise seed of their own, so they take nothing from the melody's random
  // sequence.
  DrumKit kit = MakeDrums(def.seed ^ 0x5eedu);
  double sixteenth = eighth / 2;
  for (int bar = 0; bar < def.bars; ++bar) {
    bool fill = bar % 4 == 3 && def.drums != 0;
    for (int s = 0; s < 16; ++s) {
      // Sixteenths 2, 6, 10 and 14 are the off-beat eighths, so they get the same shift as the
      // other parts and stay together with them.
      double t = bar * 8 * eighth + s * sixteenth + ((s % 4 == 2) ? swingShift : 0.0);
      bool kick = false, snare = false, hat = false, open = false;
      float snareVel = 1.0f;
      switch (def.drums) {
        case 0: kick = s == 0 || s == 10; snare = s == 8; hat = s % 4 == 0 || s % 4 == 2; break;
        case 1: kick = s == 0 || s == 8 || s == 10; snare = s == 4 || s == 12; hat = s % 2 == 0; break;
        case 2: kick = s % 4 == 0; snare = s == 4 || s == 12; hat = s % 4 != 2; open = s % 4 == 2; break;
        case 3: kick = s == 0 || s == 3 || s == 10; snare = s == 8; hat = s % 2 == 0; break;
        default: kick = s == 0 || s == 8; snare = s == 4 || s == 12; hat = s % 2 == 0; break;
      }
      // Every fourth bar ends in a snare roll over its last beat, rising through 0.45, 0.6, 0.75
      // and 0.9.
      if (fill && s >= 12) {
        snare = true;
        snareVel = 0.45f + 0.15f * (s - 12);
      }
      float light = (def.drums == 0 ? 0.6f : 1.0f) * gain;
      if (kick) bus.Add(kit.kick, t, 0.95f * light, 0.0f);
      if (snare) bus.Add(kit.snare, t, 0.5f * snareVel * light, 0.05f);
      if (open) bus.Add(kit.openHat, t, 0.16f * gain, 0.25f);
      else if (hat) bus.Add(kit.hat, t, (s % 4 == 0 ? 0.22f : 0.15f) * light, 0.25f);
    }
  }
}

// A ping-pong echo over a loop: run two laps so the echoes of the end carry
// on into the start.
void PingPongEcho(LoopBus& bus, double delaySeconds, float feedback, float wet) {
  size_t n = bus.l.size();
  size_t d = std::max<size_t>(1, Samples(delaySeconds));
  std::vector<float> dl(d, 0.0f), dr(d, 0.0f);
  Wave outL(n), outR(n);
  size_t pos = 0;
  // The first lap only fills the delay lines and its output is dropped; the second starts with the
  // echoes of the loop's end already in them.
  for (int lap = 0; lap < 2; ++lap)
    for (size_t i = 0; i < n; ++i) {
      // Read before write, which makes the delay exactly d samples. With wet 0.35 and feedback
      // 0.3, a left sample of 1 returns at 0.175 on the right, then at 0.0525 on the left.
      float el = dl[pos], er = dr[pos];
      dl[pos] = bus.r[i] * 0.5f + er * feedback;  // each echo crosses to the other side
      dr[pos] = bus.l[i] * 0.5f + el * feedback;
      if (++pos == d) pos = 0;
      if (lap == 1) {
        outL[i] = bus.l[i] + wet * el;
        outR[i] = bus.r[i] + wet * er;
      }
    }
  bus.l.swap(outL);
  bus.r.swap(outR);
}

void MixBus(LoopBus& into, const LoopBus& from, float gain) {
  for (size_t i = 0; i < into.l.size(); ++i) {
    into.l[i] += from.l[i] * gain;
    into.r[i] += from.r[i] * gain;
  }
}

}  // namespace

size_t MusicLoopFrames(const MusicTrackDef& def) {
  // Four beats to the bar: 12 bars at 100 bpm last 28.8 s. The parts place notes by the same
  // tempo, so the last bar ends where the loop wraps.
  double seconds = def.bars * 4 * 60.0 / def.bpm;
  return static_cast<size_t>(std::llround(seconds * kMusicRate));
}

std::vector<Wave> ComposeTrack(const MusicTrackDef& def) {
  size_t n = MusicLoopFrames(def);
  double eighth = 30.0 / def.bpm;
  // Full swing delays an off-beat by a third of an eighth, a triplet feel. At 100 bpm an eighth is
  // 0.3 s, so swing 0.35 gives 0.035 s.
  double swingShift = def.swing * eighth / 3.0;
  Harmony h{def};
  Rng rng(def.seed);

  // Only the parts that get an echo need a bus of their own.
  LoopBus mix(n), lead(n), arp(n);
  NoteCache cache;
  AddMelody(def, h, cache, lead, rng, eighth, swingShift);
  AddArpeggio(def, h, cache, arp, eighth, swingShift);
  AddBass(def, h, cache, mix, eighth, swingShift, 0.45f);
  AddChords(def, h, cache, mix, eighth, swingShift, def.padStabs ? 0.12f : 0.1f);
  AddDrums(def, mix, eighth, swingShift, 0.55f);
  // The echoes must run before the buses are mixed, or bass, chords and drums would echo too.
  // Delays counted in eighths keep the repeats in time with the tempo.
  PingPongEcho(lead, eighth * 1.5, 0.3f, 0.35f);
  PingPongEcho(arp, eighth * 2.0, 0.25f, 0.3f);
  MixBus(mix, lead, def.lead == LeadVoice::Bell ? 0.42f : 0.3f);
  MixBus(mix, arp, 0.12f);
  std::vector<Wave> out{std::move(mix.l), std::move(mix.r)};
  // Comes last, so the part gains above set only the balance between parts and the final peak does
  // not depend on how many notes overlap.
  NormalizePeak(out, 0.8f);
  return out;
}

}  // namespace datagen
