// The extras of the title menu's options: the runner that covers the screen,
// starts the chosen item (the trophy room, a saved replay, the credits roll,
// the stadium tour) and returns to the menu; the credits roll itself; the
// saved replay's load and the check of the set-up bytes it wrote.
#pragma once
#include <cstdint>

// Runner states.
enum : uint8_t {
    EX_0_START = 0,
    EX_1_COVER = 1,
    EX_2_TROPHY_ROOM = 2,
    EX_3_REPLAY = 3,
    EX_4_TOUR = 4,
    EX_5_CREDITS = 5,
    EX_7_RESTART = 7,
};
// Items of the extras sub-menu.
enum : uint8_t { EX_ITEM_TROPHY_ROOM = 0, EX_ITEM_REPLAY = 1, EX_ITEM_CREDITS = 2, EX_ITEM_TOUR = 3 };
extern uint8_t mmExtrasState;
extern uint8_t mmExtrasItem;

// One frame: 0 while an item runs, 1 when back at the menu, 2 when a loaded
// replay is to play (the main menu then leaves for the match).
uint32_t mmExtrasRunner();

// --- the credits roll ---
constexpr int MM_CREDITS_BLOCKS = 31;
constexpr int MM_CREDITS_PARTS = 309;
constexpr int MM_CREDITS_SLOTS = 41;
constexpr float MM_CREDITS_SPEED = 1.6f;     ///< units a frame
constexpr float MM_CREDITS_LINE = 18.0f;     ///< a text part's line
constexpr float MM_CREDITS_BLOCK_GAP = 36.0f;
constexpr float MM_SCREEN_HALF_H = 224.0f;
constexpr uint32_t MM_CREDITS_MUSIC = 0x9a088423;
constexpr uint32_t MM_CREDITS_TEXT_FIRST = 0x03880000;  ///< part n is this id + n
constexpr int MM_CREDITS_LANG_FILE = 21;
constexpr int MM_CREDITS_LINES = 48;  ///< text lines on screen at once, the roll's pool
struct CreditsBlock {
    uint8_t sequence;
    uint16_t firstPart, lastPart;
};
extern const CreditsBlock mmCreditsBlocks[MM_CREDITS_BLOCKS];
struct CreditsWork {
    uint8_t state;         ///< 0 load .. 5 end
    uint8_t step;
    int8_t lastStarted;    ///< the last block placed, -1 none
    uint8_t live[MM_CREDITS_BLOCKS];
    float top[MM_CREDITS_BLOCKS];
    int8_t crossFade;      ///< the backdrop fading in, -1 none
    int16_t crossAlpha;    ///< 0..255
    int8_t backdrop;       ///< the backdrop shown under the fade
    uint8_t musicOn;       ///< the credits music was started
};
extern CreditsWork mmCreditsWork;
float mmCreditsBlockHeight(int block);
int mmCreditsRoll();  // 1 when the roll has ended

// --- the saved replay ---
// Checks the match set-up bytes a loaded replay wrote: the team ids, the
// stadium, the ball, the weather, the time of day, the season and the two
// side bytes each in its range. Null when they fit, else what did not.
const char* mmReplaySetupRefusal();
uint32_t mmReplayStep();  // 0 while loading, 1 back to the menu, 2 a replay to play
extern uint32_t mmReplayRefusals;  // replays refused since the start

void mmExtrasReset();  // tests
