// The digit groups of a number answer: the answer keys 1-4 each stand for a
// group of digits, and a number is keyed in digit by digit, each with the key
// of its group. The quiz's digit entry judges the keys by this table, and the
// data generator paints the number row's legend (which key stands for which
// digits) from it, so the two cannot tell a player different things.
#pragma once

struct DigitGroup {
  int first, last;  // the digits of the group, both ends included
};

// Answer 1: 1-3, Answer 2: 4-6, Answer 3: 7-9, Answer 4: 0.
inline constexpr DigitGroup kDigitGroups[4] = {{1, 3}, {4, 6}, {7, 9}, {0, 0}};

// Whether answer key `key` (1-4) stands for `digit`.
constexpr bool DigitInGroup(int digit, int key) {
  if (key < 1 || key > 4) return false;
  const DigitGroup& g = kDigitGroups[key - 1];
  return digit >= g.first && digit <= g.last;
}
