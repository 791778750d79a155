// The play bot's decisions: from the game's own records at the start of a
// pass (the scene, the player, the actor table, the quiz, the event
// director) it chooses which keys are held and where the mouse clicks on
// that pass. It plays greedily and deterministically: the same records give
// the same choice, so a recorded game replays exactly.
#pragma once

// Keys the bot uses, in a fixed order (the order events of one tick are written).
enum BotKey : int {
  BOT_LEFT = 0,
  BOT_RIGHT,
  BOT_UP,
  BOT_DOWN,
  BOT_FIRE,      // button 6: the held item
  BOT_KICK,      // button 7
  BOT_ANSWER1,   // buttons 1-4: the quiz's answers
  BOT_ANSWER2,
  BOT_ANSWER3,
  BOT_ANSWER4,
  BOT_KEY_COUNT
};

// The key names of the runner's script, by BotKey.
extern const char* const kBotKeyNames[BOT_KEY_COUNT];

struct BotChoice {
  bool held[BOT_KEY_COUNT] = {};
  // A mouse event this pass: 0 none, 1 move, 2 down, 3 up, at (mouseX, mouseY).
  int mouse = 0;
  int mouseX = 0, mouseY = 0;
};

// The bot's memory between passes.
struct PlayBrain {
  bool heldBefore[BOT_KEY_COUNT] = {};
  long releasedAt[BOT_KEY_COUNT] = {};  // tick a key was last let go
  long pressedAt[BOT_KEY_COUNT] = {};   // tick a key was last pressed
  int clickStep = 0;                    // 0 idle; 1..3 the steps of a click in progress
  int clickX = 0, clickY = 0;
  long lastClickTick = -1000;
  long lastDecideTick = -1000;
  int turnStep = 0;        // 0 idle; the ticks of a turn-round double tap in progress
  int turnKey = BOT_LEFT;  // the key the turn taps
  long lastTurnTick = -1000;
  int gamesFinished = 0;   // 1 once the credits were left
  bool gamePlayed = false; // a stage was entered
  int variant = 0;         // the fighting style of this stretch of play
};

// How many fighting styles the bot knows. PlayBrain::variant picks one as
// variant % kBotStyleCount; variant / kBotStyleCount, when not 0, picks one
// of the ways of stirring that style's moves a little (now a hop, now a
// step aside), so trials of one stretch can differ in luck.
constexpr int kBotStyleCount = 18;
constexpr int kBotStirWays = 8;  // variant / kBotStyleCount is below this

// The keys and mouse of this pass.
BotChoice DecideBotInput(PlayBrain& brain, long tick);
