// Records and achievements on screen: the high-score list, the lap counter and
// the unlock pop-up with its periodic check (their values: core/records_state.h).
#pragma once
#include "core/records_state.h"

// -1 renders one image per record; -2 frees them; 0 draws the list (records
// page). The very first call only marks the images as none.
void UpdateHighScoreList(int command);
enum HighScoreListCommand : int { HIGH_SCORES_FREE = -2, HIGH_SCORES_RENDER = -1, HIGH_SCORES_DRAW = 0 };
// The rendered image of record i, -1 when there is none.
int GetHighScoreImage(int i);
// -1 resets; 0 counts a lap each time the player has run one world width from the last lap point.
void UpdateLapCounter(int command);
enum LapCounterCommand : int { LAP_COUNTER_TICK = 0, LAP_COUNTER_RESET = -1 };
// The very first call takes the shadow of the achievements. Then 1 runs the
// unlock pop-up and the periodic check; any other value draws the list.
void UpdateAchievements(int command);
enum AchievementsCommand : int { ACHIEVEMENTS_DRAW_LIST = -1, ACHIEVEMENTS_TICK = 1 };
// Forgets the shadow and the pop-up, so the next call is a first call again.
void ResetAchievementWatch();
