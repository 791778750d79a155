// The synthesis toolkit's building blocks and the WAV writer (see sound_synth.h).
#include "tools/datagen/sound_synth.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace datagen::synth {

namespace {

// The polyBLEP correction around a discontinuity at phase 0 (t in cycles, dt = hz / rate).
double PolyBlep(double t, double dt) {
  // The two branches cover the sample on each side of the wrap: the correction climbs to 1 just
  // before phase 1 and starts from -1 just after phase 0. With dt at 0 neither branch is taken, so
  // nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float Osc::Next(double hz) {
  // The upper limit keeps the two correction windows from overlapping and lets a single
  // subtraction wrap the phase below. A negative hz holds the phase still.
  double dt = std::clamp(hz / kRate, 0.0, 0.49);
  double p = phase_;
  // Only the two waves being blended are computed: the sine is the costly one.
  auto tri = [&] { return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p; };
  auto saw = [&] { return 2.0 * p - 1.0 - PolyBlep(p, dt); };
  auto square = [&] {
    // q is the phase half a cycle on, so it crosses 0 exactly where the square falls at p = 0.5.
    double q = p + 0.5 >= 1.0 ? p - 0.5 : p + 0.5;
    return ((p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt)) * 0.8;  // louder than a saw at equal peak
  };
  double v;
  // Stretches the shape over three blend segments: 0.5 becomes s = 1.5, halfway from triangle to
  // saw.
  double s = std::clamp(shape_, 0.0, 1.0) * 3.0;
  if (s < 1.0) {
    double sine = std::sin(2.0 * kPi * p);
    v = s > 0.0 ? sine + (tri() - sine) * s : sine;
  } else if (s < 2.0) {
    v = tri() + (saw() - tri()) * (s - 1.0);
  } else {
    v = saw() + (square() - saw()) * (s - 2.0);
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

// Only the coefficients change here. The integrator state carries over, so retuning in mid-sound
// does not restart the filter. The cutoff stays below half the rate, where the tangent would blow
// up.
void Svf::Set(double cutoffHz, double q) {
  cutoffHz = std::clamp(cutoffHz, 10.0, kRate * 0.45);
  g_ = std::tan(kPi * cutoffHz / kRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

void Svf::Run(double in) {
  double v3 = in - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Trapezoidal state update: each integrator is mirrored about its new output, so v1 and v2 must
  // be solved first.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  low = v2;
  band = v1;
  high = in - k_ * v1 - v2;
}

void OnePole::Set(double cutoffHz) {
  a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * std::clamp(cutoffHz, 1.0, kRate * 0.45) / kRate));
}

float Noise::Pink() {
  // Paul Kellet's economy filter bank over white noise.
  float w = White();
  b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
  b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
  b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
  b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
  b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
  b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
  float out = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
  // Stored after the sum, so this term enters one sample late; moving it up would change the
  // spectrum.
  b_[6] = w * 0.115926f;
  return out * 0.11f;
}

float Noise::Brown() {
  brown_ = (brown_ + 0.02f * White()) * 0.998f;  // the leak keeps it from wandering off
  return brown_ * 3.5f;
}

double Perc(double t, double attack, double dur) {
  if (t < 0 || t >= dur) return 0.0;
  if (t < attack) return t / attack;
  // The floor keeps the divisor below away from zero when the attack takes up nearly the whole
  // duration.
  double rest = std::max(dur - attack, 1e-4);
  return std::exp(-6.9 * (t - attack) / rest);
}

double Hump(double t, double dur) {
  if (t < 0 || t >= dur) return 0.0;
  double s = std::sin(kPi * t / dur);
  return s * s;
}

double Gate(double t, double dur, double attack, double release) {
  if (t < 0 || t >= dur) return 0.0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (dur - t) / release) : 1.0;
  // Taking the smaller ramp handles overlapping ends: with dur 1 and both ramps 0.8, the level
  // tops out at 0.625 halfway through.
  return std::min(a, r);
}

void MixInto(Wave& dst, const Wave& src, size_t at, float gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

float Peak(const Wave& w) {
  float p = 0;
  for (float v : w) p = std::max(p, std::fabs(v));
  return p;
}

void NormalizePeak(std::vector<Wave>& channels, float peak) {
  // One peak across all channels gives one factor, which preserves the stereo balance.
  float p = 0;
  for (auto& c : channels) p = std::max(p, Peak(c));
  if (p < 1e-6f) return;
  float k = peak / p;
  for (auto& c : channels)
    for (float& v : c) v *= k;
}

void NormalizeLoudness(std::vector<Wave>& channels, float rms, float ceiling) {
  double sum = 0;
  size_t count = 0;
  float pk = 0;
  for (auto& c : channels) {
    for (float v : c) sum += static_cast<double>(v) * v;
    count += c.size();
    pk = std::max(pk, Peak(c));
  }
  if (count == 0 || pk < 1e-6f) return;
  double now = std::sqrt(sum / count);
  // For example, rms 0.2, ceiling 0.9, measured RMS 0.05 and peak 0.6 ask for a gain of 4 but get
  // 3, which puts the peak at 1.8 before the knee bends it to about 0.899.
  double gain = std::min(rms / std::max(now, 1e-9), 2.0 * ceiling / pk);
  double knee = 0.6 * ceiling, room = ceiling - knee;
  for (auto& c : channels)
    for (float& v : c) {
      double x = v * gain, a = std::fabs(x);
      // The curve leaves the knee with slope 1, so there is no corner where the rounding begins.
      if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
      v = static_cast<float>(x);
    }
}

void FoldLoopSeam(Wave& w, size_t loopLen) {
  if (w.size() <= loopLen) return;
  size_t fade = w.size() - loopLen;
  // The fade cannot outlast the loop; any render beyond twice loopLen is dropped.
  fade = std::min(fade, loopLen);
  for (size_t i = 0; i < fade; ++i) {
    double u = (i + 0.5) / fade;
    double in = std::sin(0.5 * kPi * u), out = std::cos(0.5 * kPi * u);
    // The first output sample is almost purely w[loopLen], the natural successor of w[loopLen -
    // 1], which is why the wrap is continuous.
    w[i] = static_cast<float>(w[i] * in + w[loopLen + i] * out);
  }
  w.resize(loopLen);
}

void SoftEnds(Wave& w, double fadeInSeconds, double fadeOutSeconds) {
  // Fades are cut to the wave's length, and a zero-length fade skips its loop and so its division.
  size_t in = std::min(Samples(fadeInSeconds), w.size());
  size_t out = std::min(Samples(fadeOutSeconds), w.size());
  for (size_t i = 0; i < in; ++i) w[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) w[w.size() - 1 - i] *= static_cast<float>(i) / out;
}

void ParallelFor(int count, const std::function<void(int)>& job) {
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto worker = [&] {
    // The atomic counter hands out each index once, so uneven jobs balance themselves across the
    // threads.
    for (int i; (i = next.fetch_add(1)) < count;) {
      try {
        job(i);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
        // Pushing the counter to the end stops new jobs from starting; those already running still
        // finish.
        next = count;
      }
    }
  };
  // hardware_concurrency may return 0, hence the lower bound of 1. The calling thread is one of
  // the workers, so the pool starts counting at 1.
  int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(1, count));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

namespace {
void Put16(std::string& s, uint16_t v) { s.push_back(static_cast<char>(v & 0xff)); s.push_back(static_cast<char>(v >> 8)); }
// Low half first, making the whole value little-endian as RIFF requires.
void Put32(std::string& s, uint32_t v) { Put16(s, v & 0xffff); Put16(s, v >> 16); }
}  // namespace

std::string WavBytes(const std::vector<Wave>& channels, int rate) {
  if (channels.empty() || channels.size() > 2) throw std::runtime_error("WAV needs one or two channels");
  size_t frames = channels[0].size();
  for (auto& c : channels)
    if (c.size() != frames) throw std::runtime_error("WAV channels differ in length");
  uint16_t ch = static_cast<uint16_t>(channels.size());
  uint32_t dataBytes = static_cast<uint32_t>(frames * ch * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF size leaves out its own 8-byte chunk header, so it is 36 of the 44 header bytes plus
  // the data.
  Put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, ch);
  Put32(s, static_cast<uint32_t>(rate));
  Put32(s, static_cast<uint32_t>(rate) * ch * 2);
  Put16(s, static_cast<uint16_t>(ch * 2));
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  for (size_t i = 0; i < frames; ++i)
    for (auto& c : channels) {
      float v = std::clamp(c[i], -1.0f, 1.0f);
      // Clamping comes first because a larger value would wrap to the opposite sign in 16 bits.
      // Full scale is symmetric: -1 becomes -32767.
      Put16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(v * 32767.0f))));
    }
  return s;
}

}  // namespace datagen::synth
