// The picture sets of the street's scenery, each read once from the image
// cache: clouds, buildings, the three silhouette layers, skies with the forced
// backdrops, the crowd strips on the roofs, and the overhead wire.
#pragma once

constexpr int kBuildingImages = 25;
constexpr int kLayerImages = 10;     // front and far layers
constexpr int kMidLayerImages = 9;
constexpr int kSkyRows = 6;          // row 0: the sky by band; rows 1-5: the forced backdrops
constexpr int kSkyColumns = 8;       // bands 0-2, rain skies 5-7
constexpr int kCrowdSets = 4;
constexpr int kCrowdFrames = 4;
constexpr int kWireImages = 2;      // the overhead wire: 0 a pole, 1 a length of cable

// command 0 loads the set (deleting what it held) and returns 0; command 1
// returns handle n (-1 outside the set or before loading); others return 0.
enum SceneryImageCommand : int { SCENERY_IMAGES_LOAD = 0, SCENERY_IMAGE = 1 };
int GetBuildingImage(int command, int n);
int GetLayer2Image(int command, int n);  // front layer
int GetLayer4Image(int command, int n);  // far layer
int GetLayer5Image(int command, int n);  // mid layer
int GetWireImage(int command, int n);    // overhead wire: 0 the pole, 1 the cable
// The first call of any kind loads the set and returns 0; later calls return
// the handle asked for (-1 for one the set does not have).
int GetCloudImage(int command, int n);   // command 1, n = 1 (the bank) or 2 (the small clouds)
int GetSkyImage(int a, int b);           // (0, band) the sky, (0, band + 5) its rain sky, (1..5, 0) a forced backdrop
int GetCrowdImage(int set, int frame);
