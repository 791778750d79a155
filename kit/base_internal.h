// What the window and the input modules of the kit tell each other: the window
// pumps SDL's events and hands each input event over; input asks the window
// how window pixels map to logical screen pixels. Nothing outside kit/ sees this.
#pragma once
#include <cstdint>

namespace kit {

// ---- clock (kit/time_rand.cpp) -------------------------------------------------
void StartClock(bool headless);  // DxLib_Init: the clock reads 0; headless dice start from a fixed seed

// ---- window (kit/window.cpp) --------------------------------------------------
bool VideoUp();  // SDL video is running (false headless or before start)
// Window pixels (or a 0..1 fraction of the window for fingers) to logical screen pixels.
void WindowToLogical(double wx, double wy, int* lx, int* ly);
void FractionToLogical(double fx, double fy, int* lx, int* ly);

// ---- input (kit/input_*.cpp) ----------------------------------------------------
void InputStart();                             // after SDL is up (opens the pads present)
void KeyboardOnKey(int scancode, int keycode, bool down);
void KeyboardReleaseAll();                     // focus lost: no key stays stuck down
void KeyboardShutdown();
void KeyboardResetInjected();
void PointerOnMouseMotion(int lx, int ly);
void PointerOnMouseButton(int sdlButton, bool down);
void PointerOnFinger(int64_t touchId, int64_t fingerId, int lx, int ly, int phase);
void PointerShutdown();
void PointerResetInjected();
void PadsStart();
void PadsOnDeviceAdded(int deviceIndex);
void PadsOnDeviceRemoved(int instanceId);
void PadsShutdown();
void PadsResetInjected();

}  // namespace kit
