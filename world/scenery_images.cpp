// The scenery's picture sets. Everything comes from the image cache, ready to
// draw; a missing picture stops the game through the cache (gAbort and
// "system/noone.txt"), and a handle asked for outside a set is -1, which
// draws nothing.
#include "world/scenery_images.h"

#include "core/image_cache.h"
#include "kit/kit.h"

namespace {

constexpr int kCloudFolder1 = 100;
constexpr int kCloudFolder2 = 101;
constexpr int kBuildingFolder = 200;
constexpr int kMidLayerFolder = 201;
constexpr int kFrontLayerFolder = 202;
constexpr int kFarLayerFolder = 203;
constexpr int kCrowdFolder = 204;
constexpr int kWireFolder = 206;
constexpr int kSkyFolder = 1000;  // forced backdrops in 1001-1005

// A set addressed by (command, n): 0 loads, 1 reads.
template <int N>
struct ImageSet {
  int handles[N];
  bool filled = false;

  void Load(int folder) {
    for (int i = 0; i < N; ++i) {
      if (filled && handles[i] > 0) DeleteGraph(handles[i]);
      handles[i] = -1;
    }
    filled = true;
    for (int i = 0; i < N; ++i) ReadAheadCachedImage(folder, i, -1);
    for (int i = 0; i < N; ++i) LoadCachedImage(&handles[i], folder, i, -1);
  }
  int Get(int n) const { return filled && n >= 0 && n < N ? handles[n] : -1; }
  int Command(int command, int n, int folder) {
    if (command == 0) {
      Load(folder);
      return 0;
    }
    if (command == 1) return Get(n);
    return 0;
  }
};

ImageSet<kBuildingImages> gBuildingSet;
ImageSet<kLayerImages> gFrontLayerSet;
ImageSet<kLayerImages> gFarLayerSet;
ImageSet<kMidLayerImages> gMidLayerSet;
ImageSet<kWireImages> gWireSet;

// The sets below load on their first call and are read by the later ones.
// Each remembers the kit run it loaded in: a restarted kit (the tests start
// it more than once in a process) has forgotten those handles, so the set is
// loaded again.
bool gCloudsLoaded = false;
int gCloudsRun = 0;
int gCloudHandles[2] = {-1, -1};

bool gSkiesLoaded = false;
int gSkiesRun = 0;
int gSkyHandles[kSkyRows][kSkyColumns];

bool gCrowdLoaded = false;
int gCrowdRun = 0;
int gCrowdHandles[kCrowdSets][kCrowdFrames];

void LoadClouds() {
  gCloudsRun = KitRunNumber();
  // Two large pictures in folders of their own: decoded side by side.
  ReadAheadCachedImage(kCloudFolder1, 0, -1);
  ReadAheadCachedImage(kCloudFolder2, 0, -1);
  LoadCachedImage(&gCloudHandles[0], kCloudFolder1, 0, -1);
  LoadCachedImage(&gCloudHandles[1], kCloudFolder2, 0, -1);
}

void LoadSkies() {
  gSkiesRun = KitRunNumber();
  for (auto& row : gSkyHandles)
    for (int& h : row) h = -1;
  // Large pictures, each in a folder of its own: named ahead so they decode side by side.
  for (int band : {0, 1, 2, 5, 6, 7}) ReadAheadCachedImage(kSkyFolder, band, -1);
  for (int backdrop = 1; backdrop < kSkyRows; ++backdrop) ReadAheadCachedImage(kSkyFolder + backdrop, 0, -1);
  for (int band : {0, 1, 2, 5, 6, 7}) LoadCachedImage(&gSkyHandles[0][band], kSkyFolder, band, -1);
  for (int backdrop = 1; backdrop < kSkyRows; ++backdrop)
    LoadCachedImage(&gSkyHandles[backdrop][0], kSkyFolder + backdrop, 0, -1);
}

void LoadCrowd() {
  gCrowdRun = KitRunNumber();
  for (int s = 0; s < kCrowdSets; ++s)
    for (int f = 0; f < kCrowdFrames; ++f) ReadAheadCachedImage(kCrowdFolder, s, f);
  for (int s = 0; s < kCrowdSets; ++s)
    for (int f = 0; f < kCrowdFrames; ++f) {
      gCrowdHandles[s][f] = -1;
      LoadCachedImage(&gCrowdHandles[s][f], kCrowdFolder, s, f);
    }
}

}  // namespace

int GetBuildingImage(int command, int n) { return gBuildingSet.Command(command, n, kBuildingFolder); }
int GetLayer2Image(int command, int n) { return gFrontLayerSet.Command(command, n, kFrontLayerFolder); }
int GetLayer4Image(int command, int n) { return gFarLayerSet.Command(command, n, kFarLayerFolder); }
int GetLayer5Image(int command, int n) { return gMidLayerSet.Command(command, n, kMidLayerFolder); }
int GetWireImage(int command, int n) { return gWireSet.Command(command, n, kWireFolder); }

int GetCloudImage(int command, int n) {
  if (!gCloudsLoaded) {
    gCloudsLoaded = true;
    LoadClouds();
    return 0;
  }
  if (gCloudsRun != KitRunNumber()) LoadClouds();
  if (command != 1) return 0;
  return n == 1 || n == 2 ? gCloudHandles[n - 1] : -1;
}

int GetSkyImage(int a, int b) {
  if (!gSkiesLoaded) {
    gSkiesLoaded = true;
    LoadSkies();
    return 0;
  }
  if (gSkiesRun != KitRunNumber()) LoadSkies();
  if (a < 0 || a >= kSkyRows || b < 0 || b >= kSkyColumns) return -1;
  return gSkyHandles[a][b];
}

int GetCrowdImage(int set, int frame) {
  if (!gCrowdLoaded) {
    gCrowdLoaded = true;
    LoadCrowd();
    return 0;
  }
  if (gCrowdRun != KitRunNumber()) LoadCrowd();
  if (set < 0 || set >= kCrowdSets || frame < 0 || frame >= kCrowdFrames) return -1;
  return gCrowdHandles[set][frame];
}
