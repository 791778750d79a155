// The text line reader in every encoding it recognises (UTF-16LE, UTF-16BE and
// UTF-8 by their marks, unmarked UTF-16LE), and its narrow twin. The first byte
// chooses the buffer length, whether over-long lines are cut or continued, and
// the narrow reader; the rest is the file. Reading must reach the end of the
// file in a bounded number of calls; narrow lines are the file's own bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int bufLen = 1 + (data[0] & 0x3F);
  const bool cut = (data[0] & 0x40) != 0;
  std::string path = fuzz::WriteInput("lines.txt", data + 1, size - 1);
  if (data[0] & 0x80) {
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    int file = FileRead_openNarrow(path.c_str());
    if (file == 0) std::abort();
    std::vector<char> buf(size_t(bufLen) + 1, '\x7F');
    size_t at = 0;  // where the next line starts in the file
    for (;;) {
      int n = FileRead_getsNarrowCut(buf.data(), bufLen, file);
      if (n < 0) break;
      if (n > bufLen - 1 || buf[size_t(n)] != 0 || buf[size_t(bufLen)] != '\x7F') std::abort();
      if (at >= bytes.size() || bytes.compare(at, size_t(n), buf.data(), size_t(n)) != 0) std::abort();
      const size_t end = bytes.find('\n', at);
      at = end == std::string::npos ? bytes.size() : end + 1;
    }
    if (at != bytes.size() || FileRead_eof(file) != 1) std::abort();
    FileRead_close(file);
    return 0;
  }
  int file = FileRead_open(path.c_str());
  if (file == 0) std::abort();  // an existing file always opens
  std::vector<char16_t> buf(size_t(bufLen) + 1, u'\xFFFF');
  if (bufLen == 1 && !cut) {
    // Nothing fits beside the terminator: refused, and the file is not consumed.
    if (FileRead_gets(buf.data(), 1, file) != -1 || buf[0] != 0) std::abort();
    FileRead_close(file);
    return 0;
  }
  // Every call that returns a line consumes at least one unit of the file.
  size_t calls = 0;
  while (true) {
    int n = cut ? FileRead_getsCut(buf.data(), bufLen, file) : FileRead_gets(buf.data(), bufLen, file);
    if (n < 0) break;
    if (n > bufLen - 1 || buf[size_t(n)] != 0) std::abort();
    if (buf[size_t(bufLen)] != u'\xFFFF') std::abort();  // wrote past the buffer it was given
    if (++calls > size + 2) std::abort();                // never advances
  }
  if (FileRead_eof(file) != 1) std::abort();
  FileRead_close(file);
  return 0;
}
