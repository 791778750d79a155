// Common constants and small types of the platform layer.
//
// The game was designed around a Windows game kit; kit/ gives it the same calls
// on Linux libraries. Handles are plain ints: 0 and -1 mean "none" everywhere.
// The top bits of a handle tell its kind, so one handle can never be mistaken
// for another kind's (see KitHandleKind).
#pragma once
#include <cstdint>

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handle kinds, stored in bits 24..27 of every handle.
enum KitHandleKind : int {
  KIT_HANDLE_NONE = 0,
  KIT_HANDLE_GRAPH = 1,
  KIT_HANDLE_SOUND = 2,
  KIT_HANDLE_FONT = 3,
  KIT_HANDLE_FILE = 4,
  KIT_HANDLE_MOVIE = 5,
};
constexpr int KitMakeHandle(KitHandleKind kind, int slot) { return (int(kind) << 24) | (slot & 0xFFFFFF); }
constexpr KitHandleKind KitHandleKindOf(int handle) {
  return handle <= 0 ? KIT_HANDLE_NONE : KitHandleKind((handle >> 24) & 0xF);
}
constexpr int KitHandleSlot(int handle) { return handle & 0xFFFFFF; }

// Colour code as made by GetColor: 0x00RRGGBB.
using KitColor = unsigned int;
