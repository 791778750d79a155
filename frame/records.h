// Records and achievements: the ten high scores with their dates, the laps of
// the wrapping world, and the achievements that unlock during play.
#pragma once

// The records block of the main save: the high-score table (ten records of
// ten ints: score, year, month, day, six reserved) in its first 100 ints, two
// further tables that only the defaults fill, the rest zero.
constexpr int kHighScoreBlockInts = 1500;
constexpr int kHighScoreCount = 10;
constexpr int kHighScoreRecordInts = 10;
extern int gHighScoreBlock[kHighScoreBlockInts];
constexpr int kAchievementSlots = 100;
extern int gAchievements[kAchievementSlots];  // entry i is 1 once achievement i is unlocked
extern int gPlayCounter;                      // 60-tick checks made during stage play (saved)
extern int gAchievementCount;                 // achievements listed (30 once their texts are rendered)
