// Talk balloons: comic-style balloons that pop up over a speaking enemy or the
// player, follow it over the round world and close after a while. Every
// balloon is rendered once into an image (at load and after a language
// change), so showing one during play only draws that image.
#pragma once
#include <array>

constexpr int kBalloonIds = 1000;   // balloon ids 0..999
constexpr int kTalkBalloonSlots = 10;
constexpr int kBuiltBalloonCount = 148;
constexpr int kEnemyTalkLines = 8;

extern int gBalloonImages[kBalloonIds];  // image per balloon id, -1 when not built

// One balloon on screen.
struct TalkBalloon {
  double posX = 0.0, posY = 0.0;      // the balloon's anchor in the world
  const double* xRef = nullptr;       // the speaker's world x and y (or the frozen copies)
  const double* yRef = nullptr;
  double frozenX = 0.0, frozenY = 0.0;  // the speaker's last place once it has fallen
  double scale = 0.0;
  double dropOffset = 0.0;            // negative: the balloon of a fallen speaker sinks
  double dropSpeed = 0.0;             // change of dropOffset per tick, 0 down to -3
  int busy = 0;
  int opening = 0;                    // 1 while opening or showing, 0 while closing
  int tick = 0;                       // ticks since it opened; counts down while closing
  int image = -1;
  int anchorX = 0;                    // half the image width
  int anchorY = 0;                    // the image height: the anchor is the bottom centre
  int detached = 0;                   // 1 once the speaker's hit points fell to 0
  const int* hpRef = nullptr;
  int yOffset = 0;                    // how far above the speaker the anchor sits
  int duration = 0;                   // ticks the balloon stays fully shown
  int tiltSide = 1;                   // side the balloon tilts to while it drops
};

extern TalkBalloon gTalkBalloons[kTalkBalloonSlots];
extern int gBalloonOrder[kTalkBalloonSlots];  // slots in drawing order, the last on top

// The ids that BuildAllTalkBalloons renders, in the order of their text lines.
extern const std::array<int, kBuiltBalloonCount> kBuiltBalloonIdList;

// make != 0: renders up to three lines (each may be null or empty) into the
// image of id and returns 0. make == 0: the image of id, 0 when id lies
// outside 0..999. An id outside 0..999 is never rendered (returns -1).
int MakeTalkBalloonImage(int id, int make, const char16_t* line1, const char16_t* line2, const char16_t* line3);
// Renders every balloon of the game from the current language's talk lines.
void BuildAllTalkBalloons();
// Writes the talk-line balloon ids of an enemy kind (-2: the flagged small
// enemies) into some of its eight slots and leaves the others as they were.
void PickEnemyTalkLines(int kind, int* lines);
// command 1: starts a balloon over a speaker (1 taken, 0 all ten busy; the voice
// plays either way). command -1: clears every slot. command 0: updates and draws every
// slot in drawing order. Other commands do nothing and return 0.
int ControlTalkBalloons(int command, const int* hpRef, const double* xRef, const double* yRef, int balloonId, int yOffset,
                        int duration, int voice);
enum TalkBalloonsCommand : int { TALK_BALLOONS_CLEAR = -1, TALK_BALLOONS_PASS = 0, TALK_BALLOONS_START = 1 };
// The per-slot steps of ControlTalkBalloons.
int StartTalkBalloon(TalkBalloon& balloon, const int* hpRef, const double* xRef, const double* yRef, int balloonId,
                     int yOffset, int duration);
void UpdateTalkBalloon(TalkBalloon& balloon);
