// The definitions of the progress state; every value is a constant, so it
// holds before any start-up code runs (the save's defaults and load replace them).
#include "core/score_state.h"

int gScore = 0;
int gLastScore = 0;
int gMoney = 500;
int gClearCount = 0;
int gEndingCount = 0;
int gStageEndCount = 0;
int gContinueGame = 0;
int gFirstRunStep = 0;
