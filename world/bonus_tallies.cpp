// Score-bonus tallies. Each bonus is paid into the score the moment its tally
// starts, not when it is queued, so a bonus still waiting when the stage is
// reset is never paid. Queued bonuses come one at a time, the first at least
// ten ticks after the last was queued, never over a banner or the time tally.
#include "world/bonus_tallies.h"

#include <algorithm>

#include "core/frame_pacing.h"
#include "core/general.h"
#include "core/menu_widgets.h"
#include "core/score_state.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "world/captions.h"
#include "world/hud.h"
#include "world/stage_popups.h"

// Runs the bonus tallies as small state machines that are stepped once per pass and drawn only on
// frames that are shown. ControlBonusTallies is the entry point: it starts the time tally
// directly, puts the other kinds into a queue, and on each pass steps all four before it may
// release the head of the queue. The three event tallies share RunEventTally and differ in caption
// and coin payout, while the time tally has its own layout. Both kinds rely on Step for timing,
// with showing and tick together telling whether a tally is rising, fading or gone.
EventTally gHentaiTally, gAudienceTally, gHamsterTally;
TimeTally gTimeTally;
// Kind and amount are parallel arrays packed towards slot 0, so an empty slot 0 means an empty
// queue.
int gTallyQueueKind[kTallyQueueSlots] = {0};
int gTallyQueueAmount[kTallyQueueSlots] = {0};
int gTallyQueueDelay = 0;

namespace {

constexpr int kTallySound = 101;
constexpr int kTimeTallyTicks = 200, kEventTallyTicks = 90;
constexpr int kEventSoundTick = 10;
constexpr int kTickCap = 1000;
constexpr int kFadeTicks = 10;
constexpr int kTimePlateHalfWidth = 310, kEventPlateHalfWidth = 280;  // the dark plates under the tallies
constexpr int kQueueDelay = 10;
constexpr int kMaxDigits = 6;
constexpr int kLargePitch = 62, kSmallPitch = 34;

enum Caption { CAP_CLEAR = 201, CAP_BONUS = 202, CAP_TIME = 203, CAP_PAR = 204, CAP_PLUS = 205 };

// The sum is made in 64 bits so that it cannot overflow, then held between 0 and 2147483647. A
// score of 2147483600 plus 100 ends at the upper limit.
void PayIntoScore(int amount) {
  const long long sum = static_cast<long long>(gScore) + amount;
  gScore = sum > 0 ? static_cast<int>(std::min<long long>(sum, 2147483647LL)) : 0;
}

// The point (ax, ay) inside the image lands on (x, y). A missing image is skipped, so a tally
// still runs without it.
void Draw(int image, double x, double y, double ax, double ay) {
  if (image <= 0) return;
  DrawRotaGraph2F(static_cast<float>(x), static_cast<float>(y), static_cast<float>(ax), static_cast<float>(ay), 1.0,
                  0.0, image, TRUE);
}

// Right to left from rightX, pitch pixels apart: value mod 10 first, at most
// six digits. Returns the place of the leftmost digit drawn (0 for the
// rightmost), or -1 when the value needs more than six digits.
int DrawDigits(int value, int set, double rightX, double y, int pitch, double ax, double ay) {
  // Negative values are drawn as 0, and the loop draws before it tests, so 0 still shows one
  // digit. For 250 at pitch 62 the digits stand at rightX, rightX - 62 and rightX - 124, and the
  // result is 2.
  int v = std::max(value, 0);
  int k = 0;
  for (;;) {
    if (k >= kMaxDigits) return -1;
    Draw(GetHudDigitImage(set, v % 10), rightX - pitch * k, y, ax, ay);
    v /= 10;
    if (v < 1) return k;
    k += 1;
  }
}

int HalfWidth(int image) {
  int w = 0, h = 0;
  if (image > 0) GetGraphSize(image, &w, &h);
  return w / 2;
}

// One tick of the showing and fading: false when nothing is to be drawn.
bool Step(int& showing, int& tick, int showTicks, bool eventSound) {
  // The tick that reaches showTicks ends the showing but is still drawn; fading begins on the next
  // call.
  if (showing) {
    tick = std::min(tick + 1, kTickCap);
    if (eventSound && tick == kEventSoundTick) ControlSoundEffect(kTallySound, 0, 1.0, 0);
    if (tick >= showTicks) showing = 0;
    return true;
  }
  if (tick <= 0) return false;
  // A full tally drops straight to 9 and fades to 0 over ten calls. One interrupted at tick 4 goes
  // on from 3, so its brightness does not jump.
  tick = std::min(tick, kFadeTicks) - 1;
  return true;
}

bool Fading(int tick) { return tick >= 0 && tick < kFadeTicks; }
// The words' alpha: 25 a tick while the tally fades in or out, else whole.
int FadeAlpha(int tick) { return Fading(tick) ? tick * 25 : 255; }
// The plate under a tally's words fades with them.
double FadeStrength(int tick) { return FadeAlpha(tick) / 255.0; }

// EndFade must get the same tick, since it restores full alpha only when this call has lowered it.
void BeginFade(int tick) {
  if (Fading(tick)) SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, FadeAlpha(tick));
}
void EndFade(int tick) {
  if (Fading(tick)) SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
}

// Images are looked up on first use and kept in the record. Starting a tally that is already
// running pays the new amount and begins the show again.
int RunEventTally(EventTally& t, int captionId, int command, int amount, bool coins) {
  if (t.caption == -1 && t.plus == -1) {
    t.caption = GetCaptionImage(captionId);
    t.plus = GetCaptionImage(CAP_PLUS);
    t.captionHalfWidth = HalfWidth(t.caption);
  }
  switch (command) {
    case 1:
      PayIntoScore(amount);
      t.amount = amount;
      t.tick = 0;
      t.showing = 1;
      t.digitCount = CountDecimalDigits(amount);
      if (coins) {
        // GetRand(r) includes r, so each line picks one of r + 1 neighbouring dispenser commands,
        // and those constants must stay consecutive. Large bonuses queue five payouts, and 450 or
        // more widens the last pick.
        if (amount >= 300) {
          const int last = amount >= 450 ? 4 : 3;
          for (int r : {2, 2, 3, 2, last}) ControlCoinDispenser(COIN_DISPENSER_QUEUE_5 + GetRand(r));
        } else if (amount >= 50) {
          // One payout is certain, a second comes when n is 2 or 3, and a third when n is 3.
          // Bonuses below 50 pay no coins.
          const int n = GetRand(3);
          ControlCoinDispenser(COIN_DISPENSER_QUEUE_1 + GetRand(3));
          if (n > 1) ControlCoinDispenser(COIN_DISPENSER_QUEUE_1 + GetRand(3));
          if (n > 2) ControlCoinDispenser(COIN_DISPENSER_QUEUE_1 + GetRand(amount >= 100 ? 4 : 3));
        }
      }
      return 1;
    case -1:
      t.showing = 0;
      t.tick = 0;
      return 0;
    // Keeping the tick lets the next pass fade from the present brightness, whereas the stop above
    // zeroes it and the tally vanishes at once.
    case -2:
      t.showing = 0;
      return t.tick > 0 ? 1 : 0;
    default: break;
  }
  if (!Step(t.showing, t.tick, kEventTallyTicks, true)) return 0;
  if (gDrawThisFrame == 1) {
    const double cx = gScreenCenterX + gCamOfsX;
    const double y = 540 + gCamOfsY;
    // a dark plate under the words, so they read over the busy street
    DrawTextPlate(int(cx) - kEventPlateHalfWidth, 430 + gCamOfsY, int(cx) + kEventPlateHalfWidth, 615 + gCamOfsY,
                  FadeStrength(t.tick));
    BeginFade(t.tick);
    Draw(t.caption, cx, 460 + gCamOfsY, t.captionHalfWidth, 8);
    // Each extra digit moves the right end by 31, half the pitch, which keeps the number centred.
    // With three digits the rightmost stands at cx + 115, the leftmost at cx - 9 and the plus at
    // cx - 55.
    const int k = DrawDigits(t.amount, HUD_DIGITS_LARGE, cx + 22 + 31 * t.digitCount, y, kLargePitch, 62, 24);
    if (k >= 0) Draw(t.plus, cx - 24 + 31 * t.digitCount - kLargePitch * k, y, 69, -4);
    EndFade(t.tick);
  }
  return 1;
}

void DrawTimeTally(const TimeTally& t) {
  const double cx = gScreenCenterX + gCamOfsX;
  const double oy = gCamOfsY;
  Draw(t.clear, cx, 395 + oy, t.captionHalfWidth, 8);
  Draw(t.bonusLabel, cx - 270, 505 + oy, 0, 8);
  const int k = DrawDigits(t.bonus, HUD_DIGITS_LARGE, cx + 270, 485 + oy, kLargePitch, 62, 24);
  // The number is aligned to the right, so the plus goes one pitch beyond its leftmost digit: for
  // 450, k is 2 and the plus stands at cx + 84.
  if (k >= 0) Draw(t.plus, cx + 270 - kLargePitch * (k + 1), 485 + oy, 69, -4);
  Draw(t.timeLabel, cx - 270, 580 + oy, 0, 8);
  DrawDigits(t.seconds, HUD_DIGITS_SMALL, cx + 267, 580 + oy, kSmallPitch, 34, 10);
  Draw(t.parLabel, cx - 270, 650 + oy, 0, 8);
  DrawDigits(t.par, HUD_DIGITS_SMALL, cx + 267, 650 + oy, kSmallPitch, 34, 10);
}

void StartQueued(int kind, int amount) {
  switch (kind) {
    case TALLY_HENTAI: ShowHentaiBonusTally(TALLY_SHOW_START, amount); break;
    case TALLY_AUDIENCE: ShowAudienceBonusTally(TALLY_SHOW_START, amount); break;
    case TALLY_HAMSTER: ShowHamsterBonusTally(TALLY_SHOW_START, amount); break;
    default: break;
  }
}

}  // namespace

// Part seconds are dropped and each whole second under par earns 20 points. With 3000 ticks (50 s)
// against par 60 the bonus is 250; at par or slower it is 50.
int TimeBonusOf(int timeTicks, int par) {
  const int seconds = timeTicks / 60;
  return std::max(0, (par - seconds) * 20) + 50;
}

// Commands other than 1 and -1 step the tally, so the fade-out command has no special effect here.
// The sound plays at the start instead of at tick 10.
int ShowTimeBonusTally(int command, int timeTicks, int par) {
  TimeTally& t = gTimeTally;
  if (t.clear == -1 && t.plus == -1) {
    t.clear = GetCaptionImage(CAP_CLEAR);
    t.bonusLabel = GetCaptionImage(CAP_BONUS);
    t.timeLabel = GetCaptionImage(CAP_TIME);
    t.parLabel = GetCaptionImage(CAP_PAR);
    t.plus = GetCaptionImage(CAP_PLUS);
    t.captionHalfWidth = HalfWidth(t.clear);
  }
  if (command == 1) {
    t.seconds = timeTicks / 60;
    t.par = par;
    t.bonus = TimeBonusOf(timeTicks, par);
    PayIntoScore(t.bonus);
    t.tick = 0;
    t.showing = 1;
    ControlSoundEffect(kTallySound, 0, 1.0, 0);
    return 1;
  }
  if (command == -1) {
    t.showing = 0;
    t.tick = 0;
    return 0;
  }
  if (!Step(t.showing, t.tick, kTimeTallyTicks, false)) return 0;
  if (gDrawThisFrame == 1) {
    const int cx = int(gScreenCenterX) + gCamOfsX;
    DrawTextPlate(cx - kTimePlateHalfWidth, 365 + gCamOfsY, cx + kTimePlateHalfWidth, 690 + gCamOfsY, FadeStrength(t.tick));
    BeginFade(t.tick);
    DrawTimeTally(t);
    EndFade(t.tick);
  }
  return 1;
}

int ShowHentaiBonusTally(int command, int amount) { return RunEventTally(gHentaiTally, 206, command, amount, false); }
int ShowAudienceBonusTally(int command, int amount) { return RunEventTally(gAudienceTally, 207, command, amount, true); }
int ShowHamsterBonusTally(int command, int amount) { return RunEventTally(gHamsterTally, 208, command, amount, false); }

void ControlBonusTallies(int command, int amount, int par) {
  switch (command) {
    case 0: {
      // All four results are stored before the test below, because calling them inside the
      // condition would let short-circuiting skip the step and drawing of some tallies.
      const int timeVisible = ShowTimeBonusTally(TALLY_SHOW_PASS);
      const int audience = ShowAudienceBonusTally(TALLY_SHOW_PASS);
      const int hentai = ShowHentaiBonusTally(TALLY_SHOW_PASS);
      const int hamster = ShowHamsterBonusTally(TALLY_SHOW_PASS);
      if (!timeVisible && gTallyQueueKind[0] != TALLY_NONE && !audience && !hentai && !hamster &&
          gTallyQueueDelay <= 0 && gCaptionShowing == 0) {
        const int kind = gTallyQueueKind[0], value = gTallyQueueAmount[0];
        // The head is removed before it starts, and the rest move up one slot so that slot 0 is
        // again the oldest bonus.
        for (int i = 0; i + 1 < kTallyQueueSlots; ++i) {
          gTallyQueueKind[i] = gTallyQueueKind[i + 1];
          gTallyQueueAmount[i] = gTallyQueueAmount[i + 1];
        }
        gTallyQueueKind[kTallyQueueSlots - 1] = TALLY_NONE;
        gTallyQueueAmount[kTallyQueueSlots - 1] = 0;
        StartQueued(kind, value);
      }
      // The delay drops after the test, so a bonus queued between passes waits through ten of them
      // and can start on the eleventh.
      if (gTallyQueueDelay > 0) gTallyQueueDelay -= 1;
      break;
    }
    // Amount is the stage time in ticks here, not points. Event tallies fade out to make room, and
    // queued bonuses stay in place until the time tally is gone.
    case 1:
      ShowTimeBonusTally(TALLY_SHOW_START, amount, par);
      ShowHentaiBonusTally(TALLY_SHOW_FADE_OUT);
      ShowAudienceBonusTally(TALLY_SHOW_FADE_OUT);
      ShowHamsterBonusTally(TALLY_SHOW_FADE_OUT);
      break;
    case TALLY_HENTAI:
    case TALLY_AUDIENCE:
    case TALLY_HAMSTER:
      // The command doubles as the stored kind. The first free slot keeps the order of arrival;
      // with all ten taken, the bonus is not stored.
      for (int i = 0; i < kTallyQueueSlots; ++i) {
        if (gTallyQueueKind[i] == TALLY_NONE) {
          gTallyQueueKind[i] = command;
          gTallyQueueAmount[i] = amount;
          break;
        }
      }
      // Each new bonus restarts the wait for the whole queue, not just for itself.
      gTallyQueueDelay = kQueueDelay;
      break;
    case -1:
      ShowTimeBonusTally(TALLY_SHOW_STOP);
      ShowHentaiBonusTally(TALLY_SHOW_STOP);
      ShowAudienceBonusTally(TALLY_SHOW_STOP);
      ShowHamsterBonusTally(TALLY_SHOW_STOP);
      for (int i = 0; i < kTallyQueueSlots; ++i) {
        gTallyQueueKind[i] = TALLY_NONE;
        gTallyQueueAmount[i] = 0;
      }
      break;
    default: break;
  }
}
