// Text converted by glibc's iconv, for the tests that write a player's file
// in the code page their editor would have saved it in.
#pragma once
#include <iconv.h>

#include <string>

// The bytes converted from one encoding to another, both named as iconv names
// them; empty when iconv has no such converter or they do not convert.
inline std::string IconvConvert(const std::string& bytes, const std::string& to, const std::string& from) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == iconv_t(-1)) return {};
  std::string out(bytes.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(bytes.data());
  char* o = out.data();
  std::size_t inLeft = bytes.size(), outLeft = out.size();
  const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (r == std::size_t(-1)) return {};
  out.resize(out.size() - outLeft);
  return out;
}
