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

// ---- Key codes (DirectInput codes, the index into GetHitKeyStateAll's array) ----
// PREVTRACK, AT and COLON are the Japanese keyboard's "^", "@" and ":" keys; YEN is its yen key.
constexpr int KEY_INPUT_BACK = 14;
constexpr int KEY_INPUT_TAB = 15;
constexpr int KEY_INPUT_RETURN = 28;
constexpr int KEY_INPUT_LSHIFT = 42;
constexpr int KEY_INPUT_RSHIFT = 54;
constexpr int KEY_INPUT_LCONTROL = 29;
constexpr int KEY_INPUT_RCONTROL = 157;
constexpr int KEY_INPUT_ESCAPE = 1;
constexpr int KEY_INPUT_SPACE = 57;
constexpr int KEY_INPUT_PGUP = 201;
constexpr int KEY_INPUT_PGDN = 209;
constexpr int KEY_INPUT_END = 207;
constexpr int KEY_INPUT_HOME = 199;
constexpr int KEY_INPUT_LEFT = 203;
constexpr int KEY_INPUT_UP = 200;
constexpr int KEY_INPUT_RIGHT = 205;
constexpr int KEY_INPUT_DOWN = 208;
constexpr int KEY_INPUT_INSERT = 210;
constexpr int KEY_INPUT_DELETE = 211;
constexpr int KEY_INPUT_MINUS = 12;
constexpr int KEY_INPUT_EQUALS = 13;
constexpr int KEY_INPUT_YEN = 125;
constexpr int KEY_INPUT_PREVTRACK = 144;
constexpr int KEY_INPUT_PERIOD = 52;
constexpr int KEY_INPUT_SLASH = 53;
constexpr int KEY_INPUT_LALT = 56;
constexpr int KEY_INPUT_RALT = 184;
constexpr int KEY_INPUT_SCROLL = 70;
constexpr int KEY_INPUT_SEMICOLON = 39;
constexpr int KEY_INPUT_COLON = 146;
constexpr int KEY_INPUT_LBRACKET = 26;
constexpr int KEY_INPUT_RBRACKET = 27;
constexpr int KEY_INPUT_AT = 145;
constexpr int KEY_INPUT_BACKSLASH = 43;
constexpr int KEY_INPUT_COMMA = 51;
constexpr int KEY_INPUT_APOSTROPHE = 40;
constexpr int KEY_INPUT_GRAVE = 41;
constexpr int KEY_INPUT_CAPSLOCK = 58;
constexpr int KEY_INPUT_SYSRQ = 183;
constexpr int KEY_INPUT_PAUSE = 197;
constexpr int KEY_INPUT_LWIN = 219;
constexpr int KEY_INPUT_RWIN = 220;
constexpr int KEY_INPUT_APPS = 221;
constexpr int KEY_INPUT_KANA = 112;
constexpr int KEY_INPUT_CONVERT = 121;
constexpr int KEY_INPUT_NOCONVERT = 123;
constexpr int KEY_INPUT_KANJI = 148;
constexpr int KEY_INPUT_ABNT_C1 = 115;
constexpr int KEY_INPUT_NUMLOCK = 69;
constexpr int KEY_INPUT_NUMPAD0 = 82;
constexpr int KEY_INPUT_NUMPAD1 = 79;
constexpr int KEY_INPUT_NUMPAD2 = 80;
constexpr int KEY_INPUT_NUMPAD3 = 81;
constexpr int KEY_INPUT_NUMPAD4 = 75;
constexpr int KEY_INPUT_NUMPAD5 = 76;
constexpr int KEY_INPUT_NUMPAD6 = 77;
constexpr int KEY_INPUT_NUMPAD7 = 71;
constexpr int KEY_INPUT_NUMPAD8 = 72;
constexpr int KEY_INPUT_NUMPAD9 = 73;
constexpr int KEY_INPUT_MULTIPLY = 55;
constexpr int KEY_INPUT_ADD = 78;
constexpr int KEY_INPUT_SUBTRACT = 74;
constexpr int KEY_INPUT_DECIMAL = 83;
constexpr int KEY_INPUT_DIVIDE = 181;
constexpr int KEY_INPUT_NUMPADENTER = 156;
constexpr int KEY_INPUT_NUMPADEQUALS = 141;
constexpr int KEY_INPUT_NUMPADCOMMA = 179;
constexpr int KEY_INPUT_F1 = 59;
constexpr int KEY_INPUT_F2 = 60;
constexpr int KEY_INPUT_F3 = 61;
constexpr int KEY_INPUT_F4 = 62;
constexpr int KEY_INPUT_F5 = 63;
constexpr int KEY_INPUT_F6 = 64;
constexpr int KEY_INPUT_F7 = 65;
constexpr int KEY_INPUT_F8 = 66;
constexpr int KEY_INPUT_F9 = 67;
constexpr int KEY_INPUT_F10 = 68;
constexpr int KEY_INPUT_F11 = 87;
constexpr int KEY_INPUT_F12 = 88;
constexpr int KEY_INPUT_F13 = 100;
constexpr int KEY_INPUT_F14 = 101;
constexpr int KEY_INPUT_F15 = 102;
constexpr int KEY_INPUT_A = 30;
constexpr int KEY_INPUT_B = 48;
constexpr int KEY_INPUT_C = 46;
constexpr int KEY_INPUT_D = 32;
constexpr int KEY_INPUT_E = 18;
constexpr int KEY_INPUT_F = 33;
constexpr int KEY_INPUT_G = 34;
constexpr int KEY_INPUT_H = 35;
constexpr int KEY_INPUT_I = 23;
constexpr int KEY_INPUT_J = 36;
constexpr int KEY_INPUT_K = 37;
constexpr int KEY_INPUT_L = 38;
constexpr int KEY_INPUT_M = 50;
constexpr int KEY_INPUT_N = 49;
constexpr int KEY_INPUT_O = 24;
constexpr int KEY_INPUT_P = 25;
constexpr int KEY_INPUT_Q = 16;
constexpr int KEY_INPUT_R = 19;
constexpr int KEY_INPUT_S = 31;
constexpr int KEY_INPUT_T = 20;
constexpr int KEY_INPUT_U = 22;
constexpr int KEY_INPUT_V = 47;
constexpr int KEY_INPUT_W = 17;
constexpr int KEY_INPUT_X = 45;
constexpr int KEY_INPUT_Y = 21;
constexpr int KEY_INPUT_Z = 44;
constexpr int KEY_INPUT_0 = 11;
constexpr int KEY_INPUT_1 = 2;
constexpr int KEY_INPUT_2 = 3;
constexpr int KEY_INPUT_3 = 4;
constexpr int KEY_INPUT_4 = 5;
constexpr int KEY_INPUT_5 = 6;
constexpr int KEY_INPUT_6 = 7;
constexpr int KEY_INPUT_7 = 8;
constexpr int KEY_INPUT_8 = 9;
constexpr int KEY_INPUT_9 = 10;

// ---- Keyboard ----------------------------------------------------------------
// keyState[code] = 1 while the key with DirectInput code `code` is down. 0 on success, -1 on failure.
int GetHitKeyStateAll(char keyState[256]);
int CheckHitKey(int keyCode);
// DirectInput code of an SDL scancode, or -1 for keys the game does not know.
int KitKeyCodeFromScancode(int sdlScancode);
// The name the key-configuration screen shows for a key code ("esc", "A", "space",
// "LEFT", ...), or nullptr for a code without a name; and the reverse
// (case-insensitive), -1 when unknown.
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
enum KitTouchPhase : int { KIT_TOUCH_DOWN = 0, KIT_TOUCH_MOVE = 1, KIT_TOUCH_UP = 2 };
struct KitTouchEvent { int id; int x; int y; KitTouchPhase phase; };
int KitTouchAvailable();  // TRUE when the system reports a touch device (headless: after KitInjectTouch)
int KitPollTouchEvent(KitTouchEvent* ev);  // 1 when an event was taken, 0 when the queue is empty

// ---- Headless input (scripts and tests) ---------------------------------------------
void KitInjectKey(int keyCode, int down);
void KitInjectPadButton(int xinputButton, int down);  // connects a virtual controller on first use
void KitInjectPadStick(int x, int y);                 // left stick, -32768..32767, up positive
void KitInjectPadTrigger(int left, int right);        // 0..255
void KitInjectJoystickState(int padInputBits);        // a plain joystick (PAD_INPUT_* bits), connected on first use
void KitInjectPadUnplug();                            // the scripted pad goes away, as if pulled out
void KitInjectMouse(int x, int y, int buttons);       // buttons: MOUSE_INPUT_* bits
void KitInjectTouch(int id, int x, int y, KitTouchPhase phase);
void KitResetInjectedInput();
