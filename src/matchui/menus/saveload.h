// The save and load screen: as a menu, a closing row, the automatic-save
// switch of the game options and two rows that save and load the system
// data; entered with a direct kind it shows nothing and runs one save-service
// operation at once.
#pragma once
#include <cstdint>

#include "matchui/menus/optlist.h"

enum : int { SL_0_CLOSE = 0, SL_1_AUTO_SAVE = 1, SL_2_SAVE = 2, SL_3_LOAD = 3, SL_ROWS = 4 };
constexpr int SL_AUTO_SAVE_BYTE = 20;  ///< of the game options
constexpr uint32_t SL_OP_SAVE = 46, SL_OP_LOAD = 48;
// The operations of the direct kinds 1, 2 and 3.
inline constexpr uint32_t mmSaveLoadDirectOps[3] = {43, 41, 42};
constexpr int SL_GUIDE_MENU = 2, SL_GUIDE_RUNNING = 26;
constexpr uint32_t SL_COVER_PICTURE = 20240;

extern OptionItem mmSaveLoadRows[SL_ROWS];
extern int8_t mmSaveLoadCursor;
extern uint32_t mmSaveLoadState;  // 0 open, 1 uncover, 2 menu or operation, 3 close

// Per-frame step: 0 while open, 1 once it has closed (the outcome is the save service's result).
uint32_t mmSaveLoadScreen();
int mmSaveLoadRunning();  // 1 while an operation runs from the menu
void mmSaveLoadReset();   // tests

inline constexpr uint32_t SL_TEXT_HEADER = 0x30000, SL_TEXT_ON = 0x6c000e, SL_TEXT_OFF = 0x6c000f;
// The rows' labels, in the save menu's own range of the group (0x30020-0x30023).
inline constexpr uint32_t mmSaveLoadLabels[SL_ROWS] = {0x30020, 0x30021, 0x30022, 0x30023};
inline constexpr uint32_t mmSaveLoadValueTexts[SL_ROWS] = {0, 0, 0x30013, 0x30014};
inline constexpr uint32_t mmSaveLoadHelp[SL_ROWS] = {0xcb0012, 0xcb000a, 0xcb0005, 0xcb0006};
inline constexpr uint32_t mmSaveLoadTexts[] = {SL_TEXT_HEADER, SL_TEXT_ON, SL_TEXT_OFF, 0x30013, 0x30014,
                                               0xcb0012,       0xcb000a,   0xcb0005,    0xcb0006,
                                               0x30020,        0x30021,    0x30022,     0x30023};
