// Folders, file attributes, resolved paths, renames, plain text writes and
// safe whole-file writes (reads are kit/file_open.cpp's). No write waits on a
// named pipe under the name or writes into anything but a plain file.
//
// Listings behave like a Windows wildcard search over one folder ("dir/*.ext"):
// the extension matches without regard to case, "." and ".." never appear,
// and the result is sorted by 16-bit code units so that the game sees the
// same order on every file system.
//
// A whole-file write never leaves the file's name empty or holding part of a
// file: the new bytes are written and synced under NAME.tmp first, a copy of
// the old file that is to be kept gets its second name next, and one rename
// puts the new file in place. Tests stop a write at any of these steps, as a
// kill would, through KitSetFileWriteFault.
#include "kit/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/text.h"

namespace {

bool StatPath(const char* path, struct stat& st) { return path && *path && ::stat(path, &st) == 0; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// True when name ends in "." + ext, ignoring ASCII case; "" and "*" match everything.
bool MatchesExtension(const std::string& name, const char* ext) {
  if (!ext || !*ext || std::strcmp(ext, "*") == 0) return true;
  std::size_t el = std::strlen(ext);
  if (name.size() < el + 1) return false;
  std::size_t start = name.size() - el;
  if (name[start - 1] != '.') return false;
  for (std::size_t k = 0; k < el; ++k) {
    if (AsciiLower(name[start + k]) != AsciiLower(ext[k])) return false;
  }
  return true;
}

bool IsValidUtf8Name(const std::string& s) {
  // A name that does not survive the trip to UTF-16 and back could not be opened again.
  return KitUtf16To8(KitUtf8To16(s)) == s;
}

// A file name for a message: bytes outside printable ASCII as \xNN, so a name in
// another encoding still shows which file is meant and cannot upset the terminal.
std::string EscapedName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += char(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

bool WriteAll(int fd, const void* data, std::size_t len) {
  const char* p = static_cast<const char*>(data);
  while (len > 0) {
    ssize_t w = ::write(fd, p, len);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    len -= std::size_t(w);
  }
  return true;
}

// Opens a file to write it from its start, creating it. Never waits: a named
// pipe with no reader under the name fails at once, and anything but a plain
// file there is refused rather than written into.
int OpenToWrite(const char* path) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISREG(st.st_mode) ? errno : EINVAL;
    ::close(fd);
    errno = err;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

}  // namespace

unsigned KitGetFileAttributes(const char16_t* path) {
  if (!path || !*path) return KIT_ATTR_NONE;
  std::string p = KitUtf16To8(path);
  struct stat st;
  if (!StatPath(p.c_str(), st)) return KIT_ATTR_NONE;
  return S_ISDIR(st.st_mode) ? KIT_ATTR_DIRECTORY : KIT_ATTR_NORMAL;
}

bool KitFileExists(const char* pathUtf8) {
  struct stat st;
  return StatPath(pathUtf8, st);
}

bool KitIsDirectory(const char* pathUtf8) {
  struct stat st;
  return StatPath(pathUtf8, st) && S_ISDIR(st.st_mode);
}

bool KitMakeDirectory(const char* pathUtf8) {
  if (!pathUtf8 || !*pathUtf8) return false;
  if (::mkdir(pathUtf8, 0755) != 0 && errno != EEXIST) return false;
  return KitIsDirectory(pathUtf8);
}

long long KitFileSize(const char* pathUtf8) {
  struct stat st;
  if (!StatPath(pathUtf8, st) || S_ISDIR(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

bool KitIsRegularFile(const char* pathUtf8, bool followLinks) {
  if (!pathUtf8 || !*pathUtf8) return false;
  struct stat st;
  const int r = followLinks ? ::stat(pathUtf8, &st) : ::lstat(pathUtf8, &st);
  return r == 0 && S_ISREG(st.st_mode);
}

bool KitResolvePath(const char* pathUtf8, char* out, std::size_t cap) {
  if (out && cap > 0) out[0] = 0;
  if (!pathUtf8 || !*pathUtf8 || !out || cap == 0) return false;
  char resolved[PATH_MAX];
  if (!::realpath(pathUtf8, resolved)) return false;
  const std::size_t len = std::strlen(resolved);
  if (len + 1 > cap) return false;
  std::memcpy(out, resolved, len + 1);
  return true;
}

bool KitRenameFile(const char* fromUtf8, const char* toUtf8) {
  return fromUtf8 && *fromUtf8 && toUtf8 && *toUtf8 && std::rename(fromUtf8, toUtf8) == 0;
}

namespace {

struct FoundEntry {
  std::u16string name;
  bool isDirectory;
};

// The entries of a folder whose names end in "." + ext, in plain code-unit
// order; false when the folder cannot be read.
bool ReadFolder(const char16_t* dir, const char* ext, std::vector<FoundEntry>& found) {
  found.clear();
  if (!dir || !*dir) return false;
  std::string folder = KitUtf16To8(dir);
  DIR* d = ::opendir(folder.c_str());
  if (!d) return false;
  while (struct dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!MatchesExtension(name, ext)) continue;
    if (!IsValidUtf8Name(name)) {
      std::fprintf(stderr, "kit: skipping %s/%s: its name is not UTF-8\n", folder.c_str(), EscapedName(name).c_str());
      continue;
    }
    std::u16string wide = KitUtf8To16(name);
    if (wide.size() >= sizeof(KitDirEntry::name) / sizeof(char16_t)) {
      std::fprintf(stderr, "kit: skipping a file name too long for the game (%zu units): %s/%s\n", wide.size(),
                   folder.c_str(), name.c_str());
      continue;
    }
    // stat follows symbolic links, so a link to a folder lists as a folder.
    struct stat st;
    std::string full = folder + "/" + name;
    bool isDir = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    found.push_back({std::move(wide), isDir});
  }
  ::closedir(d);
  std::sort(found.begin(), found.end(),
            [](const FoundEntry& a, const FoundEntry& b) { return KitStrCmp16(a.name.c_str(), b.name.c_str()) < 0; });
  return true;
}

void CopyEntry(KitDirEntry& out, const FoundEntry& f) {
  KitStrCopy16(out.name, sizeof(out.name) / sizeof(char16_t), f.name.c_str());
  out.isDirectory = f.isDirectory;
}

}  // namespace

int KitListDirectory(const char16_t* dir, const char* ext, KitDirEntry* out, int max) {
  std::vector<FoundEntry> found;
  if (!ReadFolder(dir, ext, found)) return -1;
  int count = 0;
  for (const FoundEntry& f : found) {
    if (!out || count >= max) break;
    CopyEntry(out[count], f);
    ++count;
  }
  return count;
}

bool KitListWholeDirectory(const char16_t* dir, const char* ext, std::vector<KitDirEntry>& out) {
  // The folder is read once and the list made as long as what it holds.
  std::vector<FoundEntry> found;
  if (!ReadFolder(dir, ext, found)) {
    out.clear();
    return false;
  }
  out.resize(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) CopyEntry(out[i], found[i]);
  return true;
}

bool KitWriteTextFile(const char* pathUtf8, const char* text) {
  if (!pathUtf8 || !*pathUtf8) return false;
  int fd = OpenToWrite(pathUtf8);
  if (fd < 0) return false;
  const char* t = text ? text : "";
  const bool written = WriteAll(fd, t, std::strlen(t));
  return ::close(fd) == 0 && written;
}

namespace {

// The test seam of KitWriteFileAtomic (see kit/file.h).
std::atomic<int> gKillStep{0};
std::atomic<bool> gRefuseLinks{false};
std::atomic<int> gWriteSteps{0};

// Counts one step of a write; true when the program is to die in it.
bool KilledIn() {
  const int step = gWriteSteps.fetch_add(1) + 1;
  return gKillStep.load() > 0 && step == gKillStep.load();
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// A copy of from as to, synced; for file systems without hard links. The
// file is copied piece by piece, whatever its size.
bool CopyWhole(const std::string& from, const std::string& to, int* err) {
  int in = kit::OpenPlainFile(from.c_str(), -1, nullptr, nullptr);
  if (in < 0) {
    *err = errno;
    return false;
  }
  int fd = OpenToWrite(to.c_str());
  if (fd < 0) {
    *err = errno;
    ::close(in);
    return false;
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    const long long n = kit::ReadFromFile(in, buf, sizeof buf);
    if (n < 0 || !WriteAll(fd, buf, std::size_t(n))) {
      ok = false;
      *err = errno;
      break;
    }
    if (n < static_cast<long long>(sizeof buf)) break;
  }
  ::close(in);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    *err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    *err = errno;
  }
  if (!ok) ::unlink(to.c_str());
  return ok;
}

enum class StepResult { Done, Failed, Killed };

// The file at path is kept as kept too (an older kept file is replaced): a second
// name for the same file where the file system allows, else a copy.
StepResult KeepOldFile(const std::string& path, const std::string& kept, int* err) {
  struct stat st;
  if (::lstat(kept.c_str(), &st) == 0) {
    if (KilledIn()) return StepResult::Killed;
    if (::unlink(kept.c_str()) != 0 && errno != ENOENT) {
      *err = errno;
      return StepResult::Failed;
    }
  }
  if (KilledIn()) return StepResult::Killed;
  if (!gRefuseLinks.load() && ::link(path.c_str(), kept.c_str()) == 0) return StepResult::Done;
  const int linkErr = gRefuseLinks.load() ? EPERM : errno;
  if (linkErr != EPERM && linkErr != EXDEV && linkErr != EOPNOTSUPP && linkErr != ENOSYS && linkErr != EMLINK) {
    *err = linkErr;
    return StepResult::Failed;
  }
  // Something that is no plain file (a pipe, a link to a device) has nothing
  // to copy: it is moved aside under the kept name.
  if (!KitIsRegularFile(path.c_str(), false)) {
    if (::rename(path.c_str(), kept.c_str()) == 0) return StepResult::Done;
    *err = errno;
    return StepResult::Failed;
  }
  return CopyWhole(path, kept, err) ? StepResult::Done : StepResult::Failed;
}

}  // namespace

void KitSetFileWriteFault(int killStep, bool refuseLinks) {
  gKillStep.store(killStep > 0 ? killStep : 0);
  gRefuseLinks.store(refuseLinks);
  gWriteSteps.store(0);
}

int KitFileWriteSteps() { return gWriteSteps.load(); }

bool KitWriteFileAtomic(const char* pathUtf8, const void* data, std::size_t len, const char* keptPathUtf8) {
  if (!pathUtf8 || !*pathUtf8 || (!data && len > 0)) return false;
  const std::string path = pathUtf8;
  const std::string tmp = path + ".tmp";
  const std::string kept = keptPathUtf8 ? keptPathUtf8 : "";
  // A killed program leaves what it had done behind it: nothing is cleaned up.
  if (KilledIn()) return false;
  // Anything but a plain file under the temporary name (a pipe, a link) goes:
  // the name is the game's own, and the write must neither wait on it nor
  // follow it elsewhere.
  struct stat tmpStat;
  if (::lstat(tmp.c_str(), &tmpStat) == 0 && !S_ISREG(tmpStat.st_mode)) ::unlink(tmp.c_str());
  int fd = OpenToWrite(tmp.c_str());
  if (fd < 0) {
    std::fprintf(stderr, "kit: cannot write %s: %s\n", tmp.c_str(), std::strerror(errno));
    return false;
  }
  if (KilledIn()) {
    WriteAll(fd, data, len / 2);
    ::close(fd);
    return false;
  }
  bool ok = WriteAll(fd, data, len);
  int err = errno;
  if (ok && KilledIn()) {
    ::close(fd);
    return false;
  }
  if (ok && ::fsync(fd) != 0) { ok = false; err = errno; }
  if (ok && KilledIn()) {
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0 && ok) { ok = false; err = errno; }
  // The new file is whole on the disk before the old one is touched, and the
  // old one gets its second name before the rename takes the first: the file
  // name never stands empty.
  if (ok && !kept.empty() && KitFileExists(path.c_str())) {
    switch (KeepOldFile(path, kept, &err)) {
      case StepResult::Killed: return false;
      case StepResult::Failed:
        std::fprintf(stderr, "kit: cannot keep %s as %s: %s\n", path.c_str(), kept.c_str(), std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
      case StepResult::Done: break;
    }
  }
  if (ok && KilledIn()) return false;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) { ok = false; err = errno; }
  if (!ok) {
    std::fprintf(stderr, "kit: cannot write %s: %s\n", path.c_str(), std::strerror(err));
    ::unlink(tmp.c_str());
    return false;
  }
  if (KilledIn()) return false;
  // The rename itself is made durable by syncing the folder that holds the file.
  int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
