// Least bodies until the 2D interface and menu core are built.
#include "runtime/drawlist.h"
#include "ui/font.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {
TaskList* gListA;  // run by the frame update
TaskList* gListB;  // run by the draw list at priority 5
}  // namespace

// A resource pack counts as loaded from its request on.
struct SprResPack {
    FileId id;
    uint8_t used;
};
namespace {
constexpr int kInterimPacks = 16;
SprResPack gPacks[kInterimPacks];
}  // namespace

SprResPack* sprResPackFind(FileId id) {
    for (SprResPack& p : gPacks)
        if (p.used && p.id == id) return &p;
    return nullptr;
}
void sprResPackLoad(FileId id) {
    if (sprResPackFind(id)) return;
    for (SprResPack& p : gPacks)
        if (!p.used) {
            p = SprResPack{id, 1};
            return;
        }
}
void sprResPackUnload(FileId id) {
    if (SprResPack* p = sprResPackFind(id)) *p = SprResPack{};
    sprResPackDrop(id);
}

void taskRunUpdateList() {
    taskFrameCountStep();
    taskListRun(gListA);
}
void taskRunDrawList() { taskListRun(gListB); }
void taskAddUpdate(TaskRecord* task) { taskListAdd(gListA, task); }
void taskAddDraw(TaskRecord* task) { taskListAdd(gListB, task); }
void taskKill(TaskRecord* task) { taskDiscard(task); }
TaskList* mnTaskListA() { return gListA; }
TaskList* mnTaskListB() { return gListB; }
void mnCoreInit() {
    sprReset2D();  // the 2D library starts before any of its objects
    sprTextFontsInstall();
    if (!gListA) gListA = taskListCreate();
    if (!gListB) gListB = taskListCreate();
    sysDrawListAdd(taskRunDrawList, 5);
}
void uiInterimReset() {
    gListA = gListB = nullptr;
    for (SprFontSlot& f : sprFontSlots) f = SprFontSlot{};  // the heap tests' slots, without a table
    for (SprResPack& p : gPacks) p = SprResPack{};
    sprResPackReset();
}
void sprEmblemInit() {}
void sprSetScreenBounds(int, int) {}
void sprFrameTextureSelect(int) {}
void mnFontAliasInit() {}
void mnNowloadingStep() {}
int mnNowloadingOpen(int) { return 1; }
void mnMenuResStart() {}
void mnMenuResFinish() {}
void txtKeyOnMessage(uint32_t, uintptr_t) {}

uint32_t (*sysMotionMoveValueInterim)(int32_t id);
uint32_t sysMotionMoveValueLow(int32_t id) {
    return id >= 0 && id <= 1006 && sysMotionMoveValueInterim ? sysMotionMoveValueInterim(id) : 0;
}
uint32_t sysMotionMoveValueHigh(int32_t id) {
    return id >= 1007 && id <= 1433 && sysMotionMoveValueInterim ? sysMotionMoveValueInterim(id) : 0;
}
