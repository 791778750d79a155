// Folder shortcuts: Windows ".lnk" files (read with liblnk) and symbolic links.
//
// Players point the game at their own question, music and picture folders with
// shortcuts. A ".lnk" made on Windows names its target twice: a path relative
// to the link's own folder (which survives copying the whole tree to another
// machine) and an absolute local path. The relative one is tried first. On
// Linux a symbolic link to a folder does the same job. Only a target that is
// an existing folder counts; anything else is "no shortcut".
#include "kit/file.h"

// Debian ships liblnk's header without the basic-file-IO header it names
// (libbfio-dev is a separate package); the kit never uses that part of the API.
#include <liblnk/features.h>
#undef LIBLNK_HAVE_BFIO
#include <liblnk.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/text.h"

namespace {

struct LnkFile {
  liblnk_file_t* file = nullptr;
  bool opened = false;
  ~LnkFile() {
    if (opened) liblnk_file_close(file, nullptr);
    if (file) liblnk_file_free(&file, nullptr);
  }
};

void DropError(liblnk_error_t** error) {
  if (*error) liblnk_error_free(error);
}

// One UTF-8 string from liblnk through its size/get pair; empty when absent.
template <typename SizeFn, typename GetFn>
std::string ReadLnkString(liblnk_file_t* file, SizeFn sizeFn, GetFn getFn) {
  liblnk_error_t* error = nullptr;
  std::size_t size = 0;
  if (sizeFn(file, &size, &error) != 1 || size == 0 || size > 65536) {
    DropError(&error);
    return {};
  }
  std::string s(size, '\0');
  if (getFn(file, reinterpret_cast<uint8_t*>(s.data()), size, &error) != 1) {
    DropError(&error);
    return {};
  }
  s.resize(s.find('\0') == std::string::npos ? s.size() : s.find('\0'));
  return s;
}

std::string Slashes(std::string s) {
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return s;
}

bool IsFolder(const std::string& p) {
  struct stat st;
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

uint32_t Le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Walks the blocks of a shell link (header, target id list, link info, string
// data, extra data) and checks that each fits in the file. liblnk believes the
// sizes it reads and would allocate gigabytes for a few damaged bytes, so it
// only ever sees a file whose blocks are all there.
bool LnkBlocksFit(const std::string& path) {
  std::string bytes;
  if (!KitReadWholeFile(path.c_str(), bytes, 1LL << 24)) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  constexpr std::size_t kHeader = 76;
  if (n < kHeader || Le32(b) != kHeader) return false;
  const uint32_t flags = Le32(b + 20);
  std::size_t at = kHeader;
  if (flags & 0x01) {  // target id list: a 16-bit size, then the list
    if (at + 2 > n) return false;
    at += 2 + std::size_t(Le16(b + at));
    if (at > n) return false;
  }
  if (flags & 0x02) {  // link info: a 32-bit size that counts itself
    if (at + 4 > n) return false;
    uint32_t size = Le32(b + at);
    if (size < 4 || size > n - at) return false;
    at += size;
  }
  // Name, relative path, working folder, arguments, icon: a count of characters each.
  const std::size_t unitBytes = (flags & 0x80) ? 2 : 1;
  for (uint32_t bit : {0x04u, 0x08u, 0x10u, 0x20u, 0x40u}) {
    if (!(flags & bit)) continue;
    if (at + 2 > n) return false;
    at += 2 + std::size_t(Le16(b + at)) * unitBytes;
    if (at > n) return false;
  }
  // Extra data blocks, each with a 32-bit size; a size below 4 ends them.
  while (at + 4 <= n) {
    uint32_t size = Le32(b + at);
    if (size < 4) break;
    if (size > n - at) return false;
    at += size;
  }
  return true;
}

bool Store(const std::string& target, char16_t* out, std::size_t cap) {
  std::u16string wide = KitUtf8To16(target);
  if (wide.size() + 1 > cap) {
    std::fprintf(stderr, "kit: shortcut target too long for the game: %s\n", target.c_str());
    return false;
  }
  KitStrCopy16(out, cap, wide.c_str());
  return true;
}

}  // namespace

bool KitResolveShortcut(const char16_t* linkPath, char16_t* out, std::size_t cap) {
  if (out && cap > 0) out[0] = 0;
  if (!linkPath || !*linkPath || !out || cap == 0) return false;
  std::string link = KitUtf16To8(linkPath);

  struct stat lst;
  if (::lstat(link.c_str(), &lst) != 0) return false;
  if (S_ISLNK(lst.st_mode)) {
    char resolved[PATH_MAX];
    if (!::realpath(link.c_str(), resolved) || !IsFolder(resolved)) return false;
    return Store(resolved, out, cap);
  }
  if (!S_ISREG(lst.st_mode)) return false;

  if (!LnkBlocksFit(link)) {
    std::fprintf(stderr, "kit: %s is not a readable shortcut\n", link.c_str());
    return false;
  }
  LnkFile lnk;
  liblnk_error_t* error = nullptr;
  if (liblnk_file_initialize(&lnk.file, &error) != 1) {
    DropError(&error);
    return false;
  }
  if (liblnk_file_open(lnk.file, link.c_str(), LIBLNK_OPEN_READ, &error) != 1) {
    DropError(&error);
    std::fprintf(stderr, "kit: %s is not a readable shortcut\n", link.c_str());
    return false;
  }
  lnk.opened = true;

  std::string relative = Slashes(ReadLnkString(lnk.file, liblnk_file_get_utf8_relative_path_size,
                                               liblnk_file_get_utf8_relative_path));
  if (!relative.empty()) {
    std::size_t slash = link.find_last_of('/');
    std::string base = slash == std::string::npos ? "." : link.substr(0, slash);
    std::string candidate = relative[0] == '/' ? relative : base + "/" + relative;
    if (IsFolder(candidate)) return Store(candidate, out, cap);
  }
  std::string local = Slashes(ReadLnkString(lnk.file, liblnk_file_get_utf8_local_path_size,
                                            liblnk_file_get_utf8_local_path));
  if (IsFolder(local)) return Store(local, out, cap);
  return false;
}
