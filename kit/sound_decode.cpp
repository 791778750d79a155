// Sound file decoding: WAV through SDL's reader and SDL_AudioCVT, Ogg Vorbis
// through vorbisfile and an SDL_AudioStream, both to the mixer's format
// (48 kHz stereo int16). Files are told apart by their content, not their
// name. Other formats (MP3, WMA and the like) go to FFmpeg (sound_ffmpeg.cpp).
//
// A truncated file gives the part that decodes; a file with no usable part
// fails with one line saying why. Nothing here touches shared state, so the
// loader thread runs it as it is.
#include <cstdio>
#include <cstring>

#include "kit/sound_internal.h"

namespace kit::snd {

namespace {

enum class FileKind { Missing, Wav, Ogg, Other };

FileKind SniffFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return FileKind::Missing;
  unsigned char head[12] = {};
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return FileKind::Wav;
  if (n >= 4 && std::memcmp(head, "OggS", 4) == 0) return FileKind::Ogg;
  return FileKind::Other;
}

bool DecodeWav(const std::string& path, Decoded& out, std::string* err) {
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    if (err) *err = std::string("cannot read WAV: ") + SDL_GetError();
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, kRate) < 0) {
    if (err) *err = std::string("unsupported WAV format: ") + SDL_GetError();
    SDL_FreeWAV(buf);
    return false;
  }
  const int inFrameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  len -= len % Uint32(inFrameBytes);  // a partial last frame is dropped
  auto pcm = std::make_shared<Pcm>();
  // SDL_ConvertAudio works in place in a buffer len * len_mult long.
  std::vector<Uint8> work(size_t(len) * size_t(cvt.len_mult) + 16);
  if (len > 0) std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = int(len);
  if (len > 0 && cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    if (err) *err = std::string("cannot convert WAV: ") + SDL_GetError();
    return false;
  }
  const size_t outBytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(len);
  pcm->frames = int64_t(outBytes / 4);
  pcm->samples.resize(size_t(pcm->frames) * 2);
  if (outBytes) std::memcpy(pcm->samples.data(), work.data(), size_t(pcm->frames) * 4);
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
  if (stream || total > kAutoStreamFrames) {
    out.streamed = true;
    out.totalFrames = total;
    return true;
  }
  auto pcm = std::make_shared<Pcm>();
  pcm->samples.reserve(size_t(total + kChunkFrames) * 2);
  int16_t block[2 * 4096];
  for (;;) {
    if (!keepGoing()) {
      if (err) *err = "cancelled";
      return false;
    }
    int n = OggPull(r, block, 4096);
    if (n <= 0) break;
    pcm->samples.insert(pcm->samples.end(), block, block + 2 * n);
  }
  pcm->frames = int64_t(pcm->samples.size() / 2);
  if (pcm->frames == 0) {
    if (err) *err = "no decodable audio in the Ogg file";
    return false;
  }
  pcm->samples.shrink_to_fit();
  out.totalFrames = pcm->frames;
  out.pcm = std::move(pcm);
  out.streamed = false;
  return true;
}

}  // namespace

OggReader::~OggReader() {
  if (cvt) SDL_FreeAudioStream(cvt);
  if (open) ov_clear(&vf);
}

bool OggOpen(OggReader& r, const std::string& path, std::string* err) {
  if (r.open) return true;
  int rc = ov_fopen(path.c_str(), &r.vf);
  if (rc != 0) {
    if (err) *err = "not a readable Ogg Vorbis file (vorbisfile error " + std::to_string(rc) + ")";
    return false;
  }
  r.open = true;
  vorbis_info* info = ov_info(&r.vf, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 || info->rate > 384000) {
    if (err) *err = "unsupported Ogg Vorbis channel count or rate";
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
    if (r.drained) break;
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
      if (r.loop && r.nativeSinceSeek > 0 && ov_seekable(&r.vf) && ov_pcm_seek(&r.vf, 0) == 0) {
        r.nativeSinceSeek = 0;
        continue;
      }
      SDL_AudioStreamFlush(r.cvt);
      r.drained = true;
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

bool DecodeSoundFile(const std::string& path, bool stream, const std::function<bool()>& keepGoing,
                     Decoded& out, std::string* err) {
  switch (SniffFile(path)) {
    case FileKind::Missing:
      if (err) *err = "cannot open the file";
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
