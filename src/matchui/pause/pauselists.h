// The pause menu's item lists: 24 runs of rows in two row stores, one list
// per pause menu kind and variant, each row a pad-event routine and its label.
// The pause menu copies the chosen list into its item table; every pause
// sub-screen binds its keys in the fixed order of PauseKeyTable.
#pragma once
#include <cstdint>

using PauseItemRoutine = int32_t (*)(int pad, int button, int kind, int32_t handle);

struct PauseItemRow {
    PauseItemRoutine routine;  ///< null for an item whose screen is not built yet
    uint32_t label;            ///< TextId
};

struct PauseItemListEntry {
    const PauseItemRow* rows;
    uint8_t count;
};

constexpr int PAUSE_LISTS = 24;
constexpr int PAUSE_KINDS = 12;
constexpr int PAUSE_ROWS_MOST = 18;  ///< the pause menu's item table
constexpr int PAUSE_STORE_A_ROWS = 137;
constexpr int PAUSE_STORE_B_ROWS = 76;
constexpr uint8_t PAUSE_KIND_ONLINE = 11;
constexpr int PAUSE_UNLOCK_SPEED = 12;  ///< the unlock flag that adds the game-speed item

// The work record of the one open pause sub-screen; null when none.
extern void* hudPauseScreenWork;
// The work of the item that holds a dialog open over the menu; null when none.
extern void* hudPauseDialogWork;

extern const PauseItemRow PauseRowStoreA[PAUSE_STORE_A_ROWS];
extern const PauseItemRow PauseRowStoreB[PAUSE_STORE_B_ROWS];
extern const PauseItemListEntry PauseItemListIndex[PAUSE_LISTS];

// Keys in fixed order: decide, back, up, down, left, right, previous, next,
// button 11, button 9, button 10.
enum : int {
    PAUSE_KEY_DECIDE = 0,
    PAUSE_KEY_BACK = 1,
    PAUSE_KEY_UP = 2,
    PAUSE_KEY_DOWN = 3,
    PAUSE_KEY_LEFT = 4,
    PAUSE_KEY_RIGHT = 5,
    PAUSE_KEY_PREVIOUS = 6,
    PAUSE_KEY_NEXT = 7,
    PAUSE_KEYS = 11,
};
struct PauseKeyEntry {
    uint32_t button;
    uint32_t kind;  ///< 0 new press, 1 press or auto-repeat
};
extern const PauseKeyEntry PauseKeyTable[PAUSE_KEYS];

// List number 2 x kind + variant; a kind outside 0..11 reads as 0.
int hudPauseListNumber(int kind, int variant);
// The variant of the game now: 1 offline with the game-speed unlock, else 0.
int hudPauseVariant();
const PauseItemListEntry& hudPauseList(int kind, int variant);

// Label ids of the items the pause code looks for by label.
enum : uint32_t {
    PAUSE_T_RESUME = 0xc000d,
    PAUSE_T_TEAM_SETUP = 0xc0004,
    PAUSE_T_SAVE_SETUP = 0xc0007,
    PAUSE_T_KICKERS = 0xc001c,
    PAUSE_T_KICKERS_THROW_IN = 0xc0029,
    PAUSE_T_SUBSTITUTION = 0xb002e,
    PAUSE_T_SUB_SCREEN_1 = 0xc0019,
    PAUSE_T_SUB_SCREEN_2 = 0xc001a,
    PAUSE_T_SUB_SCREEN_3 = 0xc001b,
    PAUSE_T_CAMERA = 0xc0021,
    PAUSE_T_OPTIONS = 0xf0000,
    PAUSE_T_CONTROLS = 0xc0053,
    PAUSE_T_REPLAY = 0xc001d,
    PAUSE_T_QUIT = 0xc000f,
    PAUSE_T_QUIT_CUP = 0xc0018,
    PAUSE_T_SPEED = 0xc0014,
    PAUSE_T_M5_RESUME = 0xd0004,
    PAUSE_T_PLAYBACK = 0xd0014,
    PAUSE_T_RECORD = 0xd003e,
    PAUSE_T_DRILL = 0xd0005,
    PAUSE_T_PRACTICE_OPTIONS = 0xd0025,
    PAUSE_T_RESTART_DRILL = 0xd000b,
    PAUSE_T_RETRY = 0xd0052,
    PAUSE_T_END_B = 0xd0012,
    PAUSE_T_END_A = 0xd0013,
    PAUSE_T_END_A_SHOOTOUT = 0xd0054,
};
