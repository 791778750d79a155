// Clothes (cache folder 9): each item is painted over one kind of piece with
// that piece's anchor (0 forearm, 1 upper arm, 2 torso, 3 shin, 4 thigh) in a
// painting slot 0-11. Low slots are cut to the bare piece's outline by the
// game (slots 0-3 on limbs, 0-1 on the torso), so those are drawn generously;
// higher slots keep their own outline and are drawn to fit the standard build.
// The outfit presets pick items from this table, so the rows are arranged to
// make those looks: item 7 the sky shirt, 35 and 65 its sleeves, 74 the khaki
// shorts, 101/105 the socks of the new game's outfit, and so on.
#include <cmath>
#include <cstdio>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

// The numbers are data, not just labels: WriteClothes puts int(row.on) into the list line, so
// renumbering a value changes what the list says about the items that use it.
enum Attach { kOnForearm = 0, kOnUpperArm = 1, kOnTorso = 2, kOnShin = 3, kOnThigh = 4 };

// Unlike Attach, these values are not written out, so their order is free. What matters is the
// group: DrawClothes picks a painter by the row's Attach, and that painter knows only the styles
// of its own group. A torso style on a kOnShin row falls to the default case and leaves the
// picture empty.
enum Style {
  // torso
  kTank, kTee, kLongTee, kStripeTee, kVest, kJacket, kHoodie, kTie, kScarf, kBelt, kBadge, kStrap, kNecklace,
  kCape, kBib, kApron, kCoat,
  // upper arm
  kShortSleeve, kLongSleeve, kStripeSleeve, kPuff, kArmband, kShoulderPad, kPatch, kJacketSleeve,
  // forearm
  kCuffSleeve, kStripeCuff, kGlove, kWristband, kWatch, kBracelet, kBigGlove, kJacketCuff,
  // thigh
  kShorts, kTrousers, kStripeTrousers, kWideTrousers, kSkirt, kPocket, kKneePad, kLongSkirt,
  // shin
  kAnkleSock, kKneeSock, kStripeSock, kStocking, kTrouserLeg, kLegWarmer, kShinGuard, kAnkleBand, kFlare,
};

// One item: `on` chooses the canvas and the painter, `style` the shape, and `a` and `b` the
// colours. Slot and price do not affect the painting; they only go into the list line.
struct ClothesRow {
  Attach on;
  // Must suit the style. The styles made of plain bands have no side edges of their own and rely
  // on the game's cut, so they belong in the low slots; moved to a higher slot, they would show as
  // bare rectangles.
  int slot;
  Style style;
  // The main colour and the trim. Several painters read only `a`, among them kTank, kLongSleeve,
  // kStocking and kFlare, so changing `b` on such a row changes nothing in the picture.
  Rgb a, b;
  int price;  // 0 takes the shop's default
};

// Shared by the whole table: a new value here recolours all the items that name it, so give a
// single item its own colour in its row instead.
const Rgb kWhite = Hex(0xf4f1ea), kSky = Hex(0x7fb3de), kNavy = Hex(0x34466b), kRed = Hex(0xd9534f),
          kKhaki = Hex(0xc9b183), kGrey = Hex(0x8a8f99), kBlack = Hex(0x34303a), kDenim = Hex(0x5b86b5),
          kGreen = Hex(0x5fa86b), kPink = Hex(0xef93b4), kOrange = Hex(0xf09a3e), kGold = Hex(0xf2c14e),
          kBrown = Hex(0x8a5a3c), kPurple = Hex(0x8a6fc4), kYellow = Hex(0xf3d95c), kTeal = Hex(0x3fae8f);

// A row's position is its item number, which becomes the picture's number and the list key. With
// two rows to a line, the second row of the fourth line is item 7. Inserting, removing or swapping
// rows renumbers what follows and shifts the looks the presets pick, so new items go at the end.
const ClothesRow kClothes[] = {
    // 0-29: on the torso
    {kOnTorso, 0, kTank, kWhite, kWhite, 0},      {kOnTorso, 1, kTee, kRed, kWhite, 0},
    {kOnTorso, 1, kTee, kWhite, kGrey, 0},        {kOnTorso, 0, kTank, kGrey, kGrey, 0},
    {kOnTorso, 1, kStripeTee, kNavy, kWhite, 0},  {kOnTorso, 2, kVest, kBrown, kGold, 0},
    {kOnTorso, 2, kHoodie, kGreen, kWhite, 120},  {kOnTorso, 1, kTee, kSky, kWhite, 0},
    {kOnTorso, 5, kTie, kRed, kNavy, 0},          {kOnTorso, 7, kScarf, kOrange, kYellow, 0},
    {kOnTorso, 3, kJacket, kBlack, kWhite, 150},  {kOnTorso, 6, kBelt, kBrown, kGold, 0},
    {kOnTorso, 8, kBadge, kGold, kRed, 0},        {kOnTorso, 9, kStrap, kBrown, kGold, 0},
    {kOnTorso, 2, kVest, kPurple, kWhite, 0},     {kOnTorso, 10, kNecklace, kGold, kRed, 0},
    {kOnTorso, 4, kCape, kRed, kGold, 150},       {kOnTorso, 11, kBib, kWhite, kSky, 0},
    {kOnTorso, 1, kLongTee, kYellow, kWhite, 0},  {kOnTorso, 3, kJacket, kNavy, kWhite, 150},
    {kOnTorso, 1, kStripeTee, kRed, kWhite, 0},   {kOnTorso, 2, kHoodie, kPink, kWhite, 120},
    {kOnTorso, 5, kTie, kSky, kNavy, 0},          {kOnTorso, 6, kBelt, kBlack, kGrey, 0},
    {kOnTorso, 2, kVest, kDenim, kWhite, 0},      {kOnTorso, 7, kScarf, kSky, kWhite, 0},
    {kOnTorso, 8, kBadge, kTeal, kWhite, 0},      {kOnTorso, 4, kCape, kPurple, kGold, 150},
    {kOnTorso, 3, kApron, kWhite, kRed, 0},       {kOnTorso, 10, kNecklace, kWhite, kPink, 0},
    // 30-49: on the upper arms
    {kOnUpperArm, 1, kShortSleeve, kWhite, kWhite, 0}, {kOnUpperArm, 2, kLongSleeve, kRed, kRed, 0},
    {kOnUpperArm, 4, kPuff, kWhite, kPink, 0},         {kOnUpperArm, 5, kArmband, kRed, kWhite, 0},
    {kOnUpperArm, 1, kShortSleeve, kWhite, kGrey, 0},  {kOnUpperArm, 2, kLongSleeve, kSky, kSky, 0},
    {kOnUpperArm, 2, kLongSleeve, kSky, kWhite, 0},    {kOnUpperArm, 2, kLongSleeve, kSky, kSky, 0},
    {kOnUpperArm, 3, kStripeSleeve, kNavy, kWhite, 0}, {kOnUpperArm, 5, kArmband, kYellow, kBlack, 0},
    {kOnUpperArm, 6, kShoulderPad, kGrey, kWhite, 0},  {kOnUpperArm, 8, kPatch, kRed, kWhite, 0},
    {kOnUpperArm, 7, kJacketSleeve, kNavy, kWhite, 0}, {kOnUpperArm, 4, kPuff, kPink, kWhite, 0},
    {kOnUpperArm, 7, kJacketSleeve, kNavy, kWhite, 0}, {kOnUpperArm, 8, kPatch, kGold, kNavy, 0},
    {kOnUpperArm, 2, kLongSleeve, kGreen, kGreen, 0},  {kOnUpperArm, 7, kJacketSleeve, kBlack, kWhite, 0},
    {kOnUpperArm, 3, kStripeSleeve, kRed, kWhite, 0},  {kOnUpperArm, 6, kShoulderPad, kGold, kRed, 0},
    // 50-69: on the forearms
    {kOnForearm, 7, kJacketCuff, kNavy, kWhite, 0},  {kOnForearm, 1, kCuffSleeve, kRed, kRed, 0},
    {kOnForearm, 5, kWristband, kYellow, kBlack, 0}, {kOnForearm, 3, kGlove, kWhite, kGrey, 0},
    {kOnForearm, 6, kWatch, kBlack, kWhite, 0},      {kOnForearm, 2, kStripeCuff, kNavy, kWhite, 0},
    {kOnForearm, 4, kBigGlove, kRed, kWhite, 0},     {kOnForearm, 3, kGlove, kBlack, kGrey, 0},
    {kOnForearm, 9, kBracelet, kGold, kRed, 0},      {kOnForearm, 7, kJacketCuff, kBlack, kWhite, 0},
    {kOnForearm, 1, kCuffSleeve, kGreen, kGreen, 0}, {kOnForearm, 5, kWristband, kRed, kWhite, 0},
    {kOnForearm, 3, kGlove, kBrown, kBrown, 0},      {kOnForearm, 6, kWatch, kGold, kWhite, 0},
    {kOnForearm, 7, kJacketCuff, kNavy, kGold, 0},   {kOnForearm, 1, kCuffSleeve, kSky, kWhite, 0},
    {kOnForearm, 5, kWristband, kWhite, kSky, 0},    {kOnForearm, 9, kBracelet, kTeal, kWhite, 0},
    {kOnForearm, 3, kGlove, kGreen, kWhite, 0},      {kOnForearm, 2, kStripeCuff, kRed, kWhite, 0},
    // 70-89: on the thighs
    {kOnThigh, 1, kTrousers, kDenim, kNavy, 0},      {kOnThigh, 1, kTrousers, kBlack, kGrey, 0},
    {kOnThigh, 0, kShorts, kRed, kWhite, 0},         {kOnThigh, 5, kPocket, kBrown, kGold, 0},
    {kOnThigh, 1, kTrousers, kKhaki, kBrown, 0},     {kOnThigh, 1, kTrousers, kNavy, kBlack, 0},
    {kOnThigh, 0, kShorts, kGreen, kWhite, 0},       {kOnThigh, 4, kSkirt, kPink, kWhite, 0},
    {kOnThigh, 6, kKneePad, kGrey, kBlack, 0},       {kOnThigh, 5, kPocket, kNavy, kWhite, 0},
    {kOnThigh, 6, kKneePad, kBlack, kGrey, 0},       {kOnThigh, 1, kTrousers, kGrey, kBlack, 0},
    {kOnThigh, 5, kPocket, kKhaki, kBrown, 0},       {kOnThigh, 7, kLongSkirt, kPurple, kGold, 0},
    {kOnThigh, 6, kKneePad, kTeal, kWhite, 0},       {kOnThigh, 5, kPocket, kDenim, kGold, 0},
    {kOnThigh, 4, kSkirt, kRed, kWhite, 0},          {kOnThigh, 2, kStripeTrousers, kNavy, kWhite, 0},
    {kOnThigh, 0, kShorts, kSky, kWhite, 0},         {kOnThigh, 3, kWideTrousers, kBrown, kKhaki, 0},
    // 90-109: on the shins (slots 0-2 go under the shoes, higher ones over them)
    {kOnShin, 0, kAnkleSock, kWhite, kWhite, 0},     {kOnShin, 2, kStripeSock, kWhite, kRed, 0},
    {kOnShin, 3, kTrouserLeg, kGrey, kBlack, 0},     {kOnShin, 1, kKneeSock, kRed, kWhite, 0},
    {kOnShin, 2, kStripeSock, kWhite, kNavy, 0},     {kOnShin, 4, kLegWarmer, kPink, kWhite, 0},
    {kOnShin, 5, kShinGuard, kWhite, kRed, 0},       {kOnShin, 3, kTrouserLeg, kDenim, kNavy, 0},
    {kOnShin, 1, kStocking, kBlack, kBlack, 0},      {kOnShin, 5, kShinGuard, kSky, kNavy, 0},
    {kOnShin, 6, kAnkleBand, kRed, kWhite, 0},       {kOnShin, 0, kAnkleSock, kWhite, kGrey, 0},
    {kOnShin, 4, kLegWarmer, kYellow, kWhite, 0},    {kOnShin, 3, kTrouserLeg, kKhaki, kBrown, 0},
    {kOnShin, 7, kFlare, kBrown, kKhaki, 0},         {kOnShin, 1, kKneeSock, kNavy, kWhite, 0},
    {kOnShin, 3, kTrouserLeg, kNavy, kBlack, 0},     {kOnShin, 1, kStocking, kRed, kRed, 0},
    {kOnShin, 1, kStocking, kBlack, kGrey, 0},       {kOnShin, 6, kAnkleBand, kOrange, kWhite, 0},
    // 110-124: more of everything
    {kOnTorso, 3, kCoat, kKhaki, kBrown, 200},       {kOnTorso, 8, kBadge, kRed, kGold, 0},
    {kOnUpperArm, 8, kPatch, kTeal, kWhite, 0},      {kOnTorso, 1, kTank, kTeal, kWhite, 0},
    {kOnTorso, 1, kLongTee, kNavy, kGold, 0},        {kOnUpperArm, 2, kLongSleeve, kNavy, kGold, 0},
    {kOnThigh, 1, kTrousers, kNavy, kGold, 0},       {kOnTorso, 7, kScarf, kRed, kWhite, 0},
    {kOnForearm, 5, kWristband, kTeal, kWhite, 0},   {kOnTorso, 6, kBelt, kBlack, kGold, 0},
    {kOnShin, 4, kLegWarmer, kSky, kWhite, 0},       {kOnUpperArm, 5, kArmband, kRed, kGold, 0},
    {kOnTorso, 9, kStrap, kBlack, kGrey, 0},         {kOnForearm, 9, kBracelet, kPink, kWhite, 0},
    {kOnThigh, 6, kKneePad, kRed, kWhite, 0},
};

// Gives the canvas of the bare piece, so that the item's picture has the same size and anchor as
// the piece it lies on.
const Canvas2& FrameOf(Attach on) {
  switch (on) {
    case kOnForearm: return kForearmCanvas;
    case kOnUpperArm: return kUpperArmCanvas;
    case kOnTorso: return kTorsoCanvas;
    case kOnShin: return kShinCanvas;
    // Serves kOnThigh. A new Attach value without its own case would land here too and be painted
    // on the thigh's canvas.
    default: return kThighCanvas;
  }
}

// Horizontal stripes inside a band of a limb (clipped by the game).
void Band(cairo_t* cr, double y0, double y1, double halfW, Rgb c) {
  // Centred on x = 0, so halfW is half the width. The fill is flat with no ink line, because the
  // side edges are meant to be cut away.
  cairo_rectangle(cr, -halfW, y0, 2 * halfW, y1 - y0);
  paint::FillFlat(cr, c);
}

// Stripes are 7 high and start 6 below y0, one per step. For the striped sock (14 to 104, step 20)
// they start at 20, 40, 60, 80 and 100, and the last is cut from 107 to 104. A stripe that would
// have 3 units or less of room is left out.
void Stripes(cairo_t* cr, double y0, double y1, double halfW, Rgb c, double step = 18) {
  for (double y = y0 + 6; y < y1 - 3; y += step) Band(cr, y, std::fmin(y + 7, y1), halfW, c);
}

// A band that keeps its own outline, a little wider than the standard limb.
void Cuff(cairo_t* cr, double y0, double y1, double r, Rgb c) {
  // Here r is half the width, as halfW is in Band, so a Band with about the same half width can be
  // laid on top as a trim: the armband's cuff runs from 52 to 64 and its trim from 56 to 60.
  paint::RoundRectPath(cr, -r, y0, 2 * r, y1 - y0, 4);
  paint::FillOutlined(cr, c, 2.5);
}

// Positive x is the wearer's front and y grows downwards, so buttons, tie and badge sit at
// positive x and the hood at negative x. Within a case, later shapes cover earlier ones, so the
// order of the calls is part of the drawing.
void TorsoClothes(cairo_t* cr, const ClothesRow& c) {
  switch (c.style) {
    case kTank:
      Band(cr, -70, 40, 60, c.a);
      paint::EllipsePath(cr, 0, -34, 14, 20);  // arm hole
      // The arm hole is only a darker patch painted on the cloth; nothing is cut out of the
      // picture here, unlike the vest's open front.
      paint::FillFlat(cr, paint::Darker(c.a, 0.2), 0.4);
      break;
    case kTee:
    case kLongTee:
    case kStripeTee:
      Band(cr, -70, c.style == kLongTee ? 62 : 40, 60, c.a);
      // The stripes go on before the hem and the collar, so that both lines stay unbroken on top
      // of them.
      if (c.style == kStripeTee) Stripes(cr, -50, 40, 60, c.b);
      // The hem line runs out to 70 on both sides, past the band's 60, so its ends do not show
      // inside the shirt. It sits 2 units above the band's lower edge at the back and 4 at the
      // front, which gives a slight tilt.
      cairo_move_to(cr, -70, c.style == kLongTee ? 60 : 38);
      cairo_line_to(cr, 70, c.style == kLongTee ? 58 : 36);
      paint::Stroke(cr, paint::Darker(c.a, 0.25), 3);
      // With y pointing down, the angles from 0 to pi cover the lower half of the circle, so the
      // collar hangs below the neck. The 0.1 at both ends keeps it just short of a half circle.
      cairo_arc(cr, kNeckX, kNeckY - 2, 17, 0.1, M_PI - 0.1);
      paint::Stroke(cr, c.b, 4);
      break;
    case kVest:
    case kHoodie: {
      // A cairo clip can only be narrowed, so this save and the restore after the fill are what
      // free the canvas again for the details. Without the pair, the cut would also apply to
      // whatever is drawn next.
      cairo_save(cr);
      // The rectangle starts at y -90, so the garment ends at 46 for the hoodie (136 high) and at
      // 38 for the vest (128 high).
      cairo_rectangle(cr, -80, -90, 160, c.style == kHoodie ? 136 : 128);
      cairo_clip(cr);
      TorsoPath(cr, 1.0, 3);
      paint::FillOutlined(cr, c.a, 3);
      cairo_restore(cr);
      if (c.style == kVest) {
        // The open front shows what is worn under it.
        cairo_move_to(cr, 44, -70);
        cairo_line_to(cr, 16, -44);
        cairo_line_to(cr, 46, 20);
        cairo_close_path(cr);
        // CLEAR makes the pixels inside the triangle transparent, whatever colour is set. This
        // works because the canvas holds this one item and nothing else. The operator has to go
        // back to OVER straight after, or the edge and the buttons would erase as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // Clearing also took away any ink in the opening, so its edge is inked again along the two
        // sides that meet at (16, -44). The line stops a little short of the triangle's other
        // corners.
        cairo_move_to(cr, 34, -62);
        cairo_line_to(cr, 16, -44);
        cairo_line_to(cr, 36, 2);
        paint::Stroke(cr, paint::Ink(c.a), 3);
        // The three buttons, at y -30, -16 and -2, are gathered into one path and painted by the
        // single fill after the loop.
        for (int i = 0; i < 3; ++i) paint::EllipsePath(cr, 24, -30 + 14 * i, 3, 3);
        paint::FillOutlined(cr, c.b, 1.5);
      } else {
        paint::RoundRectPath(cr, -4, 4, 34, 22, 6);  // front pocket
        paint::FillOutlined(cr, paint::Darker(c.a, 0.08), 2.5);
        paint::EllipsePath(cr, -18, -64, 24, 13);  // the hood rests behind the neck
        paint::FillOutlined(cr, paint::Darker(c.a, 0.1), 3);
        cairo_move_to(cr, 20, -58);
        cairo_line_to(cr, 22, -30);
        paint::Stroke(cr, c.b, 3);
      }
      break;
    }
    case kJacket:
    case kCoat:
    case kApron: {
      double bottom = c.style == kCoat ? 90 : c.style == kApron ? 70 : 62;
      cairo_save(cr);
      if (c.style == kApron) {
        // The apron keeps only the part from x 4 forward and from y -40 down, so the back and the
        // shoulders stay uncovered.
        cairo_rectangle(cr, 4, -40, 60, 140);
      } else {
        // Starting at -90 with a height of bottom + 90, the cut falls exactly at bottom: 152 high
        // ends at 62 for the jacket, 180 high ends at 90 for the coat.
        cairo_rectangle(cr, -80, -90, 160, bottom + 90);
      }
      cairo_clip(cr);
      TorsoPath(cr, 1.0, c.style == kApron ? 2 : 5);
      paint::FillOutlined(cr, c.a, 3);
      cairo_restore(cr);
      if (c.style != kApron) {
        cairo_move_to(cr, 12, -64);
        cairo_line_to(cr, 28, -20);
        cairo_line_to(cr, 38, -52);
        paint::Stroke(cr, paint::Darker(c.a, 0.35), 3);
        // The closing line follows the garment's length, down to 58 on the jacket and 86 on the
        // coat, while the buttons stay at y -6, 14 and 34 on both.
        cairo_move_to(cr, 28, -20);
        cairo_line_to(cr, 30, bottom - 4);
        paint::Stroke(cr, paint::Darker(c.a, 0.35), 2.5);
        for (int i = 0; i < 3; ++i) paint::EllipsePath(cr, 34, -6 + 20 * i, 3.5, 3.5);
        paint::FillOutlined(cr, c.b, 1.5);
      } else {
        cairo_move_to(cr, 10, -40);
        cairo_line_to(cr, -20, -62);
        paint::Stroke(cr, c.b, 3);
      }
      break;
    }
    case kTie: {
      // The points are x, y pairs. In the three BlobPath calls here the last argument equals the
      // number of points, five for the tie and the cape and six for the big glove, so change the
      // two together.
      const double p[] = {30, -56, 38, -56, 40, -10, 34, 10, 28, -10};
      paint::BlobPath(cr, p, 5);
      paint::FillOutlined(cr, c.a, 2.5);
      paint::EllipsePath(cr, 34, -56, 6, 5);
      paint::FillOutlined(cr, c.b, 2);
      break;
    }
    case kScarf:
      paint::CapsulePath(cr, -24, -58, 11, 34, -60, 11);
      paint::FillOutlined(cr, c.a, 3);
      paint::CapsulePath(cr, 24, -58, 9, 20, -10, 8);
      paint::FillOutlined(cr, c.a, 3);
      cairo_move_to(cr, 14, -18);
      cairo_line_to(cr, 28, -16);
      cairo_move_to(cr, 14, -26);
      cairo_line_to(cr, 28, -24);
      paint::Stroke(cr, c.b, 3);
      break;
    case kBelt:
      paint::RoundRectPath(cr, -36, 32, 72, 11, 3);
      paint::FillOutlined(cr, c.a, 2.5);
      // The buckle runs from y 29 to 46 over a belt from 32 to 43, so it stands out 3 units above
      // and below.
      paint::RoundRectPath(cr, 20, 29, 14, 17, 3);
      paint::FillOutlined(cr, c.b, 2.5);
      break;
    case kBadge:
      paint::EllipsePath(cr, 20, -26, 8, 8);
      paint::FillOutlined(cr, c.a, 2.5);
      paint::EllipsePath(cr, 20, -26, 3.5, 3.5);
      paint::FillFlat(cr, c.b);
      break;
    case kStrap:
      cairo_move_to(cr, 10, -62);
      cairo_line_to(cr, -28, 40);
      // An outline made from two strokes of the same line: ink 11 wide, then the colour 7 wide on
      // top, which leaves 2 units of ink on both sides. The path is built again for the second
      // stroke.
      paint::Stroke(cr, paint::Ink(c.a), 11);
      cairo_move_to(cr, 10, -62);
      cairo_line_to(cr, -28, 40);
      paint::Stroke(cr, c.a, 7);
      paint::RoundRectPath(cr, -8, -12, 10, 12, 2);
      paint::FillOutlined(cr, c.b, 2);
      break;
    case kNecklace:
      for (int i = 0; i < 7; ++i) {
        // Spreads seven beads from 0.15 pi to 0.85 pi along the lower half of an ellipse. The
        // middle one, i = 3, is at pi / 2, the lowest point, 18 below kNeckY; the pendant is
        // centred at 22, just under it.
        double a = M_PI * (0.15 + 0.7 * i / 6.0);
        paint::EllipsePath(cr, kNeckX + 20 * std::cos(a), kNeckY + 4 + 14 * std::sin(a), 3.5, 3.5);
      }
      paint::FillOutlined(cr, c.a, 1.5);
      paint::EllipsePath(cr, kNeckX + 4, kNeckY + 22, 5, 6);
      paint::FillOutlined(cr, c.b, 2);
      break;
    case kCape: {
      const double p[] = {-44, -66, 38, -66, 44, -30, 0, -18, -46, -26};
      paint::BlobPath(cr, p, 5);
      paint::FillOutlined(cr, c.a, 3);
      cairo_move_to(cr, -40, -36);
      cairo_curve_to(cr, -10, -26, 20, -28, 40, -38);
      paint::Stroke(cr, c.b, 3);
      break;
    }
    case kBib:
      paint::RoundRectPath(cr, 2, -40, 30, 34, 4);
      paint::FillOutlined(cr, c.a, 2.5);
      paint::Text(cr, 6, -15, 20, c.b, "7");
      break;
    default:
      break;
  }
}

// The origin is the shoulder and L is the elbow's y. Long sleeves start 20 above the shoulder and
// run 16 past the elbow, while the forearm's sleeves start 20 above that joint, so the cloth
// overlaps there.
void UpperArmClothes(cairo_t* cr, const ClothesRow& c) {
  const double L = kUpperArmLength;
  switch (c.style) {
    case kShortSleeve: Band(cr, -20, 42, 30, c.a); Band(cr, 36, 42, 30, c.b); break;
    case kLongSleeve: Band(cr, -20, L + 16, 30, c.a); break;
    case kStripeSleeve: Band(cr, -20, L + 16, 30, c.a); Stripes(cr, 0, L + 10, 30, c.b); break;
    case kPuff:
      paint::EllipsePath(cr, 0, 14, 22, 28);
      paint::FillOutlined(cr, c.a, 3);
      cairo_move_to(cr, -16, 34);
      cairo_line_to(cr, 16, 34);
      paint::Stroke(cr, c.b, 3);
      break;
    case kArmband: Cuff(cr, 52, 64, 16, c.a); Band(cr, 56, 60, 16, c.b); break;
    case kShoulderPad: {
      // From pi to 2 pi the arc goes over the top, from (-22, 4) to (22, 4). The line and the
      // curve then close the pad below the shoulder.
      cairo_arc(cr, 0, 4, 22, M_PI, 2 * M_PI);
      cairo_line_to(cr, 22, 18);
      cairo_curve_to(cr, 8, 24, -8, 24, -22, 18);
      cairo_close_path(cr);
      paint::FillOutlined(cr, c.a, 3);
      paint::Shine(cr, -6, -6, 8, 4, 0.5);
      break;
    }
    case kPatch:
      paint::EllipsePath(cr, 4, 30, 9, 9);
      paint::FillOutlined(cr, c.a, 2.5);
      paint::EllipsePath(cr, 4, 30, 4, 4);
      paint::FillFlat(cr, c.b);
      break;
    case kJacketSleeve:
      // Unlike kLongSleeve, this sleeve has its own outline and narrows from 18 at the shoulder to
      // 15 at the elbow. Its rows use slot 7, which is not cut to the arm, so the shape has to fit
      // by itself.
      paint::CapsulePath(cr, 0, 0, 18, 0, L + 4, 15);
      paint::FillOutlined(cr, c.a, 3);
      break;
    default:
      break;
  }
}

// The origin is the elbow. Sleeves stop 4 units before the wrist to leave the hand bare; the plain
// glove starts 14 before the wrist and runs 40 past it, wide enough for the game's cut to shape it
// to the hand.
void ForearmClothes(cairo_t* cr, const ClothesRow& c) {
  const double W = kForearmLength;  // the wrist
  switch (c.style) {
    case kCuffSleeve: Band(cr, -20, W - 4, 30, c.a); Band(cr, W - 12, W - 4, 30, c.b); break;
    case kStripeCuff: Band(cr, -20, W - 4, 30, c.a); Stripes(cr, -4, W - 4, 30, c.b); break;
    case kGlove: Band(cr, W - 14, W + 40, 36, c.a); Band(cr, W - 14, W - 6, 36, c.b); break;
    case kWristband: Cuff(cr, W - 16, W - 2, 14.5, c.a); Band(cr, W - 11, W - 7, 14, c.b); break;
    case kWatch:
      Cuff(cr, W - 12, W - 4, 13, c.a);
      paint::EllipsePath(cr, 8, W - 8, 7, 7);
      paint::FillOutlined(cr, c.b, 2.5);
      break;
    case kBracelet:
      // Five beads in one path, centred on the arm at x -9, -4.5, 0, 4.5 and 9.
      for (int i = -2; i <= 2; ++i) paint::EllipsePath(cr, 4.5 * i, W - 6, 3, 3);
      paint::FillOutlined(cr, c.a, 1.5);
      break;
    case kBigGlove: {
      const double p[] = {-16, W - 10, 16, W - 12, 22, W + 10, 12, W + 30, -8, W + 30, -18, W + 12};
      paint::BlobPath(cr, p, 6);
      paint::FillOutlined(cr, c.a, 3);
      // Painted after the glove so that the cuff, from W - 16 to W - 4, covers the glove's upper
      // edge at W - 10 to W - 12.
      Cuff(cr, W - 16, W - 4, 15, c.b);
      break;
    }
    case kJacketCuff:
      paint::CapsulePath(cr, 0, 0, 15, 0, W - 10, 14);
      paint::FillOutlined(cr, c.a, 3);
      Cuff(cr, W - 16, W - 4, 15, c.b);
      break;
    default:
      break;
  }
}

// Trousers run from 24 above the hip to 24 past L, so the cloth goes on over the knee, where the
// shin's trouser legs start at -20. A matching leg takes two items, one on the thigh and one on
// the shin.
void ThighClothes(cairo_t* cr, const ClothesRow& c) {
  const double L = kThighLength;
  switch (c.style) {
    case kShorts: Band(cr, -24, 52, 36, c.a); Band(cr, 44, 52, 36, c.b); break;
    // The second band is a stripe down the middle of the leg, 6 units wide here and 8 for
    // kStripeTrousers.
    case kTrousers: Band(cr, -24, L + 24, 36, c.a); Band(cr, -24, L + 24, 3, c.b); break;
    case kStripeTrousers: Band(cr, -24, L + 24, 36, c.a); Band(cr, -24, L + 24, 4, c.b); break;
    case kWideTrousers: Band(cr, -24, L + 24, 36, c.a); Stripes(cr, 10, L, 36, c.b, 34); break;
    case kSkirt:
    case kLongSkirt: {
      // One outline serves both skirts: the short one is 62 long and flares to 34, the long one is
      // 122 long and flares to 30. The front corner of the hem stands 4 units further out than the
      // back one.
      double len = c.style == kSkirt ? 62 : 122, flare = c.style == kSkirt ? 34 : 30;
      cairo_move_to(cr, -24, -20);
      cairo_line_to(cr, 24, -20);
      cairo_line_to(cr, flare + 4, len);
      cairo_curve_to(cr, 10, len + 8, -10, len + 8, -flare, len);
      cairo_close_path(cr);
      paint::FillOutlined(cr, c.a, 3);
      cairo_move_to(cr, -flare + 4, len - 8);
      cairo_curve_to(cr, -10, len, 10, len, flare, len - 8);
      paint::Stroke(cr, c.b, 4);
      break;
    }
    case kPocket:
      paint::RoundRectPath(cr, -4, 26, 20, 22, 4);
      paint::FillOutlined(cr, c.a, 2.5);
      cairo_move_to(cr, -4, 32);
      cairo_line_to(cr, 16, 32);
      paint::Stroke(cr, c.b, 2.5);
      break;
    case kKneePad:
      // Reaches from 18 above the knee to 12 below it, and is shifted forward: x runs from -12 to
      // 22.
      paint::RoundRectPath(cr, -12, L - 18, 34, 30, 9);
      paint::FillOutlined(cr, c.a, 3);
      paint::Shine(cr, 2, L - 8, 8, 4, 0.4);
      break;
    default:
      break;
  }
}

// Socks and stockings are bands 60 to either side that run down to 140, so that the game's cut can
// shape them to the foot as well. Trouser legs are half as wide and stop at 106.
void ShinClothes(cairo_t* cr, const ClothesRow& c) {
  switch (c.style) {
    case kAnkleSock: Band(cr, 90, 140, 60, c.a); Band(cr, 90, 96, 60, c.b); break;
    case kKneeSock: Band(cr, 14, 140, 60, c.a); Band(cr, 14, 24, 60, c.b); break;
    case kStripeSock: Band(cr, 14, 140, 60, c.a); Stripes(cr, 14, 104, 60, c.b, 20); break;
    case kStocking: Band(cr, -20, 140, 60, c.a); break;
    case kTrouserLeg: Band(cr, -20, 106, 30, c.a); Band(cr, 98, 106, 30, paint::Darker(c.a, 0.2)); break;
    case kLegWarmer:
      paint::RoundRectPath(cr, -20, 54, 40, 52, 12);
      paint::FillOutlined(cr, c.a, 3);
      // The stripes reach only 16 to either side of a warmer that is 20 wide on both, since slot 4
      // is not cut and wider stripes would run over its outline. They start at y 62, 76 and 90.
      Stripes(cr, 56, 104, 16, c.b, 14);
      break;
    case kShinGuard:
      paint::RoundRectPath(cr, -2, 24, 22, 64, 8);
      paint::FillOutlined(cr, c.a, 3);
      cairo_move_to(cr, 9, 32);
      cairo_line_to(cr, 9, 80);
      paint::Stroke(cr, c.b, 3);
      break;
    case kAnkleBand: Cuff(cr, 92, 101, 13.5, c.a); break;
    case kFlare:
      cairo_move_to(cr, -18, -18);
      cairo_line_to(cr, 18, -18);
      cairo_line_to(cr, 30, 112);
      cairo_line_to(cr, -28, 112);
      cairo_close_path(cr);
      paint::FillOutlined(cr, c.a, 3);
      break;
    default:
      break;
  }
}

// Chooses by body part only; the style is looked up in the painter. A new Attach value needs a
// case here and in FrameOf.
void DrawClothes(cairo_t* cr, const ClothesRow& c) {
  switch (c.on) {
    case kOnTorso: TorsoClothes(cr, c); break;
    case kOnUpperArm: UpperArmClothes(cr, c); break;
    case kOnForearm: ForearmClothes(cr, c); break;
    case kOnThigh: ThighClothes(cr, c); break;
    case kOnShin: ShinClothes(cr, c); break;
  }
}

}  // namespace

// Paints and saves the items in table order and returns one list line for each, so the picture
// number, the key and the line's position all come from the same k.
std::vector<std::string> WriteClothes(const Options& opt) {
  std::vector<std::string> lines;
  int k = 0;
  for (const ClothesRow& row : kClothes) {
    const Canvas2& f = FrameOf(row.on);
    // A fresh canvas for each row, since the vest's clearing and the empty ground around an item
    // both rely on nothing else having been painted there.
    Canvas c(f.w, f.h);
    BeginPiece(c, f);
    DrawClothes(c.cr(), row);
    c.Save(opt, paint::CachePath(9, k));
    char key[16];
    // Pads the number to three digits, so item 7 becomes vestajxo007. That takes 12 of the 16
    // bytes with the closing zero.
    std::snprintf(key, sizeof key, "vestajxo%03d", k);
    // The order of the numbers is the list's format: anchor x and y, body part, slot, price. For
    // item 7 the last three are 2, 1 and 0; a price of 0 is written as it stands, and the shop's
    // default is not filled in here.
    lines.push_back(DottedName(key, {f.ax, f.ay, int(row.on), row.slot, row.price}));
    ++k;
  }
  return lines;
}

}  // namespace datagen::body
