// The recipes that turn one row of the sound-effect table into samples. Each
// recipe is a small synthesis patch built from the toolkit in sound_synth.h;
// the comment at each renderer says how it reads the layer's fields.
#include <algorithm>
#include <cmath>

#include "tools/datagen/sound_effects.h"

namespace datagen {

using namespace synth;

namespace {

// Everything a renderer needs besides its layer.
struct Ctx {
  Noise& noise;
  bool loop;           // the layer fills a loop: no fades of its own, steady pitches
  double loopSeconds;  // the loop's cycle, to round periodic parts to whole cycles
};

double Rand(Ctx& c, double a, double b) { return c.noise.rng().Range(a, b); }

// A frequency that fits a whole number of cycles into the loop, so periodic
// parts of a loop meet themselves at the seam.
double FitCycles(const Ctx& c, double hz) {
  if (!c.loop || c.loopSeconds <= 0 || hz <= 0) return hz;
  return std::max(1.0, std::round(hz * c.loopSeconds)) / c.loopSeconds;
}

// Vowel formants (F1, F2, F3 in Hz) for the voices, the crowd and the crows.
struct Vowel { double f1, f2, f3; };
constexpr Vowel kVowels[5] = {{800, 1200, 2500}, {500, 1850, 2500}, {320, 2300, 3000}, {520, 880, 2450}, {340, 780, 2300}};
enum { kA, kE, kI, kO, kU };

// A source through three formant band-passes; retuned every few samples.
class FormantFilter {
 public:
  float Run(float in, const Vowel& v, size_t i) {
    if (i % 16 == 0) {
      f_[0].Set(v.f1, v.f1 / 90.0);
      f_[1].Set(v.f2, v.f2 / 110.0);
      f_[2].Set(v.f3, v.f3 / 150.0);
    }
    f_[0].Run(in);
    f_[1].Run(in);
    f_[2].Run(in);
    return static_cast<float>(f_[0].band * 1.0 + f_[1].band * 0.55 + f_[2].band * 0.3);
  }
 private:
  Svf f_[3];
};

Vowel Mix(const Vowel& a, const Vowel& b, double u) {
  return {a.f1 + (b.f1 - a.f1) * u, a.f2 + (b.f2 - a.f2) * u, a.f3 + (b.f3 - a.f3) * u};
}

int PickVowel(Ctx& c, double tone) {
  static constexpr int kDark[3] = {kO, kU, kA}, kMid[3] = {kA, kE, kO}, kBright[3] = {kI, kE, kA};
  const int* set = tone < 0.3 ? kDark : tone < 0.7 ? kMid : kBright;
  return set[c.noise.rng().Next() % 3];
}

// Blip: `count` notes evenly over dur, pitches stepping from f0 to f1 (one
// note glides f0 -> f1); tone is the waveform.
void RenderBlip(const SoundLayer& L, Ctx&, Wave& w) {
  int n = std::max(1, L.count);
  double slot = L.dur / n;
  for (int k = 0; k < n; ++k) {
    double noteLen = n == 1 ? L.dur : slot * 1.5;
    Osc osc(L.tone);
    size_t at = Samples(L.t0 + k * slot), len = Samples(noteLen);
    Wave note(len);
    for (size_t i = 0; i < len; ++i) {
      double t = static_cast<double>(i) / kRate;
      double hz = n == 1 ? Glide(L.f0, L.f1, t / noteLen) : Glide(L.f0, L.f1, static_cast<double>(k) / (n - 1));
      note[i] = static_cast<float>(osc.Next(hz) * Perc(t, 0.003, noteLen));
    }
    MixInto(w, note, at, L.gain);
  }
}

// Bell: `count` strikes from f0 up to f1 a short step apart, each ringing to the
// end of dur. tone 0 gives a clean harmonic chime (coins), 1 a bell's
// inharmonic partials.
void RenderBell(const SoundLayer& L, Ctx&, Wave& w) {
  static constexpr double kHarm[4] = {1.0, 2.0, 3.0, 4.2}, kBellP[4] = {1.0, 2.756, 5.404, 8.933};
  static constexpr double kAmp[4] = {1.0, 0.5, 0.28, 0.14};
  int n = std::max(1, L.count);
  double step = n > 1 ? std::min(0.11, L.dur * 0.3 / (n - 1)) : 0.0;
  for (int k = 0; k < n; ++k) {
    double base = n > 1 ? Glide(L.f0, L.f1, static_cast<double>(k) / (n - 1)) : L.f0;
    double ring = std::max(0.05, L.dur - k * step);
    size_t len = Samples(ring);
    Wave note(len);
    for (int p = 0; p < 4; ++p) {
      double ratio = kHarm[p] + (kBellP[p] - kHarm[p]) * L.tone;
      double hz = base * ratio;
      if (hz > kRate * 0.45) continue;
      double decay = ring / (1.0 + p * 0.8);
      double ph = 0;
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kRate;
        note[i] += static_cast<float>(kAmp[p] * std::sin(2 * kPi * ph) * Perc(t, 0.002, decay));
        ph += hz / kRate;
        if (ph >= 1) ph -= 1;
      }
    }
    MixInto(w, note, Samples(L.t0 + k * step), L.gain * (k == n - 1 ? 1.0f : 0.8f));
  }
}

// Sweep: one held tone gliding f0 -> f1 over dur; tone is the waveform, count
// a vibrato rate in Hz (0: none). In a loop the pitch holds at f0.
void RenderSweep(const SoundLayer& L, Ctx& c, Wave& w) {
  Osc osc(L.tone);
  OnePole lp;
  lp.Set(std::max(L.f0, L.f1) * 6.0);
  size_t len = Samples(L.dur);
  Wave out(len);
  double vib = FitCycles(c, L.count);
  double f0 = FitCycles(c, L.f0);
  for (size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kRate;
    double hz = c.loop ? f0 : Glide(L.f0, L.f1, t / L.dur);
    if (vib > 0) hz *= 1.0 + 0.025 * std::sin(2 * kPi * vib * t);
    double env = c.loop ? 1.0 : Gate(t, L.dur, 0.01, std::min(0.06, L.dur * 0.3));
    out[i] = lp.Low(static_cast<float>(osc.Next(hz) * env));
  }
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Alarm: `count` notes over dur, alternating f0 and f1; tone is the waveform.
void RenderAlarm(const SoundLayer& L, Ctx&, Wave& w) {
  int n = std::max(1, L.count);
  double slot = L.dur / n;
  Osc osc(L.tone);
  size_t len = Samples(L.dur);
  Wave out(len);
  for (size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kRate;
    int k = std::min(n - 1, static_cast<int>(t / slot));
    double hz = (k % 2 == 0) ? L.f0 : L.f1;
    out[i] = static_cast<float>(osc.Next(hz) * Gate(t - k * slot, slot, 0.004, 0.012));
  }
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Hiss: `count` noise hits evenly over dur, band-passed around a centre that
// glides f0 -> f1; tone narrows the band.
void RenderHiss(const SoundLayer& L, Ctx& c, Wave& w) {
  int n = std::max(1, L.count);
  double hitLen = L.dur / n;
  for (int k = 0; k < n; ++k) {
    Svf f;
    double wobble = Rand(c, 0.9, 1.1);
    size_t len = Samples(hitLen);
    Wave out(len);
    for (size_t i = 0; i < len; ++i) {
      double u = static_cast<double>(i) / std::max<size_t>(1, len);
      if (i % 8 == 0) f.Set(Glide(L.f0, L.f1, u) * wobble, 0.6 + L.tone * 8.0);
      f.Run(c.noise.White());
      out[i] = static_cast<float>(f.band * Perc(u * hitLen, 0.002, hitLen));
    }
    MixInto(w, out, Samples(L.t0 + k * hitLen), L.gain * static_cast<float>(Rand(c, 0.8, 1.0)));
  }
}

// Whoosh: `count` swells of band-passed noise back to back, the band gliding
// f0 -> f1 within each; tone narrows the band.
void RenderWhoosh(const SoundLayer& L, Ctx& c, Wave& w) {
  int n = std::max(1, L.count);
  double each = L.dur / n;
  for (int k = 0; k < n; ++k) {
    Svf f;
    size_t len = Samples(each);
    Wave out(len);
    for (size_t i = 0; i < len; ++i) {
      double u = static_cast<double>(i) / std::max<size_t>(1, len);
      if (i % 8 == 0) f.Set(Glide(L.f0, L.f1, u), 0.8 + L.tone * 3.0);
      f.Run(c.noise.White());
      double env = std::pow(Hump(u * each, each), 1.2) * (0.4 + 0.6 * u);  // peaks late, as a blade passing by
      out[i] = static_cast<float>(f.band * env);
    }
    MixInto(w, out, Samples(L.t0 + k * each), L.gain);
  }
}

// Thump: `count` hits evenly over dur, each a sine falling f0 -> f1 with a
// noise click on top; tone is the share of the click.
void RenderThump(const SoundLayer& L, Ctx& c, Wave& w) {
  int n = std::max(1, L.count);
  double hitLen = L.dur / n;
  for (int k = 0; k < n; ++k) {
    size_t len = Samples(hitLen);
    Wave out(len);
    OnePole lp;
    lp.Set(2500 + 6000 * L.tone);
    double ph = 0;
    double vary = Rand(c, 0.93, 1.07);
    for (size_t i = 0; i < len; ++i) {
      double t = static_cast<double>(i) / kRate;
      double hz = Glide(L.f0, L.f1, std::min(1.0, t / (0.3 * hitLen))) * vary;
      ph += hz / kRate;
      double body = std::sin(2 * kPi * ph) * Perc(t, 0.002, hitLen);
      double click = lp.Low(c.noise.White()) * Perc(t, 0.0005, 0.015 + 0.04 * L.tone) * L.tone * 1.5;
      out[i] = static_cast<float>(body + click);
    }
    MixInto(w, out, Samples(L.t0 + k * hitLen), L.gain);
  }
}

// Boom: noise low-passed with a cutoff falling f0 -> f1, a sub-bass drop under
// it, and `count` crackles in its first half; tone is the crackle level.
void RenderBoom(const SoundLayer& L, Ctx& c, Wave& w) {
  size_t len = Samples(L.dur);
  Wave out(len);
  Svf f;
  double ph = 0;
  for (size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kRate, u = t / L.dur;
    if (i % 8 == 0) f.Set(Glide(L.f0, L.f1, std::sqrt(u)), 0.7);
    f.Run(c.noise.White() * 0.6 + c.noise.Brown());
    double env = std::pow(Perc(t, 0.004, L.dur), 0.7);
    ph += Glide(75, 32, std::min(1.0, u * 2)) / kRate;
    double sub = std::sin(2 * kPi * ph) * Perc(t, 0.003, L.dur * 0.6);
    out[i] = static_cast<float>(f.low * env * 1.4 + sub * 0.8);
  }
  for (int k = 0; k < L.count; ++k) {
    double at = Rand(c, 0.02, 0.55) * L.dur;
    double cl = Rand(c, 0.003, 0.01);
    size_t n = Samples(cl);
    Wave burst(n);
    for (size_t i = 0; i < n; ++i) burst[i] = static_cast<float>(c.noise.White() * Perc(static_cast<double>(i) / kRate, 0.0003, cl));
    MixInto(out, burst, Samples(at), static_cast<float>(L.tone * Rand(c, 0.3, 1.0) * (1.0 - at / L.dur)));
  }
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Crack: a broadband snap, a ringing body band-passed at f0 and, when f1 is
// set, a low punch falling from f1; tone lengthens the noisy tail.
void RenderCrack(const SoundLayer& L, Ctx& c, Wave& w) {
  size_t len = Samples(L.dur);
  Wave out(len);
  Svf body;
  body.Set(L.f0, 2.0);
  OnePole hp, tail;
  hp.Set(300);
  tail.Set(900);
  double ph = 0;
  for (size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kRate;
    float wn = c.noise.White();
    double snap = hp.High(wn) * Perc(t, 0.0004, 0.04);
    body.Run(wn);
    double ring = body.band * Perc(t, 0.001, L.dur * 0.5) * 1.5;
    double rest = tail.Low(c.noise.White()) * Perc(t, 0.01, L.dur) * L.tone * 1.5;
    double punch = 0;
    if (L.f1 > 0) {
      ph += Glide(L.f1, L.f1 * 0.45, std::min(1.0, t / 0.08)) / kRate;
      punch = std::sin(2 * kPi * ph) * Perc(t, 0.001, std::min<double>(0.2, L.dur));
    }
    out[i] = static_cast<float>(snap + ring + rest + punch * 0.8);
  }
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Clicks: `count` small resonant clicks over dur, their pitch stepping from
// f0 to f1; tone loosens the spacing.
void RenderClicks(const SoundLayer& L, Ctx& c, Wave& w) {
  int n = std::max(1, L.count);
  double slot = L.dur / n;
  for (int k = 0; k < n; ++k) {
    double hz = n > 1 ? Glide(L.f0, L.f1, static_cast<double>(k) / (n - 1)) : L.f0;
    double at = L.t0 + k * slot + L.tone * Rand(c, -0.3, 0.3) * slot;
    double clickLen = 0.025;
    size_t len = Samples(clickLen);
    Wave out(len);
    Svf f;
    f.Set(hz, 7.0);
    double ph = 0;
    for (size_t i = 0; i < len; ++i) {
      double t = static_cast<double>(i) / kRate;
      f.Run(c.noise.White() * Perc(t, 0.0002, 0.004));
      ph += hz / kRate;
      out[i] = static_cast<float>(f.band * 3.0 + 0.3 * std::sin(2 * kPi * ph) * Perc(t, 0.0005, clickLen));
    }
    MixInto(w, out, Samples(std::max(0.0, at)), L.gain * static_cast<float>(Rand(c, 0.75, 1.0)));
  }
}

// One voiced syllable stream: a buzzy glottal source through moving
// formants, with a breathy onset. Used by Voice and Babble.
void Syllable(Ctx& c, Wave& out, size_t at, double len, double hzStart, double hzEnd, const Vowel& from,
              const Vowel& to, double breath, float gain) {
  size_t n = Samples(len);
  Wave s(n);
  Osc glottis(0.62);
  FormantFilter ff;
  Svf air;
  air.Set(from.f2, 2.0);
  double vibPhase = Rand(c, 0, 1);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate, u = t / len;
    double hz = Glide(hzStart, hzEnd, u) * (1.0 + 0.015 * std::sin(2 * kPi * (5.5 * t + vibPhase)));
    Vowel v = Mix(from, to, std::min(1.0, u / 0.35));
    float src = glottis.Next(hz) + c.noise.White() * static_cast<float>(breath);
    double env = Gate(t, len, std::min(0.03, len * 0.2), std::min(0.08, len * 0.4));
    air.Run(c.noise.White());
    double onset = air.band * Perc(t, 0.001, 0.03) * 0.6;
    s[i] = static_cast<float>(ff.Run(src, v, i) * env * 0.35 + onset);
  }
  MixInto(out, s, at, gain);
}

// Voice: `count` syllables over dur, the pitch running f0 -> f1 across them;
// tone picks the vowels (0 dark, 1 bright); high voices get some breath.
void RenderVoice(const SoundLayer& L, Ctx& c, Wave& w) {
  int n = std::max(1, L.count);
  double slot = L.dur / n;
  int prev = PickVowel(c, L.tone);
  for (int k = 0; k < n; ++k) {
    int next = PickVowel(c, L.tone);
    double a = Glide(L.f0, L.f1, static_cast<double>(k) / n), b = Glide(L.f0, L.f1, static_cast<double>(k + 1) / n);
    double rise = Rand(c, 0.95, 1.12);
    double breath = std::clamp((a - 300.0) / 1500.0, 0.05, 0.35);
    Syllable(c, w, Samples(L.t0 + k * slot), slot * 0.92, a * rise, b, kVowels[prev], kVowels[next], breath, L.gain);
    prev = next;
  }
}

// Engine: a detuned pair of saws at f0 with a chop of f1 Hz (rotor blades,
// 0: none); tone is the share of roaring noise. As a one-shot it revs up and
// settles; in a loop it holds steady.
void RenderEngine(const SoundLayer& L, Ctx& c, Wave& w) {
  size_t len = Samples(L.dur);
  Wave out(len);
  Osc a(0.66), b(0.66, 0.37);
  Svf tonal, roar;
  double f0 = FitCycles(c, L.f0), chop = FitCycles(c, L.f1);
  double beat = FitCycles(c, 1.3);
  for (size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kRate, u = t / L.dur;
    double rev = 1.0;
    if (!c.loop) rev = u < 0.3 ? 1.0 + 0.7 * (u / 0.3) : 1.7 - 0.4 * std::min(1.0, (u - 0.3) / 0.4);
    double hz = f0 * rev;
    if (i % 16 == 0) {
      tonal.Set(hz * 5.0, 0.9);
      roar.Set(500 + 900 * L.tone * rev, 0.7);
    }
    tonal.Run(a.Next(hz) + b.Next(hz + beat));
    roar.Run(c.noise.White() * 0.5 + c.noise.Brown());
    double amp = chop > 0 ? 0.25 + 0.75 * std::pow(0.5 + 0.5 * std::cos(2 * kPi * chop * t), 3.0) : 1.0;
    double env = c.loop ? 1.0 : Gate(t, L.dur, 0.06, L.dur * 0.35);
    out[i] = static_cast<float>((tonal.low * (1.0 - 0.6 * L.tone) + roar.low * L.tone * 1.6) * amp * env);
  }
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Bubbles: `count` bubbles at random moments of dur, each a short sine rising
// from about f0 to about f1.
void RenderBubbles(const SoundLayer& L, Ctx& c, Wave& w) {
  for (int k = 0; k < std::max(1, L.count); ++k) {
    double at = L.t0 + (L.count > 1 ? Rand(c, 0, L.dur * 0.85) : 0.0);
    double scale = Rand(c, 0.75, 1.35);
    double len = Rand(c, 0.035, 0.07);
    size_t n = Samples(len);
    Wave out(n);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      ph += Glide(L.f0 * scale, L.f1 * scale, t / len) / kRate;
      out[i] = static_cast<float>(std::sin(2 * kPi * ph) * Perc(t, 0.002, len));
    }
    MixInto(w, out, Samples(at), L.gain * static_cast<float>(Rand(c, 0.5, 1.0)));
  }
}

// Babble: `count` distant talkers chattering around f0 for the whole of dur,
// muffled by distance; tone raises their excitement (higher, faster, more
// cheering vowels).
void RenderBabble(const SoundLayer& L, Ctx& c, Wave& w) {
  size_t len = Samples(L.dur);
  Wave out(len);
  int talkers = std::max(1, L.count);
  for (int v = 0; v < talkers; ++v) {
    double pitch = L.f0 * Rand(c, 0.7, 1.45) * (1.0 + 0.4 * L.tone);
    double t = Rand(c, -0.3, 0.2);
    int prev = PickVowel(c, 0.5);
    while (t < L.dur) {
      double syl = Rand(c, 0.1, 0.28) * (1.0 - 0.35 * L.tone);
      int next = PickVowel(c, 0.3 + 0.7 * L.tone);
      if (t >= 0)
        Syllable(c, out, Samples(t), syl, pitch * Rand(c, 0.9, 1.15), pitch * Rand(c, 0.85, 1.05), kVowels[prev],
                 kVowels[next], 0.15, static_cast<float>(Rand(c, 0.4, 1.0) / std::sqrt(talkers)));
      prev = next;
      t += syl + (Rand(c, 0, 1) < 0.25 ? Rand(c, 0.1, 0.6) : Rand(c, 0.0, 0.05));
    }
  }
  out.resize(len);
  OnePole lp;
  lp.Set(1800 + 1500 * L.tone);
  for (size_t i = 0; i < len; ++i) {
    double env = c.loop ? 1.0 : Gate(static_cast<double>(i) / kRate, L.dur, 0.1, L.dur * 0.4);
    out[i] = static_cast<float>(lp.Low(out[i]) * env);
  }
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Applause: hands clapping about `count` times per second over dur, each clap
// a short band-passed crack at its own pitch. As a one-shot it swells and
// dies away; in a loop it holds.
void RenderApplause(const SoundLayer& L, Ctx& c, Wave& w) {
  size_t len = Samples(L.dur);
  Wave out(len + Samples(0.05));
  int claps = std::max(1, static_cast<int>(L.count * L.dur));
  for (int k = 0; k < claps; ++k) {
    double at = Rand(c, 0, L.dur);
    double cl = Rand(c, 0.008, 0.03);
    Svf f;
    f.Set(Rand(c, 800, 2300) * (0.8 + 0.4 * L.tone), 1.4);
    size_t n = Samples(cl);
    Wave clap(n);
    for (size_t i = 0; i < n; ++i) {
      f.Run(c.noise.White());
      clap[i] = static_cast<float>(f.band * Perc(static_cast<double>(i) / kRate, 0.0007, cl));
    }
    double env = c.loop ? 1.0 : Gate(at, L.dur, 0.05, L.dur * 0.65);
    MixInto(out, clap, Samples(at), static_cast<float>(Rand(c, 0.3, 1.0) * env));
  }
  out.resize(len);
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Rain: a hissing bed of pink and white noise with `count` droplets per second
// ticking on top; f0 is the bed's high-pass, f1 the droplets' pitch.
void RenderRain(const SoundLayer& L, Ctx& c, Wave& w) {
  size_t len = Samples(L.dur);
  Wave out(len);
  OnePole hp, lp;
  hp.Set(L.f0);
  lp.Set(7000);
  for (size_t i = 0; i < len; ++i) out[i] = hp.High(c.noise.Pink()) * 0.8f + lp.Low(c.noise.White()) * 0.12f;
  int drops = static_cast<int>(L.count * L.dur);
  for (int k = 0; k < drops; ++k) {
    double at = Rand(c, 0, L.dur);
    double hz = L.f1 * Rand(c, 0.6, 1.6), dl = Rand(c, 0.004, 0.012);
    size_t n = Samples(dl);
    Wave d(n);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      ph += hz * (1.0 + 2.0 * t / dl) / kRate;
      d[i] = static_cast<float>(std::sin(2 * kPi * ph) * Perc(t, 0.0003, dl));
    }
    MixInto(out, d, Samples(at), static_cast<float>(Rand(c, 0.05, 0.25)));
  }
  out.resize(len);
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Rumble: deep noise low-passed with a cutoff gliding f0 -> f1 and rolling in
// slow random surges; tone is the level of the opening crack.
void RenderRumble(const SoundLayer& L, Ctx& c, Wave& w) {
  size_t len = Samples(L.dur);
  Wave out(len);
  Svf f;
  OnePole surge, crackHp;
  surge.Set(3.0);
  crackHp.Set(600);
  for (size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kRate, u = t / L.dur;
    if (i % 16 == 0) f.Set(Glide(L.f0, L.f1, u), 0.8);
    f.Run(c.noise.Brown() + 0.3 * c.noise.White());
    double roll = 0.55 + 3.5 * std::fabs(surge.Low(c.noise.White()));
    double env = c.loop ? 1.0 : std::pow(Perc(t, 0.06, L.dur), 0.6);
    double crack = crackHp.High(c.noise.White()) * Perc(t, 0.001, 0.18) * L.tone;
    out[i] = static_cast<float>(f.low * roll * env * 1.2 + crack);
  }
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Caw: `count` harsh calls over dur, each falling f0 -> f1 through a nasal
// "aah" with a rough flutter.
void RenderCaw(const SoundLayer& L, Ctx& c, Wave& w) {
  int n = std::max(1, L.count);
  double slot = L.dur / n;
  const Vowel nasal{720, 1350, 2650};
  for (int k = 0; k < n; ++k) {
    double len = slot * Rand(c, 0.6, 0.75);
    size_t m = Samples(len);
    Wave out(m);
    Osc src(0.7);
    FormantFilter ff;
    for (size_t i = 0; i < m; ++i) {
      double t = static_cast<double>(i) / kRate, u = t / len;
      double hz = Glide(L.f0, L.f1, u);
      double rough = 0.6 + 0.4 * std::sin(2 * kPi * 72 * t);
      float s = src.Next(hz) + c.noise.White() * 0.25f;
      out[i] = static_cast<float>(ff.Run(s, nasal, i) * rough * Gate(t, len, 0.015, len * 0.45) * 0.5);
    }
    MixInto(w, out, Samples(L.t0 + k * slot), L.gain);
  }
}

// Snore: a rattling breath in (flutter f0 Hz) and a softer breath out with a
// faint whistle at f1.
void RenderSnore(const SoundLayer& L, Ctx& c, Wave& w) {
  size_t len = Samples(L.dur);
  Wave out(len);
  Svf in, out2;
  in.Set(420, 1.2);
  out2.Set(1300, 1.0);
  double inLen = L.dur * 0.55, outStart = L.dur * 0.6, outLen = L.dur * 0.4;
  double ph = 0;
  for (size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kRate;
    float n = c.noise.White();
    in.Run(n);
    out2.Run(n);
    double rattle = 0.3 + 0.7 * std::pow(0.5 + 0.5 * std::sin(2 * kPi * L.f0 * t), 4.0);
    double breathIn = in.band * rattle * Hump(t, inLen) * 2.2;
    ph += L.f1 / kRate;
    double breathOut = (out2.band * 0.7 + 0.05 * std::sin(2 * kPi * ph)) * Hump(t - outStart, outLen);
    out[i] = static_cast<float>(breathIn + breathOut);
  }
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Slurp: `count` wet sucks over dur, noise in a narrow band rising f0 -> f1,
// chopped into bubbly bits.
void RenderSlurp(const SoundLayer& L, Ctx& c, Wave& w) {
  int n = std::max(1, L.count);
  double slot = L.dur / n;
  for (int k = 0; k < n; ++k) {
    double len = slot * 0.85;
    size_t m = Samples(len);
    Wave out(m);
    Svf f;
    double gate = 1.0;
    for (size_t i = 0; i < m; ++i) {
      double t = static_cast<double>(i) / kRate, u = t / len;
      if (i % 8 == 0) f.Set(Glide(L.f0, L.f1, u), 5.0);
      if (i % 480 == 0) gate = Rand(c, 0.25, 1.0);  // 10-ms bits of more and less liquid
      f.Run(c.noise.White());
      out[i] = static_cast<float>(f.band * gate * Hump(t, len) * 2.0);
    }
    MixInto(w, out, Samples(L.t0 + k * slot), L.gain);
  }
}

// Buzz: a low, wobbling square from f0 to f1, muffled and fluttering.
void RenderBuzz(const SoundLayer& L, Ctx& c, Wave& w) {
  size_t len = Samples(L.dur);
  Wave out(len);
  Osc osc(1.0);
  OnePole lp;
  lp.Set(700 + 600 * L.tone);
  double drift = 1.0;
  for (size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kRate;
    if (i % 240 == 0) drift = std::clamp(drift + Rand(c, -0.05, 0.05), 0.85, 1.15);
    double hz = Glide(L.f0, L.f1, t / L.dur) * drift;
    double flutter = 0.7 + 0.3 * std::sin(2 * kPi * 23 * t);
    out[i] = lp.Low(static_cast<float>(osc.Next(hz) * flutter * Gate(t, L.dur, 0.02, L.dur * 0.3)));
  }
  MixInto(w, out, Samples(L.t0), L.gain);
}

// Crackle: `count` sparks over dur, thinning out towards the end; tone adds
// glittering pings among them.
void RenderCrackle(const SoundLayer& L, Ctx& c, Wave& w) {
  for (int k = 0; k < std::max(1, L.count); ++k) {
    double at = L.dur * std::pow(Rand(c, 0, 1), 1.6);
    double len = Rand(c, 0.002, 0.006);
    bool ping = Rand(c, 0, 1) < L.tone * 0.5;
    if (ping) len = Rand(c, 0.02, 0.06);
    double hz = Rand(c, L.f0, L.f1);
    size_t n = Samples(len);
    Wave out(n);
    OnePole hp;
    hp.Set(2000);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      ph += hz / kRate;
      double s = ping ? 0.5 * std::sin(2 * kPi * ph) : hp.High(c.noise.White());
      out[i] = static_cast<float>(s * Perc(t, 0.0003, len));
    }
    MixInto(w, out, Samples(L.t0 + at), L.gain * static_cast<float>(Rand(c, 0.3, 1.0) * (1.0 - 0.7 * at / L.dur)));
  }
}

void RenderLayer(const SoundLayer& L, Ctx& c, Wave& w) {
  switch (L.recipe) {
    case Recipe::None: return;
    case Recipe::Blip: return RenderBlip(L, c, w);
    case Recipe::Bell: return RenderBell(L, c, w);
    case Recipe::Sweep: return RenderSweep(L, c, w);
    case Recipe::Alarm: return RenderAlarm(L, c, w);
    case Recipe::Hiss: return RenderHiss(L, c, w);
    case Recipe::Whoosh: return RenderWhoosh(L, c, w);
    case Recipe::Thump: return RenderThump(L, c, w);
    case Recipe::Boom: return RenderBoom(L, c, w);
    case Recipe::Crack: return RenderCrack(L, c, w);
    case Recipe::Clicks: return RenderClicks(L, c, w);
    case Recipe::Voice: return RenderVoice(L, c, w);
    case Recipe::Engine: return RenderEngine(L, c, w);
    case Recipe::Bubbles: return RenderBubbles(L, c, w);
    case Recipe::Babble: return RenderBabble(L, c, w);
    case Recipe::Applause: return RenderApplause(L, c, w);
    case Recipe::Rain: return RenderRain(L, c, w);
    case Recipe::Rumble: return RenderRumble(L, c, w);
    case Recipe::Caw: return RenderCaw(L, c, w);
    case Recipe::Snore: return RenderSnore(L, c, w);
    case Recipe::Slurp: return RenderSlurp(L, c, w);
    case Recipe::Buzz: return RenderBuzz(L, c, w);
    case Recipe::Crackle: return RenderCrackle(L, c, w);
  }
}

}  // namespace

std::vector<Wave> RenderSoundEffect(const SoundEffectDef& def) {
  bool loop = def.loopSeconds > 0;
  int channels = def.stereo ? 2 : 1;
  size_t loopLen = Samples(def.loopSeconds);
  double fade = std::min(0.25, def.loopSeconds * 0.2);
  double total = def.loopSeconds + fade;
  std::vector<Wave> out(channels);
  for (int ch = 0; ch < channels; ++ch) {
    Noise noise(static_cast<uint32_t>(def.id) * 7919u + static_cast<uint32_t>(ch) * 104729u + 1u);
    Ctx c{noise, loop, def.loopSeconds};
    Wave& w = out[ch];
    if (loop) w.assign(Samples(total), 0.0f);
    for (const SoundLayer& layer : def.layers) {
      SoundLayer L = layer;
      if (loop) {
        L.t0 = 0;
        L.dur = static_cast<float>(total);
      }
      RenderLayer(L, c, w);
    }
  }
  size_t len = 0;
  for (auto& w : out) len = std::max(len, w.size());
  for (auto& w : out) {
    if (loop) {
      w.resize(Samples(total), 0.0f);
      FoldLoopSeam(w, loopLen);
    } else {
      w.resize(len, 0.0f);
      SoftEnds(w, 0.0005, 0.005);
    }
  }
  if (channels == 2) {
    // Two independent renders sound too wide apart; share a little of each.
    for (size_t i = 0; i < out[0].size(); ++i) {
      float l = out[0][i], r = out[1][i];
      out[0][i] = 0.8f * l + 0.2f * r;
      out[1][i] = 0.8f * r + 0.2f * l;
    }
  }
  NormalizeLoudness(out, def.peak * 0.2f, def.peak);
  return out;
}

}  // namespace datagen
