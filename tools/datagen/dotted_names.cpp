// Splitting dotted file names into their fields and numbers (see dotted_names.h).
#include "tools/datagen/dotted_names.h"

#include <cstdlib>

namespace datagen {

std::vector<std::string> SplitDotted(const std::string& name, int n) {
  if (n < 1) return {};
  // Each field is what follows the first '.' of the one before, which is then
  // cut at that '.'; the last one is cut at its own first '.' (the extension).
  std::vector<std::string> slot(static_cast<std::size_t>(n));
  std::size_t dot = name.find('.');
  slot[0] = dot == std::string::npos ? name : name.substr(dot + 1);
  for (std::size_t i = 1; i < slot.size(); ++i) {
    std::size_t d = slot[i - 1].find('.');
    slot[i] = d == std::string::npos ? slot[i - 1] : slot[i - 1].substr(d + 1);
    if (d != std::string::npos) slot[i - 1].resize(d);
  }
  std::size_t d = slot.back().find('.');
  if (d != std::string::npos) slot.back().resize(d);
  return slot;
}

int DottedFieldNumber(const std::string& field) {
  long v = std::strtol(field.c_str(), nullptr, 10);
  return int(v < -99999 ? -99999 : v > 99999 ? 99999 : v);
}

std::vector<int> ParseDotted(const std::string& name, int n) {
  std::vector<int> out;
  for (const std::string& field : SplitDotted(name, n)) out.push_back(DottedFieldNumber(field));
  return out;
}

}  // namespace datagen
