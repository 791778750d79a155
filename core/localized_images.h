// Pictures that carry words exist once per language: the help pages, the
// tutorial's text panels, the key-configuration diagram, the HUD's gauge
// labels, the results pictures and the "back" label of the leaving arrows, all ready-made in
// "system/plom_img/all/ktp" with the language code at the end of their names.
// Each set has a keeper that loads the current language's set on request,
// hands out its handles and frees it. The help-page keeper also renders the
// achievement texts.
//
// Every keeper takes one command: a value >= 0 asks for an entry's handle
// (-1 for an empty or unknown entry); negative values load or free.
#pragma once

constexpr int kHelpPageSlots = 20;
constexpr int kAchievementTextSlots = 50;
constexpr int kTutorialTextSlots = 100;
constexpr int kGaugeLabelSlots = 10;
constexpr int kResultImageSlots = 5;

extern int gHelpPageImages[kHelpPageSlots];                // pages 1, 2, 6, 7
extern int gAchievementTextImages[kAchievementTextSlots];  // texts 0..29, rendered
extern int gTutorialTextImages[kTutorialTextSlots];        // panels 0..49
extern int gKeyConfigImage;
extern int gBackLabelImage;
extern int gGaugeLabelImages[kGaugeLabelSlots];            // labels 0, 1, 2
extern int gResultImages[kResultImageSlots];               // 0, 1 the two halves of the price strip, 3 the title

// -1: frees the pages and the achievement texts, loads the pages and renders
// the texts. -2: frees the pages only. -3: frees both and renders the texts
// without loading pages. Other negatives act as -1. All return -1.
int GetHelpPageImage(int i);
enum HelpPageImageCommand : int { HELP_PAGES_LOAD = -1, HELP_PAGES_FREE = -2, HELP_PAGES_RENDER_ACHIEVEMENTS = -3 };
// -2 frees the panels; other negatives free and load them; return -1.
int GetTutorialTextImage(int i);
enum TutorialTextImageCommand : int { TUTORIAL_PANELS_LOAD = -1, TUTORIAL_PANELS_FREE = -2 };
// Any i >= 0 gives the picture. -2 frees it; other negatives free and load it; return -1.
int GetKeyConfigImage(int i);
// Every negative value frees and loads the labels (there is no free-only command); returns -1.
int GetGaugeImage(int i);
// -2 frees the pictures; other negatives free and load them; return -1.
int GetResultImage(int i);
enum ResultImageCommand : int { RESULT_IMAGES_LOAD = -1, RESULT_IMAGES_FREE = -2 };
// The "back" label shown beside the arrow that leaves a screen (options,
// outfits, records). Any i >= 0 gives it; negatives free and load it; -1 return.
int GetBackLabelImage(int i);
// Draws the back label with its left edge at x, centred on y (nothing while it is missing).
void DrawBackLabel(int x, int y);
// The language code of file names ("jp", "en", "kt", "ht"), or nullptr outside 0..3.
const char* GetLanguageFileCode(int language);
