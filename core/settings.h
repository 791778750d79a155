// Start-up settings from "system/plom_sys/sys.txt", the fonts and the colour
// codes that every screen shares.
//
// The settings file is edited by hand by whoever installs the game and is
// never written by it. The language fonts are rebuilt on a change of language;
// the two fixed fonts live only through loading; the colours are made once.
#pragma once
#include "kit/kit.h"

// ---- Start-up settings (read once, never saved) -------------------------------
extern int gSysAnswerOffset;         // value 1: offset of the quiz answer balloons, 0..255
extern int gSysNoTouch;              // value 2: 1 = no touch input, no on-screen pad; any other value acts as 0
extern int gSysRandomFolderDefault;  // value 3: 1 = the viewer's folder choices reset to random
extern int gLanguage;                // value 4 (0 or 1 here; the save may set 0..3): 0 jp, 1 en, 2 kt, 3 ht
extern int gSysCode;                 // value 5: hidden-mode access code, 0..99999
extern int gPhotoCanvasW;            // value 6: player-photo canvas width, 100..1000 (750)
extern int gPhotoCanvasH;            // value 7: player-photo canvas height, 100..1000 (750)
extern int gSysSimpleMode;           // value 8: above 0 = simple mode, 0..1000

constexpr const char* kSystemSettingsPath = "system/plom_sys/sys.txt";
constexpr int kSysCodeA = 40613;  // 50000 money, the first 30 achievements, stronger body
constexpr int kSysCodeB = 26063;  // 50000 money

// ---- Fonts (kit font handles, -1 = none) ----------------------------------------
extern int gFontMedium;    // language font, size 29
extern int gFontLarge;     // language font, size 38
extern int gFontSmall;     // language font, size 16
extern int gFontMeiryo16;  // fixed font for key names and settings labels; deleted after loading
extern int gFontMeiryo10;  // fixed font for item prices; deleted after loading

// ---- Colours (made once) -----------------------------------------------------------
extern KitColor gColorCream, gColorCream2;
extern KitColor gColorWhite, gColorWhite2;
extern KitColor gColorBlack;
extern KitColor gColorRed;
extern KitColor gColorDarkBrown;
extern KitColor gColorStone;
extern KitColor gColorCharcoal, gColorCharcoal2;
extern KitColor gColorUmber;
extern KitColor gColorIvory, gColorIvory2;
extern KitColor gQuizTextEdgeColor;  // 0: quiz text has no edge colour

// ---- Frequently used images of the image table (taken once it is loaded) ---------
extern int gImgQuizScoreBar[4];      // 60/0..3
extern int gImgNumberPanel0;         // 22/0
extern int gImgNumberPanel1;         // 22/1
extern int gImgButtonB0, gImgButtonB1, gImgButtonB2, gImgButtonB3;  // 23/0..3
extern int gImgButtonN[4];           // 37/0..3
extern int gImgQuizScoreLeft;        // 19/20
extern int gImgQuizScoreRight;       // 19/21
extern int gImgMarkO;                // 24/0
extern int gImgMarkX;                // 24/1
extern int gImgNumberDigits[14];     // 72/0..13
extern int gImgNumberMarks[4];       // 73/0..3
extern int gImgAll4;                 // 19/55

// Reads the settings file; a missing or short file leaves every default.
void LoadSystemSettings();
void LoadSystemSettingsFrom(const char* pathUtf8);
// Deletes the three language fonts that exist and makes them for gLanguage.
void CreateLanguageFonts();
// First loading step: colours, fonts, the whole image table, the frequently
// used images and all sound effects (the last two skipped once gAbort is set).
void InitColorsFontsAndAssets();
