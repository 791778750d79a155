// The text line reader in every encoding it recognises (UTF-16LE, UTF-16BE and
// UTF-8 by their marks, unmarked UTF-16LE). The first byte chooses the buffer
// length and whether over-long lines are cut or continued; the rest is the file.
// Reading must reach the end of the file in a bounded number of calls.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int bufLen = 1 + (data[0] & 0x3F);
  const bool cut = (data[0] & 0x40) != 0;
  std::string path = fuzz::WriteInput("lines.txt", data + 1, size - 1);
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
