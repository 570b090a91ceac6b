// Least bodies until the 2D interface and menu core are built.
#include "runtime/drawlist.h"
#include "ui/ui.h"

namespace {
TaskList* gListA;  // run by the frame update
TaskList* gListB;  // run by the draw list at priority 5

struct InterimFont {
    void* buffer;
    uint32_t size;
};
constexpr int kInterimFonts = 32;  // lettering fonts run to 31
InterimFont gFonts[kInterimFonts];
InterimFont* font(int f) { return f >= 0 && f < kInterimFonts ? &gFonts[f] : nullptr; }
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
}

void sprUpdateAll() {}
void sprDrawLayerDraw(int) {}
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
    if (!gListA) gListA = taskListCreate();
    if (!gListB) gListB = taskListCreate();
    sysDrawListAdd(taskRunDrawList, 5);
}
int sprFontIsLoaded(int f) { return font(f) && font(f)->buffer ? 1 : 0; }
uint32_t sprFontGetWord68(int f) { return font(f) ? font(f)->size : 0; }
void* sprFontGetBuffer(int f) { return font(f) ? font(f)->buffer : nullptr; }
void sprFontSetBuffer(int f, void* buffer) {
    if (font(f)) font(f)->buffer = buffer;
}
void sprFontInterimSet(int f, void* buffer, uint32_t size) {
    if (font(f)) *font(f) = InterimFont{buffer, size};
}
void uiInterimReset() {
    gListA = gListB = nullptr;
    for (InterimFont& f : gFonts) f = InterimFont{};
    for (SprResPack& p : gPacks) p = SprResPack{};
}
void sprEmblemInit() {}
void sprSetScreenBounds(int, int) {}
void sprTexPackLoad(FileId, const LoadRecord*) {}
// Menu files live on volume 3.
FileId mnMenuFileId(int n) { return (3u << 16) | static_cast<uint32_t>(n & 0xffff); }
FileId mnLangFileId(int n) { return n >= 27 ? static_cast<FileId>(n) : (2u << 16) | static_cast<uint32_t>(n); }
void sprTextFontLoadIn(int, const LoadRecord*) {}
void sprTextFontLoad(int) {}
void sprTextFontRelease(int) {}
void sprTextFontSetResident(int) {}
void sprFrameTextureSelect(int) {}
void sprCodeFlagsAdd(int32_t, uint32_t, uint32_t, int) {}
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
