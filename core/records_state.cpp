// The records state and the entry of a score into the high scores. Every
// definition is a constant, so it holds before any start-up code runs.
#include "core/records_state.h"

#include "core/score_state.h"
#include "kit/kit.h"

int gHighScoreBlock[kHighScoreBlockInts] = {0};
int gAchievements[kAchievementSlots] = {0};
int gPlayCounter = 0;
int gAchievementCount = 0;
int gLapCount = 0;

int& HighScoreField(int record, int field) { return gHighScoreBlock[record * kHighScoreRecordInts + field]; }

int InsertHighScore() {
  int place = -1;
  for (int i = 0; i < kHighScoreCount; ++i) {
    if (HighScoreField(i, 0) < gLastScore) {
      place = i;
      break;
    }
  }
  if (place < 0) return -1;
  // The reserved ints of every record stay where they are.
  for (int i = kHighScoreCount - 1; i > place; --i)
    for (int f = 0; f < 4; ++f) HighScoreField(i, f) = HighScoreField(i - 1, f);
  KitDateTime now{};
  if (GetDateTime(&now) != 0) now = KitDateTime{0, 0, 0, 0, 0, 0};
  HighScoreField(place, 0) = gLastScore;
  HighScoreField(place, 1) = now.year;
  HighScoreField(place, 2) = now.month;
  HighScoreField(place, 3) = now.day;
  return place;
}
