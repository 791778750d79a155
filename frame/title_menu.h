// The title hub and the quit menu: the eight-item title menu with its
// first-run guidance arrows, the two reset screens it opens (game progress,
// town damage), and the quit menu that saves the game and ends the program.
#pragma once
#include "core/score_state.h"
#include "frame/loading.h"
#include "core/menu_widgets.h"

extern int gTownResetCount;  // times the town-reset item was chosen

// Title item codes (what UpdateIconGridMenu returns for each item).
enum TitleCode : int {
  TITLE_START = 1,
  TITLE_OUTFIT = 2,
  TITLE_OPTIONS = 3,
  TITLE_RECORDS = 4,
  TITLE_QUIT_MENU = 5,
  TITLE_PROGRESS_RESET = 6,
  TITLE_TOWN_RESET = 7,
  TITLE_TUTORIAL = 8,
};
// Quit item codes.
enum QuitCode : int { QUIT_SAVE = 1, QUIT_BACK = 2, QUIT_END = 3 };

// Passes the quit menu stays locked after saving, and passes between the quit
// item and the end of the program.
constexpr int kQuitLockTicks = 60;
constexpr int kQuitEndTicks = 60;
// Passes the title waits (from sceneTicks) before its menu answers and the guidance arrows show.
constexpr int kTitleGuidanceTick = 20;
// Passes the save notice of the quit menu stays up.
constexpr int kSaveNoticeTicks = 200;

// Fills both menus for the current language (at loading and after a change of
// language) and renders the quit menu's failure notice in that language.
void BuildTitleMenus(IconGridMenu& titleMenu, IconGridMenu& quitMenu);
// What a game abandoned to the title resets: the continue flag, and the
// stage's props, building damage, HUD timers and weather.
void ResetStage();
// The end of the title's countdown: a new or continued game begins on the street, the camera panning down.
void StartStage(MainState& state);
// The title's tutorial item: a fresh practice street, dark at once, and the lesson at its first step.
void EnterTutorial(MainState& state);

// One pass of the title scene (scene 0). guideArrows are the four first-run
// pointers; the title shows the first (key configuration) and the third
// (tutorial). Changes gSceneNo when an item opens another scene.
void RunTitleScene(MainState& state, IconGridMenu& titleMenu, IconGridMenu& quitMenu, ArrowButton guideArrows[4]);
// One pass of the progress-reset screen (scene 1) or the town-reset screen
// (scene 12), whichever gSceneNo names: a fade to dark, the reset, then the title.
void RunResetScreen(MainState& state);
// One pass of the quit menu (scene 99). 1 when the frame loop must end (60
// passes after the quit item), else 0.
int RunQuitScene(MainState& state, IconGridMenu& quitMenu);

// Writes every save file of the game; true only when all of them were written.
bool SaveAllGameFiles();
// The quit menu's notice: 1 shows the "saved" picture, 0 the failure text,
// -1 clears it. Shown for 200 passes with the common pop-in.
void ShowSaveNotice(int command);
enum QuitNoticeCommand : int { QUIT_NOTICE_NONE = -1, QUIT_NOTICE_FAILED = 0, QUIT_NOTICE_SAVED = 1 };
// The notice now showing: 1 saved, 0 failed, -1 none (QuitNoticeCommand).
int GetSaveNoticeKind();
