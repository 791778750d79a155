// A small synthesis toolkit for the generator's sound effects and music:
// band-limited oscillators, noise colours, a state-variable filter, envelope
// shapes, seamless loop seams and the 16-bit WAV writer. Everything works on
// float sample buffers at one fixed rate, the rate the game's mixer runs at.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/datagen/datagen.h"

namespace datagen::synth {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<float>;

inline size_t Samples(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kRate + 0.5); }

// A phase-accumulating oscillator. `shape` blends the classic waves:
// 0 sine, 1/3 triangle, 2/3 saw, 1 square; saw and square are band-limited
// (polyBLEP) so high sweeps do not alias into whistles.
class Osc {
 public:
  explicit Osc(double shape = 0.0, double phase = 0.0) : shape_(shape), phase_(phase) {}
  float Next(double hz);
  void SetShape(double shape) { shape_ = shape; }
 private:
  double shape_;
  double phase_;
};

// Zavalishin's trapezoidal state-variable filter: stable at every cutoff and
// cheap to retune per sample, which the sweeps need.
class Svf {
 public:
  void Set(double cutoffHz, double q);
  void Run(double in);
  double low = 0, band = 0, high = 0;
 private:
  double ic1_ = 0, ic2_ = 0, g_ = 0, k_ = 1, a1_ = 1, a2_ = 0, a3_ = 0;
};

// One-pole smoothing filter, for colouring noise and taming highs.
class OnePole {
 public:
  void Set(double cutoffHz);
  float Low(float in) { y_ += a_ * (in - y_); return y_; }
  float High(float in) { return in - Low(in); }
 private:
  float a_ = 1, y_ = 0;
};

// Noise colours from the generator's deterministic source.
class Noise {
 public:
  explicit Noise(uint32_t seed) : rng_(seed) {}
  float White() { return static_cast<float>(rng_.Uniform() * 2.0 - 1.0); }
  float Pink();   // -3 dB/octave, for rain and murmur beds
  float Brown();  // -6 dB/octave, for rumbles
  Rng& rng() { return rng_; }
 private:
  Rng rng_;
  float b_[7] = {};
  float brown_ = 0;
};

// Envelope shapes of t seconds into a sound of `dur` seconds, 0..1.
double Perc(double t, double attack, double dur);                   // rise, then exponential fall to -60 dB at dur
double Hump(double t, double dur);                                  // smooth swell and fade (sin^2)
double Gate(double t, double dur, double attack, double release);   // flat with linear ends

// Adds src into dst starting at sample `at`, growing dst as needed.
void MixInto(Wave& dst, const Wave& src, size_t at, float gain = 1.0f);
float Peak(const Wave& w);
// Scales every channel by one factor so the loudest sample is `peak`.
void NormalizePeak(std::vector<Wave>& channels, float peak);
// Levels effects by loudness rather than by their highest spike: scales all
// channels so their RMS is `rms` (but by at most twice what would put the peak
// at `ceiling`), then rounds off whatever rises above 60 % of the ceiling so
// nothing reaches it. Memoryless, so a loop's seam stays intact.
void NormalizeLoudness(std::vector<Wave>& channels, float rms, float ceiling);
// Turns a render of loopLen + fade samples into a loop of loopLen samples whose
// end runs straight into its start: the extra tail is cross-faded over the head
// with equal power, so the seam carries neither a click nor a level dip.
void FoldLoopSeam(Wave& w, size_t loopLen);
// Short linear fades at both ends of a one-shot so it starts and stops at rest.
void SoftEnds(Wave& w, double fadeInSeconds, double fadeOutSeconds);

// Runs job(0) .. job(count - 1) on all cores. The jobs must not touch shared
// state (Written() included); the first exception is rethrown after all stop.
void ParallelFor(int count, const std::function<void(int)>& job);

// 16-bit PCM WAV (RIFF) of one or two channels of equal length.
std::string WavBytes(const std::vector<Wave>& channels, int rate = kRate);

// Exponential glide from a to b as u runs 0..1 (linear when either is not positive).
inline double Glide(double a, double b, double u) {
  if (a <= 0 || b <= 0) return a + (b - a) * u;
  return a * std::pow(b / a, u);
}

}  // namespace datagen::synth
