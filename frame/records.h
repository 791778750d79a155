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
extern int gLapCount;                         // laps of the world in this game

// The place (0..9) at which gLastScore entered the high scores with today's
// date, or -1 when it did not (an equal score stays below the older one).
int InsertHighScore();
// -1 renders one image per record; -2 frees them; 0 draws the list (records
// page). The very first call only marks the images as none.
void UpdateHighScoreList(int cmd);
// The rendered image of record i, -1 when there is none.
int GetHighScoreImage(int i);
// -1 resets; 0 counts a lap each time the player has run one world width from the last lap point.
void UpdateLapCounter(int cmd);
enum LapCounterCommand : int { LAP_COUNTER_TICK = 0, LAP_COUNTER_RESET = -1 };
// The very first call takes the shadow of the achievements. Then 1 runs the
// unlock pop-up and the periodic check; any other value draws the list.
void UpdateAchievements(int cmd);
// Forgets the shadow and the pop-up, so the next call is a first call again.
void ResetAchievementWatch();
