// FFmpeg encoding of sample music and movies (see media_encode.h).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstring>

#include "tools/datagen/media_encode.h"

namespace datagen {

namespace {

// Encodes stereo float sound and painted RGB pictures into media files through FFmpeg, and
// synthesises a test tune to feed it. One Output per file owns the FFmpeg objects, which the
// helpers share, and its destructor releases them on every return path. The order is fixed: open
// the container, open the encoders and add their streams, write the header, then send frames and
// drain packets. Sending a null frame flushes an encoder, and the trailer is written as the Output
// goes out of scope.
struct Output {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* vs = nullptr;
  AVStream* as = nullptr;
  AVPacket* pkt = nullptr;
  AVFrame* frame = nullptr;
  bool headerWritten = false;
  ~Output() {
    // The trailer comes first because it still needs the streams and the open file, and it may
    // only follow a header that was written successfully.
    if (headerWritten) av_write_trailer(fmt);
    if (video) avcodec_free_context(&video);
    if (audio) avcodec_free_context(&audio);
    if (fmt) {
      if (!(fmt->oformat->flags & AVFMT_NOFILE) && fmt->pb) avio_closep(&fmt->pb);
      avformat_free_context(fmt);
    }
    if (pkt) av_packet_free(&pkt);
    if (frame) av_frame_free(&frame);
  }
};

// Moves the packets the encoder has ready into the file. EAGAIN (it wants more input) and EOF
// (fully flushed) both count as success, so the same loop serves after a frame and after the
// flush.
bool Drain(Output& o, AVCodecContext* c, AVStream* st, std::string& error) {
  for (;;) {
    int rc = avcodec_receive_packet(c, o.pkt);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) {
      error = "encoder failed";
      return false;
    }
    // The muxer may change a stream's time base when the header is written, so timestamps are
    // converted here: pts 3 at 1/25 becomes 1536 at 1/12800.
    av_packet_rescale_ts(o.pkt, c->time_base, st->time_base);
    o.pkt->stream_index = st->index;
    // This call takes over the packet's data and leaves it blank, so o.pkt can be reused without
    // an unref.
    if (av_interleaved_write_frame(o.fmt, o.pkt) < 0) {
      error = "cannot write a packet";
      return false;
    }
  }
}

// Needs o.fmt from OpenOutput and must run before Begin, since the header describes the streams
// added so far.
bool OpenAudio(Output& o, const char* encoder, int rate, std::string& error) {
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
  if (!codec) {
    error = std::string("FFmpeg has no encoder ") + encoder;
    return false;
  }
  o.audio = avcodec_alloc_context3(codec);
  AVCodecContext* c = o.audio;
  c->sample_rate = rate;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  av_channel_layout_copy(&c->ch_layout, &stereo);
  c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  c->bit_rate = 128000;
  c->time_base = AVRational{1, rate};
  c->flags |= AV_CODEC_FLAG_BITEXACT;
  c->thread_count = 1;
  // Has to be set before avcodec_open2, as the encoder then puts its setup data in the context,
  // from where it is copied to the stream.
  if (o.fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(c, codec, nullptr) < 0) {
    error = std::string("cannot open encoder ") + encoder;
    return false;
  }
  o.as = avformat_new_stream(o.fmt, nullptr);
  if (!o.as || avcodec_parameters_from_context(o.as->codecpar, c) < 0) return false;
  o.as->time_base = c->time_base;
  return true;
}

// Reads interleaved stereo, so frame 3, channel 1 is index 7. Past the end it gives silence, which
// WriteAudio relies on for padding.
float Sample(const StereoAudio& a, int frame, int ch) {
  size_t i = size_t(frame) * 2 + size_t(ch);
  return i < a.samples.size() ? a.samples[i] : 0.0f;
}

// Feeds all audio (then flushes the encoder).
bool WriteAudio(Output& o, const StereoAudio& a, std::string& error) {
  AVCodecContext* c = o.audio;
  int chunk = c->frame_size > 0 ? c->frame_size : 1024;
  int total = a.Frames();
  for (int at = 0; at < total; at += chunk) {
    int n = total - at < chunk ? total - at : chunk;
    // With 2500 frames and a chunk of 1152, the last block starts at 2304 with 196 real frames and
    // is sent as 1152, the rest silent.
    if (c->frame_size > 0 && !(c->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) n = chunk;  // pad the last
    // Drops the previous buffer and resets the fields, so format, rate and layout are set again
    // for each block.
    av_frame_unref(o.frame);
    o.frame->nb_samples = n;
    o.frame->format = c->sample_fmt;
    o.frame->sample_rate = c->sample_rate;
    av_channel_layout_copy(&o.frame->ch_layout, &c->ch_layout);
    if (av_frame_get_buffer(o.frame, 0) < 0) return false;
    for (int i = 0; i < n; ++i)
      for (int ch = 0; ch < 2; ++ch) {
        float v = Sample(a, at + i, ch);
        v = v < -1 ? -1 : v > 1 ? 1 : v;
        switch (c->sample_fmt) {
          case AV_SAMPLE_FMT_FLTP: reinterpret_cast<float*>(o.frame->data[ch])[i] = v; break;
          case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(o.frame->data[0])[2 * i + ch] = v; break;
          case AV_SAMPLE_FMT_S16P: reinterpret_cast<int16_t*>(o.frame->data[ch])[i] = int16_t(v * 32767); break;
          case AV_SAMPLE_FMT_S16: reinterpret_cast<int16_t*>(o.frame->data[0])[2 * i + ch] = int16_t(v * 32767); break;
          // The factor stays a little under the 32-bit maximum, so a full-scale 1.0 still fits.
          case AV_SAMPLE_FMT_S32P: reinterpret_cast<int32_t*>(o.frame->data[ch])[i] = int32_t(v * 2147483000.0); break;
          default: error = "unsupported encoder sample format"; return false;
        }
      }
    // The time base is 1/rate, so the index of the block's first sample is its timestamp.
    o.frame->pts = at;
    if (avcodec_send_frame(c, o.frame) < 0 || !Drain(o, c, o.as, error)) {
      // Drain leaves its own message; an empty one means the send itself failed.
      if (error.empty()) error = "cannot encode audio";
      return false;
    }
  }
  avcodec_send_frame(c, nullptr);
  return Drain(o, c, o.as, error);
}

// The container is picked from the file name's extension.
bool OpenOutput(Output& o, const std::string& path, std::string& error) {
  if (avformat_alloc_output_context2(&o.fmt, nullptr, nullptr, path.c_str()) < 0 || !o.fmt) {
    error = "FFmpeg knows no container for " + path;
    return false;
  }
  o.fmt->flags |= AVFMT_FLAG_BITEXACT;
  o.pkt = av_packet_alloc();
  o.frame = av_frame_alloc();
  return o.pkt && o.frame;
}

bool Begin(Output& o, const std::string& path, std::string& error) {
  if (!(o.fmt->oformat->flags & AVFMT_NOFILE) && avio_open(&o.fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
    error = "cannot write " + path;
    return false;
  }
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "fflags", "+bitexact", 0);
  int rc = avformat_write_header(o.fmt, &opts);
  av_dict_free(&opts);
  if (rc < 0) {
    error = "cannot write the header of " + path;
    return false;
  }
  // From here on the destructor writes the trailer, even if encoding later fails.
  o.headerWritten = true;
  return true;
}

}  // namespace

bool EncodeMusicFile(const std::string& path, const char* encoder, const StereoAudio& audio, std::string& error) {
  Output o;
  // The short-circuit keeps the required order and stops at the first failing step.
  if (!OpenOutput(o, path, error) || !OpenAudio(o, encoder, audio.rate, error) || !Begin(o, path, error)) return false;
  return WriteAudio(o, audio, error);
}

bool EncodeMovieFile(const std::string& path, int w, int h, int fps, int frames, const PaintFrame& paint,
                     const StereoAudio& audio, std::string& error) {
  Output o;
  if (!OpenOutput(o, path, error)) return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) {
    error = "FFmpeg has no MPEG-4 encoder";
    return false;
  }
  o.video = avcodec_alloc_context3(codec);
  AVCodecContext* c = o.video;
  c->width = w;
  c->height = h;
  c->time_base = AVRational{1, fps};
  c->framerate = AVRational{fps, 1};
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  // At most one second passes between key frames.
  c->gop_size = fps;
  c->max_b_frames = 0;
  c->bit_rate = 800000;
  c->flags |= AV_CODEC_FLAG_BITEXACT;
  c->thread_count = 1;
  if (o.fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(c, codec, nullptr) < 0) {
    error = "cannot open the MPEG-4 encoder";
    return false;
  }
  o.vs = avformat_new_stream(o.fmt, nullptr);
  if (!o.vs || avcodec_parameters_from_context(o.vs->codecpar, c) < 0) return false;
  o.vs->time_base = c->time_base;
  // Without samples no sound stream is added and o.audio stays null, which the end of the function
  // tests.
  if (!audio.samples.empty() && !OpenAudio(o, "pcm_s16le", audio.rate, error)) return false;
  if (!Begin(o, path, error)) return false;
  // One packed RGB buffer serves all frames, so pixels that paint leaves alone keep the previous
  // frame's colour.
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (int n = 0; n < frames; ++n) {
    paint(n, rgb.data());
    av_frame_unref(o.frame);
    o.frame->format = AV_PIX_FMT_YUV420P;
    o.frame->width = w;
    o.frame->height = h;
    if (av_frame_get_buffer(o.frame, 0) < 0) return false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
        // Integer RGB to limited-range luma: black gives 16 and white (56100 + 128) / 256 + 16 =
        // 235. Rows are stepped by linesize, which may exceed the width.
        o.frame->data[0][y * o.frame->linesize[0] + x] = uint8_t((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) / 256 + 16);
      }
    for (int y = 0; y < h / 2; ++y)
      for (int x = 0; x < w / 2; ++x) {
        // Chroma has half the resolution each way and takes the top left pixel of each 2 x 2
        // block, without averaging. Greys come out as 128 in both planes.
        const uint8_t* p = &rgb[(size_t(2 * y) * size_t(w) + size_t(2 * x)) * 3];
        o.frame->data[1][y * o.frame->linesize[1] + x] = uint8_t((-38 * p[0] - 74 * p[1] + 112 * p[2] + 128) / 256 + 128);
        o.frame->data[2][y * o.frame->linesize[2] + x] = uint8_t((112 * p[0] - 94 * p[1] - 18 * p[2] + 128) / 256 + 128);
      }
    o.frame->pts = n;
    if (avcodec_send_frame(c, o.frame) < 0 || !Drain(o, c, o.vs, error)) {
      if (error.empty()) error = "cannot encode video";
      return false;
    }
  }
  avcodec_send_frame(c, nullptr);
  if (!Drain(o, c, o.vs, error)) return false;
  if (o.audio && !WriteAudio(o, audio, error)) return false;
  return true;
}

// Plays four notes a second, so the eight steps repeat every two seconds. At t = 1.3, t * 4 is
// 5.2: note 5, a fifth of the way through, at 1.25 times baseHz.
StereoAudio SampleTune(double seconds, int rate, double baseHz) {
  StereoAudio a;
  a.rate = rate;
  int n = int(seconds * rate);
  a.samples.resize(size_t(n) * 2);
  static const double kSteps[8] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25, 1.125, 1.0};
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate;
    int note = int(t * 4) % 8;
    double tn = t * 4 - std::floor(t * 4);
    // Each note starts at 0.3 and decays. With the overtone the left channel peaks below 0.39,
    // well inside the range WriteAudio clamps to.
    double env = std::exp(-3.0 * tn) * 0.3;
    double f = baseHz * kSteps[note];
    double v = env * (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t));
    a.samples[size_t(i) * 2] = float(v);
    // The right channel mixes in a tone at 1.5 times the note's frequency, so the two channels
    // differ.
    a.samples[size_t(i) * 2 + 1] = float(v * 0.8 + 0.2 * env * std::sin(2 * M_PI * f * 1.5 * t));
  }
  return a;
}

}  // namespace datagen
