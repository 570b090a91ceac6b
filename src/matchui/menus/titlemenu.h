// The title menu: the nine match kinds, each with its sub-menu and for some
// entries a third level; the first screen of the main menu.
#pragma once
#include <cstdint>

constexpr int MM_TITLE_KINDS = 9;
constexpr int MM_TITLE_ITEM_SLOTS = 10;  ///< the tenth mirrors the first
constexpr int MM_TITLE_SETTLED_STEP = 40;
constexpr int32_t MM_TITLE_GONE_STEP = 120;  ///< an item given way to a sub-menu
constexpr uint32_t MM_TITLE_ITEM_LAYOUT = 0x102da;  ///< the items' plates, steps 0-120
constexpr uint8_t MM_MUSIC_SETTLED = 255;
constexpr uint32_t MM_IDLE_MINUTES_SECONDS = 180;

// Title states.
enum : uint32_t {
    TM_0_INIT = 0,
    TM_1_OPENING = 1,
    TM_2_INPUT = 2,
    TM_3_LEAVE = 3,
    TM_4_START_FLOW = 4,
    TM_5_IDLE = 5,
    TM_6_IDLE_DONE = 6,
    TM_7_ONLINE_GATE = 7,
    TM_100_QUIT = 100,
};
// Per-item animation states.
enum : uint8_t { TM_ITEM_BECOMING = 0, TM_ITEM_CURRENT = 1, TM_ITEM_LEAVING = 2, TM_ITEM_IDLE = 3, TM_ITEM_ENTERING = 4 };

extern uint32_t titleReturnFlag;
extern uint32_t mmTitleState;
extern uint16_t mmTitleLevel;  // 0 kinds, 1 sub-menu, 2 third level, 3 the music player
extern uint32_t mmTitleIdle;
extern uint8_t mmTitleMusicState;
extern uint8_t mmTitleItemState[MM_TITLE_ITEM_SLOTS];
extern int32_t mmTitleItemStep[MM_TITLE_ITEM_SLOTS];
extern uint32_t mmTitleThirdCount;

int mmTitleSubCount(uint32_t kind);  // the sub-menu's items
int mmTitleMenuStep(uint32_t* state);
int mmTitleClose();
void mmTitleOnlineGate();
void mmTitleMenuReset();  // tests
// The plate layout of item i (0..8) while the items are shown, else null.
struct Layout2D;
Layout2D* mmTitleItemLayout(int i);
