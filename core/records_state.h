// The records and achievements that play fills and the save keeps: the ten
// high scores with their dates, the achievement flags, the lap count of the
// wrapping world, and the entry of a stage's score into the high scores.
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
extern int gLapCount;                         // laps of the world in this game

// The place (0..9) at which gLastScore entered the high scores with today's
// date, or -1 when it did not (an equal score stays below the older one).
int InsertHighScore();
// Field f (0 score, 1 year, 2 month, 3 day, 4-9 reserved) of high-score record i.
int& HighScoreField(int record, int field);
