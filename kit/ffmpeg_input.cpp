// The files FFmpeg reads, opened by the kit (see FileInput in ffmpeg_loader.h).
#include <unistd.h>

#include <cerrno>

#include "kit/ffmpeg_loader.h"
#include "kit/file.h"
#include "kit/internal.h"

namespace kit::ff {
namespace {

constexpr int kBufferBytes = 64 << 10;

// A format that would open another file besides its own is refused it.
int RefuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

}  // namespace

FileInput::~FileInput() {
  if (io_) {
    // FFmpeg may have replaced the buffer it was given: the one it holds now is freed.
    Ff().av_free(io_->buffer);
    io_->buffer = nullptr;
    Ff().avio_context_free(&io_);
  }
  if (fd_ >= 0) ::close(fd_);
}

int FileInput::Read(void* opaque, uint8_t* buf, int size) {
  auto* in = static_cast<FileInput*>(opaque);
  if (size <= 0) return 0;
  const long long got = ReadFromFile(in->fd_, buf, std::size_t(size));
  if (got < 0) return AVERROR(errno ? errno : EIO);
  if (got == 0) return AVERROR_EOF;
  return int(got);
}

int64_t FileInput::Seek(void* opaque, int64_t offset, int whence) {
  auto* in = static_cast<FileInput*>(opaque);
  if (whence & AVSEEK_SIZE) return in->size_;
  whence &= ~AVSEEK_FORCE;
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return AVERROR(EINVAL);
  const off_t at = ::lseek(in->fd_, off_t(offset), whence);
  return at < 0 ? AVERROR(errno) : int64_t(at);
}

bool FileInput::Attach(AVFormatContext* fmt, const std::string& path, std::string* err) {
  if (!fmt || fd_ >= 0) return false;
  std::string why;
  fd_ = OpenPlainFile(path.c_str(), kKitMaxMediaFileBytes, &size_, &why);
  if (fd_ < 0) {
    if (err) *err = why;
    return false;
  }
  auto* buffer = static_cast<unsigned char*>(Ff().av_malloc(kBufferBytes));
  if (!buffer) {
    if (err) *err = "out of memory";
    return false;
  }
  io_ = Ff().avio_alloc_context(buffer, kBufferBytes, 0, this, &FileInput::Read, nullptr, &FileInput::Seek);
  if (!io_) {
    Ff().av_free(buffer);
    if (err) *err = "out of memory";
    return false;
  }
  fmt->pb = io_;
  fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
  fmt->io_open = RefuseOtherFiles;
  return true;
}

}  // namespace kit::ff
