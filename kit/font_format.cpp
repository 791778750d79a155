// printf for the format-drawing calls (DrawFormatStringToHandle and friends).
//
// The game's formats are UTF-8 literals, but some arguments are its own
// UTF-16 strings (%ls), which the C library cannot print: wchar_t is 32-bit
// here. The kit's UTF-16 formatter does the work, in fixed buffers on the
// stack, so drawing formatted text every tick allocates nothing.
#include <cstddef>

#include "kit/font_internal.h"
#include "kit/text.h"

namespace kit::font {

int FormatText16(char16_t* dst, int cap, const char* fmt, va_list args) {
  if (!dst || cap <= 0) return -1;
  return KitVFormat16(dst, std::size_t(cap), fmt, args);
}

}  // namespace kit::font
