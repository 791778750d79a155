// The play and overlay scenes: stage, results, ending credits, tutorial, pause
// and media control, with the short doll-message screens.
#pragma once
#include "core/score_state.h"

struct MainState;


// The stage end counts past which the stage ends.
constexpr int kEndingCountEnd = 350;
constexpr int kStageEndCountEnd = 150;
// Passes the results tally runs before the results may be left.
constexpr int kResultsLeaveFrame = 120;

// Pause menu choices, by the row's icons.
enum PauseChoice { PAUSE_RESUME, PAUSE_DROP_REVIEW, PAUSE_OPTIONS, PAUSE_MEDIA, PAUSE_QUIT, PAUSE_NONE };
// The pause row for where the pause came from, whether a review question is
// asked and simple mode: 0-5 for rows A-F.
int PauseRowOf(int prevScene, int reviewQuestion, int simpleMode);
// The choice behind an icon index of a row; PAUSE_NONE outside the row.
PauseChoice PauseChoiceOf(int row, int index);

// One pass of each scene's logic.
void RunStageScene(MainState& state);
void RunResultsScene(MainState& state);
// The tutorial (scene 15): the lesson over the practice street; the start
// input leaves it once the lesson allows, the return button after 30 passes.
void RunTutorialScene(MainState& state);
// The outfit screen (scene 5): the grid beside the dressed figure; up on the top row or the arrow leaves.
void RunOutfitScene(MainState& state);
// The ending credits (scene 13), back to the title when they have run or a decide leaves them.
void RunEndingScene(MainState& state);
void RunPauseScene(MainState& state);
void RunMediaControlScene(MainState& state);
