// Input: the scancode table and key names, and scripted input read back
// through the same calls the game polls (keyboard, XInput and plain pads,
// mouse, touch), including a pad pulled out mid-run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "kit/base_internal.h"
#include "kit/kit.h"

namespace {

// Scancodes are the USB keyboard usage numbers of the physical keys.
enum Usb : int {
  USB_A = 4, USB_D = 7, USB_F = 9, USB_G = 10, USB_S = 22, USB_1 = 30, USB_2 = 31, USB_0 = 39,
  USB_RETURN = 40, USB_ESCAPE = 41, USB_BACKSPACE = 42, USB_TAB = 43, USB_SPACE = 44, USB_EQUALS = 46,
  USB_BACKSLASH = 49, USB_GRAVE = 53, USB_CAPSLOCK = 57, USB_F10 = 67, USB_F11 = 68, USB_F12 = 69,
  USB_SCROLLLOCK = 71, USB_PAUSE = 72, USB_INSERT = 73, USB_HOME = 74, USB_PAGEUP = 75, USB_DELETE = 76,
  USB_END = 77, USB_PAGEDOWN = 78, USB_RIGHT = 79, USB_LEFT = 80, USB_DOWN = 81, USB_UP = 82,
  USB_NUMLOCK = 83, USB_KP_DIVIDE = 84, USB_KP_MULTIPLY = 85, USB_KP_MINUS = 86, USB_KP_PLUS = 87,
  USB_KP_ENTER = 88, USB_KP_7 = 95, USB_KP_0 = 98, USB_KP_PERIOD = 99, USB_MUTE = 127, USB_YEN = 137,
  USB_LCTRL = 224, USB_LSHIFT = 225, USB_LALT = 226, USB_RCTRL = 228, USB_RSHIFT = 229, USB_RALT = 230,
  // This value lies above 255, so the lookup has to accept scancodes wider than a byte. The table
  // expects -1 for it, the same answer as for a scancode out of range.
  USB_AC_BACK = 270,
};

// One expected row. The scancode is a plain int, so the table can also hold values that belong to
// no key, such as -5 and 100000.
struct ScanCase {
  int scancode;
  // -1 where the scancode has no key code; the name checks are then skipped.
  int code;
  const char* name;  // nullptr: a key with a code but without a shown name
};

// Most expected codes are written as numbers, not as KEY_INPUT_ constants, so a wrong constant in
// the header can't hide a wrong mapping. For example, scancode 44 (USB_SPACE) must give 57, and 57
// must give "space" and lead back from it.
const ScanCase kScanCases[] = {
    // The game's default bindings and the photo keys.
    ScanCase{USB_UP, KEY_INPUT_UP, "UP"}, ScanCase{USB_DOWN, 208, "DOWN"},
    ScanCase{USB_LEFT, 203, "LEFT"}, ScanCase{USB_RIGHT, 205, "RIGHT"},
    ScanCase{USB_A, 30, "A"}, ScanCase{USB_S, 31, "S"}, ScanCase{USB_D, 32, "D"},
    ScanCase{USB_F, 33, "F"}, ScanCase{USB_G, 34, "G"},
    ScanCase{USB_RETURN, 28, "enter"}, ScanCase{USB_SPACE, 57, "space"},
    ScanCase{USB_TAB, 15, "tab"}, ScanCase{USB_1, 2, "1"}, ScanCase{USB_2, 3, "2"},
    ScanCase{USB_0, 11, "0"}, ScanCase{USB_ESCAPE, 1, "esc"},
    // Keys whose codes are easy to get wrong.
    ScanCase{USB_KP_ENTER, 156, "Nen"}, ScanCase{USB_RCTRL, 157, "Rct"},
    ScanCase{USB_RALT, 184, "Ral"}, ScanCase{USB_KP_DIVIDE, 181, "div"},
    ScanCase{USB_KP_MULTIPLY, 55, "*"}, ScanCase{USB_KP_MINUS, 74, "sbt"},
    ScanCase{USB_KP_PLUS, 78, "+"}, ScanCase{USB_KP_PERIOD, 83, "dcm"},
    ScanCase{USB_KP_7, 71, "N7"}, ScanCase{USB_KP_0, 82, "N0"},
    ScanCase{USB_PAUSE, 197, "ps"}, ScanCase{USB_HOME, 199, "hm"},
    ScanCase{USB_PAGEUP, 201, "Pup"}, ScanCase{USB_PAGEDOWN, 209, "Pdn"},
    ScanCase{USB_END, 207, "end"}, ScanCase{USB_INSERT, 210, "ins"},
    ScanCase{USB_DELETE, 211, "del"}, ScanCase{USB_F10, 68, "F10"},
    ScanCase{USB_F11, 87, "F11"}, ScanCase{USB_F12, 88, "F12"},
    ScanCase{USB_SCROLLLOCK, 70, "Scl"}, ScanCase{USB_CAPSLOCK, 58, "cps"},
    ScanCase{USB_BACKSLASH, 43, "Bsl"}, ScanCase{USB_YEN, 125, "yen"},
    ScanCase{USB_LSHIFT, 42, "Lsf"}, ScanCase{USB_RSHIFT, 54, "Rsf"},
    ScanCase{USB_LCTRL, 29, "Lct"}, ScanCase{USB_LALT, 56, "Lal"},
    ScanCase{USB_BACKSPACE, 14, "bck"},
    // Codes the game can bind but has no name for.
    ScanCase{USB_EQUALS, 13, nullptr}, ScanCase{USB_GRAVE, 41, nullptr},
    ScanCase{USB_NUMLOCK, 69, nullptr},
    // Keys DirectInput has no code for, and scancodes out of range.
    ScanCase{USB_AC_BACK, -1, nullptr}, ScanCase{USB_MUTE, -1, nullptr},
    ScanCase{0, -1, nullptr}, ScanCase{-5, -1, nullptr}, ScanCase{100000, -1, nullptr}};

// One test over the whole table: each case is a few lookups, not worth a process of its own.
TEST(ScancodeTable, MapsToTheKeyCodeAndItsName) {
  for (const ScanCase& c : kScanCases) {
    SCOPED_TRACE(testing::Message() << "scancode " << c.scancode);
    EXPECT_EQ(KitKeyCodeFromScancode(c.scancode), c.code);
    // Without a code there is no name to look up in either direction.
    if (c.code <= 0) continue;
    if (c.name) {
      // A missing name ends the whole test here, so the rows after it are not checked in that run.
      ASSERT_NE(KitKeyName(c.code), nullptr);
      EXPECT_STREQ(KitKeyName(c.code), c.name);
      EXPECT_EQ(KitKeyCodeFromName(c.name), c.code);
    } else {
      EXPECT_EQ(KitKeyName(c.code), nullptr);
    }
  }
}

// Walks all 256 codes and sends each name back through the reverse lookup. This also keeps the
// names unique: if two codes shared one, the lookup could return only one of them and the other
// would fail.
TEST(KeyNames, TableSizeAndReverseLookup) {
  int named = 0;
  for (int code = 0; code < 256; ++code) {
    if (const char* n = KitKeyName(code)) {
      ++named;
      EXPECT_EQ(KitKeyCodeFromName(n), code) << n;
    }
  }
  // Pins the number of named keys, so giving a key a name or taking one away means changing this
  // count too.
  EXPECT_EQ(named, 100);
  EXPECT_EQ(KitKeyCodeFromName("SPACE"), 57) << "names are matched without regard to case";
  EXPECT_EQ(KitKeyCodeFromName("nokey"), -1);
  EXPECT_EQ(KitKeyCodeFromName(""), -1);
  EXPECT_EQ(KitKeyCodeFromName(nullptr), -1);
  // Codes on both sides of the 0 to 255 range give no name.
  EXPECT_EQ(KitKeyName(-1), nullptr);
  EXPECT_EQ(KitKeyName(300), nullptr);
}

// Stands outside the fixture because it needs the state before DxLib_Init. The buffer is never
// filled, so only the return value may be looked at.
TEST(KeyboardBeforeStart, CannotBeRead) {
  char keys[256];
  EXPECT_EQ(GetHitKeyStateAll(keys), -1);
}

// Gives each test a library session of its own without a real display. If DxLib_Init fails, the
// ASSERT in SetUp keeps the test body from running, yet TearDown still runs. Injected input is
// reset before the library is ended.
class ScriptedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override {
    KitResetInjectedInput();
    DxLib_End();
  }
};

TEST_F(ScriptedInput, KeysReadBackThroughTheSnapshot) {
  char keys[256];
  // Filled with a value no key state has, so the zeros below must have been written by the call.
  std::memset(keys, 7, sizeof keys);
  ASSERT_EQ(GetHitKeyStateAll(keys), 0);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(keys[i], 0) << i;
  KitInjectKey(KEY_INPUT_SPACE, TRUE);
  KitInjectKey(KEY_INPUT_LEFT, TRUE);
  // 0 and 256 sit just outside the usable codes. Neither may show up in the snapshot, and 256 must
  // not wrap round to entry 0.
  KitInjectKey(0, TRUE);
  KitInjectKey(256, TRUE);
  ASSERT_EQ(GetHitKeyStateAll(keys), 0);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(keys[i], (i == 57 || i == 203) ? 1 : 0) << i;
  EXPECT_EQ(CheckHitKey(KEY_INPUT_SPACE), 1);
  KitInjectKey(KEY_INPUT_SPACE, FALSE);
  // No snapshot is taken after the release, so this has to come from the live state.
  EXPECT_EQ(CheckHitKey(KEY_INPUT_SPACE), 0);
  EXPECT_EQ(CheckHitKey(999), 0);
}

// A key pressed and released between two snapshots (a tap under one tick)
// shows as held in the next snapshot, once; a held key stays held.
TEST_F(ScriptedInput, QuickTapBetweenSnapshotsCountsOnce) {
  char keys[256];
  // Takes the first of the two snapshots, so that the tap falls between it and the next.
  ASSERT_EQ(GetHitKeyStateAll(keys), 0);
  kit::KeyboardOnKey(SDL_SCANCODE_Z, SDLK_z, true);
  kit::KeyboardOnKey(SDL_SCANCODE_Z, SDLK_z, false);
  EXPECT_EQ(CheckHitKey(KEY_INPUT_Z), 0) << "the live state is up";
  ASSERT_EQ(GetHitKeyStateAll(keys), 0);
  EXPECT_EQ(keys[KEY_INPUT_Z], 1);
  // The snapshot before this one used up the remembered tap; a second report would turn one tap
  // into two presses.
  ASSERT_EQ(GetHitKeyStateAll(keys), 0);
  EXPECT_EQ(keys[KEY_INPUT_Z], 0);
  kit::KeyboardOnKey(SDL_SCANCODE_X, SDLK_x, true);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(GetHitKeyStateAll(keys), 0);
    EXPECT_EQ(keys[KEY_INPUT_X], 1);
  }
  kit::KeyboardOnKey(SDL_SCANCODE_X, SDLK_x, false);
  // Earlier snapshots already showed this press, so the release counts at once and adds no extra
  // held tick.
  ASSERT_EQ(GetHitKeyStateAll(keys), 0);
  EXPECT_EQ(keys[KEY_INPUT_X], 0);
}

TEST_F(ScriptedInput, ControllerInXInputLayout) {
  XINPUT_STATE s;
  EXPECT_EQ(GetJoypadNum(), 0);
  EXPECT_EQ(CheckJoypadXInput(DX_INPUT_PAD1), FALSE);
  EXPECT_EQ(GetJoypadXInputState(DX_INPUT_PAD1, &s), -1);
  EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);

  KitInjectPadButton(XINPUT_BUTTON_Y, TRUE);
  KitInjectPadButton(XINPUT_BUTTON_RIGHT_SHOULDER, TRUE);
  // In XInput a negative X is left and a positive Y is up, which is why the plain pad reading
  // below has LEFT and UP.
  KitInjectPadStick(-20000, 32767);
  // 121 fits a trigger's byte and comes back as it is; 999 must be held at 255, not cut to its low
  // byte, 231.
  KitInjectPadTrigger(121, 999);
  EXPECT_EQ(GetJoypadNum(), 1);
  EXPECT_EQ(CheckJoypadXInput(DX_INPUT_PAD1), TRUE);
  ASSERT_EQ(GetJoypadXInputState(DX_INPUT_PAD1, &s), 0);
  // 15 is Y and 9 is the right shoulder; the other 14 entries must stay 0.
  for (int b = 0; b < 16; ++b) EXPECT_EQ(s.Buttons[b], (b == 15 || b == 9) ? 1 : 0) << b;
  EXPECT_EQ(s.ThumbLX, -20000);
  EXPECT_EQ(s.ThumbLY, 32767);
  EXPECT_EQ(s.LeftTrigger, 121);
  EXPECT_EQ(s.RightTrigger, 255);
  // Read as a plain pad: stick up-left, Y is button 4, RB button 6.
  EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), PAD_INPUT_UP | PAD_INPUT_LEFT | PAD_INPUT_4 | PAD_INPUT_6);
  EXPECT_EQ(GetJoypadXInputState(DX_INPUT_PAD2, &s), -1);
  EXPECT_EQ(GetJoypadXInputState(77, &s), -1);
}

TEST_F(ScriptedInput, PlainJoystickAndUnplugMidRun) {
  // The mask is already in PAD_INPUT_ form and must come back unchanged. Such a pad is counted but
  // has no XInput state.
  KitInjectJoystickState(PAD_INPUT_DOWN | PAD_INPUT_28);
  EXPECT_EQ(GetJoypadNum(), 1);
  EXPECT_EQ(CheckJoypadXInput(DX_INPUT_PAD1), FALSE);
  XINPUT_STATE s;
  EXPECT_EQ(GetJoypadXInputState(DX_INPUT_PAD1, &s), -1);
  EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), PAD_INPUT_DOWN | PAD_INPUT_28);
  // DX_INPUT_KEY_PAD1 joins keyboard and pad, so the arrow key's bit is added to the two from the
  // stick.
  KitInjectKey(KEY_INPUT_RIGHT, TRUE);
  EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), PAD_INPUT_DOWN | PAD_INPUT_28 | PAD_INPUT_RIGHT);

  KitInjectPadUnplug();
  EXPECT_EQ(GetJoypadNum(), 0);
  EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0) << "an unplugged pad reads as nothing pressed";
  // With no pad left the call must fail before it writes through the pointer, which is null here.
  EXPECT_EQ(GetJoypadXInputState(DX_INPUT_PAD1, nullptr), -1);
}

TEST_F(ScriptedInput, MouseAndTouchInLogicalPixels) {
  int x = -1, y = -1;
  EXPECT_EQ(GetMouseInput(), 0);
  // The extra bit 0x100 is no part of the expected answer: only the left button may come back.
  KitInjectMouse(640, 360, MOUSE_INPUT_LEFT | 0x100);
  GetMousePoint(&x, &y);
  EXPECT_EQ(x, 640);
  EXPECT_EQ(y, 360);
  EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
  EXPECT_EQ(SetMouseDispFlag(FALSE), 0);

  KitTouchEvent ev;
  EXPECT_EQ(KitPollTouchEvent(&ev), 0);
  KitInjectTouch(3, 100, 200, KIT_TOUCH_DOWN);
  KitInjectTouch(3, 110, 205, KIT_TOUCH_MOVE);
  KitInjectTouch(3, 110, 205, KIT_TOUCH_UP);
  KitInjectTouch(4, 1, 1, static_cast<KitTouchPhase>(9));
  EXPECT_EQ(KitTouchAvailable(), TRUE);
  const KitTouchEvent expected[] = {{3, 100, 200, KIT_TOUCH_DOWN}, {3, 110, 205, KIT_TOUCH_MOVE}, {3, 110, 205, KIT_TOUCH_UP}};
  for (const KitTouchEvent& want : expected) {
    // Events come out in the order they went in. The ASSERT stops the test when one is missing, so
    // the checks below never compare a stale event.
    ASSERT_EQ(KitPollTouchEvent(&ev), 1);
    EXPECT_EQ(ev.id, want.id);
    EXPECT_EQ(ev.x, want.x);
    EXPECT_EQ(ev.y, want.y);
    EXPECT_EQ(ev.phase, want.phase);
  }
  EXPECT_EQ(KitPollTouchEvent(&ev), 0) << "a bad phase must not be queued";
}

TEST_F(ScriptedInput, TouchQueueKeepsTheNewestWhenNobodyReads) {
  // Each event carries its own index as x, so the survivors tell which ones were dropped.
  for (int i = 0; i < 1000; ++i) KitInjectTouch(1, i, i, KIT_TOUCH_MOVE);
  KitTouchEvent ev;
  int n = 0, last = -1, first = -1;
  while (KitPollTouchEvent(&ev)) {
    // -1 marks that nothing has been read yet, which works because no x here is negative.
    if (first < 0) first = ev.x;
    last = ev.x;
    ++n;
  }
  EXPECT_GT(n, 0);
  EXPECT_LT(n, 1000);
  EXPECT_EQ(last, 999);
  // The queue's size is left open, but the survivors must be the last n events. If 256 were kept,
  // the first would be 744 and the last 999.
  EXPECT_EQ(first, 1000 - n);
}

}  // namespace
