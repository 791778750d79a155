// The main save "save/save_rv8.dat": the player's progress and options in one
// fixed 92,096-byte little-endian image (money, display and pad options, high
// scores, achievements, outfit selections and item tables, key maps, volumes,
// the defeat book and a header with counters, language and version).
//
// The layout is one table of fields, used both to write the file and to check
// every value read back: a value out of its range takes its default (with a
// line on stderr naming the field). A file of another size is read as far as
// it goes. A damaged file (either way) is named in a notice on screen and kept
// as "save/save_rv8.dat.bad" when a save replaces it. Saving writes and syncs
// a temporary file and renames it over the old one, so the save's name always
// holds a whole file; a start that finds it missing uses the complete
// temporary file an interrupted save left (core/save_files.h).
#pragma once
#include "core/score_state.h"
#include <cstddef>

constexpr const char* kMainSavePath = "save/save_rv8.dat";
constexpr int kSaveImageSize = 92096;
constexpr int kSaveHeaderOffset = 91652;
constexpr int kSaveHeaderSize = 440;
constexpr int kSaveVersionOffset = kSaveHeaderOffset + 8;
constexpr int kSaveVersion = 3124;        // written
constexpr int kSaveOldestVersion = 3116;  // oldest that is read

extern unsigned char gSaveImage[kSaveImageSize];    // the file image of the last load or save
extern unsigned char gSaveHeader[kSaveHeaderSize];  // copy of the file's header
// Ints that nothing reads, written back as read so that files stay interchangeable.
extern int gSaveSpareInts[10];  // offset 0
extern int gSaveSpare6512;
extern int gSaveSpare87600;
extern int gSaveSpare87608;

// How a field's values are checked on load. A value equal to its default always passes.
enum SaveCheck : int {
  SAVE_CHECK_ANY,     // any int
  SAVE_CHECK_RANGE,   // minValue..maxValue
  SAVE_CHECK_TENS,    // minValue..maxValue in steps of 10
  SAVE_CHECK_XINPUT,  // an XInput button 0..15, or 40 and 41 for the triggers
};
// Whether a row is written, read, or both.
enum SaveUse : int {
  SAVE_USE_BOTH,
  SAVE_USE_WRITE,  // written only (the header's copy of the held item, the version)
  SAVE_USE_CHECK,  // checked only: parts of a block that another row writes and reads
};

// One field of the file: count ints at offset, stride ints apart (in the file
// and in memory alike), mapped to target[0], target[stride], ...
struct SaveField {
  const char* name;
  int offset;
  int count;
  int stride;
  int* target;
  const int* defaults;  // laid out like target; nullptr: the value held before the load is the default
  SaveCheck check;
  int minValue;
  int maxValue;
  SaveUse use;
};
// The layout, in file order.
const SaveField* GetSaveLayout(int* count);

// Every saved value takes its default (the language keeps what the settings file chose).
void SetDefaultGameData();
// Reads the main save over the defaults. 1 when its values were taken; 0 when
// the file is missing, unreadable, too short to hold its header, or older than
// the oldest readable version (then only its header is kept). A longer file
// gives its first 92,096 bytes; a shorter one with a whole header gives what it
// holds, the rest taking the defaults. A missing file whose complete NAME.tmp
// an interrupted save left is read from that file, put in its place. A file of
// a version outside kSaveOldestVersion..kSaveVersion (an older one, or one bit
// of the field lost) is named in a notice and kept as NAME.bad at the next save.
int LoadGameData();
int LoadGameDataFrom(const char* pathUtf8);
// Writes the main save, making its folder when missing; true on success. On
// failure the old file is left as it was and a line on stderr says why. A file
// the last load found damaged is kept as NAME.bad as well (one copy: an older
// one is replaced).
bool SaveGameData();
bool SaveGameDataTo(const char* pathUtf8);
