// Reading dotted file names back: "key.f1.f2.....png", the form in which the
// cache's name lists keep a part's anchors, sizes and prices. The split follows
// the game's loader to the letter, so what the generator reads back out of its
// own lists (for the check pictures, and in the tests) is what the game sees.
#pragma once
#include <string>
#include <vector>

namespace datagen {

// Fields 1..n of a dotted name as text. Field 1 starts after the first '.';
// a name with fewer fields repeats its last segment ("abc.12.png", n = 3:
// "12", "png", "png"), and a name without any '.' fills every field with
// itself. Empty for n < 1.
std::vector<std::string> SplitDotted(const std::string& name, int n);

// One field as the game reads it: leading blanks, a sign, digits up to the
// first other character (none: 0), clamped to -99999..99999.
int DottedFieldNumber(const std::string& field);

// Fields 1..n of a dotted name as the game's numbers.
std::vector<int> ParseDotted(const std::string& name, int n);

}  // namespace datagen
