// The input script, the trace line and the dice seeding that the headless
// runner and the play bot share (see runner_core.h).
#include "tools/runner_core.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "actors/actor_update.h"
#include "actors/round_director.h"
#include "frame/frame_loop.h"
#include "frame/loading.h"
#include "kit/kit.h"

namespace {

// The devices' state the events build up: the left mouse button and the triggers.
int gMouseButtons = 0;
// KitInjectPadTrigger takes both triggers in one call, so the last value of each is kept here;
// otherwise moving one would lose the state of the other.
int gLeftTrigger = 0, gRightTrigger = 0;

}  // namespace

// Joins a relative path to the current directory without tidying "." or ".." and without checking
// that the file exists. An empty path, or any path when getcwd fails, comes back unchanged, so the
// result can still be relative.
std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

// Accepts text only if strtol consumes all of it and the value lies in lo..hi: "12x" fails because
// end stops at the x. *out is written only on success, so a caller's earlier value survives a
// failure.
bool ParseLong(const char* text, long lo, long hi, long* out) {
  if (!text || !*text) return false;
  // strtol sets errno on overflow but never clears it, so an error left by an earlier call would
  // make a good number fail.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Carriage returns count as blanks, so scripts with CRLF line ends split the same way. A newline
// does not, which is why LoadScriptFile removes it first.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // Blanks at the end of the line lead here; without this test an empty last word would be added
    // and upset the word counts in ParseScriptLine.
    if (i >= line.size()) break;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Needs at least one word, since w[0] is read unchecked; LoadScriptFile skips empty lines for that
// reason. On failure *why holds the message and *ev may be partly filled, so it must not be used.
bool ParseScriptLine(const std::vector<std::string>& w, ScriptEvent* ev, std::string* why) {
  long tick = 0;
  if (!ParseLong(w[0].c_str(), 0, 2000000000L, &tick)) {
    *why = "the tick must be a number 0 or more";
    return false;
  }
  ev->tick = tick;
  const std::string& kind = w.size() > 1 ? w[1] : std::string();
  long v1 = 0, v2 = 0, v3 = 0;
  auto upDown = [&](const std::string& s, int* out) {
    if (s == "down") *out = 1;
    else if (s == "up") *out = 0;
    else return false;
    return true;
  };
  if (kind == "key") {
    if (w.size() != 4) { *why = "expected: TICK key CODE|NAME down|up"; return false; }
    ev->kind = EventKind::Key;
    // The number is tried first, so a word that reads as 1..255 is taken as a key code. Anything
    // else, even 300, goes on to the name lookup.
    if (ParseLong(w[2].c_str(), 1, 255, &v1)) ev->a = int(v1);
    else if ((ev->a = KitKeyCodeFromName(w[2].c_str())) <= 0) { *why = "unknown key \"" + w[2] + "\""; return false; }
    if (!upDown(w[3], &ev->action)) { *why = "a key goes down or up"; return false; }
    return true;
  }
  if (kind == "pad") {
    if (w.size() != 4) { *why = "expected: TICK pad BUTTON down|up"; return false; }
    ev->kind = EventKind::Pad;
    // The range check alone would let 16..39 through, so the second test turns those away: 20
    // parses but is refused.
    if (!ParseLong(w[2].c_str(), 0, 41, &v1) || (v1 > 15 && v1 != 40 && v1 != 41)) {
      *why = "a pad button is 0..15, 40 (left trigger) or 41 (right trigger)";
      return false;
    }
    ev->a = int(v1);
    if (!upDown(w[3], &ev->action)) { *why = "a pad button goes down or up"; return false; }
    return true;
  }
  if (kind == "stick") {
    // The word count has to be tested first: the || stops there on a short line, before w[2] and
    // w[3] are touched.
    if (w.size() != 4 || !ParseLong(w[2].c_str(), -32768, 32767, &v1) || !ParseLong(w[3].c_str(), -32768, 32767, &v2)) {
      *why = "expected: TICK stick X Y with X and Y in -32768..32767";
      return false;
    }
    ev->kind = EventKind::Stick;
    ev->a = int(v1);
    ev->b = int(v2);
    return true;
  }
  if (kind == "mouse") {
    if (w.size() != 5 || !ParseLong(w[2].c_str(), -100000, 100000, &v1) ||
        !ParseLong(w[3].c_str(), -100000, 100000, &v2)) {
      *why = "expected: TICK mouse X Y move|down|up";
      return false;
    }
    ev->kind = EventKind::Mouse;
    ev->a = int(v1);
    ev->b = int(v2);
    // These numbers differ from the key's, where up is 0: here 0 is move, 1 down and 2 up, and
    // both ApplyScriptEvent and FormatScriptEvent depend on them.
    if (w[4] == "move") ev->action = 0;
    else if (w[4] == "down") ev->action = 1;
    else if (w[4] == "up") ev->action = 2;
    else { *why = "a mouse event is move, down or up"; return false; }
    return true;
  }
  if (kind == "touch") {
    if (w.size() != 6 || !ParseLong(w[2].c_str(), 1, 1000000, &v1) || !ParseLong(w[3].c_str(), -100000, 100000, &v2) ||
        !ParseLong(w[4].c_str(), -100000, 100000, &v3)) {
      *why = "expected: TICK touch ID X Y down|move|up with ID 1..1000000";
      return false;
    }
    ev->kind = EventKind::Touch;
    ev->a = int(v1);
    ev->b = int(v2);
    ev->c = int(v3);
    if (w[5] == "down") ev->action = KIT_TOUCH_DOWN;
    else if (w[5] == "move") ev->action = KIT_TOUCH_MOVE;
    else if (w[5] == "up") ev->action = KIT_TOUCH_UP;
    else { *why = "a touch event is down, move or up"; return false; }
    return true;
  }
  if (kind == "coins") {
    // Coins only come from beaten enemies; a replay without enemies is handed them.
    if (w.size() != 3 || !ParseLong(w[2].c_str(), 0, 99999, &v1)) {
      *why = "expected: TICK coins N with N in 0..99999";
      return false;
    }
    ev->kind = EventKind::Coins;
    ev->a = int(v1);
    return true;
  }
  *why = "unknown event \"" + kind + "\" (key, pad, stick, mouse, touch or coins)";
  return false;
}

// Appends to *events and stops at the first bad line, leaving the events before it in the list, so
// the caller must heed the result. *padUsed is only ever set to true; the caller has to start it
// at false.
bool LoadScriptFile(const std::string& path, std::vector<ScriptEvent>* events, bool* padUsed) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) {
    std::fprintf(stderr, "gorumtalvi-headless: cannot read the input script %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return false;
  }
  char buffer[1024];
  int lineNo = 0;
  bool ok = true;
  while (std::fgets(buffer, sizeof buffer, file)) {
    ++lineNo;
    std::string line = buffer;
    // A piece without a newline before the end of the file means the buffer filled up mid-line.
    // Read on, the rest would pass for a line of its own and shift the line numbers.
    if (!line.empty() && line.back() != '\n' && !std::feof(file)) {
      std::fprintf(stderr, "%s:%d: line too long\n", path.c_str(), lineNo);
      ok = false;
      break;
    }
    // Cutting at the # takes the newline along, so the next step removes one only if it is still
    // there.
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    std::vector<std::string> words = SplitWords(line);
    if (words.empty()) continue;
    ScriptEvent ev;
    std::string why;
    if (!ParseScriptLine(words, &ev, &why)) {
      std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), lineNo, why.c_str());
      ok = false;
      break;
    }
    if (ev.kind == EventKind::Pad || ev.kind == EventKind::Stick) *padUsed = true;
    events->push_back(ev);
  }
  std::fclose(file);
  // Events of one tick keep the order of the script.
  std::stable_sort(events->begin(), events->end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.tick < y.tick; });
  return ok;
}

// Ignores ev.tick: the caller picks the moment. Events must be applied in script order, because
// the mouse button and trigger state builds up from one call to the next.
void ApplyScriptEvent(const ScriptEvent& ev) {
  switch (ev.kind) {
    case EventKind::Key: KitInjectKey(ev.a, ev.action); break;
    case EventKind::Pad:
      // From rest, 40 down and then 41 down injects the pairs (255, 0) and (255, 255).
      if (ev.a == 40 || ev.a == 41) {
        (ev.a == 40 ? gLeftTrigger : gRightTrigger) = ev.action ? 255 : 0;
        KitInjectPadTrigger(gLeftTrigger, gRightTrigger);
      } else {
        KitInjectPadButton(ev.a, ev.action);
      }
      break;
    case EventKind::Stick: KitInjectPadStick(ev.a, ev.b); break;
    case EventKind::Mouse:
      // A move leaves the button bit alone, so moves between down and up are injected with the
      // button held.
      if (ev.action == 1) gMouseButtons |= MOUSE_INPUT_LEFT;
      else if (ev.action == 2) gMouseButtons &= ~MOUSE_INPUT_LEFT;
      KitInjectMouse(ev.a, ev.b, gMouseButtons);
      break;
    case EventKind::Touch: KitInjectTouch(ev.a, ev.b, ev.c, KitTouchPhase(ev.action)); break;
    // Replaces the carried amount rather than adding to it.
    case EventKind::Coins: gCarriedCoins = ev.a; break;
  }
}


// Writes the event in the word order ParseScriptLine reads, without a newline: a stick event at
// tick 120 with a = -5 and b = 300 gives "120 stick -5 300".
std::string FormatScriptEvent(const ScriptEvent& ev) {
  char line[160];
  switch (ev.kind) {
    case EventKind::Key: {
      const char* name = KitKeyName(ev.a);
      // A name is written only when it reads back as the same key.
      const bool named = name && *name && KitKeyCodeFromName(name) == ev.a && std::strchr(name, ' ') == nullptr;
      // The bare code stands in when there is no usable name; a name with a space would become two
      // words and break the four-word form of a key line.
      char code[16];
      std::snprintf(code, sizeof code, "%d", ev.a);
      std::snprintf(line, sizeof line, "%ld key %s %s", ev.tick, named ? name : code, ev.action ? "down" : "up");
      break;
    }
    case EventKind::Pad:
      std::snprintf(line, sizeof line, "%ld pad %d %s", ev.tick, ev.a, ev.action ? "down" : "up");
      break;
    case EventKind::Stick: std::snprintf(line, sizeof line, "%ld stick %d %d", ev.tick, ev.a, ev.b); break;
    case EventKind::Mouse:
      std::snprintf(line, sizeof line, "%ld mouse %d %d %s", ev.tick, ev.a, ev.b,
                    ev.action == 1 ? "down" : ev.action == 2 ? "up" : "move");
      break;
    case EventKind::Touch:
      std::snprintf(line, sizeof line, "%ld touch %d %d %d %s", ev.tick, ev.a, ev.b, ev.c,
                    ev.action == KIT_TOUCH_DOWN ? "down" : ev.action == KIT_TOUCH_UP ? "up" : "move");
      break;
    case EventKind::Coins: std::snprintf(line, sizeof line, "%ld coins %d", ev.tick, ev.a); break;
  }
  return line;
}

// FNV-1a over what tells two actor tables apart: each live slot's kind,
// position (to a hundredth of a pixel), hit points, age and pattern.
unsigned long long HashActorTable() {
  unsigned long long h = 1469598103934665603ULL;
  auto mix = [&h](long long v) {
    // Takes the value byte by byte, lowest first, so the hash does not depend on the machine's
    // byte order.
    for (int i = 0; i < 8; ++i) {
      h ^= (unsigned long long)(v >> (8 * i)) & 0xFF;
      h *= 1099511628211ULL;
    }
  };
  for (int slot = 0; slot < kActorSlots; ++slot) {
    const ActorRecord& a = gActorTable[slot];
    // Skipping free slots keeps whatever a dead actor left behind out of the hash.
    if (a.active == 0) continue;
    mix(slot);
    mix(a.active);
    mix(a.kind);
    // The cast cuts toward zero: 12.3456 becomes 1234.
    mix((long long)(a.posX * 100.0));
    mix((long long)(a.posY * 100.0));
    mix(a.hp);
    mix(a.age);
    mix(a.aiPattern);
  }
  return h;
}

// The kinds of the stage's bosses (the five boss events' and the final
// fight's: the boss kinds of core/actor_kinds.h) that the defeat book counts
// at least once, one bit per kind (bit k for kind k).
long BossKindsBeaten() {
  long bits = 0;
  for (const ActorKindInfo& k : kActorKinds) {
    // Kinds 3 and 5 beaten would give 8 + 32 = 40. The shift needs every boss kind to be smaller
    // than the bit width of a long.
    if (k.boss != 0 && gActorBook[k.kind] > 0) bits |= 1L << k.kind;
  }
  return bits;
}

// Writes one JSON object per line. The hash goes out as a string of 16 hex digits because many
// JSON readers hold numbers as doubles, which cannot keep all 64 bits.
bool WriteTraceLine(std::FILE* file, long tick) {
  const RoundDirector& d = gMainState.director;
  const int written = std::fprintf(
      file,
      "{\"tick\": %ld, \"gSceneNo\": %d, \"eventId\": %d, \"position\": %d, \"eventFrame\": %d, "
      "\"liveActors\": %d, \"liveObjects\": %d, \"actorHash\": \"%016llx\", \"bossKindsBeaten\": %ld}\n",
      tick, gSceneNo, d.eventId, gEventCount[0], d.eventFrame, CountLiveActors(), CountLiveObjects(),
      HashActorTable(), BossKindsBeaten());
  // Output is buffered, so a full disk may show only on a later line or at closing; once the
  // stream's error flag is set, later calls return false too.
  return written >= 0 && !std::ferror(file);
}

// Has to run after the platform layer has started, or that layer's own seeding would overwrite the
// chosen seed.
void SeedGameDice(bool seedGiven, unsigned seed) {
  // The platform layer seeds its dice when it starts; a chosen seed replaces that.
  if (!seedGiven) return;
  // Seeds above 2147483647 turn negative here, 4294967295 becoming -1, while KitCSRand is handed
  // the unsigned value.
  SRand(int(seed));
  KitCSRand(seed);
}
