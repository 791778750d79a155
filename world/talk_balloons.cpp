// Talk balloons: the balloon images of every talk line, the eight talk lines
// each enemy kind may speak, and the ten balloons on screen.
//
// A balloon holds pointers to its speaker's position and hit points; the
// speakers (the player record and the enemy table) live for the whole run, so
// the pointers stay valid. When the speaker falls the balloon takes a copy of
// its last place and sinks away from there.
#include "world/talk_balloons.h"

#include <algorithm>

#include "core/actor_kinds.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/round_world.h"

// Renders speech-balloon pictures into a cache indexed by id and runs a fixed pool of balloons
// that draw from it. StartTalkBalloon only looks up a finished handle, so BuildAllTalkBalloons has
// to run before play. ControlTalkBalloons is the way in: it claims a free slot and moves it to the
// end of gBalloonOrder, and its tick walks the slots in that order to update and draw them. A slot
// goes from opening to closing to free, and busy alone decides whether it may be claimed.
int gBalloonImages[kBalloonIds];
TalkBalloon gTalkBalloons[kTalkBalloonSlots];
// Must stay a permutation of the slot numbers 0..9, or a slot would be skipped or updated twice in
// a tick. MoveToTopOfOrder only rotates entries and so keeps this.
int gBalloonOrder[kTalkBalloonSlots] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

namespace {

constexpr int kInnerMargin = 32;
constexpr int kSingleLineLimit = 240;
constexpr int kMultiLineLimit = 300;
constexpr int kFollowJump = 400;      // farther than this the balloon jumps to its speaker (a wrap of the world)
constexpr int kMinDuration = 30;
constexpr int kMaxAutoDuration = 150;

struct IdRange {
  int first, last;
};
// The order matters as much as the ids: the n-th id, counted from 0, takes talk texts 3n+1 to
// 3n+3. Id 7 follows 0..4, so n is 5 and its texts are 16 to 18. An id inserted here shifts the
// texts of the ids after it, and kBuiltBalloonCount must grow with it.
constexpr IdRange kBuiltRanges[] = {
    {0, 4},     {7, 14},    {16, 29},   {31, 36},   {40, 40},   {50, 58},   {60, 63},
    {70, 92},   {100, 122}, {125, 127}, {130, 138}, {140, 142}, {145, 147}, {149, 153},
    {155, 155}, {156, 156}, {160, 178}, {200, 203}, {205, 205}, {300, 305},
};

constexpr std::array<int, kBuiltBalloonCount> ExpandIds() {
  std::array<int, kBuiltBalloonCount> ids{};
  std::size_t n = 0;
  for (const IdRange& r : kBuiltRanges)
    for (int id = r.first; id <= r.last; ++id) ids[n++] = id;
  return ids;
}

bool gBalloonCacheReady = false;

void EnsureBalloonCache() {
  if (gBalloonCacheReady) return;
  std::fill(std::begin(gBalloonImages), std::end(gBalloonImages), -1);
  gBalloonCacheReady = true;
}

int LineWidth(const char16_t* line) {
  if (!line || !*line) return 0;
  int len = 0;
  while (line[len]) ++len;
  return GetDrawStringWidthToHandle(line, len, gFontMedium);
}

double SpeakerX(const TalkBalloon& b) { return b.xRef ? *b.xRef : b.posX; }
double SpeakerY(const TalkBalloon& b) { return b.yRef ? *b.yRef : b.posY; }

// The pop-in shape shared by the stage's overlays.
double OpeningScale(int tick) {
  // The ramp runs past full size: tick 12 gives 1.02 and tick 14 gives 1.19, then the scale steps
  // back to 1.0 by tick 18.
  if (tick <= 14) return 0.085 * tick;
  if (tick == 15) return 1.12;
  if (tick == 16) return 1.08;
  if (tick == 17) return 1.04;
  return 1.0;
}

void MoveToTopOfOrder(int slot) {
  int at = 0;
  while (at < kTalkBalloonSlots && gBalloonOrder[at] != slot) ++at;
  if (at == kTalkBalloonSlots) return;
  // Closes the gap and puts the slot last: with 0..9 in order, slot 3 gives 0, 1, 2, 4, 5, 6, 7,
  // 8, 9, 3.
  for (int i = at; i + 1 < kTalkBalloonSlots; ++i) gBalloonOrder[i] = gBalloonOrder[i + 1];
  gBalloonOrder[kTalkBalloonSlots - 1] = slot;
}

void ClearSlot(TalkBalloon& b) {
  b.posX = b.posY = 0.0;
  b.frozenX = b.frozenY = 0.0;
  b.xRef = b.yRef = nullptr;
  b.hpRef = nullptr;
  b.busy = 0;
  b.opening = 0;
  b.tick = 0;
  b.detached = 0;
}

}  // namespace

// Too few ids would leave zeros at the end, and too many would write past the array, which a
// constant expression does not allow. Either mismatch stops the build.
static_assert(ExpandIds()[kBuiltBalloonCount - 1] == 305, "the id ranges must fill the list exactly");
const std::array<int, kBuiltBalloonCount> kBuiltBalloonIdList = ExpandIds();

int MakeTalkBalloonImage(int id, int make, const char16_t* line1, const char16_t* line2, const char16_t* line3) {
  EnsureBalloonCache();
  if (make == 0) return id >= 0 && id < kBalloonIds ? gBalloonImages[id] : 0;
  if (id < 0 || id >= kBalloonIds) return -1;

  // The font is read at every render: a language change rebuilds the fonts
  // under new handles before the balloons are rendered again.
  const int font = gFontMedium;
  const int fontSize = GetFontSizeToHandle(font) > 0 ? GetFontSizeToHandle(font) : 0;
  const char16_t* lines[3] = {line1, line2, line3};
  int w[3], h[3];
  for (int i = 0; i < 3; ++i) {
    w[i] = LineWidth(lines[i]);
    h[i] = w[i] > 0 ? int(1.5 * fontSize) : 0;
  }
  const bool several = (line2 && *line2) || (line3 && *line3);
  const int limit = several ? kMultiLineLimit : kSingleLineLimit;
  double squeeze[3];
  for (int i = 0; i < 3; ++i) squeeze[i] = w[i] > limit ? double(limit) / w[i] : 1.0;

  const int widest = std::max({10, w[0], w[1], w[2]});
  const int width = std::min(widest, limit) + 2 * kInnerMargin;
  const int height = h[0] + h[1] + h[2] + 2 * kInnerMargin;

  if (gBalloonImages[id] > 0) DeleteGraph(gBalloonImages[id]);
  // Forgets the deleted handle at once, so that a failed MakeScreen leaves the id as not built
  // instead of pointing to a freed image.
  gBalloonImages[id] = -1;
  const int image = MakeScreen(width + 2, height + 12, TRUE);
  if (image <= 0) return 0;
  gBalloonImages[id] = image;

  // Drawing is redirected into the new image, so the current target is saved and put back at the
  // end; otherwise later drawing would land in the balloon.
  const int previous = GetDrawScreen();
  SetDrawScreen(image);
  ClearDrawScreen();
  // The frame's tail shows the number of lines: one, two or three.
  const int frame = GetImage(kImageGroupTalkFrames, w[1] < 2 ? 3 : (w[2] < 2 ? 2 : 1));
  if (frame > 0) DrawExtendGraph(1, 1, width, height, frame, TRUE);
  int y = kInnerMargin + 1;
  for (int i = 0; i < 3; ++i) {
    if (w[i] > 2) {
      const int x = int(width / 2 - (w[i] / 2) * squeeze[i] + 1);
      DrawExtendStringToHandle(x, y + (h[i] - fontSize) / 2, squeeze[i], 1.0, lines[i], gColorUmber, font, 0, FALSE);
    }
    y += h[i];
  }
  SetDrawScreen(previous == image ? DX_SCREEN_BACK : previous);
  return 0;
}

void BuildAllTalkBalloons() {
  for (int n = 0; n < kBuiltBalloonCount; ++n) {
    MakeTalkBalloonImage(kBuiltBalloonIdList[n], 1, GetTalkText(3 * n + 1), GetTalkText(3 * n + 2),
                         GetTalkText(3 * n + 3));
  }
}

// GetRand(n) includes n, so 54 + r(4) is 54 to 58. Each id written below lies in kBuiltRanges; one
// outside them would have no rendered image. The array must have room for index 7.
void PickEnemyTalkLines(int kind, int* lines) {
  if (!lines) return;
  auto r = [](int n) { return GetRand(n); };
  switch (kind) {
    case ACTOR_PATIENT_BITER:
      lines[1] = 16 + r(1);
      lines[3] = 54 + r(4);
      break;
    case ACTOR_SHOOTER:
    case ACTOR_DOUBLE_SHOOTER:
      lines[3] = 54 + r(4);
      lines[7] = 20 + r(1);
      break;
    case ACTOR_BITER:
      lines[1] = 7 + r(3);
      lines[3] = 54 + r(4);
      break;
    case ACTOR_DARTER:
    case ACTOR_SLOW_DARTER:
    case ACTOR_QUICK_DARTER:
      lines[1] = 10 + r(4);
      lines[3] = 54 + r(4);
      break;
    case ACTOR_DASHING_BOSS:
      lines[4] = 61 + r(2);
      lines[5] = 82;
      lines[6] = 81;
      lines[7] = 23 + r(2);
      break;
    case ACTOR_DRIFTER: lines[1] = 11; break;
    case ACTOR_BIG_BITER_BOSS:
      lines[4] = 61 + r(2);
      lines[5] = 88;
      lines[6] = 85;
      break;
    case ACTOR_JUMPING_BOSS:
      lines[4] = 61 + r(2);
      lines[5] = 86;
      lines[6] = 85;
      lines[7] = 20 + r(1);
      break;
    case ACTOR_GIANT_FLOATER:
      lines[4] = 61 + r(2);
      lines[5] = 90;
      lines[6] = 89;
      lines[7] = 28 + r(1);
      break;
    case ACTOR_DASHING_BITER_BOSS:
      lines[4] = 61 + r(2);
      lines[5] = 84;
      lines[6] = 83;
      lines[7] = 26 + r(1);
      break;
    case ACTOR_DROPPER: lines[0] = 72; break;
    case ACTOR_SLOT_FISH:
    case ACTOR_BIG_WANDERER:
      lines[1] = 31 + r(1);
      lines[2] = 73 + r(4);
      break;
    case ACTOR_PACK_LEADER:
      lines[5] = 79;
      lines[6] = 71;
      break;
    case ACTOR_GUNNER_BOSS:
      lines[3] = 54 + r(2);
      lines[5] = 80;
      lines[6] = 78;
      lines[7] = 20 + r(1);
      break;
    case ACTOR_STRONG_BITER:
      lines[1] = 33 + r(1);
      lines[3] = 54 + r(2);
      lines[6] = 91;
      break;
    case ACTOR_STROLLER:
      lines[1] = 31 + r(1);
      lines[2] = 92;
      break;
    case ACTOR_HOPPER:
      lines[1] = 34 + r(2);
      lines[3] = 54 + r(3);
      break;
    case ACTOR_PACK_HOPPER:
      lines[1] = 19;
      lines[3] = 54 + r(2);
      lines[6] = 18;
      break;
    case ACTOR_FALLER: lines[6] = 22; break;
    case ACTOR_LIGHT_FALLER: lines[6] = 40; break;
    case ACTOR_SECOND_PACK_LEADER: lines[5] = 79; break;
    case ACTOR_RUNNER:
    case ACTOR_LATE_RUNNER:
      lines[1] = 7 + r(1);
      lines[3] = 54 + r(4);
      break;
    case -2:
      lines[0] = r(4);
      lines[3] = 54 + r(4);
      lines[7] = 20 + r(1);
      break;
    default: break;
  }
}

int StartTalkBalloon(TalkBalloon& b, const int* hpRef, const double* xRef, const double* yRef, int balloonId,
                     int yOffset, int duration) {
  if (b.busy) return 0;
  b.busy = 1;
  b.opening = 1;
  b.tick = 0;
  b.detached = 0;
  b.dropOffset = 0.0;
  b.dropSpeed = 0.0;
  b.hpRef = hpRef;
  b.xRef = xRef;
  b.yRef = yRef;
  b.yOffset = yOffset;
  b.posX = xRef ? *xRef : 0.0;
  // Starts at the speaker's own height, without yOffset; UpdateTalkBalloon then lifts the balloon
  // into place by halving the gap each tick.
  b.posY = yRef ? *yRef : 0.0;
  b.scale = 0.0;
  b.tiltSide = GetRand(1) == 1 ? -1 : 1;
  b.image = MakeTalkBalloonImage(balloonId, 0, nullptr, nullptr, nullptr);
  int w = 0, h = 0;
  if (b.image > 0) GetGraphSize(b.image, &w, &h);
  // Time grows with the image: 166 by 106 gives 272 * 0.4, cut to 108 ticks. The cap of 150 holds
  // only for this automatic case and the floor of 30 only for a duration passed in. Without an
  // image the result is 0.
  if (duration < 0) b.duration = std::min(int((w + h) * 0.4), kMaxAutoDuration);
  else b.duration = std::max(duration, kMinDuration);
  b.anchorX = w / 2;
  b.anchorY = h;
  return 1;
}

void UpdateTalkBalloon(TalkBalloon& b) {
  if (!b.busy) return;
  if (b.hpRef && *b.hpRef <= 0 && !b.detached) {
    // Skips ahead so that a balloon still open soon closes: with duration 100 and tick 10 it goes
    // on from 75.
    b.tick = std::max(b.tick, b.duration - 25);
    b.dropOffset = -0.05;
    b.detached = 1;
    // The place must be read before xRef and yRef are redirected. From then on the record points
    // into itself, so a copy of it would still refer to the original.
    b.frozenX = SpeakerX(b);
    b.frozenY = SpeakerY(b);
    b.xRef = &b.frozenX;
    b.yRef = &b.frozenY;
  }
  if (b.opening) {
    b.tick += 1;
    b.scale = OpeningScale(b.tick);
  } else {
    if (b.tick > 0) b.tick -= 1;
    // Closing normally starts from tick 6, so the scale runs from 0.83 down to 0.166 before tick 0
    // frees the slot.
    b.scale = b.tick < 6 ? 0.166 * b.tick : 1.0;
  }
  if (b.dropOffset < 0.0) {
    b.dropSpeed = std::max(b.dropSpeed - 0.05, -3.0);
    b.dropOffset += b.dropSpeed;
  }
  if (!b.opening && b.tick == 0) {
    b.busy = 0;
    return;
  }
  if (b.opening && b.tick > b.duration) {
    b.opening = 0;
    b.tick = 6;
  }
  const double sx = SpeakerX(b), sy = SpeakerY(b);
  if (sx - b.posX > kFollowJump || b.posX - sx > kFollowJump) b.posX = sx;
  b.posX += (sx - b.posX) * 0.5;
  b.posY += ((sy - b.yOffset) - b.posY) * 0.5;
  // Mode 0: the balloon turns with the ground but keeps its pixel size under the zoom.
  if (gDrawThisFrame == 1 && b.image > 0) {
    // A negative dropOffset is subtracted and so raises y, which moves the balloon down. It also
    // turns it: -100 gives a tilt of 0.3 to one side. The state above advances even on ticks that
    // draw nothing.
    DrawSpriteOnRoundWorld(b.image, float(b.posX), float(b.posY - b.dropOffset), float(b.anchorX), float(b.anchorY), 0,
                           b.scale, b.tiltSide * b.dropOffset * 0.003, 0.0);
  }
}

int ControlTalkBalloons(int command, const int* hpRef, const double* xRef, const double* yRef, int balloonId, int yOffset,
                        int duration, int voice) {
  if (command == 1) {
    // The voice is heard from the speaker's side, even when no slot is free.
    if (voice >= 0) ControlSoundEffect(voice, xRef ? int(*xRef - gPlayerX) : 0, 1.0, 0);
    // Takes the first free slot; when all are busy the request is dropped and no running balloon
    // is replaced.
    for (int slot = 0; slot < kTalkBalloonSlots; ++slot) {
      if (StartTalkBalloon(gTalkBalloons[slot], hpRef, xRef, yRef, balloonId, yOffset, duration)) {
        MoveToTopOfOrder(slot);
        return 1;
      }
    }
    return 0;
  }
  if (command == -1) {
    for (TalkBalloon& b : gTalkBalloons) ClearSlot(b);
    return 0;
  }
  if (command == 0) {
    for (int i = 0; i < kTalkBalloonSlots; ++i) UpdateTalkBalloon(gTalkBalloons[gBalloonOrder[i]]);
  }
  return 0;
}
