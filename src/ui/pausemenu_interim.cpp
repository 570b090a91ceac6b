// Least bodies of the pause-menu list until the in-match menus are built:
// the list is its resume item alone, chosen by the pausing pad's pause
// button; its data needs no loading.
#include "ui/pausemenu.h"

#include "matchui/pauseflags.h"
#include "ui/padev.h"

namespace {
int32_t gResumeHandle = -1;
constexpr int kPauseButton = 14;

int32_t resume(int, int, int, int32_t handle) {
    mnPadEvRemove(handle);
    gResumeHandle = -1;
    mnPadEvResumeAll();
    PauseFlags.state = 2;  // the resume item chosen
    return 0;
}
}  // namespace

void pmPauseMenuLoad() {}
void pmPauseMenuUnload() {}
int pmPauseMenuBuild() {
    if (gResumeHandle <= 0) gResumeHandle = mnPadEvSet(PauseFlags.pad, kPauseButton, 0, resume);
    return 1;
}
void pmPauseMenuShow(int) {}
