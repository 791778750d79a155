// The actor art: the pictures enemies are assembled from (bodies with their
// animation frames and break-up pieces, parts such as jaws, arms and plates,
// strips of eyes that open and close), the food pictures and the name labels
// of the actor kinds. Each loader reads its images from the image cache on its
// first call (made while loading) and afterwards only answers lookups; a
// lookup outside what was loaded answers 0 (a label -1), never a stray handle.
// Thing n of the thing list is the body of enemy kind n of core/actor_kinds.h;
// a list too short for every kind stops the game, naming the first kind
// without its picture.
#pragma once

#include "core/actor_kinds.h"

constexpr int kFishPartIds = 26;         // part ids 1..25 (0 unused)
constexpr int kEyeSets = 8;
constexpr int kEyeFrameSlots = 12;
constexpr int kThingMax = 99;            // things (enemy bodies) the list may name
constexpr int kThingFrameSlots = 10;     // frames 0..9 of a thing
constexpr int kThingPieceSlots = 10;     // room for pieces; 1..3 are loaded
constexpr int kThingLoadedPieces = 3;
constexpr int kFoodClasses = 11;
constexpr int kFoodFrameSlots = 12;
constexpr int kFoodLoadedClasses = 5;
constexpr int kFoodLoadedFrames = 4;
constexpr int kActorLabelSlots = 200;    // one label per actor kind 0..199

// Cache folders of the actor art.
constexpr int kThingFolder = 2000;
constexpr int kFishPartFolder = 2001;
constexpr int kEyeFolder = 2002;
constexpr int kFoodFolder = 2003;

// Size and frame range of one thing, read from its line of the thing list.
struct ThingSize {
  int width = 0;
  int height = 0;
  int lastFrame = 1;  // frames 0..lastFrame exist
};

// Reads width, height and last frame index from a list line (the first three
// dotted fields after the key): width and height are kept within 0..999, the
// last frame within 1..999 and then within the 10 frame slots. Returns 1 when
// the line named more frames than fit (and only frames 0..9 are kept), else 0.
int ParseThingListLine(const char16_t* line, ThingSize* out);
// Reads the thing list of the cache folder and parses its first 99 lines into
// out. Returns the number of things; 0 (and gAbort set) when the list is
// missing or empty; -1 without reading while gAbort is set. Lines that named
// too many frames are reported on stderr, one line each.
int ReadThingList(ThingSize* out);

// part 1..25 and what 0 (the image), 1 (half its width), 2 (half its
// height); anything else 0. The first call loads and returns 0.
int GetFishPartImage(int part, int what);
// Frame `frame` of eye set 0..7, 0 where the set has no such frame. The
// first call loads and returns 0.
int GetFishEyeImage(int set, int frame);
// The enemy bodies. command 0: the last frame index; 1: half the width; 2: half
// the height; 10..19 with piece 0: frame command - 10 (0 when the thing has no
// such frame); piece 1..3: break-up piece 1..3, whatever command. Anything else
// 0. The first call loads and returns the number of things; a list that
// names fewer things than the enemy kinds need stops the game (gAbort) with
// a message naming the list and the count, and loads nothing.
int GetUserThingImages(int command, int thing, int piece);
enum ThingImageCommand : int {
  THING_LOAD = -1,  // asks for nothing: the loading call
  THING_LAST_FRAME = 0,
  THING_HALF_WIDTH = 1,
  THING_HALF_HEIGHT = 2,
  THING_FRAME = 10,  // + the frame 0..9
};
// Frame 0..3 of food class 0..4; 0 for anything else. The first call loads
// and returns 0.
int GetFoodImage(int foodClass, int frame);
// index -1 rebuilds every label in the current language (the lines each kind
// names in core/actor_kinds.h); an actor kind 0..199 gives its label image,
// -1 for a kind without one.
int GetActorNameLabel(int index);

// Deletes every actor art image and forgets that it was loaded, so the next
// call of each loader loads again (for a data tree that changed).
void ReleaseActorArt();
