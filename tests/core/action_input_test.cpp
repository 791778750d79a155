// Action input: hold-over of the latched flags, the double-tap detectors and
// their reset commands, the long-hold release rule, XInput triggers and stick
// limits, DirectInput bits, damaged key maps, touch over the mouse, and the
// menu input lock. The poll reads the keyboard snapshot and the platform
// layer's scripted pads, mouse and touches.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"

namespace {

// The index is the action slot, in the same order as the flags in Latched. SetUp binds the slots
// in gKeyMap in this order too, so pressing kDefaultKeys[slot] drives exactly that slot; changing
// one table means changing the other.
constexpr int kDefaultKeys[kActionSlots] = {KEY_INPUT_UP, KEY_INPUT_DOWN, KEY_INPUT_LEFT,   KEY_INPUT_RIGHT,
                                            KEY_INPUT_A,  KEY_INPUT_S,    KEY_INPUT_D,      KEY_INPUT_F,
                                            KEY_INPUT_RETURN, KEY_INPUT_SPACE, KEY_INPUT_G};

// Builds the array anew on each call, so it reports the flags as the last poll left them. Slots 0
// to 3 are the directions and slots 4 to 10 are buttons 1 to 7, so slot 5 is gActButton2.
int Latched(int slot) {
  const int flags[kActionSlots] = {gActUp,      gActDown,    gActLeft,    gActRight,   gActButton1, gActButton2,
                                   gActButton3, gActButton4, gActButton5, gActButton6, gActButton7};
  return flags[slot];
}

// Takes a tap counter index, not a slot. The two agree for the directions, but slots 9 and 10
// (buttons 6 and 7) are taps 4 and 5, so tests of those slots have to convert.
int DoubleTap(int tap) {
  const int flags[kTapCounters] = {gDoubleTapUp,    gDoubleTapDown,    gDoubleTapLeft,
                                   gDoubleTapRight, gDoubleTapButton6, gDoubleTapButton7};
  return flags[tap];
}

class ActionInputTest : public ::testing::Test {
 protected:
  // Puts the input globals back to a known state. Tests that loop over directions or slots also
  // call it by hand, so that one pass leaves no tap count or latched flag for the next.
  void SetUp() override {
    KitSetHeadless(TRUE);
    KitResetInjectedInput();
    KitInjectPadUnplug();
    PollInput(0, 1);  // the first call reads the pads; the tests choose the pad themselves
    gPadCount = 0;
    gDorX = 0;
    std::memset(gKeyState, 0, sizeof gKeyState);
    for (int& t : gActReleaseTicks) t = 10;
    for (int& c : gTapCount) c = 0;
    gTapResetA = gTapResetB = 0;
    gSysNoTouch = 0;
    gSysSimpleMode = 0;
    gPhotoRequest = 0;
    gMenuLock = 0;
    gMenuHoldTicks = 0;
    gMenuHoldDir = 0;
    gTouchSeen = 0;
    gTouchReady = 1;
    gCursorIdleTicks = 100;
    for (TouchPoint& p : gTouchPoints) p = TouchPoint{-1, 0, 0, 0};
    // The touch queue outlives a test, so events left in it are thrown away here. Otherwise the
    // next DrainTouchEvents would take a finger this test never injected.
    KitTouchEvent drop;
    while (KitPollTouchEvent(&drop)) {
    }
    const int keys[kKeyMapLen] = {200, 208, 203, 205, 30, 31, 32, 33, 28, 57, 34};
    std::memcpy(gKeyMap, keys, sizeof keys);
    // One joystick bit for each slot. Slot 4 has 32 and slot 5 has 16, which is why
    // DirectInputTest expects PAD_INPUT_2 on slot 4 and PAD_INPUT_1 on slot 5.
    const int pads[kKeyMapLen] = {8, 1, 2, 4, 32, 16, 128, 64, 1024, 512, 256};
    std::memcpy(gPadMap, pads, sizeof pads);
    // With the identity map each entry reads the button of its own number, so a test that changes
    // one entry knows what all the others still read.
    for (int k = 0; k < kKeyMapLen; ++k) gXInputMap[k] = k;
    // The latched and double-tap flags are not cleared above. This poll with no key down works
    // them out again from the reset counters.
    Poll({});
  }
  void TearDown() override {
    KitResetInjectedInput();
    KitInjectPadUnplug();
    gSysNoTouch = 0;
    gTouchReady = 0;
  }

  // One tick with exactly these keys down.
  static void Poll(std::initializer_list<int> keys) {
    // Clearing the snapshot first is what releases the keys of the previous tick; a key stays held
    // only if it is listed again. PollInput works on this snapshot, so no key has to be injected.
    std::memset(gKeyState, 0, sizeof gKeyState);
    for (int k : keys) gKeyState[k] = 1;
    PollInput(0, 0);
  }
  // Each pass is a full tick, so n is a length of time in ticks. An empty key list means n ticks
  // of release.
  static void PollRepeat(std::initializer_list<int> keys, int n) {
    for (int i = 0; i < n; ++i) Poll(keys);
  }
};

// ---- Hold-over ----------------------------------------------------------------------

struct HoldCase {
  int slot;
  int noTouch;
  std::vector<int> flags;  // the slot's latched flag on the press tick and the ticks after
};

class HoldOverTest : public ActionInputTest, public ::testing::WithParamInterface<HoldCase> {};

// The press lasts one tick and the rest of the expected list is polled with nothing down, so the
// length of the list sets how long the slot is watched. Comparing whole lists catches a flag that
// drops too early as well as one that stays too long.
TEST_P(HoldOverTest, OneTickPressStaysLatchedForTheSlotsHoldOver) {
  const HoldCase& c = GetParam();
  gSysNoTouch = c.noTouch;
  std::vector<int> seen;
  Poll({kDefaultKeys[c.slot]});
  seen.push_back(Latched(c.slot));
  for (std::size_t i = 1; i < c.flags.size(); ++i) {
    Poll({});
    seen.push_back(Latched(c.slot));
  }
  EXPECT_EQ(seen, c.flags) << "slot " << c.slot;
}

std::vector<HoldCase> HoldCases() {
  std::vector<HoldCase> cases;
  for (int slot = 0; slot < kActionSlots; ++slot) {
    // Buttons 1 to 5 stay latched for three ticks after the press. The directions and slots 9 and
    // 10 stay for one.
    bool button = slot >= 4 && slot <= 8;
    cases.push_back({slot, 0, button ? std::vector<int>{1, 1, 1, 1, 0, 0} : std::vector<int>{1, 1, 0, 0, 0, 0}});
    // With touch turned off no slot has a hold-over: the flag is on for the press tick only.
    cases.push_back({slot, 1, {1, 0, 0, 0, 0, 0}});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Slots, HoldOverTest, ::testing::ValuesIn(HoldCases()));

// ---- Double tap of the directions -----------------------------------------------------

struct GapCase {
  // Ticks polled with nothing down between the two presses.
  int releaseTicks;
  bool doubleTap;
};

class DirectionDoubleTapTest : public ActionInputTest, public ::testing::WithParamInterface<std::tuple<int, GapCase>> {};

// The accepted gap is 2 to 17 ticks. A gap of 1 is covered by the direction's own one-tick
// hold-over, so the latched flag does not drop between the presses.
TEST_P(DirectionDoubleTapTest, SecondPressWithinTheWindowTurnsTheFlagOnWhileHeld) {
  int dir = std::get<0>(GetParam());
  GapCase gap = std::get<1>(GetParam());
  int key = kDefaultKeys[dir];
  Poll({key});
  PollRepeat({}, gap.releaseTicks);
  Poll({key});
  EXPECT_EQ(DoubleTap(dir), 0) << "the flag starts on the tick after the second press";
  for (int i = 0; i < 5; ++i) {
    Poll({key});
    EXPECT_EQ(DoubleTap(dir), gap.doubleTap ? 1 : 0) << "direction " << dir << " gap " << gap.releaseTicks;
  }
}

// Four directions times five gaps gives 20 cases. The gaps sit on both sides of each edge, 1
// against 2 and 17 against 18, with 9 in the middle.
INSTANTIATE_TEST_SUITE_P(Directions, DirectionDoubleTapTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3),
                                            ::testing::Values(GapCase{1, false}, GapCase{2, true}, GapCase{9, true},
                                                              GapCase{17, true}, GapCase{18, false})));

TEST_F(ActionInputTest, ReleasingWithAllDirectionsUpKeepsTheDoubleTapGoing) {
  for (int dir = 0; dir < 4; ++dir) {
    SetUp();
    int key = kDefaultKeys[dir];
    Poll({key});
    PollRepeat({}, 3);
    PollRepeat({key}, 3);
    ASSERT_EQ(DoubleTap(dir), 1);
    // Three ticks are needed to see the flag go off, since the first of them is still inside the
    // hold-over.
    PollRepeat({}, 3);
    EXPECT_EQ(DoubleTap(dir), 0);
    // A single press is enough here, where a fresh double tap would need two. It is held for two
    // ticks because the flag comes on one tick after the press.
    PollRepeat({key}, 2);
    EXPECT_EQ(DoubleTap(dir), 1) << "direction " << dir << ": a further tap continues the double tap";
  }
}

TEST_F(ActionInputTest, AnotherDirectionHeldBlocksTheReleaseWindow) {
  // Holding down while tapping left: left never reaches its release window.
  Poll({KEY_INPUT_DOWN, KEY_INPUT_LEFT});
  // Three ticks is a gap that would count as a double tap if no other direction were down, so the
  // held Down key is the only thing that stops it.
  PollRepeat({KEY_INPUT_DOWN}, 3);
  PollRepeat({KEY_INPUT_DOWN, KEY_INPUT_LEFT}, 3);
  EXPECT_EQ(gDoubleTapLeft, 0);
}

// ---- Double tap of slots 9 and 10 ---------------------------------------------------------

struct ButtonTapCase {
  int slot;
  int noTouch;
  // How many of the 40 ticks after the second press report the flag.
  int flagTicks;
};

class ButtonDoubleTapTest : public ActionInputTest, public ::testing::WithParamInterface<ButtonTapCase> {};

TEST_P(ButtonDoubleTapTest, OneTickSecondPressKeepsTheFlagForAFixedTime) {
  const ButtonTapCase& c = GetParam();
  gSysNoTouch = c.noTouch;
  int key = kDefaultKeys[c.slot];
  // Converts the slot to its tap counter: 9 becomes 4 and 10 becomes 5.
  int tap = c.slot == 9 ? 4 : 5;
  Poll({key});
  PollRepeat({}, 3);
  Poll({key});
  int on = 0;
  // Adds up the ticks with the flag on. Forty ticks is about twice the longest expected time of
  // 19, so a flag that stays on too long also shows up as a wrong sum.
  for (int i = 0; i < 40; ++i) {
    Poll({});
    on += DoubleTap(tap);
  }
  EXPECT_EQ(on, c.flagTicks);
}

// With touch on the flag lasts 19 ticks, with touch off 15.
INSTANTIATE_TEST_SUITE_P(Slots, ButtonDoubleTapTest,
                         ::testing::Values(ButtonTapCase{9, 0, 19}, ButtonTapCase{10, 0, 19}, ButtonTapCase{9, 1, 15},
                                           ButtonTapCase{10, 1, 15}));

TEST_F(ActionInputTest, HeldSecondPressKeepsTheButtonFlagWhileHeld) {
  for (int slot : {9, 10}) {
    SetUp();
    int key = kDefaultKeys[slot];
    int tap = slot == 9 ? 4 : 5;
    Poll({key});
    PollRepeat({}, 3);
    // Sixty ticks is far beyond the fixed 19, so a flag still on here is kept by the held key. The
    // fixed time does not start over at release: three empty ticks later the flag is off.
    PollRepeat({key}, 60);
    EXPECT_EQ(DoubleTap(tap), 1) << "slot " << slot;
    PollRepeat({}, 3);
    EXPECT_EQ(DoubleTap(tap), 0) << "slot " << slot;
  }
}

// ---- Commands ------------------------------------------------------------------------------

struct ForgetCase {
  int cmd;
  int slot;
  int tap;
};

class ForgetTapTest : public ActionInputTest, public ::testing::WithParamInterface<ForgetCase> {};

TEST_P(ForgetTapTest, CommandForgetsThePendingTapWithoutPolling) {
  const ForgetCase& c = GetParam();
  int key = kDefaultKeys[c.slot];
  Poll({key});
  PollRepeat({}, 2);
  // Makes sure there is a pending tap to forget. Without it the checks below would pass even if
  // the command did nothing.
  ASSERT_GT(gTapCount[c.tap], 0);
  // A command does not poll: the held key is not seen by it.
  std::memset(gKeyState, 0, sizeof gKeyState);
  // S belongs to slot 5, which is gActButton2. If the command polled, that flag would come on.
  gKeyState[KEY_INPUT_S] = 1;
  PollInput(0, c.cmd);
  EXPECT_EQ(gTapCount[c.tap], 0);
  EXPECT_EQ(gActButton2, 0);
  // For a direction this press comes two empty ticks after the first, inside the double-tap
  // window, so it would turn the flag on if the command had not forgotten the first tap.
  Poll({key});
  PollRepeat({key}, 3);
  EXPECT_EQ(DoubleTap(c.tap), 0) << "command " << c.cmd;
}

// Commands 1 to 4 forget taps 0 to 3, and commands 6 and 7 forget taps 4 and 5. Number 5 is not a
// tap command; UnknownCommandPollsLikeZero covers it.
INSTANTIATE_TEST_SUITE_P(Commands, ForgetTapTest,
                         ::testing::Values(ForgetCase{1, 0, 0}, ForgetCase{2, 1, 1}, ForgetCase{3, 2, 2},
                                           ForgetCase{4, 3, 3}, ForgetCase{6, 9, 4}, ForgetCase{7, 10, 5}));

struct EnterHoldCase {
  int cmd;
  int tap;
};

class EnterHoldTest : public ActionInputTest, public ::testing::WithParamInterface<EnterHoldCase> {};

TEST_P(EnterHoldTest, CommandEntersTheDoubleTapHoldAtOnce) {
  const EnterHoldCase& c = GetParam();
  PollInput(0, c.cmd);
  EXPECT_EQ(gTapCount[c.tap], 201);
  // No key is down in this poll. The flag comes from the count of 201 alone, lasts this one tick
  // and is gone on the next.
  Poll({});
  EXPECT_EQ(DoubleTap(c.tap), 1) << "command " << c.cmd << " reports the flag on the next poll even when not held";
  Poll({});
  EXPECT_EQ(DoubleTap(c.tap), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, EnterHoldTest,
                         ::testing::Values(EnterHoldCase{102, 1}, EnterHoldCase{103, 2}, EnterHoldCase{104, 3}));

// Each named tap command keeps its number and changes its own input's tap
// state, and only that one.
TEST_F(ActionInputTest, NamedTapCommandsKeepTheirNumbersAndInputs) {
  struct Case {
    TapCommand command;
    int number, tap, countAfter;
  };
  const Case cases[] = {
      {TAP_FORGET_UP, 1, 0, 0},       {TAP_FORGET_DOWN, 2, 1, 0},   {TAP_FORGET_LEFT, 3, 2, 0},
      {TAP_FORGET_RIGHT, 4, 3, 0},    {TAP_FORGET_BUTTON6, 6, 4, 0}, {TAP_FORGET_BUTTON7, 7, 5, 0},
      {TAP_HOLD_DOWN, 102, 1, 201},   {TAP_HOLD_LEFT, 103, 2, 201}, {TAP_HOLD_RIGHT, 104, 3, 201},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(int(c.command), c.number);
    // Seven is neither of the values a command writes, 0 or 201, so a counter that should have
    // been left alone is easy to tell from a changed one.
    for (int& count : gTapCount) count = 7;
    ChangeTapState(c.command);
    for (int t = 0; t < kTapCounters; ++t) {
      EXPECT_EQ(gTapCount[t], t == c.tap ? c.countAfter : 7) << c.number << " " << t;
    }
  }
}

TEST_F(ActionInputTest, UnknownCommandPollsLikeZero) {
  std::memset(gKeyState, 0, sizeof gKeyState);
  gKeyState[KEY_INPUT_S] = 1;
  // A tap command would return without reading the keyboard. Number 5 is not one, so the S key in
  // the snapshot is read and latches slot 5.
  PollInput(0, 5);
  EXPECT_EQ(gActButton2, 1);
}

// ---- Long hold of left and right ---------------------------------------------------------

struct ResetCase {
  int cmd, key, tap;
  // Ticks the key is held after the command, before the two release ticks.
  int heldTicks;
  int reset;
  int counterAfter;
};

class TapResetTest : public ActionInputTest, public ::testing::WithParamInterface<ResetCase> {};

// The command puts the counter at 201, the key is held, then released for two ticks. With the
// reset flag set, a hold of 30 ticks ends at 0. A hold of 5 ticks, or one without the flag, ends
// at 101, so the tap state is kept.
TEST_P(TapResetTest, LongHoldEndsForGoodOnlyWithItsResetFlag) {
  const ResetCase& c = GetParam();
  PollInput(0, c.cmd);
  PollRepeat({c.key}, c.heldTicks);
  // One release tick is not enough, because the hold-over still latches the direction on it. The
  // flags are set again on each pass since the poll clears both, whether or not it used them.
  for (int i = 0; i < 2; ++i) {
    // The player's item-use state sets the flags on every tick it runs.
    gTapResetA = c.tap == 2 ? c.reset : 0;
    gTapResetB = c.tap == 3 ? c.reset : 0;
    Poll({});
    EXPECT_EQ(gTapResetA, 0);
    EXPECT_EQ(gTapResetB, 0);
  }
  EXPECT_EQ(gTapCount[c.tap], c.counterAfter);
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, TapResetTest,
                         ::testing::Values(ResetCase{103, KEY_INPUT_LEFT, 2, 30, 1, 0},
                                           ResetCase{103, KEY_INPUT_LEFT, 2, 30, 0, 101},
                                           ResetCase{103, KEY_INPUT_LEFT, 2, 5, 1, 101},
                                           ResetCase{104, KEY_INPUT_RIGHT, 3, 30, 1, 0},
                                           ResetCase{104, KEY_INPUT_RIGHT, 3, 30, 0, 101},
                                           ResetCase{104, KEY_INPUT_RIGHT, 3, 5, 1, 101}));

TEST_F(ActionInputTest, ResetFlagOfTheOtherSideDoesNotEndTheHold) {
  PollInput(0, 103);
  PollRepeat({KEY_INPUT_LEFT}, 30);
  for (int i = 0; i < 2; ++i) {
    // This flag belongs to the right side (tap 3) while left is the one held, so the counter ends
    // at 101 as if no flag had been set.
    gTapResetB = 1;
    Poll({});
  }
  EXPECT_EQ(gTapCount[2], 101);
}

// ---- Pads ------------------------------------------------------------------------------------

struct StickCase {
  int x, y;
  int up, down, left, right;
};

class XInputStickTest : public ActionInputTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(XInputStickTest, LimitsCountAsCentred) {
  const StickCase& c = GetParam();
  // A pad is read only when gPadCount is not 0, and gDorX then chooses XInput (1) or DirectInput
  // (0). SetUp leaves both at 0, so each pad test sets what it needs.
  gPadCount = 1;
  gDorX = 1;
  KitInjectPadStick(c.x, c.y);
  Poll({});
  // The raw actions are checked, not the latched flags, so the hold-over plays no part in the
  // result.
  EXPECT_EQ(gRawAction[0], c.up);
  EXPECT_EQ(gRawAction[1], c.down);
  EXPECT_EQ(gRawAction[2], c.left);
  EXPECT_EQ(gRawAction[3], c.right);
}

// The limit itself is still centred: 15000 gives nothing and 15001 presses. Positive y is up. The
// last row uses the ends of the 16-bit range on both axes; -32768 has no positive counterpart in
// 16 bits, so negating it in a short would not work.
INSTANTIATE_TEST_SUITE_P(Stick, XInputStickTest,
                         ::testing::Values(StickCase{0, 15000, 0, 0, 0, 0}, StickCase{0, 15001, 1, 0, 0, 0},
                                           StickCase{0, -15000, 0, 0, 0, 0}, StickCase{0, -15001, 0, 1, 0, 0},
                                           StickCase{15000, 0, 0, 0, 0, 0}, StickCase{15001, 0, 0, 0, 0, 1},
                                           StickCase{-15000, 0, 0, 0, 0, 0}, StickCase{-15001, 0, 0, 0, 1, 0},
                                           StickCase{-32768, 32767, 1, 0, 1, 0}));

struct TriggerCase {
  // A value of 40 reads the left trigger and 41 the right one, where 0 to 15 are buttons.
  int entryValue;  // bound to slot 4 (entry 15)
  int left, right;
  int pressed;
};

class XInputTriggerTest : public ActionInputTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(XInputTriggerTest, TriggersCountAbove120) {
  const TriggerCase& c = GetParam();
  gPadCount = 1;
  gDorX = 1;
  gXInputMap[15] = c.entryValue;
  KitInjectPadTrigger(c.left, c.right);
  Poll({});
  EXPECT_EQ(gRawAction[4], c.pressed);
}

// A pull of 120 does not count and 121 does. The rows with 255 pull the other trigger fully and
// expect nothing, so the two values cannot be swapped unnoticed.
INSTANTIATE_TEST_SUITE_P(Triggers, XInputTriggerTest,
                         ::testing::Values(TriggerCase{40, 120, 0, 0}, TriggerCase{40, 121, 0, 1},
                                           TriggerCase{40, 0, 255, 0}, TriggerCase{41, 0, 120, 0},
                                           TriggerCase{41, 0, 121, 1}, TriggerCase{41, 255, 0, 0}));

TEST_F(ActionInputTest, XInputSlotsReadTheirFixedEntries) {
  gPadCount = 1;
  gDorX = 1;
  // Slot 4 reads entry 15: remapping it to the A button (12) moves slot 4 there.
  gXInputMap[15] = XINPUT_BUTTON_A;
  KitInjectPadButton(XINPUT_BUTTON_A, 1);
  Poll({});
  EXPECT_EQ(gRawAction[4], 1);
  EXPECT_EQ(gRawAction[7], 1) << "slot 7 keeps the A button of its own entry";
  // A has to be released first, as entry 15 still points to it and slot 4 would stay on.
  KitInjectPadButton(XINPUT_BUTTON_A, 0);
  gXInputMap[4] = XINPUT_BUTTON_B;  // entry 4 is slot 8's, not slot 4's
  KitInjectPadButton(XINPUT_BUTTON_B, 1);
  Poll({});
  EXPECT_EQ(gRawAction[4], 0);
  EXPECT_EQ(gRawAction[8], 1);
  // Slot 6 still reads B through its own entry, so one button may drive several slots at once.
  EXPECT_EQ(gRawAction[6], 1);
}

TEST_F(ActionInputTest, DamagedMapEntriesNeverSetTheirSlot) {
  gPadCount = 1;
  gDorX = 1;
  // Everything on the pad is held down, so a damaged value that reached any real button or trigger
  // would show as a press.
  for (int button = 0; button < 16; ++button) KitInjectPadButton(button, 1);
  KitInjectPadTrigger(255, 255);
  // Values just outside the valid ones, 0 to 15 for buttons and 40 and 41 for triggers, plus the
  // ends of the int range, where adding to or negating the value would overflow.
  const int badXInput[] = {-1, 16, 39, 42, 1000, -2147483647 - 1, 2147483647};
  const int badKeys[] = {0, -1, 256, 100000, -2147483647 - 1};
  for (int v : badXInput) {
    // Slots do not read the map entry of their own number, so the entry of slot 5 is looked up.
    gXInputMap[kXInputEntryOfSlot[5]] = v;
    gKeyMap[5] = badKeys[0];
    for (int k : badKeys) {
      gKeyMap[5] = k;
      // Marks every key as down, key 0 included, so a key of 0 must be refused by its value. Poll
      // would clear the snapshot again, hence the direct call below.
      std::memset(gKeyState, 1, sizeof gKeyState);
      PollInput(0, 0);
      EXPECT_EQ(gRawAction[5], 0) << "XInput value " << v << ", key " << k;
      // Slot 4 has sound map entries and must be on, which proves that the poll did read the held
      // input.
      EXPECT_EQ(gRawAction[4], 1);
    }
  }
}

struct DirectInputCase {
  int bits;
  int slot;  // the one slot set by these bits with the default map
};

class DirectInputTest : public ActionInputTest, public ::testing::WithParamInterface<DirectInputCase> {};

TEST_P(DirectInputTest, EachDefaultBitSetsItsSlot) {
  const DirectInputCase& c = GetParam();
  gPadCount = 1;
  gDorX = 0;
  KitInjectJoystickState(c.bits);
  Poll({});
  // Checks all slots, so a bit that also sets a second slot fails. For a slot of -1 no index
  // matches and each slot must be 0.
  for (int slot = 0; slot < kActionSlots; ++slot) EXPECT_EQ(gRawAction[slot], slot == c.slot ? 1 : 0) << slot;
}

// PAD_INPUT_8 is not in the default map, so it must set nothing.
INSTANTIATE_TEST_SUITE_P(Bits, DirectInputTest,
                         ::testing::Values(DirectInputCase{PAD_INPUT_UP, 0}, DirectInputCase{PAD_INPUT_DOWN, 1},
                                           DirectInputCase{PAD_INPUT_LEFT, 2}, DirectInputCase{PAD_INPUT_RIGHT, 3},
                                           DirectInputCase{PAD_INPUT_2, 4}, DirectInputCase{PAD_INPUT_1, 5},
                                           DirectInputCase{PAD_INPUT_4, 6}, DirectInputCase{PAD_INPUT_3, 7},
                                           DirectInputCase{PAD_INPUT_7, 8}, DirectInputCase{PAD_INPUT_6, 9},
                                           DirectInputCase{PAD_INPUT_5, 10}, DirectInputCase{PAD_INPUT_8, -1}));

TEST_F(ActionInputTest, NoPadCountedMeansNoPadRead) {
  KitInjectJoystickState(PAD_INPUT_UP);
  Poll({});
  EXPECT_EQ(gRawAction[0], 0);
}

// ---- Photo keys ----------------------------------------------------------------------------

TEST_F(ActionInputTest, PhotoKeysNeedTabAndAFreeRequest) {
  Poll({KEY_INPUT_1});
  EXPECT_EQ(gPhotoRequest, 0);
  // With both number keys down, the request of key 2 is the one that stands.
  Poll({KEY_INPUT_TAB, KEY_INPUT_1, KEY_INPUT_2});
  EXPECT_EQ(gPhotoRequest, 2);
  Poll({KEY_INPUT_TAB, KEY_INPUT_1});
  EXPECT_EQ(gPhotoRequest, 2) << "a pending request is kept";
  // Frees the request, so that simple mode is the only thing left that can block the key.
  gPhotoRequest = 0;
  gSysSimpleMode = 1;
  Poll({KEY_INPUT_TAB, KEY_INPUT_1});
  EXPECT_EQ(gPhotoRequest, 0);
}

// ---- Mouse and touch --------------------------------------------------------------------------

TEST_F(ActionInputTest, TouchOverridesTheMouseAndHidesTheCursor) {
  KitInjectMouse(100, 200, 0);
  Poll({});
  EXPECT_EQ(gMouseX, 100);
  EXPECT_EQ(gMouseY, 200);
  EXPECT_EQ(gMouseDown, 0);
  EXPECT_EQ(gCursorShown, 1);

  KitInjectTouch(7, 500, 600, KIT_TOUCH_DOWN);
  // A touch takes two steps to reach the mouse values: draining moves the queued event into the
  // touch records, then the poll copies the record over the mouse position.
  DrainTouchEvents();
  Poll({});
  EXPECT_EQ(gMouseX, 500);
  EXPECT_EQ(gMouseY, 600);
  EXPECT_EQ(gMouseDown, 1);
  EXPECT_EQ(gTouchSeen, 1);
  // The idle count was just reset, so the cursor is hidden because of the touch and not because
  // the mouse was quiet.
  EXPECT_EQ(gCursorIdleTicks, 0);
  EXPECT_EQ(gCursorShown, 0);

  KitInjectTouch(7, 510, 610, KIT_TOUCH_UP);
  DrainTouchEvents();
  KitInjectMouse(100, 200, MOUSE_INPUT_LEFT);
  Poll({});
  EXPECT_EQ(gMouseX, 100);
  EXPECT_EQ(gMouseDown, 1);
  EXPECT_EQ(gCursorShown, 1) << "a click shows the cursor again";
  EXPECT_EQ(gTouchSeen, 1) << "once seen, always seen";
}

TEST_F(ActionInputTest, CursorHidesAfter100QuietTicks) {
  KitInjectMouse(10, 10, 0);
  Poll({});
  int ticks = 1;
  // The tick with the move is number 1, and 100 ticks without one follow, so the cursor is off on
  // tick 101. The limit of 200 makes a cursor that never hides fail instead of looping forever.
  while (gCursorShown && ticks < 200) {
    Poll({});
    ++ticks;
  }
  EXPECT_EQ(ticks, 101);
  KitInjectMouse(11, 10, 0);
  Poll({});
  EXPECT_EQ(gCursorShown, 1);
}

TEST_F(ActionInputTest, HigherTouchRecordsWinTheCursor) {
  UpdateTouchPoint(1, 10, 10, 1);
  UpdateTouchPoint(2, 20, 20, 1);
  UpdateTouchPoint(3, 30, 30, 1);
  EXPECT_EQ(gTouchPoints[2].id, 3);
  Poll({});
  EXPECT_EQ(gMouseX, 30);
  // Lifting finger 3 gives the cursor back to the highest record still down, that of finger 2 at x
  // 20.
  UpdateTouchPoint(3, 35, 35, 0);
  Poll({});
  EXPECT_EQ(gMouseX, 20);
}

TEST_F(ActionInputTest, TouchTableReusesRecordsAndSpills) {
  // Fills the records in order, so finger id sits in record id - 1 and finger 4 is in record 3.
  // With all ten down, an eleventh finger goes to the spill record.
  for (int id = 1; id <= 10; ++id) UpdateTouchPoint(id, id, id, 1);
  UpdateTouchPoint(11, 99, 99, 1);
  EXPECT_EQ(gTouchPoints[kTouchSpillRecord].id, 11);
  UpdateTouchPoint(4, 44, 45, 2);
  EXPECT_EQ(gTouchPoints[3].x, 44);
  EXPECT_EQ(gTouchPoints[3].state, 1) << "a move keeps the state";
  // State 0 lifts finger 4 and frees record 3, the only one of the first ten that is up when
  // finger 12 arrives.
  UpdateTouchPoint(4, 44, 45, 0);
  UpdateTouchPoint(12, 5, 6, 1);
  EXPECT_EQ(gTouchPoints[3].id, 12) << "a new finger takes the lowest record that is up";
}

struct DrainCase {
  int touchReady, noTouch;
  int taken;
};

class DrainTouchTest : public ActionInputTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(DrainTouchTest, TouchesCountOnlyAfterLoadingAndWithTouchOn) {
  const DrainCase& c = GetParam();
  gTouchReady = c.touchReady;
  gSysNoTouch = c.noTouch;
  KitInjectTouch(5, 300, 400, KIT_TOUCH_DOWN);
  DrainTouchEvents();
  // An ignored touch is still removed from the queue, so it cannot turn up later, once loading is
  // done or touch is on again.
  KitTouchEvent left;
  EXPECT_EQ(KitPollTouchEvent(&left), 0) << "the queue is drained either way";
  EXPECT_EQ(gTouchPoints[0].state, c.taken);
}

INSTANTIATE_TEST_SUITE_P(Gates, DrainTouchTest,
                         ::testing::Values(DrainCase{1, 0, 1}, DrainCase{0, 0, 0}, DrainCase{1, 1, 0}));

// ---- Menu input lock ------------------------------------------------------------------------------

struct LockCase {
  int cmd;
  int lockedTicks;
};

class MenuLockTest : public ActionInputTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MenuLockTest, LockLastsItsTicks) {
  const LockCase& c = GetParam();
  UpdateMenuInputRepeat(c.cmd);
  int ticks = 0;
  // Asks first and counts afterwards, so ticks is the number of MENU_LOCK_TICK calls the lock took
  // to open. The limit of 100 ends the loop if it never does.
  while (!UpdateMenuInputRepeat(MENU_LOCK_IS_FREE) && ticks < 100) {
    UpdateMenuInputRepeat(MENU_LOCK_TICK);
    ++ticks;
  }
  EXPECT_EQ(ticks, c.lockedTicks);
}

// The short lock lasts 15 ticks and the scene-change lock 30.
INSTANTIATE_TEST_SUITE_P(Locks, MenuLockTest, ::testing::Values(LockCase{-1, 15}, LockCase{-2, 30}));

TEST(MenuLockCommands, KeepTheirNumbers) {
  const int cases[][2] = {
      {MENU_LOCK_TICK, 0}, {MENU_LOCK_IS_FREE, 1}, {MENU_LOCK_SHORT, -1}, {MENU_LOCK_SCENE_CHANGE, -2}};
  for (const auto& c : cases) EXPECT_EQ(c[0], c[1]);
}

// The gaps between the acts are 15, 12, 4, 4 and 4, so the second repeat still waits longer than
// the steady rate.
TEST_F(ActionInputTest, HeldDirectionRepeatsAfter15ThenEvery4) {
  std::vector<int> acts;
  for (int tick = 0; tick < 40; ++tick) {
    Poll({KEY_INPUT_UP});
    if (UpdateMenuInputRepeat(MENU_LOCK_IS_FREE)) {
      acts.push_back(tick);
      UpdateMenuInputRepeat(MENU_LOCK_SHORT);
    }
    // Runs on the tick that set the lock too, so a lock set on tick 0 is counted down on ticks 0
    // to 14 and is open on tick 15.
    UpdateMenuInputRepeat(MENU_LOCK_TICK);
  }
  EXPECT_EQ(acts, (std::vector<int>{0, 15, 27, 31, 35, 39}));
}

TEST_F(ActionInputTest, DecideHeldFiresEvery15Ticks) {
  std::vector<int> fired;
  for (int tick = 0; tick < 35; ++tick) {
    Poll({KEY_INPUT_SPACE});
    // The loop sets no lock itself. IsDecidePressed starts one when it reports a press, which is
    // why a held key fires on ticks 0, 15 and 30 only.
    if (IsDecidePressed()) fired.push_back(tick);
    UpdateMenuInputRepeat(MENU_LOCK_TICK);
  }
  EXPECT_EQ(fired, (std::vector<int>{0, 15, 30}));
}

TEST_F(ActionInputTest, ClickDecidesToo) {
  KitInjectMouse(5, 5, MOUSE_INPUT_LEFT);
  Poll({});
  EXPECT_EQ(IsDecidePressed(), 1);
  // The first call used up the click, so a second caller in the same tick gets nothing.
  EXPECT_EQ(IsDecidePressed(), 0);
}

}  // namespace
