// Reading the generated data tree the way the game's loaders read it, for the
// tests that check what the generator wrote: the image cache's paths, the size
// in a PNG's header, the file-name lists and the numbers in their dotted names.
//
// Paths are built here as the loaders build them, not taken from the
// generator's tables, so a drift between the two shows up in the tests.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/datagen/dotted_names.h"

namespace tree_reading {

// A path inside the generated tree ("system/...") as the tests open it.
inline std::string DataPath(const std::string& rel) { return std::string(GORUMTALVI_DATA) + "/" + rel; }

// The two path forms of the image cache: a negative index selects "folder/group.png".
inline std::string CachePath(int folder, int group, int index = -1) {
  char buf[128];
  if (index < 0)
    std::snprintf(buf, sizeof buf, "system/plom_img/all/%d/%d.png", folder, group);
  else
    std::snprintf(buf, sizeof buf, "system/plom_img/all/%d/%d/%d.png", folder, group, index);
  return buf;
}

// A ready-made picture, opened by name.
inline std::string KtpPath(const std::string& name) { return "system/plom_img/all/ktp/" + name + ".png"; }

// The file-name list beside a cache folder.
inline std::string ListPath(int folder) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "system/plom_img/all/%d/FNB.txt", folder);
  return buf;
}

struct Size {
  int w = -1, h = -1;  // -1: the file is missing or not a PNG
  bool ok() const { return w > 0 && h > 0; }
};

// Width and height from the PNG header (IHDR: big-endian at bytes 16..23) of
// a file of the tree (rel as given to DataPath).
inline Size PngSize(const std::string& rel) {
  std::ifstream f(DataPath(rel), std::ios::binary);
  unsigned char b[24];
  if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return {};
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (b[i] != sig[i]) return {};
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return {};
  auto be32 = [&](int at) {
    return static_cast<int>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3]);
  };
  return {be32(16), be32(20)};
}

// A file-name list as the game reads it, with what the game would have
// smoothed over noted beside it, so the tests can hold the generator to the
// plain form.
struct NameList {
  bool opened = false;
  std::vector<std::string> names;
  bool carriageReturns = false;  // a counted line ended in CR LF (the game drops the CR)
  std::size_t longestLine = 0;   // of the counted lines, before the cut at 259 characters
};

// The game's list reading: a line ends at LF, a CR before it is dropped; a
// name keeps at most 259 characters; the list ends at the end of the file, at
// 200 names or at the first line shorter than 3 characters.
inline NameList ReadNameList(const std::string& path) {
  NameList list;
  std::ifstream f(path, std::ios::binary);
  list.opened = f.good();
  for (std::string line; list.names.size() < 200 && std::getline(f, line);) {
    bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    std::size_t length = line.size();
    if (line.size() > 259) line.resize(259);
    if (line.size() < 3) break;
    list.carriageReturns = list.carriageReturns || cr;
    if (length > list.longestLine) list.longestLine = length;
    list.names.push_back(line);
  }
  return list;
}

// Dotted names split and read by the game's rules (the generator's own reader).
using datagen::DottedFieldNumber;
using datagen::SplitDotted;

// Whether a field is a plain decimal number (an optional sign, then digits
// only) that the game reads as it stands: the loaders would take text as 0
// and clamp anything beyond -99999..99999.
inline bool IsFieldNumber(const std::string& s) {
  std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  long v = std::strtol(s.c_str(), nullptr, 10);  // far too long: LONG_MAX or LONG_MIN
  return v >= -99999 && v <= 99999;
}

}  // namespace tree_reading
