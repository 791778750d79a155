// The kit's text line reader: FileRead_open / FileRead_gets / FileRead_close,
// and its narrow twin FileRead_openNarrow / FileRead_getsNarrowCut.
//
// The game's text files (language tables, question files, lists) were written
// on Windows as UTF-16 little-endian; a byte-order mark may name UTF-16BE or
// UTF-8 instead. The whole file is decoded to UTF-16 when it is opened (the
// files are small), so reading a line is a copy out of memory. A file in a
// narrow encoding is kept as its bytes, for the caller to decode line by line.
// Only a plain file within the text cap is opened (kit/file.h): a pipe, a
// device or a file of gigabytes under a question file's name gives no handle.
#include "kit/file.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "kit/text.h"

namespace {

constexpr int kMaxOpenFiles = 32;

struct TextFile {
  bool open = false;
  unsigned generation = 0;
  bool narrow = false;  // bytes holds the file; text is empty
  std::u16string text;
  std::string bytes;
  std::size_t pos = 0;
};

TextFile gFiles[kMaxOpenFiles];
std::mutex gFilesMutex;

// Handle = kind | generation << 8 | slot, so a closed handle is never taken for
// the file that later reuses its slot.
int MakeFileHandle(int slot, unsigned generation) {
  return KitMakeHandle(KIT_HANDLE_FILE, int(((generation & 0xFFFF) << 8) | unsigned(slot)));
}

TextFile* FindFile(int handle) {
  if (KitHandleKindOf(handle) != KIT_HANDLE_FILE) return nullptr;
  int bits = KitHandleSlot(handle);
  int slot = bits & 0xFF;
  unsigned generation = unsigned(bits >> 8) & 0xFFFF;
  if (slot >= kMaxOpenFiles) return nullptr;
  TextFile& f = gFiles[slot];
  if (!f.open || (f.generation & 0xFFFF) != generation) return nullptr;
  return &f;
}

std::u16string DecodeText(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return KitUtf8To16(bytes.substr(3));
  bool bigEndian = false;
  std::size_t start = 0;
  if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) start = 2;
  else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) { start = 2; bigEndian = true; }
  std::u16string out;
  out.reserve((n - start) / 2);
  // A trailing odd byte is not a character and is dropped.
  for (std::size_t i = start; i + 1 < n; i += 2) {
    out += bigEndian ? char16_t((b[i] << 8) | b[i + 1]) : char16_t(b[i] | (b[i + 1] << 8));
  }
  return out;
}

int OpenText(const std::string& pathUtf8, bool narrow) {
  std::string bytes;
  if (!KitReadWholeFile(pathUtf8.c_str(), bytes)) return 0;
  std::lock_guard<std::mutex> lock(gFilesMutex);
  for (int slot = 0; slot < kMaxOpenFiles; ++slot) {
    TextFile& f = gFiles[slot];
    if (f.open) continue;
    f.open = true;
    ++f.generation;
    f.narrow = narrow;
    if (narrow) f.bytes = std::move(bytes);
    else f.text = DecodeText(bytes);
    f.pos = 0;
    return MakeFileHandle(slot, f.generation);
  }
  std::fprintf(stderr, "kit: too many text files open at once (%d), cannot open %s\n", kMaxOpenFiles, pathUtf8.c_str());
  return 0;
}

}  // namespace

int FileRead_open(const char* pathUtf8, int /*async*/) {
  if (!pathUtf8 || !*pathUtf8) return 0;
  return OpenText(pathUtf8, false);
}

int FileRead_open(const char16_t* path, int /*async*/) {
  if (!path || !*path) return 0;
  return OpenText(KitUtf16To8(path), false);
}

int FileRead_openNarrow(const char* pathUtf8) {
  if (!pathUtf8 || !*pathUtf8) return 0;
  return OpenText(pathUtf8, true);
}

int FileRead_openNarrow(const char16_t* path) {
  if (!path || !*path) return 0;
  return OpenText(KitUtf16To8(path), true);
}

namespace {

int ReadLine(char16_t* buf, int bufLen, int fileHandle, bool dropRest) {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  TextFile* f = FindFile(fileHandle);
  if (!f || f->narrow || !buf || bufLen <= 0) return -1;
  // A one-unit buffer holds only the terminator: a continued line would never
  // move on, so that call is refused (the cutting reader still skips the line).
  if (bufLen == 1 && !dropRest) {
    buf[0] = 0;
    return -1;
  }
  const std::u16string& t = f->text;
  std::size_t n = t.size();
  if (f->pos >= n) { buf[0] = 0; return -1; }
  std::size_t room = std::size_t(bufLen - 1);
  std::size_t i = f->pos, len = 0;
  // A CR belongs to the line end when LF or the end of the file follows it.
  auto atLineEnd = [&](std::size_t k) { return t[k] == u'\n' || (t[k] == u'\r' && (k + 1 == n || t[k + 1] == u'\n')); };
  while (i < n && !atLineEnd(i) && len < room) buf[len++] = t[i++];
  // Do not split a surrogate pair at the cut unless the buffer holds only one unit.
  if (len == room && len > 1 && i < n && !atLineEnd(i) && buf[len - 1] >= 0xD800 && buf[len - 1] <= 0xDBFF) {
    --len;
    --i;
  }
  buf[len] = 0;
  if (dropRest) {
    while (i < n && !atLineEnd(i)) ++i;
  }
  // The line end is consumed with the line; an over-long line stops short of it
  // and goes on at the next call, unless the cut fell right before its end.
  if (i < n && t[i] == u'\r' && (i + 1 == n || t[i + 1] == u'\n')) ++i;
  if (i < n && t[i] == u'\n') ++i;
  f->pos = i;
  return int(len);
}

}  // namespace

int FileRead_gets(char16_t* buf, int bufLen, int fileHandle) { return ReadLine(buf, bufLen, fileHandle, false); }

int FileRead_getsCut(char16_t* buf, int bufLen, int fileHandle) { return ReadLine(buf, bufLen, fileHandle, true); }

int FileRead_getsNarrowCut(char* buf, int bufLen, int fileHandle) {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  TextFile* f = FindFile(fileHandle);
  if (!f || !f->narrow || !buf || bufLen <= 0) return -1;
  const std::string& b = f->bytes;
  if (f->pos >= b.size()) {
    buf[0] = 0;
    return -1;
  }
  std::size_t end = b.find('\n', f->pos);
  if (end == std::string::npos) end = b.size();
  const std::size_t len = std::min(end - f->pos, std::size_t(bufLen - 1));
  b.copy(buf, len, f->pos);
  buf[len] = 0;
  f->pos = end < b.size() ? end + 1 : end;
  return int(len);
}

int FileRead_eof(int fileHandle) {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  TextFile* f = FindFile(fileHandle);
  if (!f) return -1;
  return f->pos >= (f->narrow ? f->bytes.size() : f->text.size()) ? 1 : 0;
}

int FileRead_close(int fileHandle) {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  TextFile* f = FindFile(fileHandle);
  if (!f) return -1;
  f->open = false;
  f->text.clear();
  f->text.shrink_to_fit();
  f->bytes.clear();
  f->bytes.shrink_to_fit();
  f->pos = 0;
  return 0;
}
