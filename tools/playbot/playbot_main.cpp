// gorumtalvi-playbot: plays a whole game by itself and records the input it
// used as a script for the headless runner. It runs the real program the way
// the runner does (no window or sound, the virtual clock, undrawn passes),
// decides each pass's keys and clicks from the game's own records, feeds them
// at the same point of the pass where the runner feeds a script, and writes
// them in the runner's script form; so
//
//   gorumtalvi-headless --dir DIR --seed N --input SCRIPT --ticks T --trace FILE
//
// replays the very same run. It is a developer's tool, kept to record the
// whole-game script again after deliberate changes to the game:
//
//   gorumtalvi-playbot --dir DIR --seed N --out SCRIPT [--ticks MAX] [--trace FILE] [--log FILE]
//
// --ticks bounds the run (default 400000 passes); --trace writes the same
// per-tick trace as the runner (of the winning line), to compare with the
// replay's; --log writes a line every 60 passes of the stage with the player,
// the actors and the event, a line for every hit the player takes and one
// with the scores of each stretch's trials, for looking into a game the bot
// loses; --search 0 plays straight on without trying styles; --jobs J plays
// up to J trials of a stretch at once (each in a process of its own; the
// search and its script are the same for any J); --look L lets each trial
// play L passes before it reports how it went, so a stretch's style is chosen
// by how the following ones go as well (default 600, one stretch); --stir W
// tries each style in W ways a stretch, the plain one and W-1 stirred with
// small moves of their own (default 1, the plain styles only);
// --wear-body-items 1 first writes a save into DIR (there must be none yet)
// whose player owns and wears the shop's body items 0-9 (more life and a
// larger healing reserve), as a player who bought them would, and
// --held-item K makes that save own and hold the shop's held item K. The exit
// code is the game's, or 2 for a bad command line, 3 when the script could not
// be written, 4 when the bound was reached before the game ended.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/actor_record.h"
#include "actors/object_pool.h"
#include "actors/round_director.h"
#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/headless_hooks.h"
#include "frame/loading.h"
#include "frame/save_game.h"
#include "frame/scenes.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/part_catalog.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "tools/playbot/body_items_save.h"
#include "tools/playbot/play_brain.h"
#include "tools/runner_core.h"

namespace {

struct BotOptions {
  std::string dir;
  std::string out;
  std::string trace;
  std::string log;
  unsigned seed = 1;
  long ticks = 400000;
  bool bodyItems = false;
  int heldItem = -1;  // with bodyItems: the held item the save owns and holds
};

BotOptions gOptions;
PlayBrain gBrain;
std::vector<ScriptEvent> gRecorded;
bool gKeyDown[BOT_KEY_COUNT] = {};
int gKeyCode[BOT_KEY_COUNT] = {};
long gPasses = 0;
bool gBoundReached = false;
std::FILE* gLog = nullptr;

constexpr int kExitUsage = 2;
constexpr const char* kBodyItemsSavePath = "save/save_rv8.dat";
constexpr int kExitWrite = 3;
constexpr int kExitBound = 4;
constexpr int kExitLost = 5;  // this try of a stretch ended with the player down

// The search: the stage is played in stretches. At the start of each the
// process forks once per fighting style; each child plays the stretch as a
// trial and only reports how it went (its score) through shared memory. Then
// the styles are taken best first and a child plays the stretch for real; a
// real child whose line later ends with the player down exits as lost, and
// its parent tries the next style, so a hopeless stretch is given up further
// back. The line that reaches the end of the game writes the script, which
// holds only the moves that won. Everything is decided from the game's own
// state, so the search, and the script it writes, are the same on every run.
constexpr long kStretchTicks = 600;
constexpr int kGoodEnoughLoss = 5;  // a stretch that costs no more hit points keeps its style
constexpr int kMaxStyles = kBotStyleCount * kBotStirWays;
int gStyleCount = kBotStyleCount;  // the variants a stretch may try: --stir W tries kBotStyleCount * W
constexpr int kForkBudget = 20000;  // tries in the whole search
bool gSearch = true;
int gJobs = 1;                     // trials played at once
long gLookTicks = kStretchTicks;   // how long a trial plays before it reports
int* gForksLeft = nullptr;         // shared by every process of the search
long gStretchEnd = -1;
long gFirstBossTick = -1;          // the first tick of the first boss event, named in the script's header
int gStretchStartPlace = 0;
bool gTrial = false;               // this process only tries a stretch and reports its score
int* gTrialScores = nullptr;       // shared: the score of each style's trial
int gDepth = 0;
std::string gTraceText;            // kept in memory so only the winning line's trace is written

bool ParseCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) {
      std::fprintf(stderr, "gorumtalvi-playbot: %s needs a value\n", arg.c_str());
      return false;
    }
    ++i;
    long n = 0;
    if (arg == "--dir") gOptions.dir = v;
    else if (arg == "--out") gOptions.out = Absolute(v);
    else if (arg == "--trace") gOptions.trace = Absolute(v);
    else if (arg == "--log") gOptions.log = Absolute(v);
    else if (arg == "--seed" && ParseLong(v, 0, 4294967295L, &n)) gOptions.seed = unsigned(n);
    else if (arg == "--ticks" && ParseLong(v, 1, 2000000000L, &n)) gOptions.ticks = n;
    else if (arg == "--search" && ParseLong(v, 0, 1, &n)) gSearch = n == 1;
    else if (arg == "--jobs" && ParseLong(v, 1, 64, &n)) gJobs = int(n);
    else if (arg == "--stir" && ParseLong(v, 1, kBotStirWays, &n)) gStyleCount = kBotStyleCount * int(n);
    else if (arg == "--look" && ParseLong(v, kStretchTicks, 100 * kStretchTicks, &n)) gLookTicks = n;
    else if (arg == "--wear-body-items" && ParseLong(v, 0, 1, &n)) gOptions.bodyItems = n == 1;
    else if (arg == "--held-item" && ParseLong(v, 0, kPartsPerCategory - 1, &n)) gOptions.heldItem = int(n);
    else {
      std::fprintf(stderr, "gorumtalvi-playbot: bad argument %s %s\n", arg.c_str(), v);
      return false;
    }
  }
  if (gOptions.dir.empty() || gOptions.out.empty()) {
    std::fprintf(stderr, "gorumtalvi-playbot: --dir and --out are required\n");
    return false;
  }
  return true;
}

void Feed(const ScriptEvent& ev) {
  ApplyScriptEvent(ev);
  gRecorded.push_back(ev);
}

int gLoggedHp = 0;

void LogStage(long tick) {
  if (!gLog || gSceneNo != SCENE_STAGE) return;
  if (gPlayer.hp < gLoggedHp) {
    std::fprintf(gLog, "[%d/%d] ", gDepth, gBrain.variant);
    std::fprintf(gLog, "%ld hurt %d st %d at %.0f,%.0f by", tick, gPlayer.hp - gLoggedHp, gPlayer.state, gPlayer.posX,
                 gPlayer.posY);
    const ActorRecord* nearest = nullptr;
    double nearestDistance = 0;
    int near = 0;
    for (const ActorRecord& a : gActorTable) {
      if (a.active == 0 || a.isPickup != 0) continue;
      const double d = std::fabs(a.posX - gPlayer.posX) + std::fabs(a.posY - gPlayer.posY);
      if (!nearest || d < nearestDistance) {
        nearest = &a;
        nearestDistance = d;
      }
      if (std::fabs(a.posX - gPlayer.posX) >= 400 || std::fabs(a.posY - gPlayer.posY) >= 400) continue;
      std::fprintf(gLog, " k%d(%.0f,%.0f)", a.kind, a.posX - gPlayer.posX, a.posY - gPlayer.posY);
      near += 1;
    }
    for (const ObjectRecord& o : gObjectTable) {
      if (o.active == 0 || o.playerAttack != 0 || std::fabs(o.posX - gPlayer.posX) >= 400 ||
          std::fabs(o.posY - gPlayer.posY) >= 400)
        continue;
      std::fprintf(gLog, " o%d(%.0f,%.0f)", o.kind, o.posX - gPlayer.posX, o.posY - gPlayer.posY);
      near += 1;
    }
    // A hit from further off (a beam, a wide body): the nearest actor.
    if (near == 0 && nearest)
      std::fprintf(gLog, " nearest k%d(%.0f,%.0f)", nearest->kind, nearest->posX - gPlayer.posX,
                   nearest->posY - gPlayer.posY);
    std::fprintf(gLog, "\n");
  }
  gLoggedHp = gPlayer.hp;
  if (tick % 60 != 0) return;
  const RoundDirector& d = gMainState.director;
  int enemies = 0;
  for (const ActorRecord& a : gActorTable) enemies += a.active != 0 && a.isPickup == 0 ? 1 : 0;
  std::fprintf(gLog, "[%d/%d] ", gDepth, gBrain.variant);
  std::fprintf(gLog, "%ld ev %d pos %d f %d | p %.0f %.0f face %d st %d hp %d gauge %d down %d | enemies %d:", tick,
               d.eventId, gEventCount[0], d.eventFrame, gPlayer.posX, gPlayer.posY, gPlayer.facing, gPlayer.state,
               gPlayer.hp, gPowerGauge, gPlayerDownCount, enemies);
  for (const ActorRecord& a : gActorTable) {
    if (a.active == 0 || a.isPickup != 0) continue;
    std::fprintf(gLog, " k%d(%.0f,%.0f,hp%d)", a.kind, a.posX - gPlayer.posX, a.posY, a.hp);
  }
  std::fprintf(gLog, "\n");
}

// How well a stretch went: -1 when the player went down, else the hit points
// left and the healing reserve (which turns into hit points), with the places
// of the schedule passed counting for more.
int StretchScore() {
  if (gPlayerDownCount > 0) return -1;
  return gPlayer.hp + gHealReserve + 60 * (gEventCount[0] - gStretchStartPlace) + (gSceneNo != SCENE_STAGE ? 1000 : 0);
}

pid_t ForkTry(int style, long tick, bool trial) {
  // The kit's helper threads would be missing in the child: they are ended
  // here and start again on either side when next needed.
  if (!KitStopHelperThreads()) {
    std::fprintf(stderr, "gorumtalvi-playbot: the kit's helper threads cannot be stopped (a movie plays)\n");
    _exit(kExitUsage);
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    gBrain.variant = style;
    gStretchEnd = tick + (trial ? gLookTicks : kStretchTicks);
    gStretchStartPlace = gEventCount[0];
    gTrial = trial;
    gDepth += 1;
  }
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kExitLost;
}

// Plays the trials of the given styles from this tick, up to --jobs of them
// at once, and fills in their scores. Returns true in a trial child.
bool TryStyles(long tick, const int* styles, int count, int* scores) {
  pid_t running[kMaxStyles];
  int runningStyle[kMaxStyles];
  int live = 0;
  int next = 0;
  while (next < count || live > 0) {
    if (next < count && live < gJobs) {
      const int style = styles[next++];
      if (--*gForksLeft < 0) _exit(kExitLost);
      gTrialScores[style] = -1;
      const pid_t pid = ForkTry(style, tick, true);
      if (pid == 0) return true;
      if (pid < 0) _exit(kExitLost);
      running[live] = pid;
      runningStyle[live] = style;
      live += 1;
      continue;
    }
    int status = 0;
    pid_t done;
    while ((done = waitpid(-1, &status, 0)) < 0 && errno == EINTR) {
    }
    if (done < 0) _exit(kExitLost);
    for (int i = 0; i < live; ++i) {
      if (running[i] != done) continue;
      scores[runningStyle[i]] = gTrialScores[runningStyle[i]];
      running[i] = running[live - 1];
      runningStyle[i] = runningStyle[live - 1];
      live -= 1;
      break;
    }
  }
  return false;
}

// At the start of a stretch: every style plays it once as a trial (the
// trials only report how it went); then the styles are taken best first for
// real, and the parent passes on the result of the first real child that did
// not end lost. Returns in the child that plays on.
void Branch(long tick) {
  int order[kMaxStyles];
  int scores[kMaxStyles];
  for (int style = 0; style < gStyleCount; ++style) {
    scores[style] = -2;  // not tried
    order[style] = style;
  }
  // The style that played the last stretch is tried first; when it keeps the
  // player about as well as it was, the others are not tried at all.
  const int keep = gBrain.variant;
  const int startScore = gPlayer.hp + gHealReserve;
  if (TryStyles(tick, &keep, 1, scores)) return;
  if (scores[keep] < startScore - kGoodEnoughLoss) {
    int others[kMaxStyles];
    for (int n = 1; n < gStyleCount; ++n) others[n - 1] = (keep + n) % gStyleCount;
    if (TryStyles(tick, others, gStyleCount - 1, scores)) return;
  }
  if (gLog) {
    // One line, written whole at its end (the log is line-buffered).
    std::fprintf(gLog, "[%d] %ld trials:", gDepth, tick);
    for (int st = 0; st < gStyleCount; ++st) std::fprintf(gLog, " %d", scores[st]);
    std::fprintf(gLog, "\n");
  }
  std::stable_sort(order, order + gStyleCount, [&](int x, int y) { return scores[x] > scores[y]; });
  for (int i = 0; i < gStyleCount; ++i) {
    const int style = order[i];
    if (scores[style] < 0) break;
    const pid_t pid = ForkTry(style, tick, false);
    if (pid == 0) return;
    if (pid < 0) break;
    const int result = WaitFor(pid);
    if (result != kExitLost) _exit(result);
    // That line was lost later on: the styles not tried yet get their trial now.
    int untried[kMaxStyles];
    int count = 0;
    for (int other = 0; other < gStyleCount; ++other)
      if (scores[other] == -2) untried[count++] = other;
    if (TryStyles(tick, untried, count, scores)) return;
    scores[style] = -1;
    std::stable_sort(order, order + gStyleCount, [&](int x, int y) { return scores[x] > scores[y]; });
    i = -1;
  }
  if (gDepth == 0) std::fprintf(stderr, "gorumtalvi-playbot: no way through the stage was found\n");
  _exit(kExitLost);
}

void SearchStep(long tick) {
  if (!gSearch) return;
  if (gSceneNo != SCENE_STAGE) {
    if (gDepth == 0) return;  // the title, before the stage
    // Off the stage before the final boss fell (down at the exit gate, say):
    // the game would go on as a continued one, which is not the game
    // recorded, so that line is lost.
    if (gEndingCount == 0) {
      if (gTrial) gTrialScores[gBrain.variant] = -1;
      _exit(kExitLost);
    }
    if (gTrial) {
      gTrialScores[gBrain.variant] = StretchScore();
      _exit(0);
    }
    return;
  }
  if (gPlayerDownCount > 0 && gDepth > 0) {
    if (gTrial) gTrialScores[gBrain.variant] = -1;
    _exit(kExitLost);
  }
  if (tick < gStretchEnd) return;
  if (gTrial) {
    gTrialScores[gBrain.variant] = StretchScore();
    _exit(0);
  }
  Branch(tick);
}

int OnPass(PassHookPoint point) {
  if (point == PASS_HOOK_BEGIN) {
    const long tick = gPasses;
    if (tick >= gOptions.ticks) {
      // A trial cut short by the bound reports how far it got; only the
      // line that plays for real writes the script.
      if (gTrial) {
        gTrialScores[gBrain.variant] = StretchScore();
        _exit(0);
      }
      gBoundReached = true;
      return 1;
    }
    ++gPasses;
    SearchStep(tick);
    LogStage(tick);
    const BotChoice c = DecideBotInput(gBrain, tick);
    if (c.mouse != 0) {
      ScriptEvent ev;
      ev.tick = tick;
      ev.kind = EventKind::Mouse;
      ev.a = c.mouseX;
      ev.b = c.mouseY;
      ev.action = c.mouse - 1;
      Feed(ev);
    }
    for (int k = 0; k < BOT_KEY_COUNT; ++k) {
      if (c.held[k] == gKeyDown[k]) continue;
      gKeyDown[k] = c.held[k];
      ScriptEvent ev;
      ev.tick = tick;
      ev.kind = EventKind::Key;
      ev.a = gKeyCode[k];
      ev.action = c.held[k] ? 1 : 0;
      Feed(ev);
    }
    // As the runner does: scripted touches are taken for this pass, and the
    // pass runs undrawn.
    DrainTouchEvents();
    gDrawThisFrame = 0;
    return 0;
  }
  if (gFirstBossTick < 0 && gSceneNo == SCENE_STAGE && gMainState.director.eventId >= 100) {
    gFirstBossTick = gPasses - 1;
  }
  if (!gOptions.trace.empty()) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* line = open_memstream(&text, &size);
    if (line) {
      WriteTraceLine(line, gPasses - 1);
      std::fclose(line);
      gTraceText.append(text, size);
      std::free(text);
    }
  }
  return 0;
}

int BotMainRoutine() {
  SeedGameDice(true, gOptions.seed);
  // The search forks the process, which takes only the calling thread along:
  // the picture is drawn on this thread alone, so no drawing waits for a
  // worker a child does not have (the picture is the same either way).
  KitSetRenderThreads(1);
  return RunGame();
}

// The save the bot plays on with --wear-body-items, never over a save that is
// already there.
bool WriteBodyItemsSave() {
  std::error_code ec;
  std::filesystem::create_directories("save", ec);
  if (std::filesystem::exists(kBodyItemsSavePath, ec)) {
    std::fprintf(stderr, "gorumtalvi-playbot: %s/%s exists; --wear-body-items writes a save only where none is\n",
                 gOptions.dir.c_str(), kBodyItemsSavePath);
    return false;
  }
  const bool ok = SaveBodyItemsGame(kBodyItemsSavePath, gOptions.heldItem);
  if (!ok) std::fprintf(stderr, "gorumtalvi-playbot: cannot write %s\n", kBodyItemsSavePath);
  return ok;
}

bool WriteScript() {
  std::FILE* f = std::fopen(gOptions.out.c_str(), "w");
  if (!f) return false;
  if (gBoundReached) {
    std::fprintf(f,
                 "# The opening of a game from the title, recorded by gorumtalvi-playbot with --seed %u and\n"
                 "# --ticks %ld: a new game played for %ld passes. Record it again with the bot after\n"
                 "# deliberate changes to the game; replay it with the same seed.\n",
                 gOptions.seed, gOptions.ticks, gPasses);
  } else {
    std::fprintf(f,
                 "# A whole game from the title, recorded by gorumtalvi-playbot with --seed %u: a new game, every\n"
                 "# schedule position with its five boss events, the final fight, the results, the credits, back\n"
                 "# to the title and out through the quit menu (%ld passes). Record it again with the bot after\n"
                 "# deliberate changes to the game; replay it with the same seed.\n",
                 gOptions.seed, gPasses);
  }
  if (gOptions.bodyItems) std::fprintf(f, "# played on a save wearing the shop's body items 0-9 (--wear-body-items 1)\n");
  if (gOptions.bodyItems && gOptions.heldItem >= 0)
    std::fprintf(f, "# holding the shop's held item %d (--held-item %d)\n", gOptions.heldItem, gOptions.heldItem);
  std::fprintf(f, "# first boss event at tick %ld\n", gFirstBossTick);
  std::fprintf(f, "# game passes: %ld\n", gPasses);
  for (const ScriptEvent& ev : gRecorded) std::fprintf(f, "%s\n", FormatScriptEvent(ev).c_str());
  const bool ok = !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ParseCommandLine(argc, argv)) return kExitUsage;
  for (int k = 0; k < BOT_KEY_COUNT; ++k) gKeyCode[k] = KitKeyCodeFromName(kBotKeyNames[k]);
  void* shared = mmap(nullptr, sizeof(int) * (1 + kMaxStyles), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    std::fprintf(stderr, "gorumtalvi-playbot: no shared memory for the search\n");
    return kExitUsage;
  }
  gForksLeft = static_cast<int*>(shared);
  gTrialScores = gForksLeft + 1;
  *gForksLeft = kForkBudget * (gStyleCount / kBotStyleCount);
  if (!gOptions.log.empty()) {
    // Emptied once, then appended to a line at a time: the processes of the
    // search share it.
    gLog = std::fopen(gOptions.log.c_str(), "w");
    if (gLog) std::fclose(gLog);
    gLog = std::fopen(gOptions.log.c_str(), "a");
    if (gLog) std::setvbuf(gLog, nullptr, _IOLBF, 1 << 16);
  }
  if (chdir(gOptions.dir.c_str()) != 0) {
    std::fprintf(stderr, "gorumtalvi-playbot: cannot enter the data folder %s: %s\n", gOptions.dir.c_str(),
                 std::strerror(errno));
    return kExitUsage;
  }
  if (gOptions.bodyItems && !WriteBodyItemsSave()) return kExitUsage;
  gPassHook = OnPass;
  StartupOptions startup;
  startup.headless = 1;
  startup.mainRoutine = BotMainRoutine;
  const int result = GameMain(argc, argv, startup);
  gPassHook = nullptr;
  if (!gOptions.trace.empty()) {
    std::FILE* trace = std::fopen(gOptions.trace.c_str(), "w");
    if (!trace || std::fwrite(gTraceText.data(), 1, gTraceText.size(), trace) != gTraceText.size()) {
      std::fprintf(stderr, "gorumtalvi-playbot: cannot write the trace %s\n", gOptions.trace.c_str());
      if (trace) std::fclose(trace);
      return kExitWrite;
    }
    std::fclose(trace);
  }
  if (gLog) std::fclose(gLog);
  std::fprintf(stderr, "gorumtalvi-playbot: %ld passes, %zu events, game result %d\n", gPasses, gRecorded.size(),
               result);
  if (!WriteScript()) {
    std::fprintf(stderr, "gorumtalvi-playbot: cannot write the script %s\n", gOptions.out.c_str());
    return kExitWrite;
  }
  if (gBoundReached) return kExitBound;
  return result;
}
