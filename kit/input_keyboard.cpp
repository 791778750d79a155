// Keyboard: SDL scancodes to the DirectInput key codes the game stores in its
// key maps and save file, the key names of the key-configuration screen, and
// the key-state array behind GetHitKeyStateAll.
//
// Scancodes name physical key positions, as DirectInput codes do, so the
// table is a fixed position-to-position map. Keys DirectInput has no code for
// stay unmapped and never reach the game. On a Japanese layout the three keys
// that carry "^", "@" and ":" report their own codes, picked by the symbol the
// layout puts on the key.
#include <SDL.h>

#include <cstring>

#include "kit/base_internal.h"
#include "kit/input.h"
#include "kit/system.h"

namespace {

struct ScanToCode {
  SDL_Scancode scancode;
  unsigned char code;
};

constexpr ScanToCode kScanTable[] = {
    {SDL_SCANCODE_ESCAPE, KEY_INPUT_ESCAPE},
    {SDL_SCANCODE_1, KEY_INPUT_1}, {SDL_SCANCODE_2, KEY_INPUT_2}, {SDL_SCANCODE_3, KEY_INPUT_3},
    {SDL_SCANCODE_4, KEY_INPUT_4}, {SDL_SCANCODE_5, KEY_INPUT_5}, {SDL_SCANCODE_6, KEY_INPUT_6},
    {SDL_SCANCODE_7, KEY_INPUT_7}, {SDL_SCANCODE_8, KEY_INPUT_8}, {SDL_SCANCODE_9, KEY_INPUT_9},
    {SDL_SCANCODE_0, KEY_INPUT_0},
    {SDL_SCANCODE_MINUS, KEY_INPUT_MINUS}, {SDL_SCANCODE_EQUALS, KEY_INPUT_EQUALS},
    {SDL_SCANCODE_BACKSPACE, KEY_INPUT_BACK}, {SDL_SCANCODE_TAB, KEY_INPUT_TAB},
    {SDL_SCANCODE_Q, KEY_INPUT_Q}, {SDL_SCANCODE_W, KEY_INPUT_W}, {SDL_SCANCODE_E, KEY_INPUT_E},
    {SDL_SCANCODE_R, KEY_INPUT_R}, {SDL_SCANCODE_T, KEY_INPUT_T}, {SDL_SCANCODE_Y, KEY_INPUT_Y},
    {SDL_SCANCODE_U, KEY_INPUT_U}, {SDL_SCANCODE_I, KEY_INPUT_I}, {SDL_SCANCODE_O, KEY_INPUT_O},
    {SDL_SCANCODE_P, KEY_INPUT_P},
    {SDL_SCANCODE_LEFTBRACKET, KEY_INPUT_LBRACKET}, {SDL_SCANCODE_RIGHTBRACKET, KEY_INPUT_RBRACKET},
    {SDL_SCANCODE_RETURN, KEY_INPUT_RETURN}, {SDL_SCANCODE_LCTRL, KEY_INPUT_LCONTROL},
    {SDL_SCANCODE_A, KEY_INPUT_A}, {SDL_SCANCODE_S, KEY_INPUT_S}, {SDL_SCANCODE_D, KEY_INPUT_D},
    {SDL_SCANCODE_F, KEY_INPUT_F}, {SDL_SCANCODE_G, KEY_INPUT_G}, {SDL_SCANCODE_H, KEY_INPUT_H},
    {SDL_SCANCODE_J, KEY_INPUT_J}, {SDL_SCANCODE_K, KEY_INPUT_K}, {SDL_SCANCODE_L, KEY_INPUT_L},
    {SDL_SCANCODE_SEMICOLON, KEY_INPUT_SEMICOLON}, {SDL_SCANCODE_APOSTROPHE, KEY_INPUT_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, KEY_INPUT_GRAVE}, {SDL_SCANCODE_LSHIFT, KEY_INPUT_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, KEY_INPUT_BACKSLASH}, {SDL_SCANCODE_NONUSHASH, KEY_INPUT_BACKSLASH},
    {SDL_SCANCODE_Z, KEY_INPUT_Z}, {SDL_SCANCODE_X, KEY_INPUT_X}, {SDL_SCANCODE_C, KEY_INPUT_C},
    {SDL_SCANCODE_V, KEY_INPUT_V}, {SDL_SCANCODE_B, KEY_INPUT_B}, {SDL_SCANCODE_N, KEY_INPUT_N},
    {SDL_SCANCODE_M, KEY_INPUT_M},
    {SDL_SCANCODE_COMMA, KEY_INPUT_COMMA}, {SDL_SCANCODE_PERIOD, KEY_INPUT_PERIOD},
    {SDL_SCANCODE_SLASH, KEY_INPUT_SLASH}, {SDL_SCANCODE_RSHIFT, KEY_INPUT_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_INPUT_MULTIPLY}, {SDL_SCANCODE_LALT, KEY_INPUT_LALT},
    {SDL_SCANCODE_SPACE, KEY_INPUT_SPACE}, {SDL_SCANCODE_CAPSLOCK, KEY_INPUT_CAPSLOCK},
    {SDL_SCANCODE_F1, KEY_INPUT_F1}, {SDL_SCANCODE_F2, KEY_INPUT_F2}, {SDL_SCANCODE_F3, KEY_INPUT_F3},
    {SDL_SCANCODE_F4, KEY_INPUT_F4}, {SDL_SCANCODE_F5, KEY_INPUT_F5}, {SDL_SCANCODE_F6, KEY_INPUT_F6},
    {SDL_SCANCODE_F7, KEY_INPUT_F7}, {SDL_SCANCODE_F8, KEY_INPUT_F8}, {SDL_SCANCODE_F9, KEY_INPUT_F9},
    {SDL_SCANCODE_F10, KEY_INPUT_F10}, {SDL_SCANCODE_F11, KEY_INPUT_F11}, {SDL_SCANCODE_F12, KEY_INPUT_F12},
    {SDL_SCANCODE_F13, KEY_INPUT_F13}, {SDL_SCANCODE_F14, KEY_INPUT_F14}, {SDL_SCANCODE_F15, KEY_INPUT_F15},
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_INPUT_NUMLOCK}, {SDL_SCANCODE_SCROLLLOCK, KEY_INPUT_SCROLL},
    {SDL_SCANCODE_KP_7, KEY_INPUT_NUMPAD7}, {SDL_SCANCODE_KP_8, KEY_INPUT_NUMPAD8},
    {SDL_SCANCODE_KP_9, KEY_INPUT_NUMPAD9}, {SDL_SCANCODE_KP_MINUS, KEY_INPUT_SUBTRACT},
    {SDL_SCANCODE_KP_4, KEY_INPUT_NUMPAD4}, {SDL_SCANCODE_KP_5, KEY_INPUT_NUMPAD5},
    {SDL_SCANCODE_KP_6, KEY_INPUT_NUMPAD6}, {SDL_SCANCODE_KP_PLUS, KEY_INPUT_ADD},
    {SDL_SCANCODE_KP_1, KEY_INPUT_NUMPAD1}, {SDL_SCANCODE_KP_2, KEY_INPUT_NUMPAD2},
    {SDL_SCANCODE_KP_3, KEY_INPUT_NUMPAD3}, {SDL_SCANCODE_KP_0, KEY_INPUT_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, KEY_INPUT_DECIMAL}, {SDL_SCANCODE_KP_ENTER, KEY_INPUT_NUMPADENTER},
    {SDL_SCANCODE_KP_DIVIDE, KEY_INPUT_DIVIDE}, {SDL_SCANCODE_KP_EQUALS, KEY_INPUT_NUMPADEQUALS},
    {SDL_SCANCODE_KP_COMMA, KEY_INPUT_NUMPADCOMMA},
    {SDL_SCANCODE_RCTRL, KEY_INPUT_RCONTROL}, {SDL_SCANCODE_RALT, KEY_INPUT_RALT},
    {SDL_SCANCODE_PRINTSCREEN, KEY_INPUT_SYSRQ}, {SDL_SCANCODE_PAUSE, KEY_INPUT_PAUSE},
    {SDL_SCANCODE_HOME, KEY_INPUT_HOME}, {SDL_SCANCODE_UP, KEY_INPUT_UP}, {SDL_SCANCODE_PAGEUP, KEY_INPUT_PGUP},
    {SDL_SCANCODE_LEFT, KEY_INPUT_LEFT}, {SDL_SCANCODE_RIGHT, KEY_INPUT_RIGHT}, {SDL_SCANCODE_END, KEY_INPUT_END},
    {SDL_SCANCODE_DOWN, KEY_INPUT_DOWN}, {SDL_SCANCODE_PAGEDOWN, KEY_INPUT_PGDN},
    {SDL_SCANCODE_INSERT, KEY_INPUT_INSERT}, {SDL_SCANCODE_DELETE, KEY_INPUT_DELETE},
    {SDL_SCANCODE_LGUI, KEY_INPUT_LWIN}, {SDL_SCANCODE_RGUI, KEY_INPUT_RWIN},
    {SDL_SCANCODE_APPLICATION, KEY_INPUT_APPS},
    // Japanese keyboard keys.
    {SDL_SCANCODE_INTERNATIONAL1, KEY_INPUT_ABNT_C1},  // the "ro" key
    {SDL_SCANCODE_INTERNATIONAL2, KEY_INPUT_KANA},
    {SDL_SCANCODE_INTERNATIONAL3, KEY_INPUT_YEN},
    {SDL_SCANCODE_INTERNATIONAL4, KEY_INPUT_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, KEY_INPUT_NOCONVERT},
    {SDL_SCANCODE_LANG5, KEY_INPUT_KANJI},
};

struct ScanMap {
  unsigned char code[SDL_NUM_SCANCODES] = {};
  constexpr ScanMap() {
    for (const ScanToCode& e : kScanTable) code[e.scancode] = e.code;
  }
};
constexpr ScanMap kScanMap;

struct KeyName {
  unsigned char code;
  const char* name;
};

// The names shown for keys on the key-configuration screen.
constexpr KeyName kKeyNames[] = {
    {1, "esc"},   {2, "1"},     {3, "2"},     {4, "3"},      {5, "4"},     {6, "5"},      {7, "6"},
    {8, "7"},     {9, "8"},     {10, "9"},    {11, "0"},     {12, "-"},    {14, "bck"},   {15, "tab"},
    {16, "Q"},    {17, "W"},    {18, "E"},    {19, "R"},     {20, "T"},    {21, "Y"},     {22, "U"},
    {23, "I"},    {24, "O"},    {25, "P"},    {26, "["},     {27, "]"},    {28, "enter"}, {29, "Lct"},
    {30, "A"},    {31, "S"},    {32, "D"},    {33, "F"},     {34, "G"},    {35, "H"},     {36, "J"},
    {37, "K"},    {38, "L"},    {39, ";"},    {42, "Lsf"},   {43, "Bsl"},  {44, "Z"},     {45, "X"},
    {46, "C"},    {47, "V"},    {48, "B"},    {49, "N"},     {50, "M"},    {51, ","},     {52, "."},
    {53, "/"},    {54, "Rsf"},  {55, "*"},    {56, "Lal"},   {57, "space"}, {58, "cps"},  {59, "F1"},
    {60, "F2"},   {61, "F3"},   {62, "F4"},   {63, "F5"},    {64, "F6"},   {65, "F7"},    {66, "F8"},
    {67, "F9"},   {68, "F10"},  {70, "Scl"},  {71, "N7"},    {72, "N8"},   {73, "N9"},    {74, "sbt"},
    {75, "N4"},   {76, "N5"},   {77, "N6"},   {78, "+"},     {79, "N1"},   {80, "N2"},    {81, "N3"},
    {82, "N0"},   {83, "dcm"},  {87, "F11"},  {88, "F12"},   {125, "yen"}, {144, "^"},    {145, "@"},
    {146, ":"},   {156, "Nen"}, {157, "Rct"}, {181, "div"},  {184, "Ral"}, {197, "ps"},   {199, "hm"},
    {200, "UP"},  {201, "Pup"}, {203, "LEFT"}, {205, "RIGHT"}, {207, "end"}, {208, "DOWN"}, {209, "Pdn"},
    {210, "ins"}, {211, "del"},
};

// Key state by code: real keys from window events, injected keys from scripts.
// Both are kept apart so that a script releasing a key does not hide a held one.
char gRealKeys[256];
// Keys pressed since the last snapshot: a tap shorter than a tick (pressed and
// released between two GetHitKeyStateAll calls) still shows as held once.
char gTappedKeys[256];
char gInjectedKeys[256];

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

int KitKeyCodeFromScancode(int sdlScancode) {
  if (sdlScancode <= 0 || sdlScancode >= SDL_NUM_SCANCODES) return -1;
  int code = kScanMap.code[sdlScancode];
  return code ? code : -1;
}

const char* KitKeyName(int keyCode) {
  for (const KeyName& k : kKeyNames) {
    if (k.code == keyCode) return k.name;
  }
  return nullptr;
}

int KitKeyCodeFromName(const char* name) {
  if (!name || !*name) return -1;
  for (const KeyName& k : kKeyNames) {
    const char* a = k.name;
    const char* b = name;
    while (*a && *b && AsciiLower(*a) == AsciiLower(*b)) { ++a; ++b; }
    if (!*a && !*b) return k.code;
  }
  return -1;
}

int GetHitKeyStateAll(char keyState[256]) {
  if (!keyState || !DxLib_IsInit()) return -1;
  for (int i = 0; i < 256; ++i) keyState[i] = (gRealKeys[i] || gInjectedKeys[i] || gTappedKeys[i]) ? 1 : 0;
  std::memset(gTappedKeys, 0, sizeof gTappedKeys);
  return 0;
}

int CheckHitKey(int keyCode) {
  if (keyCode <= 0 || keyCode > 255) return 0;
  return (gRealKeys[keyCode] || gInjectedKeys[keyCode]) ? 1 : 0;
}

void KitInjectKey(int keyCode, int down) {
  if (keyCode <= 0 || keyCode > 255) return;
  gInjectedKeys[keyCode] = down ? 1 : 0;
}

namespace kit {

void KeyboardOnKey(int scancode, int keycode, bool down) {
  int code = -1;
  // The layout decides what the keys right of "P" and "L" carry; on a Japanese
  // layout they report the Japanese codes the game names.
  switch (keycode) {
    case SDLK_CARET: code = KEY_INPUT_PREVTRACK; break;
    case SDLK_AT: code = KEY_INPUT_AT; break;
    case SDLK_COLON: code = KEY_INPUT_COLON; break;
    default: code = KitKeyCodeFromScancode(scancode); break;
  }
  if (code <= 0) return;
  gRealKeys[code] = down ? 1 : 0;
  if (down) gTappedKeys[code] = 1;
}

void KeyboardReleaseAll() {
  std::memset(gRealKeys, 0, sizeof gRealKeys);
  std::memset(gTappedKeys, 0, sizeof gTappedKeys);
}

void KeyboardShutdown() {
  std::memset(gRealKeys, 0, sizeof gRealKeys);
  std::memset(gTappedKeys, 0, sizeof gTappedKeys);
  std::memset(gInjectedKeys, 0, sizeof gInjectedKeys);
}

void KeyboardResetInjected() { std::memset(gInjectedKeys, 0, sizeof gInjectedKeys); }

}  // namespace kit

void KitResetInjectedInput() {
  kit::KeyboardResetInjected();
  kit::PadsResetInjected();
  kit::PointerResetInjected();
}
