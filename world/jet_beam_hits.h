// Three single effects the player figure and the collision pass drive
// directly: the jet flame under the player with its ignition and loop sounds,
// the player's beam weapon (a charging ball, then a glowing beam that blasts
// the ground where it touches), and the hit sound that a stream of hits plays
// only once.
#pragma once

extern double gJetFlameLevel;   // jet strength 0..1
extern double gJetTilt;         // extra tilt of the flame, radians, eased
extern int gJetFrameA;          // animation counter 0..11 of the main sprite; frame = counter / 3
extern int gJetFrameB;          // the same for the second sprite
extern int gJetImageWidth;      // width of a jet frame, read on the first call
extern int gJetIgniteLatch;     // 10 once the ignition sound has played; 0 once the flame is out
extern double gJetFlameScale;   // size boost set by the air dash (1.1..1.45), decays to 1.0 here
extern double gBeamAngle;       // beam direction relative to the facing, radians
extern int gBeamCharge;         // ticks the beam has been held firing; 0 when not firing
extern int gBeamLength;         // beam length in segments 0..38
extern double gBeamHeadScale;   // scale of the beam's head
extern int gBeamFrame;          // animation frame 0..4 of every beam sprite
extern int gBeamHitPhase;       // 0..3; the ground test runs at 0
extern int gBeamHitCooldown;    // ground tests to skip before the next hit explosion
extern int gLastHitSoundFrame;  // gFrameCounter at the last hit-sound request

// Jet modes.
constexpr int JET_FADE = 0;
constexpr int JET_IGNITE = 1;
constexpr int JET_SETTLE = 2;
constexpr int JET_FADE_FAST = 3;
constexpr int JET_SETTLE_KEEP_TILT = 4;

constexpr int kBeamSegments = 36;
constexpr int kBeamMaxLength = 38;

// Eases the jet's level by mode, plays its sounds and draws it at the screen
// point (x, y) of its root (already projected), turned by the body's angle
// plus a tilt that follows lean.
void DrawJetFlame(int mode, int lean, double x, double y, double angle, double scale);
// One tick of the beam: state 1 fires (charging, then growing), 0 releases
// (the beam vanishes from the player outward).
void UpdatePlayerBeam(int state);
// The hit sound with the given pan, unless another hit asked for it within the
// last 15 ticks (every request restarts that window).
void PlayHitSoundThrottled(int pan);
