// What the sound files of the kit share among themselves: the handle table,
// the voices, the decoders and the one lock that the audio callback, the
// stream feeder, the loader thread and the game thread take in turn.
//
// Everything is stored at the mixer's format: 48 kHz, stereo, interleaved
// int16 (mono sounds decoded whole keep one channel). Positions ("samples") are frames at that rate, whatever the file's
// own rate was, so a position read and written back lands where it was.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

namespace kit::snd {

constexpr int kRate = 48000;
constexpr int kMaxSounds = 1024;      // handle slots; the index takes the low 12 bits of a handle
constexpr int kSlotBits = 12;
constexpr int kMaxBuffers = 16;       // voices per handle
constexpr int kChunkFrames = 512;     // the mixer works in blocks of this many frames
constexpr int kRingFrames = 16384;    // decoded lead of a streamed voice (about a third of a second)
// Ogg Vorbis files at the mixer's rate and layout (48 kHz stereo) longer than
// this are streamed even when asked to be decoded whole: music (the stage
// tracks run half a minute and more) plays from its file, while effects and
// spoken questions, a few seconds each, stay in memory (ten seconds decoded
// are under 2 MiB). Such a stream knows its exact length and needs no
// conversion, so it plays and reports the very frames of a whole decode.
constexpr int64_t kAutoStreamOggFrames = int64_t(kRate) * 10;
// Every other file is streamed past three minutes, so that an hour of the
// user's music does not take gigabytes: converted samples may round a little
// differently after a seek, and FFmpeg's length is only the container's estimate.
constexpr int64_t kAutoStreamFrames = int64_t(kRate) * 180;

// Samples in one array, left as they come: the decoder writes every sample it
// keeps, so nothing clears them first. A small array comes from the heap; a
// large one has whole pages of its own, so that growing it remaps its pages
// rather than copying them, and pages reserved but never written cost
// nothing: a sound is gathered in place against a length its file may have
// overstated.
class SampleBuffer {
 public:
  SampleBuffer() = default;
  explicit SampleBuffer(size_t room) { Reserve(room); }
  SampleBuffer(SampleBuffer&& other) noexcept { *this = std::move(other); }
  SampleBuffer& operator=(SampleBuffer&& other) noexcept;
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;
  ~SampleBuffer();
  int16_t* data() { return data_; }
  const int16_t* data() const { return data_; }
  size_t size() const { return size_; }
  size_t room() const { return room_; }
  // Room for at least n samples, the written ones kept (throws std::bad_alloc as new does).
  void Reserve(size_t n);
  // Copies n samples after the last, making room when needed.
  void Append(const int16_t* samples, size_t n);
  // The first n samples (n at most room()) count as written.
  void SetSize(size_t n) { size_ = n; }
  // Gives back the pages past the written samples.
  void Trim();

 private:
  void Release();
  int16_t* data_ = nullptr;
  size_t room_ = 0;
  size_t mapped_ = 0;  // bytes of the pages of a large array; 0 for one on the heap
  size_t size_ = 0;
};

// A sound decoded whole.
struct Pcm {
  SampleBuffer samples;  // L R L R ..., or one sample a frame when mono
  int64_t frames = 0;
  int channels = 2;              // 1: mono, each sample heard on both sides
};

// Gathers the stereo frames of a sound decoded whole in one array, reserved
// for the length the file announced and grown in place past it; when the
// decoder is done, the pages past the last frame go back.
class PcmCollector {
 public:
  explicit PcmCollector(int64_t expectedFrames);
  void Append(const int16_t* frames, int count);
  int64_t Frames() const { return frames_; }
  // The frames gathered, as a stereo sound; empty when none came.
  std::shared_ptr<Pcm> Finish();

 private:
  SampleBuffer samples_;
  int64_t frames_ = 0;
};

// Pulls mix-format frames out of an Ogg Vorbis file, resampling on the way.
struct OggReader {
  OggVorbis_File vf{};
  SDL_AudioStream* cvt = nullptr;
  bool open = false;
  bool drained = false;        // the end was reached and the resampler flushed
  bool loop = false;           // at the end, go back to the start instead
  bool rewindWhenEmpty = false; // looping: the resampler is being emptied before the start comes again
  int channels = 0, rate = 0;
  int64_t nativeSinceSeek = 0; // guards a loop over a file with nothing in it
  OggReader() = default;
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;
  ~OggReader();
};

// Audio of any other format (MP3, WMA, AAC, the sound track of a movie...)
// pulled through FFmpeg at the mixer's format. Opaque here: only
// sound_ffmpeg.cpp includes FFmpeg.
struct FfAudio;
struct Decoded;
struct FfAudioFree { void operator()(FfAudio* a) const; };
using FfAudioRef = std::unique_ptr<FfAudio, FfAudioFree>;
// Opens the best audio stream of a file; null with a reason in *err.
FfAudioRef FfAudioOpen(const std::string& path, std::string* err);
int64_t FfAudioTotalFrames(const FfAudio& a);    // estimated from the container; 0 when unknown
bool FfAudioSeek(FfAudio& a, int64_t mixFrame);
int FfAudioPull(FfAudio& a, int16_t* dst, int maxFrames, bool loop);  // 0 once drained
// Whole-file decode through FFmpeg (short files) or a probe for streaming (long ones).
bool DecodeWithFfmpeg(const std::string& path, bool stream, const std::function<bool()>& keepGoing,
                      Decoded& out, std::string* err);

// The decoder side of one streamed voice. The ring is filled by whoever holds
// decodeLock (the feeder thread, or the game thread on the silent device) and
// emptied by the mixer under the mix lock; a reset needs both.
struct StreamVoice {
  std::mutex decodeLock;
  OggReader reader;                 // Ogg Vorbis files
  FfAudioRef ff;                    // everything else (the slot's ffmpeg flag)
  std::unique_ptr<int16_t[]> ring;  // kRingFrames stereo frames
  std::atomic<uint64_t> written{0}, read{0};
  std::atomic<bool> ended{false};   // nothing more will be written
};

struct Voice {
  bool playing = false;
  bool loop = false;
  int volume = 255, pan = 0;   // as this play started, changed by ChangeVolumeSoundMem / ChangePanSoundMem
  float gainL = 1.0f, gainR = 1.0f;
  int64_t pos = 0;       // frames from the start of the sound (streams: may pass the end while looping)
  uint64_t serial = 0;   // start order, the smallest is the oldest
  std::shared_ptr<StreamVoice> stream;
  // Streams on a silent device move on without decoding (nobody hears them);
  // the decoder is sent to pos before the ring is read again.
  bool needsSeek = false;
};

enum class SlotState : uint8_t { Free, Loading, Ready, Failed };

struct Slot {
  SlotState state = SlotState::Free;
  int handle = 0;
  uint32_t generation = 0;
  bool streamed = false;
  bool ffmpeg = false;              // decoded through FFmpeg (streams reopen it so)
  std::string path;                 // streamed sounds reopen it per voice; the loader reads it
  std::shared_ptr<const Pcm> pcm;   // sounds decoded whole
  int64_t totalFrames = 0;
  int buffers = 1;
  int volume = 255, pan = 0;
  int nextVolume = -1;              // -1: none
  int nextPan = 0;
  bool hasNextPan = false;
  int64_t resumePos = 0;            // where a play with topPositionFlag FALSE starts
  uint32_t loadPass = 0;            // loaded in the background: the pass that started it (kit::LoadPass)
  Voice voice[kMaxBuffers];
};

enum class DeviceMode : uint8_t { Virtual, RealTime, Device };

// All state of the sound part. One object so that its end (joining threads
// before the table goes) happens in a known order.
struct State {
  std::mutex mix;                   // the table, the voices, the device mode
  Slot slots[kMaxSounds];
  uint64_t serial = 0;
  int highWater = 0;                // slots below this index have been used
  int createType = 0;               // SetCreateSoundDataType

  DeviceMode mode = DeviceMode::Virtual;
  SDL_AudioDeviceID device = 0;
  bool audioSubsystem = false;
  int64_t realTimeFrames = 0;       // frames the real-time silent device has produced
  int64_t realTimeStartUs = 0;

  // Stream feeder thread (only while a real device plays).
  std::thread feeder;
  std::mutex feederLock;
  std::condition_variable feederWake;
  bool feederStop = false;

  // Loader thread (asynchronous loads).
  std::thread loader;
  std::mutex loaderLock;
  std::condition_variable loaderWake;
  std::vector<int> loaderQueue;     // handles; reserved to kMaxSounds
  bool loaderStop = false;

  ~State();
};
State& S();

// ---- handles (sound_handles.cpp) ----
// What a freed slot held, released by the caller once the mix lock is dropped,
// so that the audio callback never waits for a big buffer to be freed.
struct Garbage {
  std::shared_ptr<const Pcm> pcm;
  std::shared_ptr<StreamVoice> streams[kMaxBuffers];
  std::string path;
};
Slot* FindSlot(int handle);                 // mix lock held; null unless the handle is live
// Mix lock held: the state the game sees. A background load answers Loading
// throughout the pass that started it, whatever the loader has done.
SlotState SeenState(const Slot& s);
int AllocSlot();                            // mix lock held; a fresh handle in state Loading, -1 when full
void FreeSlot(Slot& s, Garbage& g);         // mix lock held
struct Decoded;
void InstallDecoded(Slot& s, Decoded& d);   // mix lock held; the slot becomes Ready

// ---- decoding (sound_decode.cpp) ----
struct Decoded {
  std::shared_ptr<const Pcm> pcm;  // set for sounds decoded whole
  bool streamed = false;
  bool ffmpeg = false;
  int64_t totalFrames = 0;
};
// Decodes or, for a stream, probes. keepGoing is asked now and then; false stops with failure.
// False with a one-line reason in *err for a missing, corrupt or unsupported file.
bool DecodeSoundFile(const std::string& path, bool stream, const std::function<bool()>& keepGoing,
                     Decoded& out, std::string* err);
bool OggOpen(OggReader& r, const std::string& path, std::string* err);
bool OggSeek(OggReader& r, int64_t mixFrame);
int OggPull(OggReader& r, int16_t* dst, int maxFrames);  // 0 once drained

// ---- streams (sound_stream.cpp) ----
// Opens, seeks and primes a streamed voice before it is marked playing (game
// thread, mix lock not held). On a silent device the seek is left to the
// first mix that wants the samples: *deferred is set and the voice must be
// marked needsSeek.
bool PrepareStreamVoice(Slot& s, int v, int64_t pos, bool loop, bool* deferred);
// Tops up the rings of playing streamed voices, first sending those that
// moved on undecoded to their place (mix lock not held).
void FillStreams();
int ConsumeStream(StreamVoice& sv, int16_t* dst, int frames, bool* ended);  // mix lock held
void StartFeeder();
void StopFeeder();

// ---- mixer and device (sound_mixer.cpp) ----
float VolumeGain(int volume);
void PanGains(int pan, float* left, float* right);
void SetVoiceGains(Voice& v, int volume, int pan);
void MixFrames(int16_t* out, int frames);   // mix lock held; advances every playing voice
void AdvanceFrames(int64_t frames);         // silent device: mixes and discards (mix lock not held)
void SyncDevice();                          // catches the real-time silent device up; notices a lost device
void CloseAudioDevice();

// ---- loader (sound_async.cpp) ----
void QueueAsyncLoad(int handle);
// A ready streamed handle over the sound track of a movie file (FFmpeg), -1 when the table is full.
int CreateTrackSound(const std::string& path, int64_t totalFrames);
void StopLoader();

// ---- decoding ahead (sound_readahead.cpp) ----
// The result of a file named by KitReadAheadSound and decoded as stream asks
// (true, with ok and err as the decoder said), or false when the caller must
// decode it itself. Waits for a decode that has begun.
bool TakeSoundAhead(const std::string& path, bool stream, Decoded& out, std::string& err, bool& ok);
void StopSoundAhead();  // ends the helpers and frees what nobody took

}  // namespace kit::snd
