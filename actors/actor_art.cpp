// The actor art loaders: enemy bodies from the thing list, parts, eye strips,
// food and the name labels of the actor kinds.
#include "actors/actor_art.h"

#include <cstdio>

#include "core/general.h"
#include "core/image_cache.h"
#include "core/screen_state.h"
#include "core/text_images.h"
#include "core/text_tables.h"
#include "kit/kit.h"

namespace {

// Fish parts that have pictures; every other id stays 0 and draws nothing.
constexpr int kLoadedFishParts[] = {2, 4, 6, 7, 8, 10, 11, 12, 13, 15, 16, 18, 20, 21, 22, 23};

// Size and number of the frames in one strip of eyes. The frames are stacked downward, because
// LoadEyes cuts frame j at y = j * frameH.
struct EyeSet {
  int frameW;
  int frameH;
  int frames;
};
// The row number is both the eye set and the image group LoadEyes asks for. No frame count may
// exceed kEyeFrameSlots, since the cutting loop writes into gEyeFrames without a check of its own.
constexpr EyeSet kEyeSetSizes[kEyeSets] = {{60, 60, 11}, {48, 48, 11}, {46, 46, 11}, {40, 40, 11},
                                           {60, 60, 10}, {50, 50, 3},  {76, 76, 11}, {176, 150, 7}};

constexpr int kSizeMax = 999;
constexpr int kThingListPumpMs = 50;

struct FishPart {
  int image = 0;
  int halfW = 0;
  int halfH = 0;
};

// halfW and halfH come from the list line, not from the picture, so a thing whose picture failed
// to load still answers its size. lastFrame stays within the frame slots because
// ParseThingListLine caps it.
struct Thing {
  int halfW = 0;
  int halfH = 0;
  int lastFrame = 0;
  int frame[kThingFrameSlots] = {};
  int piece[kThingPieceSlots] = {};  // break-up pieces 1..3 in entries 1..3
};

// Each of these flags is raised before its images are read, so a load that failed is not tried
// again until ReleaseActorArt clears the flag.
bool gFishPartsLoaded = false;
FishPart gFishParts[kFishPartIds];
bool gEyesLoaded = false;
int gEyeFrames[kEyeSets][kEyeFrameSlots] = {};
bool gThingsLoaded = false;
int gThingCount = 0;
Thing gThings[kThingMax];
ThingSize gThingSizes[kThingMax];
char16_t gThingNames[kFileNameListMax][kFileNameSlotLength];
bool gFoodLoaded = false;
int gFoodFrames[kFoodClasses][kFoodFrameSlots] = {};
// Means that gLabels holds -1 or real handles instead of its initial zeros. It does not mean that
// label images exist.
bool gLabelsMade = false;
int gLabels[kActorLabelSlots];

static_assert(kEnemyKindCount <= kThingMax, "the thing list holds at most 99 things, one per enemy kind");
// Checked while compiling because MakeLabels uses the kind as an index into gLabels without
// testing it.
constexpr bool LabelsFitTheSlots() {
  for (const OtherKindLabel& k : kOtherKindLabels) {
    if (k.kind < 0 || k.kind >= kActorLabelSlots) return false;
  }
  return kEnemyKindCount <= kActorLabelSlots;
}
static_assert(LabelsFitTheSlots(), "every labelled kind needs its label slot (kinds 0..199)");

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A failed load leaves -1; the tables keep 0 for "no picture" throughout.
int Loaded(int folder, int group, int index) {
  int handle = 0;
  LoadCachedImage(&handle, folder, group, index);
  return handle > 0 ? handle : 0;
}

// Takes the slot by reference and zeroes it, so releasing twice does not delete a handle twice.
void DeleteIfAny(int& handle) {
  if (handle > 0) DeleteGraph(handle);
  handle = 0;
}

void LoadFishParts() {
  gFishPartsLoaded = true;
  for (int part : kLoadedFishParts) {
    FishPart& slot = gFishParts[part];
    slot.image = Loaded(kFishPartFolder, part, -1);
    int w = 0;
    int h = 0;
    // Parts are measured from the picture itself. Without a picture both sizes stay 0, and an odd
    // width loses its half pixel: 101 gives halfW 50.
    if (slot.image > 0) GetGraphSize(slot.image, &w, &h);
    slot.halfW = w / 2;
    slot.halfH = h / 2;
  }
}

void LoadEyes() {
  gEyesLoaded = true;
  for (int set = 0; set < kEyeSets; ++set) {
    const int strip = Loaded(kEyeFolder, set, -1);
    if (strip <= 0) continue;
    const EyeSet& size = kEyeSetSizes[set];
    for (int j = 0; j < size.frames; ++j) {
      // Set 3 has 40x40 frames, for example, so its frame 2 is the square at (0, 80). Sets with
      // fewer frames than slots leave the rest at 0.
      const int frame = DerivationGraph(0, j * size.frameH, size.frameW, size.frameH, strip);
      gEyeFrames[set][j] = frame > 0 ? frame : 0;
    }
    // The strip's handle is stored nowhere, so it has to be given up here, once its frames are
    // cut.
    DeleteGraph(strip);
  }
}

void LoadThing(int i) {
  Thing& thing = gThings[i];
  const ThingSize& size = gThingSizes[i];
  thing.halfW = size.width / 2;
  thing.halfH = size.height / 2;
  thing.lastFrame = size.lastFrame;
  for (int f = 0; f <= size.lastFrame; ++f) thing.frame[f] = Loaded(kThingFolder, i, f);
  // Piece pictures follow the ten frame numbers in the folder: pieces 1..3 are images 10..12.
  // Entry 0 of thing.piece stays 0.
  for (int p = 1; p <= kThingLoadedPieces; ++p) thing.piece[p] = Loaded(kThingFolder, i, 9 + p);
}

int LoadThings() {
  gThingsLoaded = true;
  gThingCount = 0;
  const int count = ReadThingList(gThingSizes);
  // Folds the -1 of an aborted read into 0. The loaded flag is already up, so later calls are
  // lookups that find no things.
  if (count <= 0) return 0;
  if (count < kEnemyKindCount) {
    // Thing n is the body of enemy kind n: the first kind past the list has no body picture.
    std::fprintf(stderr,
                 "Gorumtalvi: the thing list \"system/plom_img/all/%d/FNB.txt\" names %d things; the enemies need "
                 "%d, and kind %d (%s) has no body picture. The game stops.\n",
                 kThingFolder, count, kEnemyKindCount, count, kActorKinds[count].name);
    gAbort = 1;
    // gThingCount is still 0 here, so although the caller gets the real count, lookups answer 0.
    return count;
  }
  // The bodies' pictures are decoded ahead in the order they are loaded below.
  for (int i = 0; i < count; ++i) {
    for (int f = 0; f <= gThingSizes[i].lastFrame; ++f) ReadAheadCachedImage(kThingFolder, i, f);
    for (int p = 1; p <= kThingLoadedPieces; ++p) ReadAheadCachedImage(kThingFolder, i, 9 + p);
  }
  // Loading a hundred bodies takes a while: the window keeps answering.
  int lastPump = GetNowCount();
  // gAbort is tested before each thing, so a stop raised during the loading ends it early. The
  // things not reached keep their zeros and answer 0.
  for (int i = 0; i < count && gAbort == 0; ++i) {
    LoadThing(i);
    // Messages are handled between things and not within one. With the last pump at 1000 ms, a
    // thing finished at 1050 does not pump and one finished at 1051 does.
    if (GetNowCount() - lastPump > kThingListPumpMs) {
      ProcessMessage();
      lastPump = GetNowCount();
    }
  }
  gThingCount = count;
  return count;
}

void LoadFood() {
  gFoodLoaded = true;
  // Fills only classes 0..4 and frames 0..3. The rest of the table stays 0, which lets
  // GetFoodImage check against the table size alone.
  for (int c = 0; c < kFoodLoadedClasses; ++c) {
    for (int f = kFoodLoadedFrames - 1; f >= 0; --f) gFoodFrames[c][f] = Loaded(kFoodFolder, c, f);
  }
}

void MakeLabels() {
  // Expects each slot to be -1 or a live handle, which GetActorNameLabel sees to before calling.
  // Label handles fetched before a rebuild are dead after it and must be looked up again.
  for (int& label : gLabels) {
    if (label != -1) DeleteGraph(label);
    label = -1;
  }
  auto make = [](int kind, const NameLabel& label) {
    // A kind whose mainLine is 0 or less keeps the -1 set above, the answer for a kind without a
    // label.
    if (label.mainLine > 0) MakeTextLabelImage(&gLabels[kind], GetNameText(label.mainLine), GetNameText(label.subLine));
  };
  for (const ActorKindInfo& k : kActorKinds) make(k.kind, k.label);
  for (const OtherKindLabel& k : kOtherKindLabels) make(k.kind, k.label);
}

}  // namespace

int ParseThingListLine(const char16_t* line, ThingSize* out) {
  int fields[3] = {};
  ParseDottedNumbers(fields, line, 3);
  out->width = Clamp(fields[0], 0, kSizeMax);
  out->height = Clamp(fields[1], 0, kSizeMax);
  // Fields 120, 80 and 12 give a 120x80 thing with lastFrame 9 and the answer 1. A last frame of 0
  // is raised to 1, so a thing has at least frames 0 and 1.
  const int last = Clamp(fields[2], 1, kSizeMax);
  out->lastFrame = last < kThingFrameSlots ? last : kThingFrameSlots - 1;
  return last >= kThingFrameSlots ? 1 : 0;
}

int ReadThingList(ThingSize* out) {
  const int read = ReadFileNameList(gThingNames, kThingFolder);
  if (read <= 0) return read;
  // The name table is sized by kFileNameListMax, while out has room for kThingMax entries, so
  // further lines are ignored.
  const int count = read < kThingMax ? read : kThingMax;
  for (int i = 0; i < count; ++i) {
    if (ParseThingListLine(gThingNames[i], &out[i]) != 0) {
      std::fprintf(stderr, "Gorumtalvi: thing %d of \"system/plom_img/all/%d/FNB.txt\" names more than %d frames; "
                   "frames 0..%d are used.\n", i, kThingFolder, kThingFrameSlots, kThingFrameSlots - 1);
    }
  }
  return count;
}

int GetFishPartImage(int part, int what) {
  if (!gFishPartsLoaded) {
    LoadFishParts();
    return 0;
  }
  if (part <= 0 || part >= kFishPartIds) return 0;
  switch (what) {
    case 0: return gFishParts[part].image;
    case 1: return gFishParts[part].halfW;
    case 2: return gFishParts[part].halfH;
    default: return 0;
  }
}

int GetFishEyeImage(int set, int frame) {
  if (!gEyesLoaded) {
    LoadEyes();
    return 0;
  }
  // Checked against the slots, not the set's own frame count: frame 7 of set 5 passes and answers
  // the 0 its slot still holds.
  if (set < 0 || set >= kEyeSets || frame < 0 || frame >= kEyeFrameSlots) return 0;
  return gEyeFrames[set][frame];
}

int GetUserThingImages(int command, int thing, int piece) {
  if (!gThingsLoaded) return LoadThings();
  if (thing < 0 || thing >= gThingCount || piece < 0 || piece >= kThingPieceSlots + 1) return 0;
  const Thing& t = gThings[thing];
  // The piece is compared with the loaded count before it is used as an index, so piece numbers
  // above 3 do not touch the array.
  if (piece >= 1) return piece <= kThingLoadedPieces ? t.piece[piece] : 0;
  switch (command) {
    case 0: return t.lastFrame;
    case 1: return t.halfW;
    case 2: return t.halfH;
    default: break;
  }
  // Command 13 asks for frame 3. Commands 3..9 and THING_LOAD come out negative and answer 0, so
  // repeating the loading call does no harm.
  const int frame = command - 10;
  if (frame < 0 || frame >= kThingFrameSlots || frame > t.lastFrame) return 0;
  return t.frame[frame];
}

int GetFoodImage(int foodClass, int frame) {
  if (!gFoodLoaded) {
    LoadFood();
    return 0;
  }
  if (foodClass < 0 || foodClass >= kFoodClasses || frame < 0 || frame >= kFoodFrameSlots) return 0;
  return gFoodFrames[foodClass][frame];
}

int GetActorNameLabel(int index) {
  if (!gLabelsMade) {
    gLabelsMade = true;
    // Must come before MakeLabels, which would otherwise take the initial zeros for handles and
    // pass them to DeleteGraph.
    for (int& label : gLabels) label = -1;
  }
  if (index == -1) {
    MakeLabels();
    return 0;
  }
  if (index < 0 || index >= kActorLabelSlots) return -1;
  return gLabels[index];
}

void ReleaseActorArt() {
  for (FishPart& part : gFishParts) {
    DeleteIfAny(part.image);
    part.halfW = part.halfH = 0;
  }
  gFishPartsLoaded = false;
  for (auto& set : gEyeFrames) {
    for (int& frame : set) DeleteIfAny(frame);
  }
  gEyesLoaded = false;
  for (Thing& thing : gThings) {
    for (int& frame : thing.frame) DeleteIfAny(frame);
    for (int& piece : thing.piece) DeleteIfAny(piece);
    // Resets the sizes and lastFrame too. It has to follow the deletions, or the handles would be
    // lost while their images stayed in memory.
    thing = Thing{};
  }
  gThingCount = 0;
  gThingsLoaded = false;
  for (auto& foodClass : gFoodFrames) {
    for (int& frame : foodClass) DeleteIfAny(frame);
  }
  gFoodLoaded = false;
  // Before the first GetActorNameLabel call the slots hold 0, not -1, and must not reach
  // DeleteGraph.
  if (gLabelsMade) {
    for (int& label : gLabels) {
      if (label != -1) DeleteGraph(label);
      label = -1;
    }
  }
  gLabelsMade = false;
}
