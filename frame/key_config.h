// Key configuration: the name pictures of keys, pad inputs and actions, the
// compact list of bindings beside the options, and the screen where a click on
// a slot's spot of the pad picture waits for the next key or pad input.
//
// A binding is never refused: any key (Esc too) and any pad input may serve
// one slot or several.
#pragma once

constexpr int kKeyNameCount = 256;
constexpr int kPadNameCount = 50;
constexpr int kActionNameCount = 20;

extern int gKeyNameImages[kKeyNameCount];        // by DirectInput key code; 0 for a code without a name
extern int gPadNameImages[kPadNameCount];        // 0-3 directions, 4-31 PAD1-28, 40-49 LT..Y; 0 none
extern int gActionNameImages[kActionNameCount];  // names of slots 0-10; -1 none
extern int gImgCaptionKeyboard, gImgCaptionGamepad;

// The screen's state; the clicked cell stays over leaving and entering again.
extern int gKeyCfgSlot;     // the slot being bound
extern int gKeyCfgWaiting;  // 1 while a key or pad input is awaited
extern int gKeyCfgRow, gKeyCfgCol;
extern int gKeyCfgPanelX, gKeyCfgPanelY;

// Program start: no action names yet.
void ResetKeyConfigImages();
// Loading: the captions, the key names, the pad names and the action names.
void InitKeyConfigImages();
// The key names (once; the font they use is gone after loading).
void BuildKeyNameImages();
// The action names again, in the current language.
void BuildActionNameImages();
// The name picture of a pad binding: an XInput map value with an XInput pad
// (gDorX 1), else a pad-state bit. The first call builds the names and returns 0.
int GetPadButtonNameImage(int code);
// The pad input pressed now: an XInput button 0-15, 40 or 41 for a trigger,
// or the lowest pad-state bit; -1 for none (or no pad).
int ReadPadButtonPress();
// The bindings of slots 0-10 in rows, with the two column captions above.
void DrawKeyConfigList(int x, int y);
// The slot a click on cell (col, row) of the pad picture chooses, or one of
// these for the top-left cell and for cells without a slot (any outside the grid).
constexpr int kKeyCellLeave = -1;
constexpr int kKeyCellNone = -2;
int KeyConfigCellSlot(int col, int row);
// One tick of the key configuration screen: 1 when the user leaves it, else 0.
int UpdateKeyConfigScreen();
