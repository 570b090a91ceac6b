// The two standing task lists every screen runs on, and the menu core's
// start-up. The update list runs in the frame update after the pads are
// read; the draw list runs inside the frame's drawing at priority 5.
#include "runtime/drawlist.h"
#include "runtime/view.h"
#include "ui/arrow.h"
#include "ui/atlas.h"
#include "ui/font.h"
#include "ui/header.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/padev.h"
#include "ui/picture.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {
constexpr int kDrawListPriority = 5;  ///< after the scene effects step, before the 2D update pass
TaskList* gUpdateList;
TaskList* gDrawList;
}  // namespace

void taskRunUpdateList() {
    if (sysPauseFlag) return;
    taskFrameCountStep();
    taskListRun(gUpdateList);
}
void taskRunDrawList() {
    if (sysPauseFlag) return;
    taskListRun(gDrawList);
}
void taskAddUpdate(TaskRecord* task) { taskListAdd(gUpdateList, task); }
void taskAddDraw(TaskRecord* task) { taskListAdd(gDrawList, task); }
void taskKill(TaskRecord* task) { taskDiscard(task); }
TaskList* mnTaskListA() { return gUpdateList; }
TaskList* mnTaskListB() { return gDrawList; }

void mnCoreInit() {
    sprReset2D();  // the 2D library starts before any of its objects
    // The text language picks how texts are measured, for the whole run.
    sprTextSystemReset(sysGetLanguage(SYS_LANG_TEXT));
    sprTextFontsInstall();
    const float spacing[2] = {1.0f, 0.0f};
    sprTextSetDefaultSpacing(spacing);
    if (!gUpdateList) gUpdateList = taskListCreate();
    if (!gDrawList) gDrawList = taskListCreate();
    // Once only, even when the start-up runs again.
    sysDrawListRemove(taskRunDrawList);
    sysDrawListAdd(taskRunDrawList, kDrawListPriority);
    mnPadEvPoolInit();
    mnPadEvInit();
    sprLayoutSetPalette(MN_COLOURS, mnColourTable);
}

void mnMenuCoreReset() {
    gUpdateList = gDrawList = nullptr;
    mnPadEvReset();
    sprWidgetReset();
    sprAtlasReset();
    sprPictureReset();
    mnHeaderReset();
    mnArrowReset();
    mnColourReset();
}
