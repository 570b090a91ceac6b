// Least body until the pause menu's list work is laid out: no rule says which
// of its bytes the display options' row reads, so it is a plain byte area of
// its own that nothing else reads.
#include "ui/pausemenu.h"

namespace {
uint8_t gWork[MN_PAUSE_MENU_WORK_BYTES];
}  // namespace

uint8_t* pmPauseMenuWork() { return gWork; }
