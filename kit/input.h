// Keyboard, pads, mouse and touch.
//
// Keys are DirectInput key codes (KEY_INPUT_*). Pads: XInput layout for
// game controllers, DirectInput-style bits for plain joysticks. The mouse and
// touch positions are logical screen pixels. In headless mode the same calls
// read state that the KitInject* calls set.
#pragma once
#include "kit/kit_types.h"

constexpr int DX_INPUT_KEY_PAD1 = 0x1001;
constexpr int DX_INPUT_PAD1 = 0x0001;
constexpr int DX_INPUT_PAD2 = 0x0002;
constexpr int DX_INPUT_PAD3 = 0x0003;
constexpr int DX_INPUT_PAD4 = 0x0004;

// DirectInput pad bits.
constexpr int PAD_INPUT_DOWN = 0x00000001;
constexpr int PAD_INPUT_LEFT = 0x00000002;
constexpr int PAD_INPUT_RIGHT = 0x00000004;
constexpr int PAD_INPUT_UP = 0x00000008;
constexpr int PadInputButton(int n) { return int(0x10u << (n - 1)); }  // PAD_INPUT_n, n = 1..28
constexpr int PAD_INPUT_1 = PadInputButton(1);
constexpr int PAD_INPUT_2 = PadInputButton(2);
constexpr int PAD_INPUT_3 = PadInputButton(3);
constexpr int PAD_INPUT_4 = PadInputButton(4);
constexpr int PAD_INPUT_5 = PadInputButton(5);
constexpr int PAD_INPUT_6 = PadInputButton(6);
constexpr int PAD_INPUT_7 = PadInputButton(7);
constexpr int PAD_INPUT_8 = PadInputButton(8);
constexpr int PAD_INPUT_9 = PadInputButton(9);
constexpr int PAD_INPUT_10 = PadInputButton(10);
constexpr int PAD_INPUT_28 = PadInputButton(28);

// XInput button indices into XINPUT_STATE::Buttons.
constexpr int XINPUT_BUTTON_DPAD_UP = 0;
constexpr int XINPUT_BUTTON_DPAD_DOWN = 1;
constexpr int XINPUT_BUTTON_DPAD_LEFT = 2;
constexpr int XINPUT_BUTTON_DPAD_RIGHT = 3;
constexpr int XINPUT_BUTTON_START = 4;
constexpr int XINPUT_BUTTON_BACK = 5;
constexpr int XINPUT_BUTTON_LEFT_THUMB = 6;
constexpr int XINPUT_BUTTON_RIGHT_THUMB = 7;
constexpr int XINPUT_BUTTON_LEFT_SHOULDER = 8;
constexpr int XINPUT_BUTTON_RIGHT_SHOULDER = 9;
constexpr int XINPUT_BUTTON_A = 12;
constexpr int XINPUT_BUTTON_B = 13;
constexpr int XINPUT_BUTTON_X = 14;
constexpr int XINPUT_BUTTON_Y = 15;

struct XINPUT_STATE {
  unsigned char Buttons[16];
  unsigned char LeftTrigger;   // 0..255
  unsigned char RightTrigger;  // 0..255
  short ThumbLX, ThumbLY;      // -32768..32767, up positive
  short ThumbRX, ThumbRY;
};

constexpr int MOUSE_INPUT_LEFT = 0x0001;
constexpr int MOUSE_INPUT_RIGHT = 0x0002;
constexpr int MOUSE_INPUT_MIDDLE = 0x0004;

// ---- Keyboard ----------------------------------------------------------------
// keyState[code] = 1 while the key with DirectInput code `code` is down. 0 on success, -1 on failure.
int GetHitKeyStateAll(char keyState[256]);
int CheckHitKey(int keyCode);
// DirectInput code of an SDL scancode, or -1 for keys the game does not know.
int KitKeyCodeFromScancode(int sdlScancode);
// The name of a DirectInput key code as Part of the key-configuration table
// ("A", "SPACE", "LEFT", ...), or nullptr; and the reverse (case-insensitive), -1 when unknown.
const char* KitKeyName(int keyCode);
int KitKeyCodeFromName(const char* name);

// ---- Pads --------------------------------------------------------------------
int GetJoypadNum();
int CheckJoypadXInput(int inputType);  // TRUE when that pad is a game controller (XInput layout)
int GetJoypadXInputState(int inputType, XINPUT_STATE* state);  // -1 when there is no such controller
int GetJoypadInputState(int inputType);  // DirectInput bits; 0 when none

// ---- Mouse -------------------------------------------------------------------
int GetMouseInput();
int GetMousePoint(int* x, int* y);
int SetMouseDispFlag(int show);

// ---- Touch -------------------------------------------------------------------
// Finger events in logical pixels, in arrival order. No mouse events are made from touches.
enum KitTouchPhase { KIT_TOUCH_DOWN = 0, KIT_TOUCH_MOVE = 1, KIT_TOUCH_UP = 2 };
struct KitTouchEvent { int id; int x; int y; KitTouchPhase phase; };
int KitTouchAvailable();  // TRUE when the system reports a touch device (headless: after KitInjectTouch)
int KitPollTouchEvent(KitTouchEvent* ev);  // 1 when an event was taken, 0 when the queue is empty

// ---- Headless input (scripts and tests) ---------------------------------------------
void KitInjectKey(int keyCode, int down);
void KitInjectPadButton(int xinputButton, int down);  // connects a virtual controller on first use
void KitInjectPadStick(int x, int y);                 // left stick, -32768..32767, up positive
void KitInjectPadTrigger(int left, int right);        // 0..255
void KitInjectMouse(int x, int y, int buttons);       // buttons: MOUSE_INPUT_* bits
void KitInjectTouch(int id, int x, int y, KitTouchPhase phase);
void KitResetInjectedInput();
