// The table of every stage-world picture and the step that writes them.
//
// Paths are "system/plom_img/all/FOLDER/GROUP.png" for rows without frames
// and "system/plom_img/all/FOLDER/GROUP/INDEX.png" for rows with frames, the
// two forms the game's image cache reads; "ktp" rows are ready-made pictures.
// Folder 205 also gets its name list "FNB.txt": one line per prop,
// "key.width.height.frames.type.png", built from the same rows so the numbers
// the game reads always match the pictures.
//
// World placement the sizes are made for (world y grows downward, the ground
// line is at 720, pictures are scaled by about 0.9 near the ground):
// - skies are opaque and all one size (the sky cross-fades one into the next
//   on a canvas of the first one's size); their bottom edge floats 320 px
//   above the ground and the tiles overlap by half;
// - clouds stand on their bottom edge 495 (bank) and 425 (small) px above the ground;
// - far layer: silhouettes stand on their bottom edge, which floats 190 px
//   above a point 130 px above the ground; mid layer: base point 64 px above
//   the bottom edge; front layer: base point 100 px above the bottom edge,
//   the kerb and road below it;
// - buildings: base point 80 px above the bottom edge (kBuildingFoot), the
//   pavement below it; crowd strips stand on the roofs of buildings 13, 15,
//   16 and 21 behind their parapets (kCrowdPlaces);
// - the overhead wire's pole and cable are stretched between projected points
//   (foot on the pavement, the cable on the crows' perch line);
// - props, dolls and HUD: anchors as noted per row.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "tools/datagen/world_art.h"

namespace datagen::world {

const CrowdPlace kCrowdPlaces[4] = {
    // set, building, anchor x, anchor y (on the building's base point), strip size
    {0, 13, 60, 814, 300, 180},
    {1, 15, 190, 690, 380, 180},
    {2, 21, 160, 466, 320, 180},
    {3, 16, 124, 590, 260, 180},
};

const std::vector<WorldPicture>& WorldPictures() {
  static const std::vector<WorldPicture> table = {
      // ---- skies: 640 x 1400, opaque, bottom edge = horizon colour ----
      {1000, nullptr, 0, 3, -1, 0, 640, 1400, 0, PaintSky, "sky bands 0 day, 1 dusk, 2 night (near, farther, far from the sun)"},
      {1000, nullptr, 5, 3, -1, 0, 640, 1400, 0, PaintSky, "rain skies for bands 0-2"},
      {1001, nullptr, 0, 1, -1, 0, 640, 1400, 0, PaintSky, "boss backdrop 1: crimson storm"},
      {1002, nullptr, 0, 1, -1, 0, 640, 1400, 0, PaintSky, "boss backdrop 2: violet swirl"},
      {1003, nullptr, 0, 1, -1, 0, 640, 1400, 0, PaintSky, "boss backdrop 3: green aurora"},
      {1004, nullptr, 0, 1, -1, 0, 640, 1400, 0, PaintSky, "boss backdrop 4: golden blaze"},
      {1005, nullptr, 0, 1, -1, 0, 640, 1400, 0, PaintSky, "boss backdrop 5: starry void"},
      // ---- clouds: stand on their bottom edge, clear margins left and right ----
      {100, nullptr, 0, 1, -1, 0, 900, 260, 0, PaintCloudBank, "cloud image 1: a bank of two big clouds"},
      {101, nullptr, 0, 1, -1, 0, 560, 200, 0, PaintCloudSmall, "cloud image 2: two small clouds"},
      // ---- buildings of the street, base point (w/2, h - 80) ----
      {200, nullptr, 0, 1, -1, 0, 520, 760, 0, PaintBuilding, "0: coin outlet and exit hall, coin hatch 42 px right of centre, 312 px up"},
      {200, nullptr, 1, 1, -1, 0, 380, 700, 0, PaintBuilding, "1: narrow brick townhouse, gable roof"},
      {200, nullptr, 2, 1, -1, 0, 480, 600, 0, PaintBuilding, "2: bakery with awning"},
      {200, nullptr, 3, 1, -1, 0, 460, 960, 0, PaintBuilding, "3: blue apartment block"},
      {200, nullptr, 4, 1, -1, 0, 500, 640, 0, PaintBuilding, "4: cafe with striped awning"},
      {200, nullptr, 5, 1, -1, 0, 440, 860, 0, PaintBuilding, "5: corner shop with round turret"},
      {200, nullptr, 6, 1, -1, 0, 420, 720, 0, PaintBuilding, "6: green house with chimney"},
      {200, nullptr, 7, 1, -1, 0, 520, 1160, 0, PaintBuilding, "7: glass office tower"},
      {200, nullptr, 8, 1, -1, 0, 600, 820, 0, PaintBuilding, "8: yellow school with clock"},
      {200, nullptr, 9, 1, -1, 0, 400, 880, 0, PaintBuilding, "9: pink townhouse, mansard roof"},
      {200, nullptr, 10, 1, -1, 0, 560, 560, 0, PaintBuilding, "10: one-storey diner"},
      {200, nullptr, 11, 1, -1, 0, 640, 780, 0, PaintBuilding, "11: library with columns"},
      {200, nullptr, 12, 1, -1, 0, 600, 740, 0, PaintBuilding, "12: fire station"},
      {200, nullptr, 13, 1, -1, 0, 520, 980, 0, PaintBuilding, "13: hotel, tower left, roof terrace with crowd set 0"},
      {200, nullptr, 14, 1, -1, 0, 600, 800, 0, PaintBuilding, "14: theatre with marquee"},
      {200, nullptr, 15, 1, -1, 0, 560, 700, 0, PaintBuilding, "15: fan hall (the crowd's base), roof stand with crowd set 1"},
      {200, nullptr, 16, 1, -1, 0, 420, 600, 0, PaintBuilding, "16: corner pub, roof terrace with crowd set 3"},
      {200, nullptr, 17, 1, -1, 0, 420, 660, 0, PaintBuilding, "17: hair salon with round windows"},
      {200, nullptr, 18, 1, -1, 0, 560, 700, 0, PaintBuilding, "18: twin-gable house"},
      {200, nullptr, 19, 1, -1, 0, 360, 1100, 0, PaintBuilding, "19: slim tower block"},
      {200, nullptr, 20, 1, -1, 0, 640, 900, 0, PaintBuilding, "20: department store"},
      {200, nullptr, 21, 1, -1, 0, 480, 470, 0, PaintBuilding, "21: grandstand, crowd set 2 on its tiers"},
      {200, nullptr, 22, 1, -1, 0, 680, 700, 0, PaintBuilding, "22: market hall with arched roof"},
      {200, nullptr, 23, 1, -1, 0, 440, 1140, 0, PaintBuilding, "23: clock tower"},
      {200, nullptr, 24, 1, -1, 0, 640, 620, 0, PaintBuilding, "24: warehouse with sawtooth roof"},
      // ---- mid layer: base point 64 px above the bottom edge ----
      {201, nullptr, 0, 9, -1, 0, 440, 900, 0, PaintMidLayer, "0 trees, 1 flats, 2 water tower, 3 spire, 4 office, 5 tree row, 6 stepped tower, 7 billboard, 8 tank"},
      // ---- front layer: base point 100 px above the bottom edge; kerb and road below ----
      {202, nullptr, 0, 10, -1, 0, 280, 300, 0, PaintFrontLayer, "0 grass, 1 flowers, 2 bollards, 3 hydrant, 4 hedge, 5 planter, 6 bench, 7 post box, 8 cones, 9 drain"},
      // ---- far layer: silhouettes on the bottom edge (190 px above their base point) ----
      {203, nullptr, 0, 10, -1, 0, 480, 560, 0, PaintFarLayer, "0 castle hill, 1 roofs, 2 mast, 3 turbines, 4 dome, 5 mountain, 6 towers, 7 bridge, 8 works, 9 lighthouse"},
      // ---- crowd strips: set = group, frame = index; anchors in kCrowdPlaces ----
      {204, nullptr, 0, 1, 0, 4, 300, 180, 0, PaintCrowd, "crowd set 0, anchor (60, 814)"},
      {204, nullptr, 1, 1, 0, 4, 380, 180, 0, PaintCrowd, "crowd set 1, anchor (190, 690)"},
      {204, nullptr, 2, 1, 0, 4, 320, 180, 0, PaintCrowd, "crowd set 2, anchor (160, 466)"},
      {204, nullptr, 3, 1, 0, 4, 260, 180, 0, PaintCrowd, "crowd set 3, anchor (124, 590)"},
      // ---- overhead wire along the street: laid as quads along the crows' perch line ----
      {206, nullptr, 0, 1, -1, 0, 64, 300, 0, PaintWirePole, "0: wooden pole, foot at the bottom edge, cable across row 36"},
      {206, nullptr, 1, 1, -1, 0, 32, 12, 0, PaintWireCable, "1: a length of cable along the middle row, repeated end to end"},
      // ---- background props: group = catalogue entry, index = frame; anchor (w/2, h) ----
      {205, "sun", 0, 1, 0, 1, 320, 320, 4, PaintSun, "landmark sun (additive), disc 150 px above the bottom"},
      {205, "moon", 1, 1, 0, 1, 280, 280, 5, PaintMoon, "moon (additive), opposite the sun"},
      {205, "wheel", 2, 1, 0, 8, 480, 560, 0, PaintFerrisWheel, "ferris wheel turning, placed with anchor y 540"},
      {205, "copter", 3, 1, 0, 4, 320, 200, 1, PaintCopter, "helicopter, rotor frames, anchor at half height"},
      {205, "car", 4, 1, 0, 8, 380, 210, 2, PaintCar, "eight car designs facing left"},
      {205, "bus", 5, 1, 0, 4, 640, 300, 3, PaintBus, "bus, lorry, tram, camper facing left"},
      {205, "smiley", 6, 1, 0, 4, 200, 300, 7, PaintFaceBalloon, "smiling balloon on a string"},
      {205, "skyballoon", 7, 1, 0, 3, 300, 520, 6, PaintHotAirBalloon, "hot-air balloon, burner flicker, placed with anchor y 510"},
      {205, "plane", 8, 1, 0, 2, 240, 140, 10, PaintPaperPlane, "paper plane facing left"},
      {205, "tower", 9, 1, 0, 2, 300, 500, 0, PaintRadioTower, "radio mast with blinking light, placed with anchor y 475"},
      {205, "coinbank", 10, 1, 0, 2, 220, 150, 8, PaintCoinBank, "coin bank: 0 whole, 1 front lip over the coin; placed with anchor y 70"},
      // ---- dolls ----
      {300, nullptr, 0, 2, 0, 20, 200, 240, 0, PaintBigDoll, "big dolls 0 and 1 tumbling, 20 frames"},
      {300, nullptr, 0, 2, 100, 3, 200, 240, 0, PaintBigDoll, "big-doll pieces: 100 head, 101 body, 102 limbs"},
      {300, nullptr, 10, 1, 0, 60, 320, 320, 0, PaintMessageDoll, "message doll: 0-19 rise, 20-39 talk, 40-59 sink; anchor (160, 105)"},
      {301, nullptr, 0, 10, 0, 14, 60, 96, 0, PaintMiniDoll, "mini dolls, 10 designs x 14 walk frames facing left; anchor (30, 50)"},
      // ---- HUD: folder 400 ----
      {400, nullptr, 0, 1, 0, 10, 88, 120, 0, PaintHudDigit, "full digits, pitch = width"},
      {400, nullptr, 1, 1, 0, 10, 35, 48, 0, PaintHudDigit, "small digits (0.4)"},
      {400, nullptr, 2, 1, 0, 10, 29, 40, 0, PaintHudDigit, "tiny digits (1/3)"},
      {400, nullptr, 3, 1, 0, 10, 66, 90, 0, PaintHudDigit, "large digits (0.75)"},
      {400, nullptr, 4, 1, -1, 0, 33, 656, 0, PaintLimbBars, "41 limb-regrowth bars of 33 x 16 top to bottom, frame k 2.5 % fuller per step"},
      {400, nullptr, 15, 1, 0, 4, 56, 56, 0, PaintHudMark, "marks before the top counters, anchor (28, 28): 0 best score, 1 score, 2 bank money, 3 carried coins"},
      {400, nullptr, 14, 1, -1, 0, 410, 80, 0, PaintBottomPanel, "bottom panel, anchor (205, 40): clock colon at x 177, lap flag at x 278"},
      // ---- low-health shadow band: 31 steps, anchor (0, 400) ----
      {600, nullptr, 0, 31, -1, 0, 300, 400, 0, PaintShadowBand, "dark red corner shade, step k at k/30 strength"},
      // ---- ready-made caption pictures ----
      {0, "rep200", 200, 1, -1, 0, 1000, 220, 0, PaintCaptionPicture, "\"saved\" banner in four languages"},
      {0, "rep209", 209, 1, -1, 0, 1000, 220, 0, PaintCaptionPicture, "\"well done\" banner in four languages"},
  };
  return table;
}

static std::string PicturePath(const WorldPicture& row, int group, int index) {
  char buf[160];
  if (row.folder == 0)
    std::snprintf(buf, sizeof buf, "system/plom_img/all/ktp/%s.png", row.name);
  else if (row.indices == 0)
    std::snprintf(buf, sizeof buf, "system/plom_img/all/%d/%d.png", row.folder, group);
  else
    std::snprintf(buf, sizeof buf, "system/plom_img/all/%d/%d/%d.png", row.folder, group, index);
  return buf;
}

static void WriteWorldImages(const Options& opt) {
  std::string propList;
  for (const WorldPicture& row : WorldPictures()) {
    for (int g = row.group; g < row.group + row.groups; ++g) {
      int frames = row.indices > 0 ? row.indices : 1;
      for (int f = 0; f < frames; ++f) {
        int index = row.indices > 0 ? row.index + f : -1;
        Canvas canvas(row.w, row.h);
        Cell cell{row.folder, g, index, row.w, row.h};
        row.paint(canvas.cr(), cell);
        std::string rel = PicturePath(row, g, index);
        if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS)
          throw std::runtime_error("drawing " + rel + ": " + cairo_status_to_string(cairo_status(canvas.cr())));
        canvas.Save(opt, rel);
      }
    }
    if (row.folder == 205) {
      // the list is read in catalogue order, so the rows stand in group order
      char line[160];
      std::snprintf(line, sizeof line, "%s.%d.%d.%d.%d.png\n", row.name, row.w, row.h, row.indices, row.propType);
      propList += line;
    }
  }
  WriteText(opt, "system/plom_img/all/205/FNB.txt", propList);
}

DATAGEN_STEP("30-world-images", WriteWorldImages);

}  // namespace datagen::world
