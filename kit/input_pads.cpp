// Game pads: SDL game controllers in the XInput layout, other joysticks as
// DirectInput-style direction and button bits.
//
// Pads keep the number they were given when they were plugged in (pad 1 is
// the first one), so a pad unplugged mid-run leaves a gap that reads as "no
// pad" rather than moving another pad into its place; plugging it back fills
// the first gap. A scripted controller or joystick (headless runs, tests)
// takes a number the same way.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "kit/base_internal.h"
#include "kit/input.h"

namespace {

// Pad slots are indexed 0 to 3. PadIndex maps DX_INPUT_PAD1 to DX_INPUT_PAD4 onto them, so this
// count and that range must change together.
constexpr int kMaxPads = 4;
// A stick must be pushed past 40% of its travel to count as a direction.
constexpr int kDirectionThreshold = 13107;

enum class PadKind { None, Controller, Joystick, ScriptedController, ScriptedJoystick };

// kind says which handle counts: controller for Controller, joystick for Joystick. Scripted pads
// and empty slots hold neither and keep instanceId at -1, which no opened device has, since
// PadsOnDeviceAdded turns negative ids away.
struct Pad {
  PadKind kind = PadKind::None;
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;
  int instanceId = -1;
};

// The index is the pad number less one. Entries are not moved up when one empties, and kind None
// marks a slot as free.
Pad gPads[kMaxPads];

// What scripts set.
XINPUT_STATE gScripted{};
int gScriptedJoystickBits = 0;

// DX_INPUT_KEY_PAD1 and DX_INPUT_PAD1 both give slot 0; the keyboard part of the former is added
// in GetJoypadInputState. Anything outside the four pads gives -1, which callers must check before
// indexing gPads.
int PadIndex(int inputType) {
  if (inputType == DX_INPUT_KEY_PAD1) return 0;
  if (inputType >= DX_INPUT_PAD1 && inputType <= DX_INPUT_PAD4) return inputType - DX_INPUT_PAD1;
  return -1;
}

int FreeSlot() {
  for (int i = 0; i < kMaxPads; ++i) {
    if (gPads[i].kind == PadKind::None) return i;
  }
  return -1;
}

// Finds the scripted pad of this kind or, on first use, plugs one into the lowest free slot. Gives
// -1 when real and other scripted pads fill all the slots.
int ScriptedSlot(PadKind kind) {
  for (int i = 0; i < kMaxPads; ++i) {
    if (gPads[i].kind == kind) return i;
  }
  int slot = FreeSlot();
  if (slot >= 0) gPads[slot].kind = kind;
  return slot;
}

unsigned char TriggerByte(Sint16 v) {
  // SDL triggers run 0..32767.
  if (v <= 0) return 0;
  // Adding 16383, half the divisor, rounds to the nearest step: 64 gives 0, 65 gives 1, 16384
  // gives 128 and 32767 gives 255. The product needs int, as it does not fit 16 bits.
  return static_cast<unsigned char>((int(v) * 255 + 16383) / 32767);
}

short FlipY(Sint16 v) {
  // SDL's y grows downwards; up is positive in the XInput layout. -(-32768) does not fit.
  return v == -32768 ? short(32767) : short(-v);
}

void ReadController(SDL_GameController* c, XINPUT_STATE* s) {
  static const struct { SDL_GameControllerButton sdl; int index; } kButtons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_BUTTON_DPAD_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_BUTTON_DPAD_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_BUTTON_DPAD_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_BUTTON_DPAD_RIGHT},
      {SDL_CONTROLLER_BUTTON_START, XINPUT_BUTTON_START},
      {SDL_CONTROLLER_BUTTON_BACK, XINPUT_BUTTON_BACK},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_BUTTON_LEFT_THUMB},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_BUTTON_RIGHT_THUMB},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_BUTTON_LEFT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_BUTTON_RIGHT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_A, XINPUT_BUTTON_A},
      {SDL_CONTROLLER_BUTTON_B, XINPUT_BUTTON_B},
      {SDL_CONTROLLER_BUTTON_X, XINPUT_BUTTON_X},
      {SDL_CONTROLLER_BUTTON_Y, XINPUT_BUTTON_Y},
  };
  // Entries of Buttons that the table does not name stay 0, and callers may pass an uninitialised
  // state.
  std::memset(s, 0, sizeof *s);
  for (const auto& b : kButtons) s->Buttons[b.index] = SDL_GameControllerGetButton(c, b.sdl) ? 1 : 0;
  s->LeftTrigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  s->RightTrigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  s->ThumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  s->ThumbLY = FlipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  s->ThumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
  s->ThumbRY = FlipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
}

// A controller read as a plain pad: directions from the cross and the left
// stick, then A, B, X, Y, LB, RB, BACK, START, left and right stick presses as
// buttons 1-10 (the order Windows gives such pads).
int ControllerBits(const XINPUT_STATE& s) {
  int bits = 0;
  // ThumbLY is already flipped here, so down is negative, the opposite of the raw axis in
  // JoystickBits. Opposite directions can both be set when the cross and the stick disagree.
  if (s.Buttons[XINPUT_BUTTON_DPAD_DOWN] || s.ThumbLY < -kDirectionThreshold) bits |= PAD_INPUT_DOWN;
  if (s.Buttons[XINPUT_BUTTON_DPAD_LEFT] || s.ThumbLX < -kDirectionThreshold) bits |= PAD_INPUT_LEFT;
  if (s.Buttons[XINPUT_BUTTON_DPAD_RIGHT] || s.ThumbLX > kDirectionThreshold) bits |= PAD_INPUT_RIGHT;
  if (s.Buttons[XINPUT_BUTTON_DPAD_UP] || s.ThumbLY > kDirectionThreshold) bits |= PAD_INPUT_UP;
  static const int kOrder[] = {XINPUT_BUTTON_A, XINPUT_BUTTON_B, XINPUT_BUTTON_X, XINPUT_BUTTON_Y,
                               XINPUT_BUTTON_LEFT_SHOULDER, XINPUT_BUTTON_RIGHT_SHOULDER, XINPUT_BUTTON_BACK,
                               XINPUT_BUTTON_START, XINPUT_BUTTON_LEFT_THUMB, XINPUT_BUTTON_RIGHT_THUMB};
  // The bound must match the length of kOrder. RIGHT_SHOULDER at index 5, for example, is reported
  // as button 6.
  for (int i = 0; i < 10; ++i) {
    if (s.Buttons[kOrder[i]]) bits |= PadInputButton(i + 1);
  }
  return bits;
}

int JoystickBits(SDL_Joystick* j) {
  int bits = 0;
  // Axes 0 and 1 are taken as x and y, so a device with fewer than two gives no stick directions.
  if (SDL_JoystickNumAxes(j) >= 2) {
    int x = SDL_JoystickGetAxis(j, 0), y = SDL_JoystickGetAxis(j, 1);
    if (y > kDirectionThreshold) bits |= PAD_INPUT_DOWN;
    if (y < -kDirectionThreshold) bits |= PAD_INPUT_UP;
    if (x < -kDirectionThreshold) bits |= PAD_INPUT_LEFT;
    if (x > kDirectionThreshold) bits |= PAD_INPUT_RIGHT;
  }
  if (SDL_JoystickNumHats(j) >= 1) {
    // A hat held diagonally has two bits set, so up-left adds both UP and LEFT to whatever the
    // stick gave.
    Uint8 h = SDL_JoystickGetHat(j, 0);
    if (h & SDL_HAT_DOWN) bits |= PAD_INPUT_DOWN;
    if (h & SDL_HAT_UP) bits |= PAD_INPUT_UP;
    if (h & SDL_HAT_LEFT) bits |= PAD_INPUT_LEFT;
    if (h & SDL_HAT_RIGHT) bits |= PAD_INPUT_RIGHT;
  }
  int buttons = SDL_JoystickNumButtons(j);
  // Buttons beyond the 28th are ignored; index 27 is the last one read.
  if (buttons > 28) buttons = 28;
  for (int i = 0; i < buttons; ++i) {
    if (SDL_JoystickGetButton(j, i)) bits |= PadInputButton(i + 1);
  }
  return bits;
}

void ClosePad(Pad& p) {
  if (p.controller) SDL_GameControllerClose(p.controller);
  else if (p.joystick) SDL_JoystickClose(p.joystick);
  // Clearing the slot drops the closed handle and makes the number free for the next pad.
  p = Pad{};
}

}  // namespace

// This is a count, not the highest pad number: with pads 1 and 3 plugged in and 2 gone it gives 2.
int GetJoypadNum() {
  int n = 0;
  for (const Pad& p : gPads) {
    if (p.kind != PadKind::None) ++n;
  }
  return n;
}

int CheckJoypadXInput(int inputType) {
  int i = PadIndex(inputType);
  if (i < 0) return FALSE;
  PadKind k = gPads[i].kind;
  return (k == PadKind::Controller || k == PadKind::ScriptedController) ? TRUE : FALSE;
}

int GetJoypadXInputState(int inputType, XINPUT_STATE* state) {
  int i = PadIndex(inputType);
  XINPUT_STATE local{};
  // With a null state the pad is still read, into local, so the return value alone tells whether a
  // controller is there.
  XINPUT_STATE* s = state ? state : &local;
  // Clearing comes before the checks, so a caller that ignores -1 sees a pad at rest, not stale
  // values.
  std::memset(s, 0, sizeof *s);
  if (i < 0) return -1;
  const Pad& p = gPads[i];
  if (p.kind == PadKind::Controller) {
    ReadController(p.controller, s);
    return 0;
  }
  if (p.kind == PadKind::ScriptedController) {
    *s = gScripted;
    return 0;
  }
  return -1;
}

int GetJoypadInputState(int inputType) {
  int i = PadIndex(inputType);
  if (i < 0) return 0;
  const Pad& p = gPads[i];
  int bits = 0;
  switch (p.kind) {
    case PadKind::Controller: {
      XINPUT_STATE s;
      ReadController(p.controller, &s);
      bits = ControllerBits(s);
      break;
    }
    case PadKind::ScriptedController: bits = ControllerBits(gScripted); break;
    case PadKind::Joystick: bits = JoystickBits(p.joystick); break;
    case PadKind::ScriptedJoystick: bits = gScriptedJoystickBits; break;
    case PadKind::None: break;
  }
  // DX_INPUT_PAD1 reads the same slot without the keys. With no pad plugged in, bits is 0 and the
  // cursor keys alone make up the result.
  if (inputType == DX_INPUT_KEY_PAD1) {
    // The keyboard's cursor keys join pad 1.
    if (CheckHitKey(KEY_INPUT_DOWN)) bits |= PAD_INPUT_DOWN;
    if (CheckHitKey(KEY_INPUT_LEFT)) bits |= PAD_INPUT_LEFT;
    if (CheckHitKey(KEY_INPUT_RIGHT)) bits |= PAD_INPUT_RIGHT;
    if (CheckHitKey(KEY_INPUT_UP)) bits |= PAD_INPUT_UP;
  }
  return bits;
}

void KitInjectPadButton(int xinputButton, int down) {
  if (ScriptedSlot(PadKind::ScriptedController) < 0) return;
  // The slot is claimed before this check, so a button outside 0 to 15 still plugs in the scripted
  // controller but presses nothing.
  if (xinputButton < 0 || xinputButton > 15) return;
  gScripted.Buttons[xinputButton] = down ? 1 : 0;
}

void KitInjectPadStick(int x, int y) {
  if (ScriptedSlot(PadKind::ScriptedController) < 0) return;
  // Clamping keeps the sign: 40000 becomes 32767, where a plain cast would wrap to -25536. y is
  // taken with up positive and is not flipped.
  auto clampShort = [](int v) { return short(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); };
  gScripted.ThumbLX = clampShort(x);
  gScripted.ThumbLY = clampShort(y);
}

void KitInjectPadTrigger(int left, int right) {
  if (ScriptedSlot(PadKind::ScriptedController) < 0) return;
  // 300 becomes 255 here, where a plain cast would wrap to 44.
  auto clampByte = [](int v) { return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  gScripted.LeftTrigger = clampByte(left);
  gScripted.RightTrigger = clampByte(right);
}

void KitInjectJoystickState(int padInputBits) {
  if (ScriptedSlot(PadKind::ScriptedJoystick) < 0) return;
  // Replaces the whole set of bits, unlike KitInjectPadButton, which changes one button and leaves
  // the others held.
  gScriptedJoystickBits = padInputBits;
}

// Real pads keep their slots. The scripted values are cleared too, or the next injected pad would
// start with the old buttons held.
void KitInjectPadUnplug() {
  for (Pad& p : gPads) {
    if (p.kind == PadKind::ScriptedController || p.kind == PadKind::ScriptedJoystick) p = Pad{};
  }
  gScripted = XINPUT_STATE{};
  gScriptedJoystickBits = 0;
}

namespace kit {

void PadsStart() {
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) PadsOnDeviceAdded(i);
}

void PadsOnDeviceAdded(int deviceIndex) {
  // The device index serves just to open the device and can shift as others come and go; the
  // instance id is what removal is matched by.
  int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (instance < 0) return;
  for (const Pad& p : gPads) {
    if (p.instanceId == instance) return;  // already open (start-up scan and its "added" event)
  }
  int slot = FreeSlot();
  if (slot < 0) {
    std::fprintf(stderr, "kit: more than %d pads; %s is not used\n", kMaxPads,
                 SDL_JoystickNameForIndex(deviceIndex) ? SDL_JoystickNameForIndex(deviceIndex) : "a pad");
    return;
  }
  Pad& p = gPads[slot];
  // A controller that fails to open falls through and is tried as a plain joystick.
  if (SDL_IsGameController(deviceIndex)) {
    p.controller = SDL_GameControllerOpen(deviceIndex);
    if (p.controller) {
      p.kind = PadKind::Controller;
      p.instanceId = instance;
      return;
    }
  }
  p.joystick = SDL_JoystickOpen(deviceIndex);
  if (!p.joystick) {
    std::fprintf(stderr, "kit: cannot open pad %d: %s\n", deviceIndex, SDL_GetError());
    p = Pad{};
    return;
  }
  // kind is set once the open has succeeded, so a failed open leaves the slot free.
  p.kind = PadKind::Joystick;
  p.instanceId = instance;
}

void PadsOnDeviceRemoved(int instanceId) {
  for (Pad& p : gPads) {
    // The kind test keeps scripted and empty slots, whose instanceId is -1, from matching.
    if (p.instanceId == instanceId && (p.kind == PadKind::Controller || p.kind == PadKind::Joystick)) ClosePad(p);
  }
}

void PadsResetInjected() { KitInjectPadUnplug(); }

// Real handles are closed through SDL, so this must run before SDL's joystick subsystem is shut
// down.
void PadsShutdown() {
  for (Pad& p : gPads) {
    if (p.kind == PadKind::Controller || p.kind == PadKind::Joystick) ClosePad(p);
    else p = Pad{};
  }
  gScripted = XINPUT_STATE{};
  gScriptedJoystickBits = 0;
}

}  // namespace kit
