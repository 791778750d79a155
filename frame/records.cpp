// Records and achievements: the ten high scores with their dates, the laps of
// the wrapping world, and the achievements that unlock during play.
#include "frame/records.h"

int gHighScoreBlock[kHighScoreBlockInts] = {0};
int gAchievements[kAchievementSlots] = {0};
int gPlayCounter = 0;
int gAchievementCount = 0;
