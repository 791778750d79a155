// Opening a file to read it: every read of the kit starts here.
//
// Players keep their own files in the game's folders (questions, pictures,
// music, saves), and anything can stand under a file's name there: a named
// pipe, a link to a device, a file of gigabytes. Only a plain file is read.
// The name is looked at first, so a pipe or device is not even opened; the
// file is then opened without waiting (a pipe swapped in meanwhile cannot
// hold the open) and checked once more on the open handle, which is what is
// read. Each reader gives the size no real file of its kind reaches, and a
// larger file is refused before a byte of it is read. A link is followed to
// what it points at: links players make in their own folders are theirs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "kit/file.h"
#include "kit/internal.h"

namespace kit {
namespace {

// What stands under a name that is not a plain file.
constexpr const char* kNonFileKinds[] = {"it is a folder, not a file", "it is a named pipe, not a file",
                                         "it is a device, not a file", "it is a socket, not a file",
                                         "it is not a plain file"};

const char* KindOfNonFile(mode_t mode) {
  if (S_ISDIR(mode)) return kNonFileKinds[0];
  if (S_ISFIFO(mode)) return kNonFileKinds[1];
  if (S_ISCHR(mode) || S_ISBLK(mode)) return kNonFileKinds[2];
  if (S_ISSOCK(mode)) return kNonFileKinds[3];
  return kNonFileKinds[4];
}

bool EndsWith(const std::string& text, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// The names already said to be no files (FNV-1a of the name), for
// SayLoadRefusal; a full table says every further one each time.
constexpr int kRefusedNames = 64;
std::mutex gRefusedMutex;
uint64_t gRefusedNames[kRefusedNames] = {};
int gRefusedCount = 0;

uint64_t NameHash(const std::string& name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void Say(std::string* why, const std::string& text) {
  if (why) *why = text;
}

std::string TooLarge(long long size, long long maxBytes) {
  return "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
         " bytes the game reads of such a file";
}

// The test seam of HoldFileOpensForTest: opens of the held path wait, as on
// a file system that has stopped answering, until it is let go.
std::atomic<bool> gHolding{false};
std::mutex gHoldMutex;
std::condition_variable gHoldChanged;
std::string gHeldPath;

void WaitWhileHeld(const char* path) {
  std::unique_lock<std::mutex> lock(gHoldMutex);
  gHoldChanged.wait(lock, [&] { return gHeldPath != path; });
}

}  // namespace

void HoldFileOpensForTest(const char* pathUtf8) {
  {
    std::lock_guard<std::mutex> lock(gHoldMutex);
    gHeldPath = pathUtf8 ? pathUtf8 : "";
    gHolding.store(!gHeldPath.empty());
  }
  gHoldChanged.notify_all();
}

bool SayLoadRefusal(const std::string& pathUtf8, const std::string& why) {
  bool noFile = false;
  for (const char* kind : kNonFileKinds) noFile = noFile || EndsWith(why, kind);
  if (!noFile) return true;
  const uint64_t h = NameHash(pathUtf8);
  std::lock_guard<std::mutex> lock(gRefusedMutex);
  for (int i = 0; i < gRefusedCount; ++i)
    if (gRefusedNames[i] == h) return false;
  if (gRefusedCount < kRefusedNames) gRefusedNames[gRefusedCount++] = h;
  return true;
}

int OpenPlainFile(const char* pathUtf8, long long maxBytes, long long* size, std::string* why) {
  if (size) *size = -1;
  if (!pathUtf8 || !*pathUtf8) {
    Say(why, "it has no name");
    return -1;
  }
  if (gHolding.load(std::memory_order_relaxed)) WaitWhileHeld(pathUtf8);
  struct stat st;
  if (::stat(pathUtf8, &st) != 0) {
    Say(why, std::string("it cannot be opened: ") + std::strerror(errno));
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    Say(why, KindOfNonFile(st.st_mode));
    return -1;
  }
  // Not waiting: a pipe put under the name since the look above opens at once
  // (and is refused below) instead of waiting for a writer.
  int fd = ::open(pathUtf8, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    Say(why, std::string("it cannot be opened: ") + std::strerror(errno));
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    Say(why, std::string("it cannot be read: ") + std::strerror(errno));
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    Say(why, KindOfNonFile(st.st_mode));
    ::close(fd);
    return -1;
  }
  if (maxBytes >= 0 && st.st_size > maxBytes) {
    Say(why, TooLarge(static_cast<long long>(st.st_size), maxBytes));
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    Say(why, std::string("it cannot be read: ") + std::strerror(errno));
    ::close(fd);
    return -1;
  }
  if (size) *size = static_cast<long long>(st.st_size);
  return fd;
}

long long ReadFromFile(int fd, void* buf, std::size_t len) {
  char* p = static_cast<char*>(buf);
  std::size_t got = 0;
  while (got < len) {
    const ssize_t r = ::read(fd, p + got, len - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    got += std::size_t(r);
  }
  return static_cast<long long>(got);
}

bool ReadOpenFile(int fd, std::size_t maxBytes, long long sizeHint, std::string& out) {
  out.clear();
  // The size the file had when opened is only a hint: a file may grow while it
  // is read, so the read itself stops at the cap.
  if (sizeHint > 0) out.reserve(std::size_t(sizeHint) < maxBytes ? std::size_t(sizeHint) : maxBytes);
  char buf[65536];
  while (out.size() < maxBytes) {
    const std::size_t want = maxBytes - out.size() < sizeof buf ? maxBytes - out.size() : sizeof buf;
    const long long r = ReadFromFile(fd, buf, want);
    if (r < 0) return false;
    if (r == 0) break;
    out.append(buf, std::size_t(r));
    if (std::size_t(r) < want) break;
  }
  return true;
}

namespace {

// Opens path as a plain file (OpenPlainFile, at most openCap bytes) and reads up
// to readMax bytes of it into out, its size in size; false with why said when
// it cannot be opened or read.
bool ReadPlainFile(const char* path, long long openCap, std::size_t readMax, std::string& out, long long& size,
                   std::string* why) {
  const int fd = OpenPlainFile(path, openCap, &size, why);
  if (fd < 0) return false;
  const bool ok = ReadOpenFile(fd, readMax, size, out);
  const int err = errno;
  ::close(fd);
  if (!ok) {
    Say(why, std::string("it cannot be read: ") + std::strerror(err));
    out.clear();
  }
  return ok;
}

}  // namespace
}  // namespace kit

bool KitReadWholeFile(const char* pathUtf8, std::string& out, long long maxBytes, std::string* why) {
  out.clear();
  if (maxBytes < 0) maxBytes = kKitMaxTextFileBytes;
  long long size = 0;
  // One byte past the cap tells a file that grew past it since it was opened.
  if (!kit::ReadPlainFile(pathUtf8, maxBytes, std::size_t(maxBytes) + 1, out, size, why)) return false;
  if (out.size() > std::size_t(maxBytes)) {
    kit::Say(why, kit::TooLarge(static_cast<long long>(out.size()), maxBytes));
    out.clear();
    return false;
  }
  return true;
}

bool KitReadFileStart(const char* pathUtf8, std::string& out, std::size_t maxBytes, long long* fileSize,
                      std::string* why) {
  out.clear();
  if (fileSize) *fileSize = -1;
  long long size = 0;
  if (!kit::ReadPlainFile(pathUtf8, -1, maxBytes, out, size, why)) return false;
  if (fileSize) *fileSize = size > static_cast<long long>(out.size()) ? size : static_cast<long long>(out.size());
  return true;
}

long long KitReadFileHead(const char* pathUtf8, void* buf, std::size_t max) {
  const int fd = kit::OpenPlainFile(pathUtf8, -1, nullptr, nullptr);
  if (fd < 0) return -1;
  const long long n = kit::ReadFromFile(fd, buf, max);
  ::close(fd);
  return n;
}
