// Action input: keyboard, pads, mouse and touch turned into the eleven latched
// action flags and the cursor that the rest of the game reads.
#pragma once

extern int gActButton5;  // slot 8: start
extern int gActButton6;  // slot 9: decide in menus, main action in play

// One finger on the touch table: slots 0-9 take touches, record 20 is a spill
// record that is never read.
struct TouchPoint {
  int id;     // -1 while no touch has used the record
  int x;      // game pixels
  int y;
  int state;  // 0 up, 1 down
};
constexpr int kTouchPointCount = 21;
extern TouchPoint gTouchPoints[kTouchPointCount];
