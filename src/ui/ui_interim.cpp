// Least bodies until the 2D interface and menu core are built: the numbered font slots count as
// loaded and are not unloaded.
#include "ui/font.h"
#include "ui/layoutdef.h"
#include "ui/textpack.h"
#include "ui/ui.h"

void uiInterimReset() {
    // The heap tests' slots, emptied; each keeps its number.
    for (int i = 0; i < SPR_FONT_SLOTS; i++) sprFontSlots[i] = SprFontSlot{nullptr, uint32_t(i), 0, 0};
    sprResPackReset();
    sprLayoutForget();  // the layout files lived in the heaps
}
void sprFontUnload(int) {}
int sprFontSlotLoaded(int) { return 1; }
void txtKeyOnMessage(uint32_t, uintptr_t) {}

uint32_t (*sysMotionMoveValueInterim)(int32_t id);
uint32_t sysMotionMoveValueLow(int32_t id) {
    return id >= 0 && id <= 1006 && sysMotionMoveValueInterim ? sysMotionMoveValueInterim(id) : 0;
}
uint32_t sysMotionMoveValueHigh(int32_t id) {
    return id >= 1007 && id <= 1433 && sysMotionMoveValueInterim ? sysMotionMoveValueInterim(id) : 0;
}
