// Sound file decoding: WAV through SDL's reader and SDL_AudioCVT, Ogg Vorbis
// through vorbisfile and an SDL_AudioStream, both to the mixer's format
// (48 kHz stereo int16; a mono WAV stays mono). Files are told apart by their content, not their
// name. Other formats (MP3, WMA and the like) go to FFmpeg (sound_ffmpeg.cpp).
//
// A truncated file gives the part that decodes; a file with no usable part
// fails with one line saying why. Nothing here touches shared state, so the
// loader thread runs it as it is.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "kit/file.h"
#include "kit/internal.h"
#include "kit/sound_internal.h"

namespace kit::snd {

namespace {

enum class FileKind { Missing, Wav, Ogg, Other };

// What a sound file may ask for. Outside these a file is refused as a failed
// load: a damaged header (a rate of 1 Hz, 200 channels) would otherwise make
// the converter grow a small file into gigabytes. Sounds decoded whole stay
// under ten minutes at the mixer's rate; longer music streams.
constexpr long kMinRate = 4000;
constexpr long kMaxRate = 384000;
constexpr int kMaxChannels = 8;
constexpr int64_t kMaxWholeFrames = int64_t(kRate) * 600;
constexpr long kMaxWavFileBytes = 1L << 30;

void WriteLe32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (unsigned char)(v >> (8 * i));
}

// The kind of a sound file by its first bytes; Missing (with the reason in
// *why) for a file that cannot be read or is no plain file within the cap.
FileKind SniffFile(const std::string& path, std::string* why) {
  const int fd = OpenPlainFile(path.c_str(), kKitMaxMediaFileBytes, nullptr, why);
  if (fd < 0) return FileKind::Missing;
  unsigned char head[12] = {};
  const long long got = ReadFromFile(fd, head, sizeof head);
  ::close(fd);
  const size_t n = got > 0 ? size_t(got) : 0;
  if (n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return FileKind::Wav;
  if (n >= 4 && std::memcmp(head, "OggS", 4) == 0) return FileKind::Ogg;
  return FileKind::Other;
}

uint32_t Le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

bool RateAndChannelsOk(long rate, int channels, std::string* err) {
  if (rate < kMinRate || rate > kMaxRate) {
    if (err) *err = "unsupported sample rate " + std::to_string(rate) + " Hz";
    return false;
  }
  if (channels < 1 || channels > kMaxChannels) {
    if (err) *err = "unsupported channel count " + std::to_string(channels);
    return false;
  }
  return true;
}

// Reads a WAV file whole and checks its chunk sizes against the bytes that are
// really there before SDL sees it: SDL believes the sizes and would allocate
// whatever a damaged header claims. A chunk that runs past the end (a cut file)
// is shortened to what the file holds. The format chunk's rate and channel
// count are checked here too, before any decoding.
bool ReadWavChecked(const std::string& path, std::vector<unsigned char>& bytes, std::string* err) {
  long long size = 0;
  std::string why;
  const int fd = OpenPlainFile(path.c_str(), -1, &size, &why);
  if (fd < 0) {
    if (err) *err = why;
    return false;
  }
  if (size > kMaxWavFileBytes) {
    ::close(fd);
    if (err) *err = "WAV file too large to load whole";
    return false;
  }
  bytes.resize(size_t(size));
  const bool readOk = size == 0 || ReadFromFile(fd, bytes.data(), bytes.size()) == size;
  ::close(fd);
  if (!readOk || bytes.size() < 12) {
    if (err) *err = "cannot read WAV: file is cut short";
    return false;
  }
  unsigned char* b = bytes.data();
  const size_t n = bytes.size();
  if (Le32(b + 4) > n - 8) WriteLe32(b + 4, uint32_t(n - 8));
  bool sawFormat = false;
  size_t at = 12;
  while (at + 8 <= n) {
    uint32_t chunkSize = Le32(b + at + 4);
    size_t room = n - at - 8;
    if (chunkSize > room) {
      chunkSize = uint32_t(room);
      WriteLe32(b + at + 4, chunkSize);
    }
    if (std::memcmp(b + at, "fmt ", 4) == 0 && chunkSize >= 16 && !sawFormat) {
      sawFormat = true;
      if (!RateAndChannelsOk(long(Le32(b + at + 12)), Le16(b + at + 10), err)) return false;
    }
    at += 8 + size_t(chunkSize) + (chunkSize & 1);
  }
  if (!sawFormat) {
    if (err) *err = "cannot read WAV: no format chunk";
    return false;
  }
  return true;
}

bool DecodeWav(const std::string& path, Decoded& out, std::string* err) {
  std::vector<unsigned char> file;
  if (!ReadWavChecked(path, file, err)) return false;
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), int(file.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    if (err) *err = std::string("cannot read WAV: ") + SDL_GetError();
    return false;
  }
  file = {};
  if (!RateAndChannelsOk(spec.freq, spec.channels, err)) {
    SDL_FreeWAV(buf);
    return false;
  }
  const int inFrameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  len -= len % Uint32(inFrameBytes);  // a partial last frame is dropped
  // The size after conversion, checked before any of it is made: a long file
  // at a low rate grows many times over, past what one buffer can hold.
  const int64_t outFrames = int64_t(len / Uint32(inFrameBytes)) * kRate / spec.freq + 1;
  if (outFrames > kMaxWholeFrames) {
    if (err) *err = "WAV too long to load whole (" + std::to_string(outFrames / kRate) + " s at the mixer's rate)";
    SDL_FreeWAV(buf);
    return false;
  }
  // Mono stays mono (most effects are): the mixer hears each sample on both
  // sides, and memory holds half as much.
  const int outChannels = spec.channels == 1 ? 1 : 2;
  SDL_AudioCVT cvt;
  int built = 0;
  {
    // SDL picks its format converters lazily on the first build, without a
    // lock: two loader threads building at once could see none chosen yet.
    static std::mutex buildLock;
    std::lock_guard<std::mutex> lock(buildLock);
    built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, outChannels, kRate);
  }
  if (built < 0) {
    if (err) *err = std::string("unsupported WAV format: ") + SDL_GetError();
    SDL_FreeWAV(buf);
    return false;
  }
  auto pcm = std::make_shared<Pcm>();
  // SDL_ConvertAudio works in place in a buffer len * len_mult long.
  const size_t workBytes = size_t(len) * size_t(cvt.len_mult) + 16;
  if (workBytes > size_t(INT32_MAX)) {
    if (err) *err = "WAV too long to convert";
    SDL_FreeWAV(buf);
    return false;
  }
  // Only the first len bytes are read; the rest is the converter's room.
  std::unique_ptr<Uint8[]> work(new Uint8[workBytes]);
  if (len > 0) std::memcpy(work.get(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.get();
  cvt.len = int(len);
  if (len > 0 && cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    if (err) *err = std::string("cannot convert WAV: ") + SDL_GetError();
    return false;
  }
  const size_t outBytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(len);
  const size_t frameBytes = size_t(2 * outChannels);
  pcm->channels = outChannels;
  pcm->frames = int64_t(outBytes / frameBytes);
  pcm->samples = SampleBuffer(size_t(pcm->frames) * size_t(outChannels));
  pcm->samples.Append(reinterpret_cast<const int16_t*>(work.get()), size_t(pcm->frames) * size_t(outChannels));
  out.totalFrames = pcm->frames;
  out.pcm = std::move(pcm);
  out.streamed = false;
  return true;
}

int64_t OggTotalMixFrames(OggReader& r) {
  ogg_int64_t native = ov_pcm_total(&r.vf, -1);
  if (native < 0 || r.rate <= 0) return 0;
  return int64_t(native) * kRate / r.rate;
}

bool DecodeOgg(const std::string& path, bool stream, const std::function<bool()>& keepGoing,
               Decoded& out, std::string* err) {
  OggReader r;
  if (!OggOpen(r, path, err)) return false;
  const int64_t total = OggTotalMixFrames(r);
  if (total <= 0) {
    // vorbisfile measures from the last whole page; none holding audio means nothing to play.
    if (err) *err = "no decodable audio in the Ogg file";
    return false;
  }
  // At the mixer's own rate and layout nothing converts the samples, so a stream
  // of the file gives exactly the frames decoded whole, from any place.
  const bool asMixed = r.rate == kRate && r.channels == 2;
  if (stream || total > kAutoStreamFrames || (asMixed && total > kAutoStreamOggFrames)) {
    out.streamed = true;
    out.totalFrames = total;
    return true;
  }
  PcmCollector collected(total + kChunkFrames);
  int16_t block[2 * 4096];
  for (;;) {
    if (!keepGoing()) {
      if (err) *err = "cancelled";
      return false;
    }
    int n = OggPull(r, block, 4096);
    if (n <= 0) break;
    collected.Append(block, n);
    // The length read from the last page can lie; the decoded size is capped all the same.
    if (collected.Frames() > kMaxWholeFrames) {
      if (err) *err = "Ogg Vorbis audio longer than its header says and too long to load whole";
      return false;
    }
  }
  std::shared_ptr<Pcm> pcm = collected.Finish();
  if (pcm->frames == 0) {
    if (err) *err = "no decodable audio in the Ogg file";
    return false;
  }
  out.totalFrames = pcm->frames;
  out.pcm = std::move(pcm);
  out.streamed = false;
  return true;
}

}  // namespace

namespace {

size_t PageBytes() {
  static const size_t page = size_t(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096);
  return page;
}

}  // namespace

// Arrays from this size on have pages of their own.
constexpr size_t kMappedBytes = size_t(256) << 10;

void SampleBuffer::Release() {
  if (mapped_) ::munmap(data_, mapped_);
  else delete[] data_;
  data_ = nullptr;
  room_ = mapped_ = size_ = 0;
}

SampleBuffer& SampleBuffer::operator=(SampleBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = other.data_;
    room_ = other.room_;
    mapped_ = other.mapped_;
    size_ = other.size_;
    other.data_ = nullptr;
    other.room_ = other.mapped_ = other.size_ = 0;
  }
  return *this;
}

SampleBuffer::~SampleBuffer() { Release(); }

void SampleBuffer::Reserve(size_t n) {
  if (n <= room_) return;
  const size_t want = n > 2 * room_ ? n : 2 * room_;
  const size_t page = PageBytes();
  if (want > (SIZE_MAX - page) / sizeof(int16_t)) throw std::bad_alloc();
  if (want * sizeof(int16_t) < kMappedBytes) {
    int16_t* grown = new int16_t[want];
    if (size_ > 0) std::memcpy(grown, data_, size_ * sizeof(int16_t));
    delete[] data_;
    data_ = grown;
    room_ = want;
    return;
  }
  const size_t bytes = (want * sizeof(int16_t) + page - 1) / page * page;
  void* p = mapped_ ? ::mremap(data_, mapped_, bytes, MREMAP_MAYMOVE)
                    : ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  if (!mapped_ && data_) {  // a heap array grown past the size: its samples move once
    if (size_ > 0) std::memcpy(p, data_, size_ * sizeof(int16_t));
    delete[] data_;
  }
  data_ = static_cast<int16_t*>(p);
  mapped_ = bytes;
  room_ = bytes / sizeof(int16_t);
}

void SampleBuffer::Append(const int16_t* samples, size_t n) {
  if (n == 0) return;
  Reserve(size_ + n);
  std::memcpy(data_ + size_, samples, n * sizeof(int16_t));
  size_ += n;
}

void SampleBuffer::Trim() {
  if (!mapped_) return;  // a heap array is small: its room stays
  const size_t page = PageBytes();
  const size_t bytes = (size_ * sizeof(int16_t) + page - 1) / page * page;
  if (bytes >= mapped_) return;
  if (bytes == 0) {
    Release();
    return;
  }
  // Shrinking keeps the pages where they are.
  if (::mremap(data_, mapped_, bytes, 0) == MAP_FAILED) return;
  mapped_ = bytes;
  room_ = bytes / sizeof(int16_t);
}

PcmCollector::PcmCollector(int64_t expectedFrames)
    : samples_(size_t(expectedFrames > 0 ? expectedFrames : 0) * 2) {}

void PcmCollector::Append(const int16_t* frames, int count) {
  if (count <= 0) return;
  samples_.Append(frames, size_t(count) * 2);
  frames_ += count;
}

std::shared_ptr<Pcm> PcmCollector::Finish() {
  auto pcm = std::make_shared<Pcm>();
  pcm->channels = 2;
  pcm->frames = frames_;
  samples_.Trim();
  pcm->samples = std::move(samples_);
  return pcm;
}

OggReader::~OggReader() {
  if (cvt) SDL_FreeAudioStream(cvt);
  if (open) ov_clear(&vf);
}

bool OggOpen(OggReader& r, const std::string& path, std::string* err) {
  if (r.open) return true;
  std::string why;
  const int fd = OpenPlainFile(path.c_str(), kKitMaxMediaFileBytes, nullptr, &why);
  if (fd < 0) {
    if (err) *err = why;
    return false;
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    if (err) *err = "cannot open the file";
    return false;
  }
  // vorbisfile closes the file with the reader once it has taken it, not before.
  int rc = ov_open(f, &r.vf, nullptr, 0);
  if (rc != 0) std::fclose(f);
  if (rc != 0) {
    if (err) *err = "not a readable Ogg Vorbis file (vorbisfile error " + std::to_string(rc) + ")";
    return false;
  }
  r.open = true;
  vorbis_info* info = ov_info(&r.vf, -1);
  if (!info || !RateAndChannelsOk(info->rate, info->channels, err)) {
    if (err && !info) *err = "unsupported Ogg Vorbis stream";
    return false;
  }
  r.channels = info->channels;
  r.rate = int(info->rate);
  r.cvt = SDL_NewAudioStream(AUDIO_S16LSB, Uint8(r.channels), r.rate, AUDIO_S16SYS, 2, kRate);
  if (!r.cvt) {
    if (err) *err = std::string("cannot convert Ogg Vorbis audio: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool OggSeek(OggReader& r, int64_t mixFrame) {
  if (!r.open || !r.cvt) return false;
  SDL_AudioStreamClear(r.cvt);
  r.drained = false;
  r.rewindWhenEmpty = false;
  r.nativeSinceSeek = 0;
  ogg_int64_t native = ogg_int64_t(mixFrame * r.rate / kRate);
  if (ov_seekable(&r.vf)) {
    ogg_int64_t total = ov_pcm_total(&r.vf, -1);
    if (total >= 0 && native > total) native = total;
    return ov_pcm_seek(&r.vf, native < 0 ? 0 : native) == 0;
  }
  return mixFrame == 0;
}

int OggPull(OggReader& r, int16_t* dst, int maxFrames) {
  if (!r.open || !r.cvt) return 0;
  int got = 0;
  while (got < maxFrames) {
    int avail = SDL_AudioStreamAvailable(r.cvt) / 4;
    if (avail > 0) {
      int want = avail < maxFrames - got ? avail : maxFrames - got;
      int bytes = SDL_AudioStreamGet(r.cvt, dst + 2 * got, want * 4);
      if (bytes <= 0) break;
      got += bytes / 4;
      continue;
    }
    if (r.drained) {
      // A loop starts again only once the resampler has given out the end, and
      // with nothing of it left inside: every turn then carries the samples of
      // the sound decoded whole.
      if (!r.rewindWhenEmpty) break;
      r.rewindWhenEmpty = false;
      SDL_AudioStreamClear(r.cvt);
      if (ov_pcm_seek(&r.vf, 0) != 0) break;
      r.drained = false;
      r.nativeSinceSeek = 0;
      continue;
    }
    char buf[8192];
    int bitstream = 0;
    long bytes = ov_read(&r.vf, buf, sizeof buf, 0, 2, 1, &bitstream);
    if (bytes == OV_HOLE) continue;  // a gap in the data: the decoder resynchronises on the next page
    bool atEnd = bytes <= 0;
    if (!atEnd) {
      // A chained file whose next part changes the layout ends here.
      vorbis_info* info = ov_info(&r.vf, bitstream);
      if (!info || info->channels != r.channels || int(info->rate) != r.rate) atEnd = true;
    }
    if (atEnd) {
      SDL_AudioStreamFlush(r.cvt);
      r.drained = true;
      r.rewindWhenEmpty = r.loop && r.nativeSinceSeek > 0 && ov_seekable(&r.vf);
      continue;
    }
    r.nativeSinceSeek += bytes / (2 * r.channels);
    if (SDL_AudioStreamPut(r.cvt, buf, int(bytes)) < 0) {
      r.drained = true;
      break;
    }
  }
  return got;
}

namespace {

// SDL keeps its error text in memory of the thread that met the error and
// gives that memory back only for threads SDL started itself. The loader and
// read-ahead threads are the kit's own: one that decoded through SDL hands
// SDL's memory for it back as it ends (on the game thread SDL_Quit does it).
struct SdlThreadMemory {
  bool used = false;
  ~SdlThreadMemory() {
    if (used) SDL_TLSCleanup();
  }
};
thread_local SdlThreadMemory tSdlThreadMemory;

}  // namespace

bool DecodeSoundFile(const std::string& path, bool stream, const std::function<bool()>& keepGoing,
                     Decoded& out, std::string* err) {
  tSdlThreadMemory.used = true;
  std::string why;
  switch (SniffFile(path, &why)) {
    case FileKind::Missing:
      if (err) *err = why;
      return false;
    case FileKind::Wav:
      // WAV is read whole even when streaming is asked for: it needs no decoding.
      return DecodeWav(path, out, err);
    case FileKind::Ogg:
      // An Ogg file of another codec (Opus, a movie's Theora with Vorbis) is FFmpeg's.
      if (DecodeOgg(path, stream, keepGoing, out, err)) return true;
      return DecodeWithFfmpeg(path, stream, keepGoing, out, err);
    case FileKind::Other:
      break;
  }
  return DecodeWithFfmpeg(path, stream, keepGoing, out, err);
}

}  // namespace kit::snd
