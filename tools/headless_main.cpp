// gorumtalvi-headless: runs the real program (start-up, loading, frame loop)
// without a window or sound device, on the platform layer's virtual clock, so
// it runs as fast as the machine allows and every run of the same input is
// the same run. It feeds a script of input events tick by tick, writes the
// picture of chosen ticks as PNG files and prints the game's state at the end.
//
//   gorumtalvi-headless --dir DIR [--ticks N] [--input FILE]
//                       [--shot TICK=PATH]... [--seed N] [--state] [--trace FILE]
//                       [--date YYYY-MM-DD] [--hide-text]
//
// Ticks count the passes of the frame loop from 0. Script lines (events of a
// tick are applied before that pass reads the devices; '#' starts a comment):
//   TICK key CODE|NAME down|up      key code 1..255 or a key name ("A", "space", "LEFT")
//   TICK pad BUTTON down|up         controller button 0..15, 40 left trigger, 41 right trigger
//   TICK stick X Y                  left stick, -32768..32767, up positive
//   TICK mouse X Y move|down|up     game pixels; down and up are the left button
//   TICK touch ID X Y down|move|up  finger ID 1..1000000, game pixels
// A script with pad or stick lines has its controller plugged in from the start.
// "--input -" reads the script from standard input while the game runs: the
// game waits for lines at a pass it has no lines for yet; "state TICK" runs
// up to that tick (the passes before it) and prints the state there, then
// waits for more. Events go in at the same point of a pass as from a file, so
// the same lines give the same run either way.
// --trace FILE writes one JSON object per tick, on its own line, after the
// pass: the tick, the scene, the stage event, its schedule place and tick, the
// live actors and objects and a hash of the actor table; two runs of the same
// input give the same file.
// --date fixes the calendar date the game reads (the dates of new high scores).
// --hide-text draws no text at all (the text is still laid out and measured):
// the pictures then show what lies under the text of the same run without it,
// which is what the text contrast check compares against.
// Exit codes: the game's (0), 2 for a bad command line or script or a trace
// file that cannot be created, 3 when a picture or the trace could not be
// written.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "actors/round_director.h"
#include "actors/actor_update.h"
#include "actors/object_pool.h"
#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/headless_hooks.h"
#include "frame/loading.h"
#include "frame/options_page.h"
#include "frame/save_game.h"
#include "frame/overlays.h"
#include "frame/scenes.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/player_update.h"
#include "quiz/digit_groups.h"
#include "quiz/quiz_state.h"
#include "world/building_row.h"
#include "world/burst_pool.h"
#include "world/camera_pan_shake.h"
#include "world/crowd.h"
#include "world/hud_counters.h"
#include "world/jet_beam_hits.h"
#include "world/effect_pools.h"
#include "world/round_world.h"
#include "world/stage_music.h"
#include "world/weather.h"
#include "viewer/music_player.h"
#include "frame/save_game.h"
#include "player/loadout.h"
#include "viewer/slide_show.h"
#include "world/fireworks_crows.h"
#include "world/stage_popups.h"
#include "world/thrown_props.h"
#include "world/results_tally.h"
#include "world/hud.h"
#include "world/props.h"
#include "frame/records.h"
#include "world/tutorial.h"
#include "core/screen_state.h"
#include "core/scene_state.h"
#include "tools/runner_core.h"

namespace {

struct Shot {
  long tick = 0;
  std::string path;
  bool written = false;
};

struct RunnerOptions {
  std::string dir;
  long ticks = -1;  // -1: until the game ends by itself
  std::string input;
  std::vector<Shot> shots;
  bool drawAll = false;
  bool noEnemies = false;
  bool seedGiven = false;
  unsigned seed = 0;
  bool state = false;
  std::string trace;  // per-tick trace file, empty for none
  int year = 0, month = 0, day = 0;  // the fixed date, year 0 for the clock
};

RunnerOptions gOptions;
std::vector<ScriptEvent> gScript;
std::size_t gNextEvent = 0;
long gPassesBegun = 0;
long gPassesRun = 0;
bool gPadUsed = false;
bool gShotFailed = false;
std::FILE* gTraceFile = nullptr;
bool gTraceFailed = false;

// "--input -": the script comes line by line on standard input while the game
// runs. The game waits at the pass of gPauseAt for more lines; "state TICK"
// lets it run up to that tick and prints the state there (gStateAtPause).
bool gInteractive = false;
long gPauseAt = 0;
bool gStateAtPause = false;
bool gInputEnded = false;
bool gInteractiveFailed = false;
int gInputLine = 0;

// The player's last 32 changes of action state or kick phase, oldest first
// once the ring has wrapped: tick, state, actionPhase, subState.
struct PlayerStateChange {
  long tick;
  int state, phase, subState;
};
constexpr int kStateLogSize = 32;
PlayerStateChange gStateLog[kStateLogSize];
int gStateLogCount = 0;  // changes seen in the whole run
int gLoggedState = 0, gLoggedSubState = 0;

void LogPlayerState(long tick) {
  if (gPlayer.state == gLoggedState && gPlayer.subState == gLoggedSubState) return;
  gLoggedState = gPlayer.state;
  gLoggedSubState = gPlayer.subState;
  gStateLog[gStateLogCount % kStateLogSize] = {tick, gPlayer.state, gPlayer.actionPhase, gPlayer.subState};
  gStateLogCount += 1;
}

constexpr int kExitUsage = 2;
constexpr int kListedAchievements = 30;
constexpr int kExitShotFailed = 3;

void Usage() {
  std::fprintf(stderr,
               "usage: gorumtalvi-headless --dir DIR [--ticks N] [--input FILE|-] [--shot TICK=PATH]... [--draw-all] "
               "[--no-enemies] [--hide-text] [--seed N] [--state] [--trace FILE] [--date YYYY-MM-DD]\n");
}

bool ParseCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "gorumtalvi-headless: %s needs a value\n", name);
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--dir") {
      const char* v = value("--dir");
      if (!v) return false;
      gOptions.dir = v;
    } else if (arg == "--ticks") {
      const char* v = value("--ticks");
      if (!v || !ParseLong(v, 0, 2000000000L, &gOptions.ticks)) {
        std::fprintf(stderr, "gorumtalvi-headless: --ticks takes a number of ticks, 0 or more\n");
        return false;
      }
    } else if (arg == "--input") {
      const char* v = value("--input");
      if (!v) return false;
      gInteractive = std::string(v) == "-";
      gOptions.input = gInteractive ? std::string() : Absolute(v);
    } else if (arg == "--shot") {
      const char* v = value("--shot");
      if (!v) return false;
      std::string spec = v;
      std::size_t eq = spec.find('=');
      long tick = 0;
      if (eq == std::string::npos || eq + 1 >= spec.size() ||
          !ParseLong(spec.substr(0, eq).c_str(), 0, 2000000000L, &tick)) {
        std::fprintf(stderr, "gorumtalvi-headless: --shot takes TICK=PATH, got \"%s\"\n", v);
        return false;
      }
      gOptions.shots.push_back(Shot{tick, Absolute(spec.substr(eq + 1)), false});
    } else if (arg == "--draw-all") {
      gOptions.drawAll = true;
    } else if (arg == "--no-enemies") {
      gOptions.noEnemies = true;
    } else if (arg == "--hide-text") {
      KitSetTextHidden(TRUE);
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      long seed = 0;
      if (!v || !ParseLong(v, 0, 4294967295L, &seed)) {
        std::fprintf(stderr, "gorumtalvi-headless: --seed takes a number 0..4294967295\n");
        return false;
      }
      gOptions.seedGiven = true;
      gOptions.seed = unsigned(seed);
    } else if (arg == "--state") {
      gOptions.state = true;
    } else if (arg == "--date") {
      const char* v = value("--date");
      int y = 0, m = 0, d = 0, used = 0;
      if (!v || std::sscanf(v, "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3 || v[used] != '\0' || y < 1 || m < 1 ||
          m > 12 || d < 1 || d > 31) {
        std::fprintf(stderr, "gorumtalvi-headless: --date takes YYYY-MM-DD\n");
        return false;
      }
      gOptions.year = y;
      gOptions.month = m;
      gOptions.day = d;
    } else if (arg == "--trace") {
      const char* v = value("--trace");
      if (!v || !*v) return false;
      gOptions.trace = Absolute(v);
    } else {
      std::fprintf(stderr, "gorumtalvi-headless: unknown argument \"%s\"\n", arg.c_str());
      return false;
    }
  }
  if (gOptions.dir.empty()) {
    std::fprintf(stderr, "gorumtalvi-headless: --dir is required\n");
    return false;
  }
  return true;
}

// ---- The hook -----------------------------------------------------------------------

void WriteShot(Shot& shot) {
  int target = GetDrawScreen();
  SetDrawScreen(DX_SCREEN_BACK);
  // Fast compression: a screenshot is looked at once, and a long replay may take many.
  constexpr int kFastPng = 1;
  if (SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, shot.path.c_str(), kFastPng) != 0) {
    std::fprintf(stderr, "gorumtalvi-headless: cannot write the picture of tick %ld to %s\n", shot.tick,
                 shot.path.c_str());
    gShotFailed = true;
  }
  shot.written = true;
  SetDrawScreen(target);
}

// A record of what the run went through, oldest first, for the state report:
// the entries past the last slot are counted, not kept.
template <class Entry, int kSlots>
struct RunLog {
  Entry entries[kSlots];
  int count = 0;
  long dropped = 0;
  void Add(const Entry& entry) {
    if (count == kSlots) dropped += 1;
    else entries[count++] = entry;
  }
};

// The player's action states in the order they came, each with the tick it began on.
struct StateRun {
  int state;
  long tick;
};
RunLog<StateRun, 64> gStateRuns;
int gLastPlayerState = 0;

void RecordPlayerState(long tick) {
  if (gStateRuns.count + gStateRuns.dropped > 0 && gLastPlayerState == gPlayer.state) return;
  gLastPlayerState = gPlayer.state;
  gStateRuns.Add({gPlayer.state, tick});
}

// How far the figure has gone along the street since the run began: every
// tick's step, the way round the street's seam taken as the short one.
double gWalkedX = 0;
double gLastPosX = 0;
bool gWalkStarted = false;

void RecordWalk() {
  double step = gPlayer.posX - gLastPosX;
  if (gWorldWidth > 0 && std::fabs(step) > gWorldWidth / 2.0) step -= std::copysign(double(gWorldWidth), step);
  if (gWalkStarted) gWalkedX += std::fabs(step);
  gLastPosX = gPlayer.posX;
  gWalkStarted = true;
}

// Every change of scene with the tick it was first seen after, the continue
// flag and the continues taken at that moment: how each stage ended (a game
// over clears the flag, the gate and the clears set it) and how the next one began.
struct SceneChange {
  long tick;
  int scene;
  int continueGame;
  int roundCount;
};
RunLog<SceneChange, 64> gSceneChanges;
int gLastScene = SCENE_TITLE;

void RecordSceneChange(long tick) {
  if (gSceneNo == gLastScene) return;
  gLastScene = gSceneNo;
  gSceneChanges.Add({tick, gSceneNo, gContinueGame, gRoundCount});
}

// The lesson's steps in the order they were reached, each with the tick after
// whose pass it was first seen: a scripted lesson shows which input turned
// which step.
struct TutorialStepChange {
  long tick;
  int step;
};
RunLog<TutorialStepChange, 128> gTutorialStepChanges;
int gLastTutorialStep = -1;

// The ticks at which the lesson's kick latch dropped from rest (the kick that
// turns a page, seen six ticks before the page turns), each with the player's
// kick sub-state in that tick.
struct TutorialLatchKick {
  long tick;
  int subState;
};
RunLog<TutorialLatchKick, 128> gTutorialLatchKicks;
int gLastTutorialLatch = 2;

void RecordTutorialStep(long tick) {
  if (gSceneNo != SCENE_TUTORIAL) {
    gLastTutorialStep = -1;
    gLastTutorialLatch = 2;
    return;
  }
  if (gTutorialKickLatch < gLastTutorialLatch - 1) gTutorialLatchKicks.Add({tick, gPlayer.subState});
  gLastTutorialLatch = gTutorialKickLatch;
  if (gTutorialStep == gLastTutorialStep) return;
  gLastTutorialStep = gTutorialStep;
  gTutorialStepChanges.Add({tick, gTutorialStep});
}

// The questions put up, by what they showed: text, a picture, a voice (one
// whose picture or voice could not be loaded is skipped, not shown). A
// question is put up when the quiz enters waiting for its answer from picking
// or loading; a number's next digit waits again after an answer.
int gQuizShown[3] = {0, 0, 0};
int gLastQuizState = QUIZ_IDLE;

void RecordQuizQuestion() {
  const bool putUp = gQuiz.quizState == QUIZ_WAIT_ANSWER &&
                     (gLastQuizState == QUIZ_IDLE || gLastQuizState == QUIZ_LOADING);
  gLastQuizState = gQuiz.quizState;
  if (!putUp) return;
  gQuizShown[gQuiz.mediaKind == MEDIA_VOICE ? 2 : gQuiz.mediaKind == MEDIA_TEXT ? 0 : 1] += 1;
}

// Food the player has eaten in the run, as a player sees it: a drumstick that
// flies into the figure. A food body counts once, on the pass it is taken.
int gFoodEaten = 0;
bool gFoodTaken[kActorSlots] = {};

void RecordFoodEaten() {
  for (int slot = 0; slot < kActorSlots; ++slot) {
    const ActorRecord& a = gActorTable[slot];
    const bool taken = a.active != 0 && a.kind >= ACTOR_FOOD_FIRST && a.kind <= ACTOR_FOOD_LAST && a.collected != 0;
    if (taken && !gFoodTaken[slot]) gFoodEaten += 1;
    gFoodTaken[slot] = taken;
  }
}

void TraceTick(long tick) {
  if (!gTraceFile || gTraceFailed) return;
  if (!WriteTraceLine(gTraceFile, tick)) {
    std::fprintf(stderr, "gorumtalvi-headless: cannot write the trace to %s at tick %ld\n", gOptions.trace.c_str(),
                 tick);
    gTraceFailed = true;
  }
}

// Objects spawned during the run, by kind and sub-kind: how many, on how many
// distinct ticks, and the first and last of those ticks. A slot counts as a
// new object when it comes to life, changes kind or starts its age again.
struct SpawnCensusRow {
  int kind = 0;
  int subKind = 0;
  int count = 0;
  int ticks = 0;
  long first = -1;
  long last = -1;
};
constexpr int kSpawnCensusRows = 64;
SpawnCensusRow gSpawnCensus[kSpawnCensusRows];
int gSpawnCensusCount = 0;
int gPrevObjectActive[kObjectSlots] = {};
int gPrevObjectKind[kObjectSlots] = {};
int gPrevObjectAge[kObjectSlots] = {};

void CountSpawn(int kind, int subKind, long tick) {
  SpawnCensusRow* row = nullptr;
  for (int i = 0; i < gSpawnCensusCount; ++i) {
    if (gSpawnCensus[i].kind == kind && gSpawnCensus[i].subKind == subKind) row = &gSpawnCensus[i];
  }
  if (!row) {
    if (gSpawnCensusCount >= kSpawnCensusRows) return;
    row = &gSpawnCensus[gSpawnCensusCount++];
    row->kind = kind;
    row->subKind = subKind;
  }
  row->count += 1;
  if (row->last != tick) row->ticks += 1;
  if (row->first < 0) row->first = tick;
  row->last = tick;
}

void TakeSpawnCensus(long tick) {
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    const ObjectRecord& o = gObjectTable[slot];
    const bool fresh = o.active > 0 && (gPrevObjectActive[slot] <= 0 || o.kind != gPrevObjectKind[slot] ||
                                        o.age < gPrevObjectAge[slot]);
    if (fresh) CountSpawn(o.kind, o.subKind, tick);
    gPrevObjectActive[slot] = o.active;
    gPrevObjectKind[slot] = o.kind;
    gPrevObjectAge[slot] = o.age;
  }
}

void PrintState();

// A bad line on standard input stops the run, as a bad script file stops it before it starts.
bool RefuseInputLine(const std::string& why) {
  std::fprintf(stderr, "gorumtalvi-headless: standard input line %d: %s\n", gInputLine, why.c_str());
  gInteractiveFailed = true;
  return false;
}

// Takes the lines of standard input that come before the pass of this tick
// may run: events go into the script in the order they come (each at this
// tick or later), "state TICK" prints the state once the passes before that
// tick have run. At the end of the input the run goes on as a script's would.
bool ReadInteractiveInput(long tick) {
  while (!gInputEnded && tick >= gPauseAt) {
    if (gStateAtPause && tick == gPauseAt) {
      PrintState();
      gStateAtPause = false;
    }
    char buffer[1024];
    if (!std::fgets(buffer, sizeof buffer, stdin)) {
      gInputEnded = true;
      break;
    }
    ++gInputLine;
    std::string line = buffer;
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty()) continue;
    if (words[0] == "state") {
      long at = 0;
      if (words.size() != 2 || !ParseLong(words[1].c_str(), 0, 2000000000L, &at)) {
        return RefuseInputLine("\"state\" takes one tick");
      }
      if (at < tick) return RefuseInputLine("tick " + words[1] + " has passed (the game is at " + std::to_string(tick) + ")");
      gPauseAt = at;
      gStateAtPause = true;
      continue;
    }
    ScriptEvent ev;
    std::string why;
    if (!ParseScriptLine(words, &ev, &why)) return RefuseInputLine(why);
    if (ev.kind == EventKind::Pad || ev.kind == EventKind::Stick) {
      return RefuseInputLine("pad and stick lines need a script file (the controller is plugged in at the start)");
    }
    if (ev.tick < tick) {
      return RefuseInputLine("tick " + std::to_string(ev.tick) + " has passed (the game is at " + std::to_string(tick) + ")");
    }
    // After the events of its tick that came before it, as a script file's sort keeps them.
    const auto at = std::upper_bound(gScript.begin() + long(gNextEvent), gScript.end(), ev.tick,
                                     [](long t, const ScriptEvent& e) { return t < e.tick; });
    gScript.insert(at, ev);
  }
  return true;
}

int OnPass(PassHookPoint point) {
  if (point == PASS_HOOK_BEGIN) {
    long tick = gPassesBegun;
    if (gInteractive && !ReadInteractiveInput(tick)) return 1;
    if (gOptions.ticks >= 0 && tick >= gOptions.ticks) return 1;
    ++gPassesBegun;
    while (gNextEvent < gScript.size() && gScript[gNextEvent].tick <= tick) ApplyScriptEvent(gScript[gNextEvent++]);
    // A stage without enemies, for replays of the player's own moves: every
    // body that is not a pickup leaves before the pass (the events go on).
    if (gOptions.noEnemies) {
      for (ActorRecord& actor : gActorTable) {
        if (actor.active != 0 && actor.isPickup == 0) actor.active = 0;
      }
    }
    // Touches travel with the window messages; the loop took the last ones
    // before this hook, so scripted ones are taken here for this pass.
    DrainTouchEvents();
    // Only the ticks that are shot are drawn; the others run as the game runs
    // a skipped frame, which changes nothing but the picture and keeps long
    // scripted runs fast.
    // --draw-all keeps the game's own choice of drawn ticks (photos are taken
    // from drawn ticks only).
    if (!gOptions.drawAll) {
      gDrawThisFrame = 0;
      for (const Shot& shot : gOptions.shots) {
        if (shot.tick == tick) gDrawThisFrame = 1;
      }
    }
    return 0;
  }
  long tick = gPassesBegun - 1;
  gPassesRun = gPassesBegun;
  for (Shot& shot : gOptions.shots) {
    if (shot.tick == tick && !shot.written) WriteShot(shot);
  }
  TraceTick(tick);
  RecordPlayerState(tick);
  RecordWalk();
  RecordSceneChange(tick);
  RecordTutorialStep(tick);
  RecordQuizQuestion();
  RecordFoodEaten();
  TakeSpawnCensus(tick);
  LogPlayerState(tick);
  return 0;
}

int RunnerMainRoutine() {
  SeedGameDice(gOptions.seedGiven, gOptions.seed);
  // A scripted controller is plugged in before the game counts its pads.
  if (gPadUsed) KitInjectPadStick(0, 0);
  return RunGame();
}

// A log as the state report's "name": [[a, b, ...], ...] and "nameDropped": n lines.
template <class Entry, int kSlots, class Fields>
void PrintRunLog(const char* name, const RunLog<Entry, kSlots>& log, Fields fields) {
  std::string rows;
  for (int i = 0; i < log.count; ++i) {
    rows += i ? ", [" : "[";
    bool first = true;
    for (long value : fields(log.entries[i])) {
      rows += (first ? "" : ", ") + std::to_string(value);
      first = false;
    }
    rows += "]";
  }
  std::printf("  \"%s\": [%s],\n", name, rows.c_str());
  std::printf("  \"%sDropped\": %ld,\n", name, log.dropped);
}

// The live body nearest the player of those a test picks, and how many there are.
struct NearestBody {
  const ActorRecord* body = nullptr;
  int count = 0;
  // [x from the player, how many], as the state report gives it.
  std::string Report() const {
    char text[48];
    std::snprintf(text, sizeof text, "[%d, %d]", body ? body->dxToPlayer : 0, count);
    return text;
  }
};
template <class Picks>
NearestBody NearestActor(Picks picks) {
  NearestBody n;
  for (const ActorRecord& a : gActorTable) {
    if (a.active == 0 || !picks(a)) continue;
    if (n.count++ == 0 || a.absDxToPlayer < n.body->absDxToPlayer) n.body = &a;
  }
  return n;
}
bool IsTroublemaker(const ActorRecord& a) { return a.isPickup == 0 && IsEnemyKind(a.kind); }
bool IsFood(const ActorRecord& a) { return a.kind >= ACTOR_FOOD_FIRST && a.kind <= ACTOR_FOOD_LAST; }
bool IsCoin(const ActorRecord& a) { return a.kind >= ACTOR_COIN_1 && a.kind <= ACTOR_COIN_500; }

// ---- What a person sees --------------------------------------------------------------
//
// A person sees a body where the screen shows it: on the screen and not under
// the card panel or the clock panel at the bottom. The practice street's
// round view (the tutorial pass masks all but a circle about the screen's
// centre, and the bars beside and below it) is drawn before the bodies, so a
// body shows over its black edge as well. The diamond marker of a body shows
// over the street and the clock panel, under the card panel.

constexpr double kCardPanelX = 1520, kCardPanelY = 680, kCardPanelHalfW = 200, kCardPanelHalfH = 125;
constexpr double kClockPanelY = 1020, kClockPanelHalfW = 205, kClockPanelHalfH = 40;
// Of a body's picture box, the middle share counts (the pictures have clear
// margins), and a body is seen when this share of that middle shows.
constexpr double kBodyCore = 0.6;
constexpr double kBodySeenShare = 1.0 / 3.0;
constexpr int kBodySamples = 7;  // points across and down

bool UnderCardPanel(double x, double y) {
  if (gSceneNo != SCENE_TUTORIAL || gTutorialTextId < 0) return false;
  const double s = gTutorialPanelScale;
  return std::fabs(x - (gCamOfsX + kCardPanelX)) < kCardPanelHalfW * s &&
         std::fabs(y - (gCamOfsY + kCardPanelY)) < kCardPanelHalfH * s;
}

bool UnderClockPanel(double x, double y) {
  if (gSceneNo != SCENE_STAGE && gSceneNo != SCENE_TUTORIAL) return false;
  return std::fabs(x - (gCamOfsX + gScreenCenterX)) < kClockPanelHalfW &&
         std::fabs(y - (gCamOfsY + kClockPanelY)) < kClockPanelHalfH;
}

bool OnScreen(double x, double y) { return x >= 0 && y >= 0 && x < gScreenW && y < gScreenH; }

bool PointShows(double x, double y) {
  return OnScreen(x, y) && !UnderCardPanel(x, y) && !UnderClockPanel(x, y);
}

// Whether enough of the body's picture shows, by its projected place and size.
bool BodySeen(const ActorRecord& a) {
  double sx = 0, sy = 0, ground = 0, depth = 0;
  const int projVisible = gProjVisible;  // the projection notes its cull for the next sprite: left as it was
  const int projected = ProjectToRoundWorld(a.posX + a.drawOffsetX, a.posY + a.drawOffsetY, &sx, &sy, &ground, &depth);
  gProjVisible = projVisible;
  if (!projected) return false;
  const double scale = depth * a.scaleFactor * gZoom;
  const double x = sx + gZoomOffsetX, y = sy + gCameraLiftTotal;
  const double halfW = a.imageW * 0.5 * scale * kBodyCore, halfH = a.imageH * 0.5 * scale * kBodyCore;
  int shows = 0;
  for (int i = 0; i < kBodySamples; ++i) {
    for (int j = 0; j < kBodySamples; ++j) {
      const double u = (2.0 * i / (kBodySamples - 1) - 1.0), v = (2.0 * j / (kBodySamples - 1) - 1.0);
      shows += PointShows(x + u * halfW, y + v * halfH) ? 1 : 0;
    }
  }
  return shows >= kBodySeenShare * kBodySamples * kBodySamples;
}

// A street x difference taken to the nearest turn of the wrapping street.
double NearestTurnDx(double dx) {
  const double width = gWorldWidth > 0 ? gWorldWidth : 1;
  return dx - width * std::floor(dx / width + 0.5);
}

// Whether the ground at a street x stands across the screen, by its projected place.
bool GroundPointShows(double worldX) {
  double sx = 0, sy = 0, ground = 0, depth = 0;
  const int projVisible = gProjVisible;  // as BodySeen: the projection's cull note left as it was
  const int projected = ProjectToRoundWorld(worldX, gGroundY, &sx, &sy, &ground, &depth);
  gProjVisible = projVisible;
  const double x = sx + gZoomOffsetX;
  return projected != 0 && x >= 0 && x < gScreenW;
}

// [seen, dx, marker seen, marker dx]: the body's x from the player when it is
// seen (0 otherwise), and whether its diamond shows with its x from the
// screen's centre (which way it lies, and how far; 0 when it does not show).
std::string SeenBody(const ActorRecord* a) {
  if (a == nullptr) return "[0, 0, 0, 0]";
  const bool seen = BodySeen(*a);
  int mx = 0, my = 0;
  bool marker = false;
  if (ActorMapMarkerShown(*a)) {
    ActorMapMarkerPoint(*a, &mx, &my);
    marker = OnScreen(mx, my) && !UnderCardPanel(mx, my);
  }
  const int markerDx = marker ? mx - int(gScreenCenterX) - gCamOfsX : 0;
  char text[64];
  std::snprintf(text, sizeof text, "[%d, %d, %d, %d]", seen ? 1 : 0, seen ? a->dxToPlayer : 0, marker ? 1 : 0, markerDx);
  return text;
}

// The keys of Answer 1-4 (A S D F) that answer the waiting question right, in
// the order a person presses them (a number digit by digit, each by its
// group's key); empty when no question waits.
std::string RightAnswerKeys() {
  if (gQuiz.quizState != QUIZ_WAIT_ANSWER) return "";
  static const char kKeys[4] = {'A', 'S', 'D', 'F'};
  if (!gQuiz.digitEntry) return gQuiz.correctChoice >= 1 && gQuiz.correctChoice <= 4 ? std::string(1, kKeys[gQuiz.correctChoice - 1]) : "";
  std::string keys;
  for (int d = gAnswerDigit < 0 ? gNumberAnswerTopDigit : gAnswerDigit; d >= 0 && d < kNumberDigitsMax; --d) {
    for (int key = 1; key <= 4; ++key) {
      if (DigitInGroup(gNumberAnswerDigits[d], key)) keys += kKeys[key - 1];
    }
  }
  return keys;
}

void PrintState() {
  const int actions[kActionSlots] = {gActUp,      gActDown,    gActLeft,    gActRight,   gActButton1, gActButton2,
                                     gActButton3, gActButton4, gActButton5, gActButton6, gActButton7};
  std::printf("{\n");
  std::printf("  \"ticks\": %ld,\n", gPassesRun);
  std::printf("  \"gSceneNo\": %d,\n", gSceneNo);
  std::printf("  \"gPrevScene\": %d,\n", gPrevScene);
  std::printf("  \"gAbort\": %d,\n", gAbort);
  std::printf("  \"sceneTicks\": %d,\n", gMainState.sceneTicks);
  std::printf("  \"gFrameCounter\": %d,\n", gFrameCounter);
  std::printf("  \"gTouchReady\": %d,\n", gTouchReady);
  std::printf("  \"actions\": [");
  for (int i = 0; i < kActionSlots; ++i) std::printf(i ? ", %d" : "%d", actions[i]);
  std::printf("],\n");
  std::printf("  \"doubleTaps\": [%d, %d, %d, %d, %d, %d],\n", gDoubleTapUp, gDoubleTapDown, gDoubleTapLeft,
              gDoubleTapRight, gDoubleTapButton6, gDoubleTapButton7);
  std::printf("  \"tapCounters\": [%d, %d, %d, %d, %d, %d],\n", gTapCount[0], gTapCount[1], gTapCount[2], gTapCount[3],
              gTapCount[4], gTapCount[5]);
  std::printf("  \"gMouseX\": %d,\n", gMouseX);
  std::printf("  \"gMouseY\": %d,\n", gMouseY);
  std::printf("  \"gMouseDown\": %d,\n", gMouseDown);
  std::printf("  \"gTouchSeen\": %d,\n", gTouchSeen);
  std::printf("  \"gMenuLock\": %d,\n", gMenuLock);
  std::printf("  \"gCameraX\": %.2f,\n", gCameraX);
  std::printf("  \"gCameraPan\": %.2f,\n", gCameraPan);
  std::printf("  \"gZoom\": %.4f,\n", gZoom);
  std::printf("  \"gWorldWidth\": %d,\n", gWorldWidth);
  std::printf("  \"gLanguage\": %d,\n", gLanguage);
  std::printf("  \"gOptionsPage\": %d,\n", gOptionsPage);
  std::printf("  \"gOptionsReturnScene\": %d,\n", gOptionsReturnScene);
  std::printf("  \"photoNext\": %d,\n", gPhotoNext);
  std::printf("  \"gBgmTrack\": %d,\n", gBgmTrack);
  std::printf("  \"gCheerCount\": %d,\n", gCheerCount);
  std::printf("  \"gRaining\": %d,\n", gRaining);
  std::printf("  \"liveActors\": %d,\n", CountLiveActors());
  std::printf("  \"liveObjects\": %d,\n", CountLiveObjects());
  std::printf("  \"quizState\": %d,\n", gQuiz.quizState);
  // The charge, and the number entry's state: 2 once a full charge shows a number answer whole.
  std::printf("  \"gAnswerCharge\": %d,\n", gAnswerCharge);
  std::printf("  \"gNumberEntryState\": %d,\n", gNumberEntryState);
  std::printf("  \"gThrowReady\": %d,\n", gThrowReady);
  std::printf("  \"quizAsked\": [%d, %d],\n", gQuiz.answerStats[0].asked, gQuiz.answerStats[1].asked);
  std::printf("  \"quizRight\": [%d, %d],\n", gQuiz.answerStats[0].right, gQuiz.answerStats[1].right);
  std::printf("  \"quizPenaltyTimer\": %d,\n", gQuiz.tick.penaltyTimer);
  std::printf("  \"quizCategories\": %d,\n", gQuiz.categoryCount);
  std::printf("  \"quizShown\": [%d, %d, %d],\n", gQuizShown[0], gQuizShown[1], gQuizShown[2]);
  std::printf("  \"gMusicPlaying\": %d,\n", gMusicPlaying);
  std::printf("  \"gMoviePlaying\": %d,\n", gMoviePlaying);
  std::printf("  \"musicLoadState\": %d,\n", gMusicLoadState);
  std::printf("  \"musicFailures\": %d,\n", gMusicFailures);
  std::printf("  \"gMediaBusy\": %d,\n", gMediaBusy);
  std::printf("  \"slideLoadState\": %d,\n", gSlideLoadState);
  std::printf("  \"slideId\": %d,\n", gSlideId);
  std::printf("  \"startCountdown\": %d,\n", gMainState.startCountdown);
  std::printf("  \"gInputLock\": %d,\n", gInputLock);
  std::printf("  \"gStageEndCount\": %d,\n", gStageEndCount);
  std::printf("  \"gEndingCount\": %d,\n", gEndingCount);
  std::printf("  \"gClearCount\": %d,\n", gClearCount);
  std::printf("  \"gContinueGame\": %d,\n", gContinueGame);
  std::printf("  \"gScore\": %d,\n", gScore);
  std::printf("  \"gEventCount0\": %d,\n", gEventCount[0]);
  std::printf("  \"gRoundCount\": %d,\n", gRoundCount);
  std::printf("  \"eventId\": %d,\n", gMainState.director.eventId);
  std::printf("  \"gStageFrames\": %d,\n", gStageFrames);
  std::printf("  \"gSpecialEventOn\": %d,\n", gSpecialEventOn);
  std::printf("  \"gBuildingDamageCount\": %d,\n", gBuildingDamageCount);
  std::printf("  \"gSpecialChainStep\": %d,\n", gSpecialChainStep);
  std::printf("  \"gSpecialOnStage\": %d,\n", gSpecialOnStage);
  {
    std::string schedule;
    for (int i = 0; i < kScheduleLen; ++i) {
      schedule += (i == 0 ? "" : ", ") + std::to_string(gMainState.director.schedule[i]);
    }
    std::printf("  \"schedule\": [%s],\n", schedule.c_str());
  }
  std::printf("  \"gMoney\": %d,\n", gMoney);
  std::printf("  \"gSelHead\": %d,\n  \"gSelTorso\": %d,\n  \"gSelArm\": %d,\n  \"gSelLeg\": %d,\n", gSelHead,
              gSelTorso, gSelArm, gSelLeg);
  std::printf("  \"gSelHeldItem\": %d,\n  \"gSelHat\": %d,\n  \"gSelGlasses\": %d,\n  \"gSelShoes\": %d,\n",
              gSelHeldItem, gSelHat, gSelGlasses, gSelShoes);
  std::printf("  \"gCarriedCoins\": %d,\n", gCarriedCoins);
  // The nearest coin lying or falling on the street.
  std::printf("  \"nearestCoin\": %s,\n", NearestActor(IsCoin).Report().c_str());
  std::printf("  \"gAmmoLeft\": %d,\n", gAmmoLeft);
  std::printf("  \"gLiveEnemyCount\": %d,\n", gLiveEnemyCount);
  std::printf("  \"gDollsKnockedOver\": %d,\n", gDollsKnockedOver);
  std::printf("  \"gCoinsBanked\": %d,\n", gCoinsBanked);
  std::printf("  \"gPropRelX\": %d,\n", gPropRelX);
  {
    // The defeats of the saved book: the total and every kind with a count.
    long total = 0;
    std::string kinds;
    for (int kind = 0; kind < kActorBookLen; ++kind) {
      if (gActorBook[kind] == 0) continue;
      total += gActorBook[kind];
      if (!kinds.empty()) kinds += ", ";
      char entry[48];
      std::snprintf(entry, sizeof entry, "[%d, %d]", kind, gActorBook[kind]);
      kinds += entry;
    }
    std::printf("  \"actorBookTotal\": %ld,\n", total);
    std::printf("  \"actorBookKinds\": [%s],\n", kinds.c_str());
  }
  std::printf("  \"playerState\": %d,\n", gPlayer.state);
  std::printf("  \"playerHp\": %d,\n", gPlayer.hp);
  std::printf("  \"playerPosX\": %.2f,\n", gPlayer.posX);
  std::printf("  \"playerPosY\": %.2f,\n", gPlayer.posY);
  std::printf("  \"playerOnGround\": %d,\n", gPlayer.onGround);
  std::printf("  \"gExitCharge\": %d,\n", gExitCharge);
  std::printf("  \"gGroundOffset\": %d,\n", gGroundOffset);
  std::printf("  \"gActiveBurstCount\": %d,\n", gActiveBurstCount);
  std::printf("  \"gActiveSmokeCount\": %d,\n", gActiveSmokeCount);
  std::printf("  \"gActiveExplosionCount\": %d,\n", gActiveExplosionCount);
  std::printf("  \"gCoinQueueCount\": %d,\n", gCoinQueueCount);
  std::printf("  \"gCrowCount\": %d,\n", gCrowCount);
  std::printf("  \"hpGaugesActive\": %d,\n", CountActiveHpGauges());
  std::printf("  \"heldItemInHand\": %d,\n", gPlayer.heldItemInHand);
  std::printf("  \"gHeldItemRelX\": %d,\n", gHeldItemRelX);
  // The top arrow as a player reads it: the number to home, and which way it points (-1 left, 1 right).
  std::printf("  \"homeMarker\": [%d, %d],\n", gBaseDistance, gBaseMarker.dx < 0 ? -1 : 1);
  {
    // The teal building at home as a player sees it: 1 while its star or the
    // dark sign with the white ↓ stands in the view, and the star's and the
    // sign's middle x from the figure (the gate, where ↓ held leaves, runs
    // from a little before the star to a little past the sign).
    constexpr int kHomeStarX = 152, kHomeSignX = 250;  // within one turn of the street
    const double starDx = NearestTurnDx(kHomeStarX - gPlayer.posX), signDx = NearestTurnDx(kHomeSignX - gPlayer.posX);
    const bool seen = GroundPointShows(gPlayer.posX + starDx) || GroundPointShows(gPlayer.posX + signDx);
    std::printf("  \"homeSeen\": [%d, %ld, %ld],\n", seen ? 1 : 0, std::lround(starDx), std::lround(signDx));
  }
  {
    // What a player sees of the coin bank, the troublemakers and the food, as
    // x from the player (the game keeps every body within half the street of
    // the view): the bank, and the nearest troublemaker and food with how many
    // there are.
    int bankDx = 0;
    for (const PropRecord& p : gPropTable)
      if (p.active != 0 && p.propType == 8) bankDx = p.dxToPlayer;
    std::printf("  \"coinBankDx\": %d,\n", bankDx);
    std::printf("  \"nearestEnemy\": %s,\n", NearestActor(IsTroublemaker).Report().c_str());
    std::printf("  \"nearestFood\": %s,\n", NearestActor(IsFood).Report().c_str());
  }
  std::printf("  \"gJetFlameScale\": %.2f,\n", gJetFlameScale);
  std::printf("  \"gHealReserve\": %d,\n", gHealReserve);
  std::printf("  \"foodEaten\": %d,\n", gFoodEaten);
  {
    // The sub-kinds of the player's live attack boxes, in slot order.
    std::string boxes;
    for (const ObjectRecord& object : gObjectTable) {
      if (object.active <= 0 || object.kind != OBJECT_ATTACK_BOX) continue;
      if (!boxes.empty()) boxes += ", ";
      boxes += std::to_string(object.subKind);
    }
    std::printf("  \"attackBoxes\": [%s],\n", boxes.c_str());
  }
  {
    std::string runs;
    for (int i = 0; i < gStateRuns.count; ++i) {
      if (i > 0) runs += " ";
      runs += std::to_string(gStateRuns.entries[i].state) + "@" + std::to_string(gStateRuns.entries[i].tick);
    }
    if (gStateRuns.dropped > 0) runs += " +" + std::to_string(gStateRuns.dropped);
    std::printf("  \"playerStates\": \"%s\",\n", runs.c_str());
  }
  {
    // [tick, scene, gContinueGame, gRoundCount] per scene change, oldest first.
    PrintRunLog("sceneChanges", gSceneChanges, [](const SceneChange& c) {
      return std::vector<long>{c.tick, c.scene, c.continueGame, c.roundCount};
    });
  }
  std::printf("  \"gPowerGauge\": %d,\n", gPowerGauge);
  {
    int pieces = 0;  // doll pieces flying (thrown by the player's answers)
    for (const ObjectRecord& o : gObjectTable) pieces += o.active > 0 && o.kind >= OBJECT_DOLL_PIECE ? 1 : 0;
    std::printf("  \"dollPieces\": %d,\n", pieces);
  }
  std::printf("  \"gTutorialStep\": %d,\n", gTutorialStep);
  // The current step's counters and its tick and wait counters, as the step's test reads them.
  std::printf("  \"tutorialCounts\": [%d, %d, %d, %d, %d],\n", gTutorialCountA, gTutorialCountB, gTutorialCountC,
              gTutorialStepTicks, gTutorialWaitTicks);
  // [tick, step] per step of the lesson reached in the tutorial scene, oldest first.
  PrintRunLog("tutorialSteps", gTutorialStepChanges,
              [](const TutorialStepChange& c) { return std::vector<long>{c.tick, c.step}; });
  // [tick, subState] per drop of the kick latch, oldest first.
  PrintRunLog("tutorialLatchKicks", gTutorialLatchKicks,
              [](const TutorialLatchKick& k) { return std::vector<long>{k.tick, k.subState}; });
  auto printInts = [](const char* name, const int* values, int count) {
    std::printf("  \"%s\": [", name);
    for (int i = 0; i < count; ++i) std::printf(i ? ", %d" : "%d", values[i]);
    std::printf("],\n");
  };
  printInts("gKeyMap", gKeyMap, kKeyMapLen);
  printInts("gXInputMap", gXInputMap, kKeyMapLen);
  printInts("gRawAction", gRawAction, kActionSlots);
  std::printf("  \"chargeFrames\": %d,\n", gPlayer.chargeFrames);
  std::printf("  \"objectSpawnCensus\": [");
  for (int i = 0; i < gSpawnCensusCount; ++i) {
    const SpawnCensusRow& r = gSpawnCensus[i];
    std::printf("%s[%d, %d, %d, %d, %ld, %ld]", i ? ", " : "", r.kind, r.subKind, r.count, r.ticks, r.first, r.last);
  }
  std::printf("],\n");
  std::printf("  \"gResultFrame\": %d,\n", gResultFrame);
  std::printf("  \"gResultRank\": %d,\n", gResultRank);
  std::printf("  \"gTallyAward\": %d,\n", gTallyAward);
  std::printf("  \"gLapCount\": %d,\n", gLapCount);
  std::printf("  \"highScores\": [");
  for (int i = 0; i < kHighScoreCount; ++i) {
    const int* r = &gHighScoreBlock[i * kHighScoreRecordInts];
    std::printf("%s[%d, %d, %d, %d]", i ? ", " : "", r[0], r[1], r[2], r[3]);
  }
  std::printf("],\n");
  std::printf("  \"achievements\": [");
  for (int i = 0; i < kListedAchievements; ++i) std::printf(i ? ", %d" : "%d", gAchievements[i]);
  std::printf("],\n");
  std::printf("  \"player\": {\"state\": %d, \"actionPhase\": %d, \"actionTimer\": %d, \"subState\": %d, "
              "\"posX\": %.2f, \"posY\": %.2f, \"velX\": %.2f, \"facing\": %d, \"onGround\": %d, \"hp\": %d},\n",
              gPlayer.state, gPlayer.actionPhase, gPlayer.actionTimer, gPlayer.subState, gPlayer.posX, gPlayer.posY,
              gPlayer.velX, gPlayer.facing, gPlayer.onGround, gPlayer.hp);
  {
    // [tick, state, actionPhase, subState] per change, oldest first.
    std::printf("  \"playerStateLog\": [");
    const int shown = std::min(gStateLogCount, kStateLogSize);
    for (int i = 0; i < shown; ++i) {
      const PlayerStateChange& c = gStateLog[(gStateLogCount - shown + i) % kStateLogSize];
      std::printf("%s[%ld, %d, %d, %d]", i ? ", " : "", c.tick, c.state, c.phase, c.subState);
    }
    std::printf("],\n");
    // [kind, count] for every object kind spawned; [subKind, count] for the attack boxes.
    std::printf("  \"objectSpawns\": [");
    bool first = true;
    for (int i = 0; i < kObjectSpawnTallyKinds; ++i) {
      if (gObjectSpawnTally[i] == 0) continue;
      std::printf("%s[%d, %d]", first ? "" : ", ", OBJECT_HIT + i, gObjectSpawnTally[i]);
      first = false;
    }
    std::printf("],\n  \"attackBoxSpawns\": [");
    first = true;
    for (int i = 0; i < kAttackBoxTallySubKinds; ++i) {
      if (gAttackBoxSpawnTally[i] == 0) continue;
      std::printf("%s[%d, %d]", first ? "" : ", ", i, gAttackBoxSpawnTally[i]);
      first = false;
    }
    std::printf("],\n");
  }
  std::printf("  \"actorHits\": %d,\n", gActorHitTally);
  {
    // What a person sees of the nearest troublemaker and the nearest food (the
    // same bodies as nearestEnemy and nearestFood), and the answer keys a
    // person who reads the question would press.
    std::printf("  \"seenEnemy\": %s,\n", SeenBody(NearestActor(IsTroublemaker).body).c_str());
    std::printf("  \"seenFood\": %s,\n", SeenBody(NearestActor(IsFood).body).c_str());
    // ... of the nearest coin, and where the figure's head is (its x from the
    // figure's: a pick-up reaches down below the head).
    std::printf("  \"seenCoin\": %s,\n", SeenBody(NearestActor(IsCoin).body).c_str());
    std::printf("  \"headDx\": %d,\n", int(std::lround(gPlayerHeadX - gPlayer.posX)));
    std::printf("  \"walkedX\": %d,\n", int(std::lround(gWalkedX)));
    std::printf("  \"swellPhase\": %d,\n", gPlayer.swellPhase);
    std::printf("  \"rightAnswerKeys\": \"%s\",\n", RightAnswerKeys().c_str());
  }
  std::printf("  \"gPhotoRequest\": %d\n", gPhotoRequest);
  std::printf("}\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (!ParseCommandLine(argc, argv)) {
    Usage();
    return kExitUsage;
  }
  if (!gOptions.input.empty() && !LoadScriptFile(gOptions.input, &gScript, &gPadUsed)) return kExitUsage;
  if (chdir(gOptions.dir.c_str()) != 0) {
    std::fprintf(stderr, "gorumtalvi-headless: cannot enter the data folder %s: %s\n", gOptions.dir.c_str(),
                 std::strerror(errno));
    return kExitUsage;
  }

  if (!gOptions.trace.empty()) {
    gTraceFile = std::fopen(gOptions.trace.c_str(), "w");
    if (!gTraceFile) {
      std::fprintf(stderr, "gorumtalvi-headless: cannot create the trace file %s: %s\n", gOptions.trace.c_str(),
                   std::strerror(errno));
      return kExitUsage;
    }
  }

  if (gOptions.year != 0) KitSetFixedDate(gOptions.year, gOptions.month, gOptions.day);
  gPassHook = OnPass;
  StartupOptions startup;
  startup.headless = 1;
  startup.mainRoutine = RunnerMainRoutine;
  int result = GameMain(argc, argv, startup);
  gPassHook = nullptr;

  for (const Shot& shot : gOptions.shots) {
    if (!shot.written) {
      std::fprintf(stderr, "gorumtalvi-headless: the run ended before tick %ld; %s was not written\n", shot.tick,
                   shot.path.c_str());
      gShotFailed = true;
    }
  }
  if (gTraceFile) {
    if (std::fclose(gTraceFile) != 0 && !gTraceFailed) {
      std::fprintf(stderr, "gorumtalvi-headless: cannot write the trace to %s\n", gOptions.trace.c_str());
      gTraceFailed = true;
    }
    gTraceFile = nullptr;
  }
  // A state asked for on standard input that the run never reached is printed where it ended.
  if (gOptions.state || gStateAtPause) PrintState();
  if (gInteractiveFailed) return kExitUsage;
  if (result == 0 && (gShotFailed || gTraceFailed)) return kExitShotFailed;
  return result;
}
