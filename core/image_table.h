// The image table: the game's shared store of ready-to-draw pictures (HUD
// gauges, effect frames, coins, menu labels, buttons, weather, fireworks and
// many single pictures), each addressed as (group, index).
#pragma once

constexpr int kImageGroups = 100;
constexpr int kImagesPerGroup = 100;

extern int gImageTable[kImageGroups * kImagesPerGroup];  // entry group*100+index; 0 until loaded
extern int gOverlayScreen;         // screen-sized black veil of opacity 100/255
extern int gTitleLogoImage;
extern int gHeartDigitImages[10];  // the loading screen's progress icons

// The group that loads the whole table instead of reading an entry.
constexpr int kImageLoadPass = 0;

// Groups of pieces that code reads by index.
constexpr int kImageGroupOptionButtons = 7;   // 0 options, 1 media, 3 drop, 4 resume, 5 quit, 6 pause
constexpr int kImageGroupLimbMarks = 14;      // 0 front arm, 1 back arm, 2 front leg, 3 back leg
constexpr int kImageGroupSingles = 19;        // single pictures, below
constexpr int kImageGroupTalkFrames = 20;     // 1..3 talk-balloon frames
constexpr int kImageGroupNumberPanels = 22;
constexpr int kImageGroupAnswerButtons = 23;
constexpr int kImageGroupAnswerMarks = 24;    // 0 right, 1 wrong
constexpr int kImageGroupBullets = 34;
constexpr int kImageGroupDamageStamps = 55;
constexpr int kImageGroupGuideArrows = 75;    // 0 down, 1 right, 2 left, 3 up

// The single pictures of group kImageGroupSingles, by index.
enum SingleImage : int {
  IMAGE_QUIZ_SCORE_LEFT = 20,
  IMAGE_QUIZ_SCORE_RIGHT = 21,
  IMAGE_ACHIEVEMENT_BANNER = 28,
  IMAGE_CARTRIDGE = 31,
  IMAGE_MEDIA_MARK = 41,
  IMAGE_MEDIA_LEGEND = 42,
  IMAGE_BASE_MARKER = 44,
  IMAGE_ITEM_MARKER = 45,
  IMAGE_CREDITS_PICTURE = 47,
  IMAGE_MENU_FRAME = 48,
  IMAGE_TUTORIAL_WINDOW = 51,
  IMAGE_PLAYER_OVAL = 52,
  IMAGE_TUTORIAL_GROUND_FIRST = 53,
  IMAGE_TUTORIAL_GROUND_SECOND = 54,
  IMAGE_ALL_FOUR = 55,
  IMAGE_TUTORIAL_KICK_HINT = 56,
  IMAGE_MENU_RETURN = 57,
  IMAGE_LOCKED_ACHIEVEMENT = 58,
  IMAGE_PERCENT_SIGN = 61,
  IMAGE_GAUGE_LABEL = 62,
  IMAGE_HUD_ORNAMENT = 63,
  IMAGE_COIN_DISPENSER = 64,
  IMAGE_NAME_PLATE = 65,  // under the gauges' name labels
};

// group 1..99, index 0..99: the image handle (0 for entries never loaded, -1
// for a picture that failed to load); -1 outside the table.
// group <= 0: loads the whole table (the loading sequence does this once, as
// GetImage(0, 0)) and returns 0.
int GetImage(int group, int index);
// The handle of one of the single pictures.
inline int GetSingleImage(SingleImage image) { return GetImage(kImageGroupSingles, image); }
// Frees every loaded picture of the table and empties it, as before the first
// load; a second load does this first rather than leak what the first made.
void ReleaseImageTable();
