// The worn outfit composed onto the figure's pieces, and the name plate.
//
// Clothes are painted slot by slot (slot 0 first, so higher slots lie on top).
// Low slots are underwear-like layers that must not stick out of the body:
// after painting one, the piece is cut back to the bare part's silhouette.
// The cut uses a mask of the composite's size with the bare part placed by its
// anchor, so it stays in register even after a wide item has grown the
// composite up or to the left.
#include "player/outfit_composition.h"

#include "core/general.h"
#include "core/image_effects.h"
#include "core/image_table.h"
#include "core/screen_state.h"
#include "core/text_images.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/part_catalog.h"

namespace {

constexpr int kClothingSlots = 12;
constexpr int kShoesAfterSlot = 2;   // shoes go on over the socks, under the trousers
constexpr int kSlotDrawnOverArm = 8; // worn over the front arm only (a bag strap, a shield)
constexpr int kCutMarkGroup = 55;
constexpr int kCutMarkFrame = 5;

// The bare part a piece is made of, with its anchor in that picture.
struct BarePart {
  int image;
  int anchorX, anchorY;
  bool hasWork;
};

int Index(int selection) {
  return selection < 0 ? 0 : selection >= kPartsPerCategory ? kPartsPerCategory - 1 : selection;
}

BarePart BareOf(const PlayerObject& p, int piece) {
  int torso = Index(gSelTorso), arm = Index(gSelArm), leg = Index(gSelLeg);
  switch (piece) {
    case PIECE_TORSO:
      return {p.torsoImage[torso], int(p.torsoAnchorX[torso]), int(p.torsoAnchorY[torso]), true};
    case PIECE_FOREARM:
      return {p.forearmImage[arm], int(p.forearmAnchorX[arm]), int(p.forearmAnchorY[arm]), false};
    case PIECE_FRONT_UPPER_ARM:
    case PIECE_BACK_UPPER_ARM:
      return {p.upperArmImage[arm], int(p.upperArmAnchorX[arm]), int(p.upperArmAnchorY[arm]), true};
    case PIECE_SHIN:
      return {p.shinImage[leg], int(p.shinAnchorX[leg]), int(p.shinAnchorY[leg]), false};
    default:
      return {p.thighImage[leg], int(p.thighAnchorX[leg]), int(p.thighAnchorY[leg]), true};
  }
}

// Paints overlay (with its anchor) over the piece; the composite grows to hold both.
void PaintOver(PlayerObject& p, int piece, int overlay, int ovAx, int ovAy) {
  ComposedPart& cp = p.composedParts[piece];
  if (overlay <= 0 || cp.image <= 0) return;
  bool hasWork = BareOf(p, piece).hasWork;
  double ax = cp.anchorX, ay = cp.anchorY;
  int w = ComposeImageLayers(&cp.image, hasWork ? &cp.workImage : nullptr, &ax, &ay, cp.image, cp.anchorX,
                             cp.anchorY, overlay, ovAx, ovAy);
  if (w <= 0) return;
  cp.anchorX = int(ax), cp.anchorY = int(ay);
  cp.width = w;
}

// Cuts the piece back to the bare part's silhouette.
void ClipToBare(PlayerObject& p, int piece) {
  if (gAbort) return;
  ComposedPart& cp = p.composedParts[piece];
  BarePart bare = BareOf(p, piece);
  if (cp.image <= 0 || bare.image <= 0) return;
  int w = 0, h = 0;
  if (GetGraphSize(cp.image, &w, &h) != 0) return;
  int mode = DX_BLENDMODE_PMA_ALPHA, param = 255;
  GetDrawBlendMode(&mode, &param);
  int mask = MakeScreen(w, h, TRUE);
  SetDrawScreen(mask);
  ClearDrawScreen();
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  DrawGraph(cp.anchorX - bare.anchorX, cp.anchorY - bare.anchorY, bare.image, TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  SetDrawBlendMode(mode, param);
  GraphBlend(cp.image, mask, 255, DX_GRAPH_BLEND_PMA_RGBA_SELECT_MIX, DX_RGBA_SELECT_SRC_R, DX_RGBA_SELECT_SRC_G,
             DX_RGBA_SELECT_SRC_B, DX_RGBA_SELECT_BLEND_A);
  DeleteGraph(mask);
}

// The pieces an attach point paints on; -1 ends the list.
void PiecesOf(int attach, int slot, int out[3]) {
  out[0] = out[1] = out[2] = -1;
  switch (attach) {
    case 0: out[0] = PIECE_FOREARM; break;
    case 1:
      out[0] = PIECE_FRONT_UPPER_ARM;
      if (slot != kSlotDrawnOverArm) out[1] = PIECE_BACK_UPPER_ARM;
      break;
    case 2: out[0] = PIECE_TORSO; break;
    case 3: out[0] = PIECE_SHIN; break;
    case 4: out[0] = PIECE_FRONT_THIGH, out[1] = PIECE_BACK_THIGH; break;
    default: break;
  }
}

int LostPiece(int composite, int width, int decalSize) {
  if (composite <= 0) return -1;
  return ComposeMaskedOverlay(composite, width / 2, GetImage(kCutMarkGroup, kCutMarkFrame), decalSize, decalSize);
}

}  // namespace

void RebuildPlayerPartImages(PlayerObject& player) {
  if (gAbort) return;
  const int order[kComposedPieceCount] = {PIECE_FOREARM, PIECE_FRONT_UPPER_ARM, PIECE_BACK_UPPER_ARM, PIECE_SHIN,
                                          PIECE_FRONT_THIGH, PIECE_BACK_THIGH, PIECE_TORSO};
  for (int piece : order) {
    BarePart bare = BareOf(player, piece);
    if (bare.image <= 0) continue;
    ComposedPart& cp = player.composedParts[piece];
    double ax = 0, ay = 0;
    int w = ComposeImageLayers(&cp.image, bare.hasWork ? &cp.workImage : nullptr, &ax, &ay, bare.image,
                               bare.anchorX, bare.anchorY, 0, 0, 0);
    if (w <= 0) continue;
    cp.anchorX = int(ax), cp.anchorY = int(ay);
    cp.width = w;
  }

  const int shoes = Index(gSelShoes);
  for (int slot = 0; slot < kClothingSlots; ++slot) {
    for (int k = 0; k < gPartCountClothes && k < kPartsPerCategory; ++k) {
      if (player.clothesSlot[k] != slot || gCustomizeTables[SHOP_CLOTHES][k] != 2) continue;
      int attach = player.clothesAttach[k];
      int pieces[3];
      PiecesOf(attach, slot, pieces);
      bool clip = attach == 2 ? slot <= 1 : slot <= 3;
      for (int i = 0; i < 3 && pieces[i] >= 0; ++i) {
        PaintOver(player, pieces[i], player.clothesImage[k], int(player.clothesAnchorX[k]),
                  int(player.clothesAnchorY[k]));
        if (clip) ClipToBare(player, pieces[i]);
      }
    }
    if (slot == kShoesAfterSlot) {
      PaintOver(player, PIECE_SHIN, player.shoesImage[shoes], int(player.shoesAnchorX[shoes]),
                int(player.shoesAnchorY[shoes]));
    }
  }

  const ComposedPart& forearm = player.composedParts[PIECE_FOREARM];
  const ComposedPart& shin = player.composedParts[PIECE_SHIN];
  if (player.lostForearmImage > 0) DeleteGraph(player.lostForearmImage);
  player.lostForearmImage = LostPiece(forearm.image, forearm.width, player.decalSize);
  if (player.lostShinImage > 0) DeleteGraph(player.lostShinImage);
  player.lostShinImage = LostPiece(shin.image, shin.width, player.decalSize);
  SetDrawScreen(DX_SCREEN_BACK);
}

void BuildPlayerNamePlate(PlayerObject& player) {
  if (player.nameImage > 0) DeleteGraph(player.nameImage);
  player.nameImage = -1;
  MakeTextLabelImage(&player.nameImage, GetNameText(1), GetNameText(2));
  player.nameImageWidth = player.nameImage > 0 ? GetImageWidth(player.nameImage) : 0;
}
