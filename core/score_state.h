// The player's progress that the stage, the results, the records and the save
// all read: the score of the game and of the last stage, the money, the clear
// count, the two countdowns that end a stage, the continue flag of the round
// schedule and the first-run guidance step.
#pragma once

extern int gScore;          // score of the current game
extern int gLastScore;      // the stage's score after the percentage: what the high scores take
extern int gMoney;          // coins the player owns (saved)
extern int gClearCount;     // times the ending was reached (saved)
extern int gEndingCount;    // set when the final boss falls; counted up each pass; above 350 the stage ends
extern int gStageEndCount;  // set when a stage's last event ends; counted up each pass; above 150 the stage ends
extern int gContinueGame;   // 1 after a stage clear: the next start continues the round schedule
extern int gFirstRunStep;   // 0 until the key configuration was left once, 1 until the tutorial sets 2 (saved)
