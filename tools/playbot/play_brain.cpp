// The play bot's greedy player: menus by clicking their items, results and
// credits by the decide button, and on the stage: face the nearest enemy
// (turning round with a backward double tap), keep a shooting distance, rise
// to its height, hold the gun's trigger, answer every quiz question right and
// spend a full power gauge on the power special.
#include "tools/playbot/play_brain.h"

#include <cmath>
#include <cstdlib>

#include "actors/actor_record.h"
#include "frame/frame_loop.h"
#include "frame/loading.h"
#include "core/menu_widgets.h"
#include "frame/startup.h"
#include "frame/title_menu.h"
#include "player/loadout.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "quiz/quiz_state.h"
#include "world/hud.h"

const char* const kBotKeyNames[BOT_KEY_COUNT] = {"LEFT", "RIGHT", "UP", "DOWN", "space", "G", "A", "S", "D", "F"};

namespace {

constexpr int kTitleItemStart = 0;
constexpr int kTitleItemQuit = 7;
constexpr int kQuitItemEnd = 2;
constexpr long kClickGap = 40;       // ticks between two clicks on a menu that has not answered
constexpr long kDecideGap = 30;      // ticks between two presses of decide
constexpr long kKeyRearm = 26;       // a direction let go is not pressed again sooner (no double tap by chance)
constexpr long kTurnGap = 45;        // ticks between two turns
constexpr double kShootRange = 1300;
constexpr double kHeightSlack = 70;
constexpr int kBossHp = 300;         // an enemy this tough is fought first by the boss-fighting styles

// The centre of a grid menu's item k, in game pixels.
void ItemCentre(const IconGridMenu& menu, int k, int* x, int* y) {
  *x = menu.posX + (k % kIconGridColumns) * menu.cellWidth + menu.cellWidth / 2;
  *y = menu.posY + (k / kIconGridColumns) * menu.cellHeight + menu.cellHeight / 2;
}

void StartClick(PlayBrain& b, const IconGridMenu& menu, int item, long tick) {
  if (b.clickStep != 0 || tick - b.lastClickTick < kClickGap) return;
  ItemCentre(menu, item, &b.clickX, &b.clickY);
  b.clickStep = 1;
  b.lastClickTick = tick;
}

// The wrapped distance in x from the player to x, in -W/2..W/2.
double WrappedDx(double x) {
  double dx = x - gPlayer.posX;
  const double w = gWorldWidth;
  if (w > 0) {
    dx = std::fmod(dx, w);
    if (dx > w / 2) dx -= w;
    if (dx < -w / 2) dx += w;
  }
  return dx;
}

bool IsTarget(const ActorRecord& a) {
  return a.active != 0 && a.isPickup == 0 && a.kind < kPickupKindFirst && a.dying == 0 && a.hp > 0;
}

// The enemy the player goes for: the nearest, counting height half; a boss
// first when the style fights bosses.
const ActorRecord* ChooseTarget(bool bossFirst) {
  const ActorRecord* best = nullptr;
  double bestScore = 0;
  for (const ActorRecord& a : gActorTable) {
    if (!IsTarget(a)) continue;
    double score = std::fabs(WrappedDx(a.posX)) + 0.5 * std::fabs(a.posY - gPlayer.posY);
    if (bossFirst && a.maxHp >= kBossHp) score -= 100000;
    if (!best || score < bestScore) {
      best = &a;
      bestScore = score;
    }
  }
  return best;
}

// A pickup worth fetching: healing while hurt, food while the healing
// reserve has room, anything while no enemy is near.
const ActorRecord* ChoosePickup(bool hurt, bool hungry, bool anything) {
  const ActorRecord* best = nullptr;
  double bestDistance = 0;
  for (const ActorRecord& a : gActorTable) {
    if (a.active == 0 || a.isPickup == 0 || a.collected != 0 || a.kind < kPickupKindFirst) continue;
    const bool heals = a.foodValue > 0 || a.hpRestore > 0;
    if (!(anything || ((hurt || hungry) && heals))) continue;
    const double d = std::fabs(WrappedDx(a.posX));
    if (d > (heals && hurt ? 4000 : heals && hungry ? 2500 : 1500)) continue;
    if (!best || d < bestDistance) {
      best = &a;
      bestDistance = d;
    }
  }
  return best;
}

// The button (1..4) that answers the question on screen right.
int RightButton() {
  if (gNumberEntryState == 0) return gQuiz.correctChoice;
  const int at = gAnswerDigit < 0 ? gNumberAnswerTopDigit : gAnswerDigit;
  if (at < 0 || at >= kNumberDigitsMax) return 4;
  const int digit = gNumberAnswerDigits[at];
  return digit == 0 ? 4 : (digit + 2) / 3;
}

bool CanTurn(const PlayerObject& p) {
  return p.onGround == 1 && (p.state == PLAYER_FREE || p.state == PLAYER_USE_ITEM) && gPlayerDownCount == 0;
}

// The turn round: let every direction go, tap the key away from the facing
// side, let go, then press it again and hold it with button 7: the ground
// flip a backward double tap starts lands facing the other way.
bool TurnMacro(PlayBrain& b, BotChoice& c, int want) {
  if (b.turnStep == 0) return false;
  b.turnStep += 1;
  const int s = b.turnStep;
  if (s >= 9 && gPlayer.facing == want && gPlayer.state != PLAYER_GROUND_FLIP) {
    b.turnStep = 0;
    return false;
  }
  c.held[b.turnKey] = (s >= 4 && s <= 5) || s >= 9;
  c.held[BOT_KICK] = s >= 10;
  if (s >= 60) b.turnStep = 0;
  return true;
}

// How the player fights for a stretch of play; the bot's driver picks one
// per stretch and tries another when a stretch ends with the player down.
struct Style {
  bool melee;          // close in and kick instead of keeping a throwing distance
  double nearD, farD;  // the distance kept from the target
  double bombReach;    // shots closer than this are run from
  double biteReach;    // enemies closer than this are run from
  bool greedy;         // fetch pickups even with enemies about
  int hopEvery;        // a hop every this many ticks (0 none), to spoil aimed shots
  double bossReach;    // the dashing boss closer than this is run from
  bool bossFight;      // go for a boss and fight it at close range instead of keeping clear
  bool shoot;          // hold the held item's button while the target is in front
};

constexpr Style kStyles[] = {
    {false, 380, 800, 380, 240, false, 0, 400, false, false},  {false, 700, 1000, 600, 240, false, 0, 500, false, false},
    {true, 70, 170, 380, 0, false, 0, 300, false, false},      {false, 380, 800, 380, 240, true, 0, 400, false, false},
    {false, 500, 900, 500, 300, false, 90, 500, false, false}, {true, 70, 170, 500, 0, true, 60, 300, false, false},
    {false, 250, 600, 300, 200, false, 45, 400, false, false}, {false, 800, 1200, 700, 350, true, 0, 600, false, false},
    {true, 60, 150, 380, 0, false, 0, 0, true, false},         {false, 200, 450, 300, 0, false, 0, 0, true, false},
    // Shots are not run from: the nearest target may be a shot, which one hit bursts.
    {false, 300, 700, 0, 200, false, 0, 400, false, false},    {true, 60, 150, 0, 0, false, 0, 0, true, false},
    // The same ways of keeping a distance, firing the held item.
    {false, 380, 800, 380, 240, false, 0, 400, false, true},   {false, 700, 1000, 600, 240, false, 0, 500, false, true},
    {false, 500, 900, 500, 300, false, 90, 500, false, true},  {false, 250, 600, 300, 200, false, 45, 400, false, true},
    {false, 200, 450, 300, 0, false, 0, 0, true, true},        {false, 300, 700, 0, 200, false, 0, 400, false, true},
};
constexpr int kStyleCount = int(sizeof kStyles / sizeof kStyles[0]);
static_assert(kStyleCount == kBotStyleCount);

void PlayStage(PlayBrain& b, BotChoice& c, long tick) {
  const PlayerObject& p = gPlayer;
  const Style& style = kStyles[(b.variant % kStyleCount + kStyleCount) % kStyleCount];
  if (TurnMacro(b, c, b.turnKey == BOT_RIGHT ? 1 : -1)) return;

  const ActorRecord* target = ChooseTarget(style.bossFight);
  double dx = 0, dy = 0;
  int side = p.facing;
  if (target) {
    dx = WrappedDx(target->posX);
    dy = target->posY - p.posY;
    side = dx >= 0 ? 1 : -1;
  }
  const int forwardKey = p.facing == 1 ? BOT_RIGHT : BOT_LEFT;
  const int backKey = p.facing == 1 ? BOT_LEFT : BOT_RIGHT;

  // The quiz: a right answer throws toward the facing side, so answer while
  // an enemy is in front (or none is near); with a full gauge hold Back for
  // the power special.
  const bool answerable = gInputLock == 0 && gQuiz.quizState == QUIZ_WAIT_ANSWER && gQuiz.tick.inputDelay <= 1 &&
                          !b.heldBefore[BOT_ANSWER1] && !b.heldBefore[BOT_ANSWER2] && !b.heldBefore[BOT_ANSWER3] &&
                          !b.heldBefore[BOT_ANSWER4];
  const bool inFront = !target || (side == p.facing && std::fabs(dx) < kShootRange);
  // The throw roots the player for a while: not with the dashing boss about
  // to reach it.
  bool bossNear = false;
  for (const ActorRecord& a : gActorTable) {
    if (style.bossFight) break;
    if (IsTarget(a) && a.kind == ACTOR_DASHING_BOSS && std::fabs(a.posX - p.posX) < style.bossReach + 250 &&
        std::fabs(a.posY - p.posY) < style.bossReach + 250)
      bossNear = true;
  }
  if (answerable && inFront && !bossNear) {
    c.held[BOT_ANSWER1 + RightButton() - 1] = true;
    if (gPowerGauge >= 100) c.held[backKey] = true;
    return;
  }

  // Fetch healing while hurt, food while the reserve has room and no enemy
  // is close, or pickups while none is near.
  const bool hurt = p.hp < p.maxHp * 7 / 10;
  const bool hungry = p.hp + gHealReserve < p.maxHp + gHealReserveMax - 8;
  const double enemyDistance = target ? std::fabs(dx) : 1e9;
  const ActorRecord* pickup = ChoosePickup(hurt, hungry, style.greedy || enemyDistance > 1500);
  if (pickup && (enemyDistance > (style.greedy ? 300 : 500) || hurt)) {
    const double px = WrappedDx(pickup->posX);
    if (std::fabs(px) > 30) c.held[px > 0 ? BOT_RIGHT : BOT_LEFT] = true;
    return;
  }

  if (!target) return;

  // The dashing boss dives on a player well below it while it flies in the
  // upper half, and holds on and bites when it reaches the player: keep
  // clear of it sideways while it could dive or is diving, and out from
  // under it. Its reach is measured unwrapped, as it measures it.
  for (const ActorRecord& a : gActorTable) {
    if (style.bossFight) break;
    if (!IsTarget(a) || a.kind != ACTOR_DASHING_BOSS) continue;
    const double bx = a.posX - p.posX;
    const double by = a.posY - p.posY;
    const bool couldDive = by < -250 && a.posY < 0.5 * gGroundY + 60;
    const bool diving = a.variant == 1;
    const bool close = std::fabs(bx) < style.bossReach && std::fabs(by) < style.bossReach;
    if (((couldDive || diving) && std::fabs(bx) < 850) || close) {
      c.held[bx > 0 ? BOT_LEFT : BOT_RIGHT] = true;
      if (close && by > -150 && tick % 30 < 10) c.held[BOT_UP] = true;
      return;
    }
  }

  // A shot about to reach the player is ducked under (most come from above
  // the waist) or, low, jumped over.
  if (p.onGround == 1) {
    for (const ActorRecord& a : gActorTable) {
      if (!IsTarget(a) || a.kind != ACTOR_SHOT) continue;
      const double ax = WrappedDx(a.posX);
      const double closing = ax > 0 ? p.velX - a.velX : a.velX - p.velX;
      if (closing <= 0 || std::fabs(a.posY - p.posY) > 150) continue;
      const double ticks = std::fabs(ax) / closing;
      if (ticks < 12) {
        c.held[a.posY - p.posY < -30 ? BOT_DOWN : BOT_UP] = true;
        break;
      }
    }
  }

  // Keep out of reach: away from the nearest body close by (bites, shots).
  const ActorRecord* threat = nullptr;
  double threatDistance = 0;
  for (const ActorRecord& a : gActorTable) {
    if (!IsTarget(a)) continue;
    const double ax = WrappedDx(a.posX);
    const double reach = a.kind == ACTOR_SHOT ? style.bombReach : style.biteReach;
    if (std::fabs(ax) > reach || std::fabs(a.posY - p.posY) > reach) continue;
    const double d = std::fabs(ax) + std::fabs(a.posY - p.posY);
    if (!threat || d < threatDistance) {
      threat = &a;
      threatDistance = d;
    }
  }
  if (threat) {
    const double ax = WrappedDx(threat->posX);
    c.held[ax > 0 ? BOT_LEFT : BOT_RIGHT] = true;
    if (threat->posY > p.posY - 100) c.held[BOT_UP] = true;
    return;
  }

  // Turn toward the target.
  if (side != p.facing && std::fabs(dx) > 120) {
    if (CanTurn(p) && tick - b.lastTurnTick > kTurnGap) {
      b.turnKey = side == 1 ? BOT_RIGHT : BOT_LEFT;
      b.turnStep = 1;
      b.lastTurnTick = tick;
      c.held[b.turnKey] = false;
    }
    // In the air the player comes down first.
    return;
  }

  const double distance = std::fabs(dx);
  if (style.shoot && distance < kShootRange && std::fabs(dy) < 400) c.held[BOT_FIRE] = true;
  if (distance > style.farD) c.held[forwardKey] = true;
  else if (distance < style.nearD) c.held[backKey] = true;
  if (dy < -kHeightSlack) c.held[BOT_UP] = true;
  if (style.hopEvery > 0 && tick % style.hopEvery < 8) c.held[BOT_UP] = true;
  if (style.melee && distance < 260 && std::fabs(dy) < 180 && tick % 8 < 2) c.held[BOT_KICK] = true;
}

// The stir of a variant: in some 24-tick windows, picked from the variant and
// the window alone (so a replay of the stretch stirs the same), a hop or a
// step to one side is added to the style's own moves.
void StirMoves(const PlayBrain& b, BotChoice& c, long tick) {
  const unsigned way = unsigned(b.variant / kBotStyleCount);
  if (way == 0 || b.turnStep != 0) return;
  for (int k = BOT_ANSWER1; k <= BOT_ANSWER4; ++k)
    if (c.held[k]) return;  // a throw's answer is not spoiled
  unsigned h = way * 2654435761u ^ unsigned(tick / 24) * 2246822519u;
  h ^= h >> 15;
  h *= 2654435761u;
  h ^= h >> 13;
  // Never a held Down: at the exit gate it would leave the stage.
  switch (h % 10) {
    case 0:
    case 1: c.held[BOT_UP] = true; break;
    case 2:
      c.held[BOT_LEFT] = (h >> 8) & 1;
      c.held[BOT_RIGHT] = !c.held[BOT_LEFT];
      break;
    default: break;
  }
}

}  // namespace

BotChoice DecideBotInput(PlayBrain& b, long tick) {
  BotChoice c;
  const int ticks = gMainState.sceneTicks;
  switch (gSceneNo) {
    case SCENE_TITLE:
      if (ticks >= 60) {
        if (b.gamesFinished > 0) StartClick(b, gMainState.titleMenu, kTitleItemQuit, tick);
        else if (!b.gamePlayed) StartClick(b, gMainState.titleMenu, kTitleItemStart, tick);
      }
      break;
    case SCENE_QUIT:
      if (ticks >= 30) StartClick(b, gMainState.quitMenu, kQuitItemEnd, tick);
      break;
    case SCENE_RESULTS:
    case SCENE_ENDING: {
      const bool ready = gSceneNo == SCENE_RESULTS ? gResultFrame > 130 : ticks > 60;
      if (gSceneNo == SCENE_ENDING) b.gamesFinished = 1;
      if (ready && gMainState.leaveCounter == 0 && tick - b.lastDecideTick >= kDecideGap) b.lastDecideTick = tick;
      if (tick - b.lastDecideTick < 2) c.held[BOT_FIRE] = true;
      break;
    }
    case SCENE_STAGE:
      b.gamePlayed = true;
      PlayStage(b, c, tick);
      StirMoves(b, c, tick);
      break;
    default: break;
  }

  if (b.clickStep > 0) {
    c.mouse = b.clickStep;
    c.mouseX = b.clickX;
    c.mouseY = b.clickY;
    b.clickStep = b.clickStep >= 3 ? 0 : b.clickStep + 1;
  }

  // A direction let go is not pressed again for a while, so no double tap
  // comes by chance (the turn taps on purpose).
  for (int k : {BOT_LEFT, BOT_RIGHT, BOT_UP}) {
    if (b.turnStep != 0 && k == b.turnKey) continue;
    if (c.held[k] && !b.heldBefore[k] && tick - b.releasedAt[k] < kKeyRearm) c.held[k] = false;
  }
  for (int k = 0; k < BOT_KEY_COUNT; ++k) {
    if (c.held[k] && !b.heldBefore[k]) b.pressedAt[k] = tick;
    if (!c.held[k] && b.heldBefore[k]) b.releasedAt[k] = tick;
    b.heldBefore[k] = c.held[k];
  }
  return c;
}
