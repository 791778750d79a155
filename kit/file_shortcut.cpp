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
