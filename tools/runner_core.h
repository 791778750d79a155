// What the headless runner and the play bot share: the input script (its
// events, the reading and writing of its lines, feeding an event to the
// devices), the per-tick trace line, and the seeding of the game's dice. The
// bot writes scripts in exactly the form the runner reads, and both feed an
// event at the same point of a pass, so a recorded game replays as the same run.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class EventKind { Key, Pad, Stick, Mouse, Touch, Coins };

struct ScriptEvent {
  long tick = 0;
  EventKind kind = EventKind::Key;
  int a = 0, b = 0, c = 0;  // key: code; pad: button; stick: x, y; mouse: x, y; touch: id, x, y; coins: count
  int action = 0;           // key, pad: 1 down, 0 up; mouse: 0 move, 1 down, 2 up; touch: KitTouchPhase
};

// A whole number in lo..hi, the whole text; false otherwise.
bool ParseLong(const char* text, long lo, long hi, long* out);
// A relative path given on the command line, taken from where the program was
// started (not from the data folder it moves into); an absolute or empty one as it stands.
std::string Absolute(const std::string& path);
// The words of a line, split at spaces and tabs.
std::vector<std::string> SplitWords(const std::string& line);
// One script line's words as an event; false with the reason otherwise.
bool ParseScriptLine(const std::vector<std::string>& w, ScriptEvent* ev, std::string* why);
// Reads a script file into events sorted by tick (events of one tick keep
// their order); padUsed is set when a pad or stick line is in it. Reports the
// first bad line on stderr and returns false.
bool LoadScriptFile(const std::string& path, std::vector<ScriptEvent>* events, bool* padUsed);
// The script line of an event (no newline), as ParseScriptLine reads it back.
std::string FormatScriptEvent(const ScriptEvent& ev);

// Feeds one event to the platform layer's input devices.
void ApplyScriptEvent(const ScriptEvent& ev);

// A hash of the live actors' kinds, positions, hit points, ages and patterns.
unsigned long long HashActorTable();
// The stage bosses' kinds the defeat book has counted, bit k for kind k.
long BossKindsBeaten();
// One trace line for the pass of this tick; false when it could not be written.
bool WriteTraceLine(std::FILE* file, long tick);

// Seeds the game's dice (before the game starts) when a seed was given.
void SeedGameDice(bool seedGiven, unsigned seed);
