// The player character's record gPlayer and the player globals the rest of
// the game reads: its position as ints, knock-down counter, power gauge, heal
// reserve, the held item's magazine and the limb regrowth timers.
//
// gPlayer lives at a fixed address for the whole run; the actor manager, the
// effects and the HUD keep pointers into it (hp, posX, posY).
#pragma once

#include "core/general.h"
#include "actors/actor_base.h"
#include "player/loadout.h"

// Kinds of held item (itemParam row 0). Kinds 6..10 are special guns that use
// the charged attack; gPowerMode then holds the kind.
enum HeldItemKind : int {
  HELD_BURST_GUN = 0,
  HELD_TRIPLE_GUN = 1,
  HELD_DOLL_GUN = 2,
  HELD_SWORD = 3,
  HELD_LASER = 4,
  HELD_TOSS_GUN = 5,
};

// Catalog categories in cache-folder order (partFileNames rows).
enum PartCategory : int {
  CATEGORY_HEAD = 0,
  CATEGORY_TORSO = 1,
  CATEGORY_ARM = 2,
  CATEGORY_LEG = 3,
  CATEGORY_FACE = 4,
  CATEGORY_HELD_ITEM = 5,
  CATEGORY_HAT = 6,
  CATEGORY_GLASSES = 7,
  CATEGORY_SHOES = 8,
  CATEGORY_CLOTHES = 9,
  kPartCategoryCount = 10,
};

constexpr int kFramesPerPart = 12;  // faces and held items have 12 image slots each

// One composed body piece: the bare part with the worn clothes painted over it.
struct ComposedPart {
  int image = 0;      // the composite (and the clean mask of the work image)
  int anchorX = 0;    // where the part's anchor lies in the composite
  int anchorY = 0;
  int width = 0;
  int workImage = 0;  // copy carrying damage marks; in the forearm and shin records the regrowth image's width
};

// Pieces of composedParts, in their order.
enum ComposedPiece : int {
  PIECE_TORSO = 0,
  PIECE_FOREARM = 1,
  PIECE_FRONT_UPPER_ARM = 2,
  PIECE_BACK_UPPER_ARM = 3,
  PIECE_SHIN = 4,
  PIECE_FRONT_THIGH = 5,
  PIECE_BACK_THIGH = 6,
  kComposedPieceCount = 7,
};

struct PlayerObject : ActorBase {
  // The start values of the block differ from a plain body's.
  PlayerObject() {
    size = 40;
    shapeKind = 10;
    mass = 3.0;
    hp = 100;
    maxHp = 100;
  }

  // ---- Figure scale ----
  double drawScale = 0;     // written each drawn tick by the projection (1.0 outside the stage)
  double baseScale = 0.93;  // effect sizes and the ground height use drawScale / baseScale

  // ---- Action state ----
  int actionTimer = 0;  // action counter 1: ticks in the current state or phase
  int actionPhase = 0;  // action counter 2: phase of the current state
  int actionVarA = 0;   // action counters 3..6: private to the state handler
  int actionVarB = 0;
  int actionVarC = 0;
  int actionVarD = 0;
  int state = 0;           // the action state
  int subState = 0;        // kick-combo sub-state 0..8 beside every state; 0 idle
  int swellPhase = 0;      // body swell after eating: 1..3 swell, 4 shrink, 0 none
  int armWavePhase = 0;    // back-arm wave of the standing pose: 0 free, 1 raise, 2 lower
  int eatTimer = 0;        // ticks since a pickup was eaten
  int jumpHoldFrames = 0;  // ticks Up has been held on the ground
  int catchFrames = 0;     // ticks left of the catch pose of the returning held item
  int powerUpFrame = 0;    // frame of the power-up sparkles, 0 = off
  int beamOn = 0;          // 1 while the laser fires this tick

  // ---- Limbs and worn items ----
  int frontArmOn = 1;
  int backArmOn = 1;
  int frontLegOn = 1;
  int backLegOn = 1;
  int hatOn = 1;
  int glassesOn = 1;
  int heldItemInHand = 1;  // 0 while it flies or after it was knocked away
  int onGround = 0;
  int kickFollowUp = 0;
  int atExitGate = 0;
  int talkFace = 0;       // mouth timer: positive counts up to 20, negative down to -30
  int regenTimer = 0;     // regeneration cycle 0..200
  int voiceCooldown = 1;  // <= 0 blocks talk lines; +1 per tick up to 1
  int pushLevel = 0;      // 0 no push, 1 a push, 2 a strong push
  int jumpBlocked = 0;
  int footLift = 0;       // height of the worn shoes
  int invulnerable = 0;
  int crouchCooldown = 0;
  int itemUseCount = 0;
  int specialBlocked = 0;
  int stateStarted = 0;
  int knockTimer = 0;
  int leapMode = 0;  // 0 none, 1 crouched aim, 2 lunge
  int leapFrames = 0;
  int leapLanding = 0;
  double swingBlend = 1.0;  // weight of the stride leg swing
  double aimAngle = 0;      // aim of the held item relative to the facing, radians
  int limbRegrowTime = 1200;
  double drawAngle = 0;     // angle + bodyLean
  double previewScale = 1.0;

  // ---- Catalog and composed images (one entry per part) ----
  int headImage[kPartsPerCategory] = {};
  int torsoImage[kPartsPerCategory] = {};
  int upperArmImage[kPartsPerCategory] = {};
  int forearmImage[kPartsPerCategory] = {};
  int thighImage[kPartsPerCategory] = {};
  int shinImage[kPartsPerCategory] = {};
  int faceImage[kPartsPerCategory][kFramesPerPart] = {};
  int heldItemImage[kPartsPerCategory][kFramesPerPart] = {};
  int hatImage[kPartsPerCategory] = {};
  int glassesImage[kPartsPerCategory] = {};
  int clothesImage[kPartsPerCategory] = {};
  int shoesImage[kPartsPerCategory] = {};
  int regrowArmImage = 0;  // a regrown forearm
  int regrowLegImage = 0;  // a regrown shin
  int lostForearmImage = 0;  // forearm with a cut mark, thrown when lost for the first time
  int lostShinImage = 0;
  ComposedPart composedParts[kComposedPieceCount] = {};
  int headWork[kPartsPerCategory] = {};  // per head: the copy that carries damage marks
  // Anchors as read from the part file names.
  double headAnchorX[kPartsPerCategory] = {}, headAnchorY[kPartsPerCategory] = {};
  double torsoAnchorX[kPartsPerCategory] = {}, torsoAnchorY[kPartsPerCategory] = {};
  double upperArmAnchorX[kPartsPerCategory] = {}, upperArmAnchorY[kPartsPerCategory] = {};
  double forearmAnchorX[kPartsPerCategory] = {}, forearmAnchorY[kPartsPerCategory] = {};
  double thighAnchorX[kPartsPerCategory] = {}, thighAnchorY[kPartsPerCategory] = {};
  double shinAnchorX[kPartsPerCategory] = {}, shinAnchorY[kPartsPerCategory] = {};
  double faceAnchorX[kPartsPerCategory] = {}, faceAnchorY[kPartsPerCategory] = {};
  double heldItemAnchorX[kPartsPerCategory] = {}, heldItemAnchorY[kPartsPerCategory] = {};
  double hatAnchorX[kPartsPerCategory] = {}, hatAnchorY[kPartsPerCategory] = {};
  double glassesAnchorX[kPartsPerCategory] = {}, glassesAnchorY[kPartsPerCategory] = {};
  double shoesAnchorX[kPartsPerCategory] = {}, shoesAnchorY[kPartsPerCategory] = {};
  double clothesAnchorX[kPartsPerCategory] = {}, clothesAnchorY[kPartsPerCategory] = {};
  // Joint points: elbow and knee relative to the upper-arm and thigh anchors,
  // torso points relative to the torso anchor.
  double elbowOffsetX[kPartsPerCategory] = {}, elbowOffsetY[kPartsPerCategory] = {};
  double kneeOffsetX[kPartsPerCategory] = {}, kneeOffsetY[kPartsPerCategory] = {};
  double torsoNeckX[kPartsPerCategory] = {}, torsoNeckY[kPartsPerCategory] = {};
  double torsoFrontShoulderX[kPartsPerCategory] = {}, torsoFrontShoulderY[kPartsPerCategory] = {};
  double torsoBackShoulderX[kPartsPerCategory] = {}, torsoBackShoulderY[kPartsPerCategory] = {};
  double torsoFrontHipX[kPartsPerCategory] = {}, torsoFrontHipY[kPartsPerCategory] = {};
  double torsoBackHipX[kPartsPerCategory] = {}, torsoBackHipY[kPartsPerCategory] = {};
  // Row 0: the held item's kind (HeldItemKind or 6..10); row 1: the shoes' height.
  int itemParam[2][kPartsPerCategory] = {};
  int clothesAttach[kPartsPerCategory] = {};  // attach point 0..4
  int clothesSlot[kPartsPerCategory] = {};    // painting order 0..11
  // Image widths (at least 2, for mirroring).
  int headWidth[kPartsPerCategory] = {};
  int faceWidth[kPartsPerCategory] = {};
  int heldItemWidth[kPartsPerCategory] = {};
  int hatWidth[kPartsPerCategory] = {};
  int glassesWidth[kPartsPerCategory] = {};
  TextSlot partFileNames[kPartCategoryCount][kPartsPerCategory] = {};  // the list lines per category

  // ---- Joints of the figure (world points; angles relative to the body, mirrored by facing) ----
  double neckX = 0, neckY = 0, headAngle = 0;
  double frontShoulderX = 0, frontShoulderY = 0, frontUpperArmAngle = 0;
  double frontElbowX = 0, frontElbowY = 0, frontForearmAngle = 0;
  double backShoulderX = 0, backShoulderY = 0, backUpperArmAngle = 0;
  double backElbowX = 0, backElbowY = 0, backForearmAngle = 0;
  double frontHipX = 0, frontHipY = 0, frontThighAngle = 0;
  double frontKneeX = 0, frontKneeY = 0, frontShinAngle = 0;
  double backHipX = 0, backHipY = 0, backThighAngle = 0;
  double backKneeX = 0, backKneeY = 0, backShinAngle = 0;
  double gunX = 0, gunY = 0, gunAngle = 0;
  double handX = 0, handY = 0;
  double reachPointX = 0, reachPointY = 0;
  double pelvisX = 0, pelvisY = 0;
  double jetSmokeX = 0, jetSmokeY = 0;

  // ---- Draw offsets, added to the body position for the joints ----
  double drawOffsetY = 0;
  double drawOffsetX = 0;

  // ---- Tail ----
  int swayDir = 1;  // direction of the stride spring
  int flashSide = 1;
  int interruptFrames = 0;  // 0 idle; 1..14 ticks since an interruption
  int blinkTimer = 0;
  int jetSmokeTimer = 0;
  int jetMode = 0;
  int subStateFrames = 0;
  double bodyScale = 1.0;  // swell scale 1.0 .. 1.15
  double squat = 0;        // knee bend and stride phase
  // Copies of the action flags taken each tick.
  int inUp = 0, inDown = 0, inRight = 0, inLeft = 0;
  int inUpDouble = 0, inDownDouble = 0, inRightDouble = 0, inLeftDouble = 0;
  int inButton6Double = 0, inButton7Double = 0;
  int inButton1 = 0, inButton2 = 0, inButton3 = 0, inButton4 = 0, inButton5 = 0, inButton6 = 0, inButton7 = 0;
  int inForwardDouble = 0, inBackDouble = 0, inBack = 0, inForward = 0;  // facing-relative
  // Limb history: 0 never lost, 2 just lost, 1 regrow time over; counted on to 30 by the drawing.
  int frontArmRegrow = 0, backArmRegrow = 0, frontLegRegrow = 0, backLegRegrow = 0;
  int legMissing = 0;  // 1 when either leg is off
  int forwardLatched = 0;
  int chargeFrames = 0;  // charge of held-item kinds 3 and 5
  int hatHits = 0;       // head hits toward knocking off the hat or glasses
  int resumeState = 0;   // state to resume after the recovery spin
  int dashDownDouble = 0;
  int airDownLatch = 0;
  int button7Lock = 0;
  double bodyLean = 0;  // lean of the whole body, added to angle
};

// The one player.
extern PlayerObject gPlayer;

extern int gPlayerX, gPlayerY;   // the player's position as ints, written by the update
extern double gPlayerHeadX;      // the head point, written by the figure's draw
extern double gPlayerHeadY;
extern int gPlayerDownCount;     // 0 while up; counted up while knocked down
extern int gPlayerFaceFrame;     // face frame 0..11
extern int gHeldItemFrame;       // held-item frame 0..11
extern double gThrownItemAngle;  // the held item's angle as it is caught; the catch drawing turns from it
constexpr int kLimbTimerCount = 6;
// Regrowth timers: front arm, back arm, front leg, back leg (the last two only cleared).
extern int gLimbRegrowTimer[kLimbTimerCount];
extern int gHealReserve;         // heal reserve, capped by gHealReserveMax (player/loadout.h)
extern int gPowerGauge;          // 0..300
extern int gPowerGaugeTotal;     // everything added to the gauge in this game
extern int gPowerMode;           // the special gun kind 6..10 of the held item, else 0
extern int gMagazineSize;        // magazine of the held item
extern int gAmmoLeft;            // ammunition left (energy ticks for the laser)
extern int gFocusLevel;          // 0..35, focus of Button 7 held in a low state
extern int gRecallLevel;         // 0..10, recall of the thrown held item
extern int gButton7HeldFrames;   // ticks Button 7 has been held
extern int gExitCharge;          // grows while Down is held at the exit gate; above 150 the stage ends

// The exit gate's charge back to 0, on every change of scene away from play.
void ClearExitCharge();
// Zeroes the six action counters (actionTimer .. actionVarD) and nothing else.
void ClearPlayerActionCounters(PlayerObject& player);
