// Ogg Vorbis encoding and decoding with libvorbis/libvorbisenc and libogg
// (see music_vorbis.h).
#include "tools/datagen/music_vorbis.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace datagen {

namespace {

// The page only points into memory owned by the libogg stream, so its bytes are copied out before
// the next call on that stream can reuse them.
void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// The library's state structs, released in reverse order whatever happens.
struct Encoder {
  vorbis_info vi;
  vorbis_comment vc;
  vorbis_dsp_state vd;
  vorbis_block vb;
  ogg_stream_state os;
  // Each flag is set right after its struct is initialised, so an exception halfway through setup
  // makes the destructor clear only what exists.
  bool analysis = false, block = false, stream = false;
  Encoder() {
    vorbis_info_init(&vi);
    vorbis_comment_init(&vc);
  }
  // The block goes before the analysis state it was made from, and vorbis_info goes last because
  // that state refers to it.
  ~Encoder() {
    if (stream) ogg_stream_clear(&os);
    if (block) vorbis_block_clear(&vb);
    if (analysis) vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
  }
};

// Same scheme as Encoder: the sync state, info and comment always exist, while the rest depends on
// how far decoding got, so every early return cleans up correctly.
struct Decoder {
  ogg_sync_state oy;
  ogg_stream_state os;
  vorbis_info vi;
  vorbis_comment vc;
  vorbis_dsp_state vd;
  vorbis_block vb;
  bool stream = false, synthesis = false, block = false;
  Decoder() {
    ogg_sync_init(&oy);
    vorbis_info_init(&vi);
    vorbis_comment_init(&vc);
  }
  ~Decoder() {
    if (block) vorbis_block_clear(&vb);
    if (synthesis) vorbis_dsp_clear(&vd);
    if (stream) ogg_stream_clear(&os);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    ogg_sync_clear(&oy);
  }
};

}  // namespace

// Takes one buffer per channel, all of equal length, and throws otherwise. Zero frames are
// allowed: the first round of the loop then goes straight to the end marker.
std::string EncodeOggVorbis(const std::vector<synth::Wave>& channels, int rate, float quality, int serial) {
  if (channels.empty() || channels.size() > 2) throw std::runtime_error("Ogg Vorbis: one or two channels");
  size_t frames = channels[0].size();
  for (auto& c : channels)
    if (c.size() != frames) throw std::runtime_error("Ogg Vorbis: channels differ in length");
  Encoder e;
  if (vorbis_encode_init_vbr(&e.vi, static_cast<long>(channels.size()), rate, quality) != 0)
    throw std::runtime_error("Ogg Vorbis: encoder setup failed");
  vorbis_comment_add_tag(&e.vc, "ENCODER", "gorumtalvi-datagen");
  vorbis_analysis_init(&e.vd, &e.vi);
  e.analysis = true;
  vorbis_block_init(&e.vd, &e.vb);
  e.block = true;
  ogg_stream_init(&e.os, serial);
  e.stream = true;

  std::string out;
  ogg_packet header, comment, code;
  // A Vorbis stream must open with these three packets in this order: identification, comment and
  // codec setup.
  vorbis_analysis_headerout(&e.vd, &e.vc, &header, &comment, &code);
  ogg_stream_packetin(&e.os, &header);
  ogg_stream_packetin(&e.os, &comment);
  ogg_stream_packetin(&e.os, &code);
  ogg_page page;
  while (ogg_stream_flush(&e.os, &page) != 0) AppendPage(out, page);  // audio starts on a fresh page

  const size_t kChunk = 1024;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    size_t n = std::min(kChunk, frames - pos);
    if (n == 0) {
      // Writing zero samples tells the encoder that the input is over, so it releases its last
      // blocks and marks the final packet as the end of the stream.
      vorbis_analysis_wrote(&e.vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&e.vd, static_cast<int>(n));
      for (size_t ch = 0; ch < channels.size(); ++ch) std::memcpy(buf[ch], channels[ch].data() + pos, n * sizeof(float));
      vorbis_analysis_wrote(&e.vd, static_cast<int>(n));
      pos += n;
    }
    // A chunk may complete no block or several, since the encoder chooses its own block sizes, so
    // this drains whatever is ready.
    while (vorbis_analysis_blockout(&e.vd, &e.vb) == 1) {
      vorbis_analysis(&e.vb, nullptr);
      vorbis_bitrate_addblock(&e.vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.vd, &packet) == 1) {
        ogg_stream_packetin(&e.os, &packet);
        // Yields a page only once enough data has gathered or the stream ends; smaller amounts
        // wait inside the stream for later packets.
        while (!eos && ogg_stream_pageout(&e.os, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    if (n == 0 && !eos) {
      // Everything has been handed over; push out whatever page is left.
      while (ogg_stream_flush(&e.os, &page) != 0) AppendPage(out, page);
      eos = true;
    }
  }
  return out;
}

// Clears out first. On failure it returns false with error set, and out may already hold part of
// the result.
bool DecodeOggVorbis(const std::string& bytes, DecodedOgg& out, std::string& error) {
  out = DecodedOgg{};
  Decoder d;
  // The whole file is handed over at once, so the page loop never has to ask for more data and
  // simply ends when no further page is found.
  char* buf = ogg_sync_buffer(&d.oy, static_cast<long>(bytes.size()));
  std::memcpy(buf, bytes.data(), bytes.size());
  ogg_sync_wrote(&d.oy, static_cast<long>(bytes.size()));

  int headers = 0;
  ogg_int64_t lastGranule = -1;
  ogg_page page;
  ogg_packet packet;
  while (ogg_sync_pageout(&d.oy, &page) == 1) {
    if (!d.stream) {
      // The first page decides the serial number; a later page with another one is refused by
      // ogg_stream_pagein and ends the decoding.
      ogg_stream_init(&d.os, ogg_page_serialno(&page));
      d.stream = true;
    }
    if (ogg_stream_pagein(&d.os, &page) != 0) {
      error = "page does not belong to the stream";
      return false;
    }
    // The position is -1 on a page where no packet ends, so such pages leave the last known sample
    // count alone.
    if (ogg_page_granulepos(&page) >= 0) lastGranule = ogg_page_granulepos(&page);
    while (ogg_stream_packetout(&d.os, &packet) == 1) {
      if (headers < 3) {
        if (vorbis_synthesis_headerin(&d.vi, &d.vc, &packet) != 0) {
          error = headers == 0 ? "not a Vorbis stream" : "broken Vorbis header";
          return false;
        }
        // The decoder can be set up only after the third header, because the codec setup arrives
        // there. Channel count and rate are known by then too.
        if (++headers == 3) {
          if (vorbis_synthesis_init(&d.vd, &d.vi) != 0) {
            error = "decoder setup failed";
            return false;
          }
          d.synthesis = true;
          vorbis_block_init(&d.vd, &d.vb);
          d.block = true;
          out.channels = d.vi.channels;
          out.rate = static_cast<int>(d.vi.rate);
          out.samples.assign(static_cast<size_t>(out.channels), {});
        }
        continue;
      }
      if (vorbis_synthesis(&d.vb, &packet) == 0) vorbis_synthesis_blockin(&d.vd, &d.vb);
      float** pcm;
      int n;
      while ((n = vorbis_synthesis_pcmout(&d.vd, &pcm)) > 0) {
        for (int ch = 0; ch < out.channels; ++ch) out.samples[ch].insert(out.samples[ch].end(), pcm[ch], pcm[ch] + n);
        // Reports the samples as consumed; without this, pcmout would keep returning the same ones
        // and the loop would not end.
        vorbis_synthesis_read(&d.vd, n);
      }
    }
  }
  // Also catches empty input and data without any Ogg page, where the loop above never reaches a
  // header.
  if (headers < 3) {
    error = "no complete Vorbis header";
    return false;
  }
  // The last page's position is the true length; the final block may decode past it.
  if (lastGranule >= 0)
    for (auto& ch : out.samples)
      if (ch.size() > static_cast<size_t>(lastGranule)) ch.resize(static_cast<size_t>(lastGranule));
  return true;
}

}  // namespace datagen
