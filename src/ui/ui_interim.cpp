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
