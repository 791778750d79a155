// Sounds that are neither WAV nor Ogg Vorbis: the user's MP3 and WMA music and
// the sound tracks of movies, decoded through FFmpeg and resampled by
// libswresample straight to the mixer's format (48 kHz stereo int16).
//
// Files are opened by the kit and handed to FFmpeg open (ff::FileInput): only
// a plain file is read, and a user's file name never makes FFmpeg reach for
// the network, another protocol or another file. Damaged data
// gives the part that decodes; a file with no decodable audio fails.
#include "kit/ffmpeg_loader.h"

#include <cstring>
#include <mutex>

#include "kit/sound_internal.h"

namespace kit::snd {

using ff::Ff;

struct FfAudio {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* dec = nullptr;
  SwrContext* swr = nullptr;
  int swrFormat = -1;             // the input the resampler was set up for
  int swrRate = 0;
  int swrChannels = 0;
  AVPacket* pkt = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  int64_t startPts = 0;           // the stream's first timestamp (position 0)
  SampleBuffer out;               // converted frames not handed out yet
  size_t outAt = 0;               // in int16 units
  int64_t seekTarget = -1;        // mix frame a seek asked for, until the first frame after it
  int64_t skip = 0;               // mix frames still to drop before the target
  bool inputEnded = false;        // no more packets: the decoder is being drained
  bool drained = false;           // nothing more will come
  int64_t sinceSeek = 0;          // frames produced since the last seek (an empty loop stops)
  ff::FileInput input;            // the file, freed after the format context

  ~FfAudio() {
    if (swr) Ff().swr_free(&swr);
    if (dec) Ff().avcodec_free_context(&dec);
    if (fmt) Ff().avformat_close_input(&fmt);
    if (pkt) Ff().av_packet_free(&pkt);
    if (frame) Ff().av_frame_free(&frame);
  }
};

void FfAudioFree::operator()(FfAudio* a) const { delete a; }

namespace {

// Sets the resampler up for one input format. A stream may change its channel
// count, sample format or rate between frames (a damaged or spliced file does);
// each frame is checked against this and the resampler set up anew.
bool ConfigureResampler(FfAudio& a, const AVChannelLayout& layout, int format, int rate) {
  int channels = layout.nb_channels;
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 || format < 0) return false;
  AVChannelLayout in{};
  if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
    Ff().av_channel_layout_default(&in, channels);
  else if (Ff().av_channel_layout_copy(&in, &layout) < 0)
    return false;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (a.swr) Ff().swr_free(&a.swr);
  int rc = Ff().swr_alloc_set_opts2(&a.swr, &stereo, AV_SAMPLE_FMT_S16, kRate, &in, AVSampleFormat(format), rate, 0, nullptr);
  Ff().av_channel_layout_uninit(&in);
  if (rc < 0 || !a.swr || Ff().swr_init(a.swr) < 0) {
    if (a.swr) Ff().swr_free(&a.swr);
    a.swrFormat = -1;
    return false;
  }
  a.swrFormat = format;
  a.swrRate = rate;
  a.swrChannels = channels;
  return true;
}

// Flushes what the resampler still holds at the end.
void FlushResampler(FfAudio& a) {
  if (!a.swr) return;
  int cap = Ff().swr_get_out_samples(a.swr, 0);
  if (cap <= 0) return;
  size_t base = a.out.size();
  a.out.Reserve(base + size_t(cap) * 2);
  uint8_t* dst = reinterpret_cast<uint8_t*>(a.out.data() + base);
  int n = Ff().swr_convert(a.swr, &dst, cap, nullptr, 0);
  a.out.SetSize(base + size_t(n > 0 ? n : 0) * 2);
}

// Converts the decoded frame into out (appending), honouring a pending seek skip.
bool ConvertFrame(FfAudio& a) {
  AVFrame* f = a.frame;
  if (a.seekTarget >= 0) {
    int64_t pts = f->best_effort_timestamp;
    if (pts != AV_NOPTS_VALUE) {
      AVRational tb = a.fmt->streams[a.stream]->time_base;
      int64_t at = Ff().av_rescale_q(pts - a.startPts, tb, AVRational{1, kRate});
      a.skip = a.seekTarget > at ? a.seekTarget - at : 0;
    }
    a.seekTarget = -1;
  }
  if (!f->extended_data || !f->extended_data[0]) return false;
  if (f->format != a.swrFormat || f->sample_rate != a.swrRate || f->ch_layout.nb_channels != a.swrChannels) {
    // What the resampler held belongs to the old format: hand it out first.
    if (a.swr) FlushResampler(a);
    if (!ConfigureResampler(a, f->ch_layout, f->format, f->sample_rate)) return false;
  }
  int cap = Ff().swr_get_out_samples(a.swr, f->nb_samples);
  if (cap < 0) return false;
  size_t base = a.out.size();
  a.out.Reserve(base + size_t(cap) * 2);
  uint8_t* dst = reinterpret_cast<uint8_t*>(a.out.data() + base);
  int n = Ff().swr_convert(a.swr, &dst, cap, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
  if (n < 0) {
    a.out.SetSize(base);
    return false;
  }
  a.out.SetSize(base + size_t(n) * 2);
  return true;
}

// Decodes one more frame into out; false once the file is drained.
bool DecodeMore(FfAudio& a) {
  // A file that yields packets but never a frame ends rather than spinning forever.
  for (int guard = 0; guard < 100000; ++guard) {
    int rc = Ff().avcodec_receive_frame(a.dec, a.frame);
    if (rc == 0) {
      bool ok = ConvertFrame(a);
      Ff().av_frame_unref(a.frame);
      if (ok) return true;
      continue;
    }
    if (rc == AVERROR_EOF) {
      FlushResampler(a);
      a.drained = true;
      return false;
    }
    if (rc != AVERROR(EAGAIN)) {
      // A decoder in an error state: what was decoded stays, the rest is dropped.
      FlushResampler(a);
      a.drained = true;
      return false;
    }
    if (a.inputEnded) {
      FlushResampler(a);
      a.drained = true;
      return false;
    }
    rc = Ff().av_read_frame(a.fmt, a.pkt);
    if (rc < 0) {
      a.inputEnded = true;
      Ff().avcodec_send_packet(a.dec, nullptr);
      continue;
    }
    if (a.pkt->stream_index == a.stream) {
      // A damaged packet is skipped; the decoder resynchronises on the next.
      Ff().avcodec_send_packet(a.dec, a.pkt);
    }
    Ff().av_packet_unref(a.pkt);
  }
  a.drained = true;
  return false;
}

}  // namespace

FfAudioRef FfAudioOpen(const std::string& path, std::string* err) {
  // The first compressed file loads FFmpeg; without it the file is refused.
  if (!ff::Load(err)) return nullptr;
  FfAudioRef a(new FfAudio);
  a->fmt = Ff().avformat_alloc_context();
  if (!a->fmt) {
    if (err) *err = "out of memory";
    return nullptr;
  }
  if (!a->input.Attach(a->fmt, path, err)) return nullptr;
  AVDictionary* opts = nullptr;
  Ff().av_dict_set(&opts, "protocol_whitelist", "file", 0);
  int rc = Ff().avformat_open_input(&a->fmt, path.c_str(), nullptr, &opts);
  Ff().av_dict_free(&opts);
  if (rc < 0) {
    if (err) *err = "FFmpeg cannot open the file";
    return nullptr;
  }
  if (Ff().avformat_find_stream_info(a->fmt, nullptr) < 0) {
    if (err) *err = "FFmpeg finds no streams in the file";
    return nullptr;
  }
  const AVCodec* codec = nullptr;
  a->stream = Ff().av_find_best_stream(a->fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (a->stream < 0 || !codec) {
    if (err) *err = "no audio stream FFmpeg can decode";
    return nullptr;
  }
  AVStream* st = a->fmt->streams[a->stream];
  a->dec = Ff().avcodec_alloc_context3(codec);
  if (!a->dec || Ff().avcodec_parameters_to_context(a->dec, st->codecpar) < 0 || Ff().avcodec_open2(a->dec, codec, nullptr) < 0) {
    if (err) *err = "FFmpeg cannot open the audio decoder";
    return nullptr;
  }
  int channels = a->dec->ch_layout.nb_channels;
  if (channels < 1 || channels > 8 || a->dec->sample_rate < 1000 || a->dec->sample_rate > 384000) {
    if (err) *err = "unsupported audio channel count or rate";
    return nullptr;
  }
  if (!ConfigureResampler(*a, a->dec->ch_layout, a->dec->sample_fmt, a->dec->sample_rate)) {
    if (err) *err = "cannot convert the audio format";
    return nullptr;
  }
  a->pkt = Ff().av_packet_alloc();
  a->frame = Ff().av_frame_alloc();
  if (!a->pkt || !a->frame) {
    if (err) *err = "out of memory";
    return nullptr;
  }
  a->startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  return a;
}

int64_t FfAudioTotalFrames(const FfAudio& a) {
  const AVStream* st = a.fmt->streams[a.stream];
  if (st->duration > 0 && st->duration != AV_NOPTS_VALUE) return Ff().av_rescale_q(st->duration, st->time_base, AVRational{1, kRate});
  if (a.fmt->duration > 0 && a.fmt->duration != AV_NOPTS_VALUE)
    return Ff().av_rescale_q(a.fmt->duration, AVRational{1, AV_TIME_BASE}, AVRational{1, kRate});
  return 0;
}

bool FfAudioSeek(FfAudio& a, int64_t mixFrame) {
  if (mixFrame < 0) mixFrame = 0;
  AVStream* st = a.fmt->streams[a.stream];
  int64_t ts = Ff().av_rescale_q(mixFrame, AVRational{1, kRate}, st->time_base) + a.startPts;
  int rc = Ff().av_seek_frame(a.fmt, a.stream, ts, AVSEEK_FLAG_BACKWARD);
  if (rc < 0 && mixFrame == 0) rc = Ff().av_seek_frame(a.fmt, a.stream, a.startPts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
  if (rc < 0) return false;
  Ff().avcodec_flush_buffers(a.dec);
  if (a.swr) {
    Ff().swr_close(a.swr);
    if (Ff().swr_init(a.swr) < 0) return false;
  }
  a.out.SetSize(0);
  a.outAt = 0;
  a.seekTarget = mixFrame;
  a.skip = 0;
  a.inputEnded = false;
  a.drained = false;
  a.sinceSeek = 0;
  return true;
}

int FfAudioPull(FfAudio& a, int16_t* dst, int maxFrames, bool loop) {
  int got = 0;
  while (got < maxFrames) {
    size_t avail = (a.out.size() - a.outAt) / 2;
    if (avail > 0 && a.skip > 0) {
      size_t drop = avail < size_t(a.skip) ? avail : size_t(a.skip);
      a.outAt += drop * 2;
      a.skip -= int64_t(drop);
      continue;
    }
    if (avail > 0) {
      size_t take = avail < size_t(maxFrames - got) ? avail : size_t(maxFrames - got);
      std::memcpy(dst + 2 * got, a.out.data() + a.outAt, take * 4);
      a.outAt += take * 2;
      got += int(take);
      a.sinceSeek += int64_t(take);
      continue;
    }
    a.out.SetSize(0);
    a.outAt = 0;
    if (a.drained) {
      if (loop && a.sinceSeek > 0 && FfAudioSeek(a, 0)) continue;
      break;
    }
    DecodeMore(a);
  }
  return got;
}

bool DecodeWithFfmpeg(const std::string& path, bool stream, const std::function<bool()>& keepGoing, Decoded& out,
                      std::string* err) {
  FfAudioRef a = FfAudioOpen(path, err);
  if (!a) return false;
  int64_t estimate = FfAudioTotalFrames(*a);
  if (stream || estimate > kAutoStreamFrames) {
    // Long music is streamed; its length is what the container says.
    if (estimate <= 0) {
      if (err) *err = "the length of the audio is unknown";
      return false;
    }
    out.streamed = true;
    out.ffmpeg = true;
    out.totalFrames = estimate;
    return true;
  }
  PcmCollector collected(estimate > 0 ? estimate + kChunkFrames : kRate);
  int16_t block[2 * 4096];
  for (;;) {
    if (!keepGoing()) {
      if (err) *err = "cancelled";
      return false;
    }
    int n = FfAudioPull(*a, block, 4096, false);
    if (n <= 0) break;
    collected.Append(block, n);
    if (collected.Frames() > kAutoStreamFrames * 4) break;  // a lying header: keep what fits
  }
  std::shared_ptr<Pcm> pcm = collected.Finish();
  if (pcm->frames == 0) {
    if (err) *err = "no decodable audio in the file";
    return false;
  }
  out.totalFrames = pcm->frames;
  out.pcm = std::move(pcm);
  out.streamed = false;
  out.ffmpeg = true;
  return true;
}

}  // namespace kit::snd
