// The options screens of the title menu's options kind, by its sub-item.
#pragma once
#include <cstdint>

enum : int32_t {
    MM_OPT_0_SAVE_LOAD = 0,
    MM_OPT_2_FILE_LIST = 2,  ///< the save data file list, with the button configuration
    MM_OPT_4_SOUND = 4,
    MM_OPT_5_EXTRAS = 5,
    MM_OPT_6_SHOP = 6,
    MM_OPT_7_DISPLAY = 7,
    MM_OPT_9_RELOAD = 9,
};
// One frame of the options state of the pre-match flow; answers 0.
uint32_t mmOptionsStep();
// The file list's screens: the button configuration, with its abort routine.
void mmOptionsRegisterFileListScreens();
void mmOptionsReset();  // tests
