// The stage-world pictures: skies, clouds, the street's buildings and layers,
// the crowd strips, the background props with their name list, the HUD digit
// sets and panels, the shadow band, the dolls and the two ready-made caption
// pictures. One table (world_images.cpp) lists every file with its size,
// frame layout and anchors; the painters declared here draw one file each.
#pragma once
#include <cairo.h>

#include <vector>

#include "tools/datagen/datagen.h"
#include "tools/datagen/frame_art.h"

namespace datagen::world {

using frame::Rgb;

// One file being painted: its place in the cache and its pixel size.
struct Cell {
  int folder, group, index;  // index -1 for the two-number path "folder/group.png"
  int w, h;
};
using Painter = void (*)(cairo_t* cr, const Cell& cell);

struct WorldPicture {
  int folder;         // image-cache folder; 0 = the ready-made folder "ktp"
  const char* name;   // "ktp" file name, or the key of a prop in folder 205's name list
  int group, groups;  // groups group .. group + groups - 1
  int index, indices; // frames index .. index + indices - 1; indices 0 = "folder/group.png"
  int w, h;           // pixel size of every file of the row
  int propType;       // folder 205: the behaviour type written into the name list
  Painter paint;
  const char* shows;  // anchors and content
};

// Every file of the stage world, in the order it is written.
const std::vector<WorldPicture>& WorldPictures();

// ---- where the world puts things (shared by painters that must line up) ----

// Buildings stand on a point 80 px above their image's bottom edge; the
// strip below is the pavement in front of them.
constexpr int kBuildingFoot = 80;
// Crowd strips: the image of set s is anchored at (kCrowdAnchor[s]) on the
// building's base point; its people stand behind a roof parapet whose top
// lies kCrowdFeetHidden px above the strip's bottom edge.
struct CrowdPlace { int set, building, anchorX, anchorY, w, h; };
extern const CrowdPlace kCrowdPlaces[4];
constexpr int kCrowdFeetHidden = 34;
// The coin outlet of building 0: x from the building's centre and height above its base point.
constexpr int kCoinOutletDx = 42;
constexpr int kCoinOutletRise = 312;
// The overhead wire (folder 206): the cable crosses the pole picture's axis at
// this row (the foot is the bottom edge), and the cable picture carries a
// cable this thick along its middle row.
constexpr int kWirePoleCableRow = 36;
constexpr int kWireCableThickness = 5;

// ---- painters ----
// world_sky.cpp
void PaintSky(cairo_t* cr, const Cell& c);
void PaintCloudBank(cairo_t* cr, const Cell& c);
void PaintCloudSmall(cairo_t* cr, const Cell& c);
void PaintShadowBand(cairo_t* cr, const Cell& c);
// world_street.cpp
void PaintBuilding(cairo_t* cr, const Cell& c);
void PaintCrowd(cairo_t* cr, const Cell& c);
// world_layers.cpp
void PaintMidLayer(cairo_t* cr, const Cell& c);
void PaintFrontLayer(cairo_t* cr, const Cell& c);
void PaintFarLayer(cairo_t* cr, const Cell& c);
// world_wire.cpp
void PaintWirePole(cairo_t* cr, const Cell& c);
void PaintWireCable(cairo_t* cr, const Cell& c);
// world_props.cpp
void PaintSun(cairo_t* cr, const Cell& c);
void PaintMoon(cairo_t* cr, const Cell& c);
void PaintFerrisWheel(cairo_t* cr, const Cell& c);
void PaintCopter(cairo_t* cr, const Cell& c);
void PaintCar(cairo_t* cr, const Cell& c);
void PaintBus(cairo_t* cr, const Cell& c);
void PaintFaceBalloon(cairo_t* cr, const Cell& c);
void PaintHotAirBalloon(cairo_t* cr, const Cell& c);
void PaintPaperPlane(cairo_t* cr, const Cell& c);
void PaintRadioTower(cairo_t* cr, const Cell& c);
void PaintCoinBank(cairo_t* cr, const Cell& c);
// world_hud.cpp
void PaintHudDigit(cairo_t* cr, const Cell& c);
void PaintLimbBars(cairo_t* cr, const Cell& c);
void PaintBottomPanel(cairo_t* cr, const Cell& c);
void PaintHudMark(cairo_t* cr, const Cell& c);
void PaintCaptionPicture(cairo_t* cr, const Cell& c);
// world_dolls.cpp
void PaintBigDoll(cairo_t* cr, const Cell& c);
void PaintMessageDoll(cairo_t* cr, const Cell& c);
void PaintMiniDoll(cairo_t* cr, const Cell& c);

// ---- shared drawing helpers (world_paint.cpp) ----

// Vertical gradient fill of the current path from top colour to bottom colour.
void FillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1.0);
// Outlined fill in a chosen outline colour (far layers use a soft one).
void FillLine(cairo_t* cr, Rgb fill, Rgb line, double lw, double alpha = 1.0);
// A window: frame, glass with a diagonal shine, optionally lit and with a sill.
void Window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, bool lit, int style);
// A door with a knob; style 0 plain, 1 double glass, 2 arched.
void Door(cairo_t* cr, double x, double y, double w, double h, Rgb colour, int style);
// A striped awning over a shop front.
void Awning(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b);
// The pavement strip under a building, the same in every building so the row reads as one street.
void Pavement(cairo_t* cr, double w, double h);
// A simple cheering person (head, body, arms by pose), front view, feet at (x, y).
void Person(cairo_t* cr, double x, double y, double size, Rgb shirt, Rgb hair, Rgb skin, double armLift, double hop);

}  // namespace datagen::world
