// Dolls: fifteen mini dolls, little bystanders that run away from the middle of
// the view and are knocked out of the picture by heavy impacts; and the big
// doll, whose ready-made frames serve the doll message (it slides in at the
// lower right, talks in a balloon and leaves) and some enemies and objects.
#pragma once

constexpr int kMiniDolls = 15;
constexpr int kMiniDollDesigns = 10;
constexpr int kMiniDollFrames = 14;

struct MiniDoll {
  double dollX = 0;      // world x
  double dollVel = 0;    // -10..10; positive walks left
  double dollPace = 1.2; // 1.2..1.48, drawn once
  int dollPhase = 0;     // walk cycle 0..279, frame = phase / 20
  int dollState = 1;     // 1 walking; -30..0 knocked out (counts up, not drawn)
  int dollFacing = -1;   // -1 draws mirrored
  int dollDesign = 0;    // 0..9
  int dollVoice = -1;    // voice class -1, -2 or -3
};
extern MiniDoll gMiniDolls[kMiniDolls];
extern int gMiniDollFrames[kMiniDollDesigns][kMiniDollFrames];

// The doll message.
extern int dollMsgState;  // 0 idle, 1 arriving, 2 talking, 3 leaving
extern int dollMsgTick;
extern int dollMsgHold;   // talking ticks left
extern int dollMsgX, dollMsgY;
extern int dollMsgImage;  // the balloon
extern int dollMsgHalfWidth, dollMsgHeight;
extern int dollMsgPop;    // the balloon's pop counter

// -1 scatters the dolls around the view; anything else moves and draws them.
// The first call of the run loads their pictures and sets them up first.
void UpdateMiniDolls(int command);
enum MiniDollsCommand : int { MINI_DOLLS_SCATTER = -1, MINI_DOLLS_PASS = 0 };
// The big doll's pictures, all loaded by the first call. pose < 0 gives 0;
// variant != 0 gives piece `frame` (0-2) of pose 0 or 1; otherwise frame
// `frame` of pose 0 or 1 (0-19) or of the message pose 10 (0-59). Anything not
// loaded gives 0 (no image).
int GetBigDollFrame(int pose, int frame, int variant);
// Frees the mini dolls' and the big doll's pictures; their next use loads them
// again and sets the mini dolls up anew.
void ReleaseDollArt();
// command -1 resets. command 0 with frames > 0 starts talk balloon messageId for
// `frames` ticks of talking and returns 1 (0, ignored, when onlyWhenIdle is
// set and a message shows); command 0 with frames <= 0 moves and draws it once
// per tick. Other commands do nothing.
int ShowDollMessage(int command, int frames, int messageId, int onlyWhenIdle);
enum DollMessageCommand : int {
  DOLL_MESSAGE_RESET = -1,
  DOLL_MESSAGE_SHOW = 0,  // frames > 0 starts a message, frames <= 0 moves and draws the one showing
};
