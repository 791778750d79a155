// The main routine: the loading sequence that builds every table, image set,
// sound, font, widget and world object in a fixed order behind the title logo
// and its row of progress icons, then hands over to the frame loop. A missing
// data file stops the sequence at the next step boundary with the step's code
// in "system/noall.txt".
#pragma once
#include "frame/menu_widgets.h"
#include "actors/round_director.h"
#include "frame/outfit_grid.h"
#include "frame/settings_list.h"
#include "world/stage_music.h"

constexpr int kPauseRows = 6;
constexpr int kPageArrows = 3;
constexpr int kGuideArrows = 4;

// The main routine's own state, alive for the whole run. The round director,
// the stage-music bank, the options list and the outfit grid join these
// records as their topics come into the game.
struct MainState {
  IconGridMenu titleMenu;
  IconGridMenu quitMenu;
  // Pause rows A-F: icon rows of the 80 x 80 option buttons (group 7).
  IconButtonRow pauseRows[kPauseRows];
  PopButton pauseButton;
  PopButton tutorialReturnButton;
  PopButton reviewDropButton;
  // Up and down page arrows, and the outfit screen's leave arrow.
  ArrowButton pageArrows[kPageArrows];
  // The first-run pointers with their own pictures.
  ArrowButton guideArrows[kGuideArrows];
  SettingsList optionsList;
  OutfitGrid outfitGrid;
  StageBgmBank bgmBank{};  // the stage music, loaded once and kept for the whole run
  RoundDirector director{};  // the schedule of stage events and the event running now

  int sceneTicks = -60;          // passes since the scene was entered
  int startCountdown = 0;        // the title's countdown to a stage start
  int helpPage = 0;              // page of the records and help scene
  int leaveCounter = 0;          // passes of a scene's leaving animation
  int quitCountdown = 0;         // passes since the quit menu's quit item was chosen
  int tutorialQuitRequest = 0;   // 1 when the tutorial was asked to end
  int pendingMediaButton = -1;   // media-control button waiting to be carried out, -1 none
};
extern MainState gMainState;

// Loading-screen state.
extern int gLastYieldTime;    // GetNowCount() of the last message pump
extern int gLoadLogCount;     // calls of WriteLoadStepLog
extern double gLoadingLevel;  // eased vertical offset of the logo and icons
extern int gLoadingStep;      // icons still showing the blank heart (5 at start)

// Step codes written to "system/noall.txt": the step whose check found gAbort set.
constexpr int kLoadStepFirst = 21;
constexpr int kLoadStepLast = 36;

// The main routine: loading, then the frame loop. Always 0.
int RunGame();
// The loading sequence alone. 1 when everything is loaded and the loop may
// start; 0 after an abort (the step code has been written).
int RunLoadingSequence();
// Keeps the window responsive during loading: pumps messages when more than
// 50 ms have passed since the last pump. It never sleeps: loading runs flat
// out. Long loaders call it inside their loops.
void YieldWhileLoading();
// Draws the title logo and the progress icons at the eased level; flip 1 also
// presents the frame and pumps messages (during loading, each flipped call
// turns one more icon). The title and menu scenes call it with flip 0.
void DrawLoadingScreen(int level, int flip);
// Writes the step code to "system/noall.txt" (at most 25 times a run).
void WriteLoadStepLog(int code);
