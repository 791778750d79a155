// The tutorial: a guided lesson of 49 steps on the practice street. Each step
// shows its text panel, watches the player and the game values for the move
// it teaches, spawns practice actors where it needs them, and rings a bell
// when it is done. Pages that only explain are turned by a kick; a second
// routine shows which action inputs are held.
#pragma once

constexpr int kTutorialSteps = 49;  // steps 0..48; after 48 the lesson starts again at step 1

extern int gTutorialStep;       // current step
extern int gTutorialStepTicks;  // ticks since the step began (to 10000 at most)
extern int gTutorialWaitTicks;  // ticks since the step began or since the last counted action (to 10000 at most)
extern int gTutorialCountA, gTutorialCountB, gTutorialCountC;  // the step's counters of the taught action
extern int gTutorialTextId;     // the panel shown: the step, -1 for none
extern int gTutorialKickLatch;  // 2 at rest; the low sliding kick drops it to -5, and it is 1 on the sixth tick after
extern double gTutorialPanelScale;
extern int gTutorialHintTick, gTutorialHintBob;  // the kick icon's animation tick (0..41) and bob
extern double gTutorialHintSquash;

// True for the steps that only explain and are turned by a kick.
bool IsTutorialTextPage(int step);
// -1 starts the lesson at step 0. Anything else runs one tick (drawing the
// panel) and returns 1 once the lesson is at step 2 or later and more than 30
// ticks into the current step: only then may the user leave it.
int UpdateTutorial(int command);
enum TutorialCommand : int { TUTORIAL_START = -1, TUTORIAL_TICK = 0 };
// The icons of the directions and buttons, each full size while held.
void DrawTutorialInputDisplay();
