// The dress-up figure's reference frame and its catalogues.
//
// Every piece of the figure is drawn facing right in one frame so that anchors
// and joints line up: the torso's anchor is the body centre; neck, shoulders and
// hips lie at fixed offsets from it; limbs hang straight down from their
// anchors. Heads, faces, hats and glasses share the neck as anchor; shoes and
// clothes share the anchor of the piece they are painted on.
//
// The game holds a standing body centre (116 x 2.63 x depth) world pixels above
// the ground line, and the round world stretches height on the way to the
// screen (about 1.4 times near the ground), so a figure drawn at its scale of
// about 1.02 needs some 435 picture pixels from the body centre to the soles.
// The legs' pictures are therefore drawn stretched downward from the hip and
// the knee by kLegStretch: the body centre stands 58 + 270 x 1.4 = 436 picture
// pixels above the soles.
//
// Each catalogue has one table (list name with its dotted numbers, what the
// piece shows) and writes its pictures and its "FNB.txt" from that table.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "tools/datagen/body_paint.h"
#include "tools/datagen/datagen.h"

namespace datagen::body {

// A picture's canvas and the anchor inside it (pixels of the picture).
struct Canvas2 {
  int w, h, ax, ay;
  double stretchY = 1.0;  // the drawing below the anchor is stretched downward by this much
};

// Joints relative to the body centre (torso anchor), image pixels.
inline constexpr double kNeckX = 8, kNeckY = -56;
inline constexpr double kFrontShoulderX = 6, kFrontShoulderY = -40;
inline constexpr double kBackShoulderX = -6, kBackShoulderY = -42;
inline constexpr double kFrontHipX = 6, kFrontHipY = 58;
inline constexpr double kBackHipX = -6, kBackHipY = 56;
inline constexpr double kUpperArmLength = 95;  // shoulder to elbow
inline constexpr double kForearmLength = 80;   // elbow to wrist; the hand reaches 104
inline constexpr double kThighLength = 135;    // hip to knee
inline constexpr double kShinLength = 135;     // knee to sole (ankle at 114)
inline constexpr double kSoleY = 135;
// How much the thigh and shin pictures (with their clothes and shoes) are
// stretched downward from their anchors (see the top of this file).
inline constexpr double kLegStretch = 1.4;
// Sole per unit of the shoes' height field, in the shin's drawing units (the
// picture stretches it by kLegStretch): the ground contact lifts the body by
// height x 2.63 world pixels, about 4 picture pixels on the screen.
inline constexpr double kSolePerHeight = 2.63 / 0.93;

// Canvases. The forearm's anchor x equals the elbow x of the upper-arm picture
// and the shin's anchor x the knee x of the thigh picture, as the catalogue
// stores only one x for each joint.
inline constexpr Canvas2 kHeadCanvas{180, 190, 78, 165};      // also faces
inline constexpr Canvas2 kHatCanvas{210, 190, 92, 182};
inline constexpr Canvas2 kGlassesCanvas{120, 100, 24, 96};
inline constexpr Canvas2 kTorsoCanvas{150, 180, 75, 90};
inline constexpr Canvas2 kUpperArmCanvas{56, 132, 28, 17};
inline constexpr Canvas2 kForearmCanvas{64, 136, 28, 15};
inline constexpr Canvas2 kThighCanvas{76, 20 + int(152 * kLegStretch + 1), 38, 20, kLegStretch};
inline constexpr Canvas2 kShinCanvas{124, 16 + int(160 * kLegStretch + 1), 38, 16, kLegStretch};
inline constexpr Canvas2 kHeldCanvas{150, 310, 52, 22};

// Head shape shared by all heads so the one face fits every head (neck-relative).
inline constexpr double kHeadCX = 12, kHeadCY = -40, kHeadRX = 49, kHeadRY = 51;

// Skin tones.
inline constexpr paint::Rgb kSkinLight = paint::Hex(0xf5cfae);
inline constexpr paint::Rgb kSkinTan = paint::Hex(0xdca273);
inline constexpr paint::Rgb kSkinBrown = paint::Hex(0xa36d48);
inline constexpr paint::Rgb kSkinDeep = paint::Hex(0x6f4a33);
inline constexpr paint::Rgb kSkinRosy = paint::Hex(0xf8dccd);

// Starts drawing a piece: a canvas of the piece's size with the origin on its anchor.
void BeginPiece(Canvas& c, const Canvas2& frame);

// Dotted list name: key, then each number after a '.', then ".png".
std::string DottedName(const char* key, const std::vector<int>& numbers);

// Each catalogue writes its pictures and returns its list lines (one per part).
std::vector<std::string> WriteHeads(const Options& opt);      // folder 0
std::vector<std::string> WriteTorsos(const Options& opt);     // folder 1
std::vector<std::string> WriteArms(const Options& opt);       // folder 2
std::vector<std::string> WriteLegs(const Options& opt);       // folder 3
std::vector<std::string> WriteFaces(const Options& opt);      // folder 4
std::vector<std::string> WriteHeldItems(const Options& opt);  // folder 5
std::vector<std::string> WriteHats(const Options& opt);       // folder 6
std::vector<std::string> WriteGlasses(const Options& opt);    // folder 7
std::vector<std::string> WriteShoes(const Options& opt);      // folder 8
std::vector<std::string> WriteClothes(const Options& opt);    // folder 9
void WriteShopItems(const Options& opt);                      // folder 10

// The torso's outline (body-centre relative); `widen` grows it by that many
// pixels all round, `scale` narrows or broadens it.
void TorsoPath(cairo_t* cr, double scale, double widen = 0);

// Single pieces drawn in their own frame (origin on the piece's anchor), for
// pictures that show the figure outside the outfit screen: head k of the head
// catalogue, torso k of the torso catalogue, expression frame f of face 0.
void DrawHeadPiece(cairo_t* cr, int head);
void DrawTorsoPiece(cairo_t* cr, int torso);
void DrawFacePiece(cairo_t* cr, int frame);

// Limb drawing shared by the arm and leg catalogues, the regrowth pictures and the icons.
struct LimbLook {
  paint::Rgb skin;
  double thick;        // 1.0 = standard
  int style;           // 0 bare, 1 striped, 2 armoured, 3 furry
  paint::Rgb accent;
};
void DrawUpperArm(cairo_t* cr, const LimbLook& look);
void DrawForearm(cairo_t* cr, const LimbLook& look);
void DrawThigh(cairo_t* cr, const LimbLook& look);
void DrawShin(cairo_t* cr, const LimbLook& look);

// Assembles the figure in its preview pose from the written tree (list numbers
// and pictures, with the default outfit composed onto it), and a row of the
// creatures, for the contact sheets.
void WriteFigurePreview(const Options& opt);

}  // namespace datagen::body
