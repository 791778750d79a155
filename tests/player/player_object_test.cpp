// The player record's start values, the action-counter reset, the body
// defaults and the static reset of the player's counters.
#include "player/player_object.h"

#include <gtest/gtest.h>

#include "frame/startup.h"

namespace {

// Pins down the values that the player record and the body block inside it hold at four moments:
// construction, an action-counter reset, InitActorBase and the static reset. The reset tests first
// write values that differ from the expected ones, so a field the reset skips shows up as a
// failure. The records are local to each test, but the last test writes shared globals and relies
// on the reset itself to leave them at zero.
TEST(PlayerObject, StartsWholeAndReadyBeforeAnyStage) {
  // Built as gPlayer is at start-up (static storage, the record's own start
  // values), away from gPlayer, which other tests of this program may change.
  static PlayerObject fresh;
  {
    const PlayerObject& player = fresh;
    EXPECT_EQ(player.hp, 100);
    EXPECT_EQ(player.maxHp, 100);
    EXPECT_EQ(player.size, 40);
    EXPECT_EQ(player.shapeKind, 10);
    EXPECT_EQ(player.mass, 3.0);
    EXPECT_EQ(player.contactDamage, 1);
    EXPECT_EQ(player.soundId, 41);
    EXPECT_EQ(player.lastDecalFrame, 5);
    EXPECT_EQ(player.decalsOn, 1);
    EXPECT_EQ(player.workImage, -1);
    EXPECT_EQ(player.baseImage, -1);
    EXPECT_EQ(player.nameImage, -1);
    EXPECT_EQ(player.facing, 1);
    // One loop covers all seven flags, so a failure shows the wrong value but not which part it
    // belongs to.
    for (int on : {player.frontArmOn, player.backArmOn, player.frontLegOn, player.backLegOn, player.hatOn,
                   player.glassesOn, player.heldItemInHand})
      EXPECT_EQ(on, 1);
    EXPECT_EQ(player.bodyScale, 1.0);
    EXPECT_EQ(player.swingBlend, 1.0);
    EXPECT_EQ(player.previewScale, 1.0);
    // Exact equality works because 0.93 is stored as a double and never computed; a float field
    // would widen to a slightly different number and fail.
    EXPECT_EQ(player.baseScale, 0.93);
    EXPECT_EQ(player.limbRegrowTime, 1200);
    EXPECT_EQ(player.voiceCooldown, 1);
    EXPECT_EQ(player.swayDir, 1);
    EXPECT_EQ(player.flashSide, 1);
    EXPECT_EQ(player.state, 0);
    // Static storage is zeroed before any constructor runs, so high array entries such as this one
    // read 0 without a start value of their own.
    EXPECT_EQ(player.headImage[199], 0);
    EXPECT_EQ(player.partFileNames[9][199][0], u'\0');
  }
}

TEST(PlayerObject, ClearingTheActionCountersTouchesNothingElse) {
  static PlayerObject player;
  player.actionTimer = 7, player.actionPhase = 2, player.actionVarA = 3;
  player.actionVarB = 4, player.actionVarC = 5, player.actionVarD = 6;
  // These fields sit outside the reset, so code that changes state must clear subState itself, as
  // StandStill does in the player scenes.
  player.state = 112, player.subState = 4, player.swellPhase = 2, player.hp = 55;
  ClearPlayerActionCounters(player);
  for (int counter : {player.actionTimer, player.actionPhase, player.actionVarA, player.actionVarB,
                      player.actionVarC, player.actionVarD})
    EXPECT_EQ(counter, 0);
  EXPECT_EQ(player.state, 112);
  EXPECT_EQ(player.subState, 4);
  EXPECT_EQ(player.swellPhase, 2);
  EXPECT_EQ(player.hp, 55);
}

TEST(PlayerObject, RecordsOfAnyKindShareTheBodyBlockFirst) {
  static PlayerObject player;
  ActorBase& body = player;
  // Converting to a base can shift the address; comparing as void* shows that the shift is zero
  // here.
  EXPECT_EQ(static_cast<void*>(&body), static_cast<void*>(&player));
}

TEST(ActorBase, InitWritesDefaultsAndKeepsTheOwnersSizes) {
  ActorBase body;
  body.posX = 5, body.posY = 6, body.angle = 1, body.velX = 2, body.velY = 3, body.spin = 4;
  body.mass = 2.5, body.size = 99, body.shapeKind = 3, body.imageW = 64, body.imageH = 32, body.drawLayer = 2;
  body.active = 1, body.age = 50, body.workImage = 77, body.decalSize = 12, body.baseImage = 78;
  body.hp = 1, body.maxHp = 1, body.contactDamage = 9, body.hitFlag = 1, body.kindWork[5] = 8;
  body.soundId = 3, body.lastDecalFrame = 900, body.decalCount = 4, body.landTicks = 3, body.decalsOn = 0;
  body.nameImage = 5, body.nameImageWidth = 120, body.facing = -1, body.dxToPlayer = 7, body.dyToPlayer = 8;
  body.dxFacing = 9, body.bodyContactOff = 1, body.absDxToPlayer = 7;
  ActorBase& result = InitActorBase(body);
  EXPECT_EQ(&result, &body);
  EXPECT_EQ(body.posX, 0);
  EXPECT_EQ(body.spin, 0);
  // These are plain body defaults, not the player's: size 25 against 40, hp 10 against 100. A
  // player passed through InitActorBase would need its own values set again.
  EXPECT_EQ(body.size, 25);
  EXPECT_EQ(body.shapeKind, 0);
  EXPECT_EQ(body.active, 0);
  EXPECT_EQ(body.workImage, -1);
  EXPECT_EQ(body.baseImage, -1);
  EXPECT_EQ(body.hp, 10);
  EXPECT_EQ(body.maxHp, 10);
  EXPECT_EQ(body.contactDamage, 1);
  EXPECT_EQ(body.kindWork[5], 0);
  EXPECT_EQ(body.soundId, 41);
  EXPECT_EQ(body.lastDecalFrame, 5);
  EXPECT_EQ(body.decalsOn, 1);
  EXPECT_EQ(body.nameImage, -1);
  EXPECT_EQ(body.facing, 1);
  EXPECT_EQ(body.bodyContactOff, 0);
  EXPECT_EQ(body.absDxToPlayer, 0);
  // Kept for the owner.
  EXPECT_EQ(body.mass, 2.5);
  EXPECT_EQ(body.imageW, 64);
  EXPECT_EQ(body.imageH, 32);
  EXPECT_EQ(body.drawLayer, 2);
  EXPECT_EQ(body.decalSize, 12);
  // The width survives although nameImage went back to -1, so a nonzero width does not prove that
  // a name image exists.
  EXPECT_EQ(body.nameImageWidth, 120);
}

TEST(PlayerObject, StaticInitialisersClearTheKnockDownCounterAndLimbTimers) {
  gPlayerDownCount = 120;
  gButton7HeldFrames = 30;
  for (int& timer : gLimbRegrowTimer) timer = 500;
  // Called on counters already in use, so it must assign the zeros and cannot rely on zeroed
  // storage.
  RunStaticInitialisers();
  EXPECT_EQ(gPlayerDownCount, 0);
  EXPECT_EQ(gButton7HeldFrames, 0);
  for (int timer : gLimbRegrowTimer) EXPECT_EQ(timer, 0);
}

}  // namespace
