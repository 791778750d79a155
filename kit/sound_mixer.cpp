// The mixer and the audio device.
//
// Output is 48 kHz stereo int16. Every playing voice is added into a float
// block with its left and right gains, then the block is clipped to int16.
//
// Volume 0..255 follows a decibel curve: 255 is the sound as recorded, each
// step down takes off 40/255 dB (so 128 is about -20 dB, 20 about -37 dB) and
// 0 is silence. Equal steps sound like equal changes of loudness, which is
// what the game's fades and its volume options (0, 20, 45 ... 255) expect.
//
// Pan -255..255 is a balance law: the channel on the side of the pan stays at
// full gain and the other is scaled linearly by (255 - |pan|) / 255, so the
// centre leaves a sound as recorded and full left silences the right channel.
// The game lowers the volume of panned sounds itself.
//
// Three ways time passes:
//  - Device: SDL's audio callback pulls the mix.
//  - Virtual (headless, and before any device is opened): nothing plays by
//    itself; the virtual clock pushes the mix forward with AdvanceSilentDevice.
//  - RealTime (no device could be opened, or it went away): the mix is
//    brought up to the wall clock whenever the game calls a sound function,
//    so positions and CheckSoundMem stay true while nothing is heard.
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kit/internal.h"
#include "kit/sound.h"
#include "kit/sound_internal.h"

namespace kit::snd {

namespace {

constexpr float kVolumeSpanDb = 40.0f;
constexpr int64_t kMaxCatchUpFrames = kRate;  // a real-time stall longer than this is not made up

// Mix-lock scratch: only ever touched with the mix lock held.
float gAcc[2 * kChunkFrames];
int16_t gStreamScratch[2 * kChunkFrames];

int64_t NowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void EndVoice(Slot& s, Voice& v) {
  v.playing = false;
  v.pos = 0;
  s.resumePos = 0;
}

// Mixes n frames of one voice into acc (n <= kChunkFrames), or only moves
// it on by n frames when acc is null (any n).
void MixVoice(Slot& s, Voice& v, float* acc, int64_t n) {
  const float gl = v.gainL, gr = v.gainR;
  if (!s.streamed) {
    const Pcm* pcm = s.pcm.get();
    const int64_t total = pcm ? pcm->frames : 0;
    if (total <= 0) {
      EndVoice(s, v);
      return;
    }
    int64_t done = 0;
    while (done < n) {
      int64_t run = total - v.pos;
      if (run > n - done) run = n - done;
      if (acc && (gl != 0.0f || gr != 0.0f)) {
        float* a = acc + 2 * done;
        if (pcm->channels == 1) {
          const int16_t* src = pcm->samples.data() + v.pos;
          for (int64_t i = 0; i < run; ++i) {
            a[2 * i] += float(src[i]) * gl;
            a[2 * i + 1] += float(src[i]) * gr;
          }
        } else {
          const int16_t* src = pcm->samples.data() + 2 * v.pos;
          for (int64_t i = 0; i < run; ++i) {
            a[2 * i] += float(src[2 * i]) * gl;
            a[2 * i + 1] += float(src[2 * i + 1]) * gr;
          }
        }
      }
      v.pos += run;
      done += run;
      if (v.pos >= total) {
        if (!v.loop) {
          EndVoice(s, v);
          return;
        }
        if (!acc) {
          // Skip whole turns of the loop at once.
          int64_t left = n - done;
          done += left - left % total;
        }
        v.pos = 0;
      }
    }
    return;
  }
  StreamVoice* sv = v.stream.get();
  if (!sv) {
    EndVoice(s, v);
    return;
  }
  if (!acc) {
    // Nobody hears it: the place moves on as the samples would, without
    // decoding them, and the decoder is sent there once they are wanted.
    v.needsSeek = true;
    if (s.totalFrames <= 0) {
      EndVoice(s, v);
      return;
    }
    v.pos += n;
    if (v.pos >= s.totalFrames) {
      if (!v.loop) {
        EndVoice(s, v);
        return;
      }
      v.pos %= s.totalFrames;
    }
    return;
  }
  if (v.needsSeek) return;  // its decoder is not at its place yet: a short gap rather than a wait
  int64_t done = 0;
  while (done < n) {
    int want = int(n - done < kChunkFrames ? n - done : kChunkFrames);
    bool ended = false;
    int got = ConsumeStream(*sv, gStreamScratch, want, &ended);
    if (gl != 0.0f || gr != 0.0f) {
      float* a = acc + 2 * done;
      for (int i = 0; i < got; ++i) {
        a[2 * i] += float(gStreamScratch[2 * i]) * gl;
        a[2 * i + 1] += float(gStreamScratch[2 * i + 1]) * gr;
      }
    }
    v.pos += got;
    done += got;
    if (v.loop && s.totalFrames > 0) v.pos %= s.totalFrames;
    if (ended) {
      EndVoice(s, v);
      return;
    }
    if (got < want) return;  // the decoder fell behind: a short gap rather than a wait
  }
}

void MixEveryVoice(float* acc, int64_t n) {
  State& st = S();
  for (int k = 0; k < st.highWater; ++k) {
    Slot& s = st.slots[k];
    if (s.state != SlotState::Ready) continue;
    for (int i = 0; i < s.buffers; ++i)
      if (s.voice[i].playing) MixVoice(s, s.voice[i], acc, n);
  }
}

void AudioCallback(void*, Uint8* stream, int len) {
  State& st = S();
  std::lock_guard<std::mutex> lk(st.mix);
  if (st.mode != DeviceMode::Device) {
    std::memset(stream, 0, size_t(len));
    return;
  }
  MixFrames(reinterpret_cast<int16_t*>(stream), len / 4);
}

// Runs the mix forward on the game thread, feeding streams between blocks;
// out (frames * 2 samples) receives it, or null to discard (streams then
// move on undecoded).
void RunSilent(int16_t* out, int64_t frames) {
  State& st = S();
  // Each round may use at most what a freshly topped-up ring holds.
  constexpr int64_t kRound = kRingFrames - kChunkFrames;
  while (frames > 0) {
    if (out) FillStreams();
    int64_t step = frames < kRound ? frames : kRound;
    {
      std::lock_guard<std::mutex> lk(st.mix);
      if (out) {
        MixFrames(out, int(step));
      } else {
        MixEveryVoice(nullptr, step);
      }
    }
    if (out) out += 2 * step;
    frames -= step;
  }
}

}  // namespace

float VolumeGain(int volume) {
  if (volume <= 0) return 0.0f;
  if (volume >= 255) return 1.0f;
  return std::pow(10.0f, -kVolumeSpanDb * float(255 - volume) / 255.0f / 20.0f);
}

void PanGains(int pan, float* left, float* right) {
  if (pan > 255) pan = 255;
  if (pan < -255) pan = -255;
  *left = pan > 0 ? float(255 - pan) / 255.0f : 1.0f;
  *right = pan < 0 ? float(255 + pan) / 255.0f : 1.0f;
}

void SetVoiceGains(Voice& v, int volume, int pan) {
  float g = VolumeGain(volume), l, r;
  PanGains(pan, &l, &r);
  v.gainL = g * l;
  v.gainR = g * r;
}

void MixFrames(int16_t* out, int frames) {
  while (frames > 0) {
    int n = frames < kChunkFrames ? frames : kChunkFrames;
    std::memset(gAcc, 0, sizeof(float) * size_t(2 * n));
    MixEveryVoice(gAcc, n);
    for (int i = 0; i < 2 * n; ++i) {
      float x = std::nearbyint(gAcc[i]);
      out[i] = int16_t(x > 32767.0f ? 32767 : x < -32768.0f ? -32768 : int(x));
    }
    out += 2 * n;
    frames -= n;
  }
}

void AdvanceFrames(int64_t frames) {
  if (frames > 0) RunSilent(nullptr, frames);
}

void SyncDevice() {
  State& st = S();
  DeviceMode mode;
  {
    std::lock_guard<std::mutex> lk(st.mix);
    mode = st.mode;
  }
  if (mode == DeviceMode::Device) {
    if (SDL_GetAudioDeviceStatus(st.device) != SDL_AUDIO_STOPPED) return;
    std::fprintf(stderr, "kit: the audio device went away; sound continues silently\n");
    CloseAudioDevice();
    std::lock_guard<std::mutex> lk(st.mix);
    st.mode = DeviceMode::RealTime;
    st.realTimeStartUs = NowUs();
    st.realTimeFrames = 0;
    return;
  }
  if (mode != DeviceMode::RealTime) return;
  int64_t due = (NowUs() - st.realTimeStartUs) * kRate / 1000000;
  int64_t behind = due - st.realTimeFrames;
  if (behind <= 0) return;
  if (behind > kMaxCatchUpFrames) {
    st.realTimeFrames += behind - kMaxCatchUpFrames;
    behind = kMaxCatchUpFrames;
  }
  st.realTimeFrames += behind;
  AdvanceFrames(behind);
}

// Where no sound card answers, the ALSA library prints a dozen lines of its
// own configuration errors to stderr while SDL tries it; the game's one line
// ("the game runs silently") says all a player needs. SDL loads the library by
// the same name, so a handler set here is the one those errors reach. The
// library stays loaded for the rest of the run: it keeps calling the handler.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsaErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(IgnoreAlsaError);
}

void CloseAudioDevice() {
  State& st = S();
  if (st.device) {
    // Closing waits for the callback, which takes the mix lock: never hold it here.
    SDL_CloseAudioDevice(st.device);
    st.device = 0;
  }
  StopFeeder();
  if (st.audioSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    st.audioSubsystem = false;
  }
}

}  // namespace kit::snd

namespace kit {

bool OpenAudioDevice(bool headless) {
  using namespace snd;
  State& st = S();
  if (st.device) return true;
  auto fallBack = [&](DeviceMode mode) {
    std::lock_guard<std::mutex> lk(st.mix);
    st.mode = mode;
    st.realTimeStartUs = NowUs();
    st.realTimeFrames = 0;
    return false;
  };
  if (headless) return fallBack(DeviceMode::Virtual);
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "kit: no audio (%s); the game runs silently\n", SDL_GetError());
    return fallBack(DeviceMode::RealTime);
  }
  st.audioSubsystem = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  // No allowed changes: SDL converts to whatever the hardware takes.
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    std::fprintf(stderr, "kit: cannot open the audio device (%s); the game runs silently\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    st.audioSubsystem = false;
    return fallBack(DeviceMode::RealTime);
  }
  {
    std::lock_guard<std::mutex> lk(st.mix);
    st.device = dev;
    st.mode = DeviceMode::Device;
  }
  StartFeeder();
  SDL_PauseAudioDevice(dev, 0);
  return true;
}

void AdvanceSilentDevice(int ms) {
  using namespace snd;
  State& st = S();
  {
    std::lock_guard<std::mutex> lk(st.mix);
    if (st.mode != DeviceMode::Virtual) return;
  }
  if (ms > 0) AdvanceFrames(int64_t(ms) * kRate / 1000);
}

}  // namespace kit

void KitMixForTest(short* out, int frames) {
  using namespace kit::snd;
  if (!out || frames <= 0) return;
  State& st = S();
  bool silent;
  {
    std::lock_guard<std::mutex> lk(st.mix);
    silent = st.mode != DeviceMode::Device;
  }
  if (!silent) {
    // A real device owns the mix; taking frames from it would skip what it plays.
    std::memset(out, 0, sizeof(short) * size_t(frames) * 2);
    return;
  }
  RunSilent(out, frames);
}

int KitMixerRate() { return kit::snd::kRate; }
