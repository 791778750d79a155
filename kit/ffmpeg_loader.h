// FFmpeg, loaded when the first movie or compressed music file is opened
// instead of being linked: its libraries and the hundred more they pull in
// cost tens of milliseconds and about 24 MB at every start, and most games
// never open such a file. Only the kit's movie and sound decoders
// (graph_movie.cpp, sound_ffmpeg.cpp) include this, and call FFmpeg only
// through Ff() once Load() has succeeded.
//
// The libraries are found by their fixed system names, those of the FFmpeg
// the kit was built against (never a path from data or the user). When one is
// missing the file is refused with a message naming it and the game goes on.
// Loaded libraries stay for the life of the process.
#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libavutil/mathematics.h>
#include <libavutil/version.h>
#include <libswresample/swresample.h>
#include <libswresample/version.h>
#include <libswscale/swscale.h>
#include <libswscale/version.h>
}

#include <string>

namespace kit::ff {

enum Library { kAvUtil, kSwResample, kSwScale, kAvCodec, kAvFormat, kLibraryCount };

// Every FFmpeg function the kit calls, with the library that holds it.
#define KIT_FFMPEG_FUNCTIONS(X)                                                                    \
  X(kAvUtil, av_channel_layout_copy) X(kAvUtil, av_channel_layout_default)                          \
  X(kAvUtil, av_channel_layout_uninit) X(kAvUtil, av_dict_free) X(kAvUtil, av_dict_set)             \
  X(kAvUtil, av_frame_alloc) X(kAvUtil, av_frame_free) X(kAvUtil, av_frame_unref)                   \
  X(kAvUtil, av_free) X(kAvUtil, av_log_set_level) X(kAvUtil, av_malloc) X(kAvUtil, av_rescale_q)   \
  X(kAvCodec, av_packet_alloc) X(kAvCodec, av_packet_free) X(kAvCodec, av_packet_unref)             \
  X(kAvCodec, avcodec_alloc_context3) X(kAvCodec, avcodec_flush_buffers)                            \
  X(kAvCodec, avcodec_free_context) X(kAvCodec, avcodec_open2)                                      \
  X(kAvCodec, avcodec_parameters_to_context) X(kAvCodec, avcodec_receive_frame)                    \
  X(kAvCodec, avcodec_send_packet)                                                                  \
  X(kAvFormat, av_find_best_stream) X(kAvFormat, av_read_frame) X(kAvFormat, av_seek_frame)         \
  X(kAvFormat, avformat_alloc_context) X(kAvFormat, avformat_close_input)                           \
  X(kAvFormat, avformat_find_stream_info) X(kAvFormat, avformat_open_input)                         \
  X(kAvFormat, avio_alloc_context) X(kAvFormat, avio_context_free)                                  \
  X(kSwResample, swr_alloc_set_opts2) X(kSwResample, swr_close) X(kSwResample, swr_convert)         \
  X(kSwResample, swr_free) X(kSwResample, swr_get_out_samples) X(kSwResample, swr_init)             \
  X(kSwScale, sws_freeContext) X(kSwScale, sws_getCachedContext) X(kSwScale, sws_scale)

struct Functions {
#define KIT_FFMPEG_MEMBER(library, name) decltype(&::name) name = nullptr;
  KIT_FFMPEG_FUNCTIONS(KIT_FFMPEG_MEMBER)
#undef KIT_FFMPEG_MEMBER
};

// The system names of the libraries of the FFmpeg the kit was built against.
extern const char* const kSonames[kLibraryCount];

// Opens the libraries by the names given and looks every function up into
// `into`. False, with the library or function that is missing in *err; the
// libraries opened stay open either way.
bool OpenLibraries(const char* const sonames[kLibraryCount], Functions& into, std::string* err);

// The functions, FFmpeg loaded by kSonames on the first call (once, from
// whichever thread comes first); null, with the reason in *err, when it cannot be.
const Functions* Load(std::string* err);

// The functions loaded by a successful Load().
const Functions& Ff();

// The file a format context reads: opened by the kit itself (kit/file_open.cpp),
// so only a plain file within the media cap is read, and FFmpeg never opens a
// path of its own. Opens a format asks for besides (a playlist naming other
// files, a reference to another file) are refused: a song or a movie is one
// file. Outlives the format context: it is freed after avformat_close_input.
class FileInput {
 public:
  FileInput() = default;
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;
  ~FileInput();
  // Opens path and sets fmt (allocated, not yet opened) to read from it; false
  // with the reason in *err. avformat_open_input(&fmt, path, ...) follows.
  bool Attach(AVFormatContext* fmt, const std::string& path, std::string* err);

 private:
  int fd_ = -1;
  long long size_ = 0;
  AVIOContext* io_ = nullptr;
  static int Read(void* opaque, uint8_t* buf, int size);
  static int64_t Seek(void* opaque, int64_t offset, int whence);
};

}  // namespace kit::ff
