// Least bodies until the button-guide bar is built: its records.
#include "ui/btnguide.h"

#include <cstring>

#include "runtime/btnguide.h"
#include "ui/ui.h"

BtnGuideSlot mnBtnGuideSlots[MN_BTNGUIDE_SLOTS];
BtnGuideEntry mnBtnGuideEntries[MN_BTNGUIDE_ENTRIES];

// The bar's own layers and rectangle come with the bar; here the slots and entries start empty.
void mnBtnGuideInit() {
    std::memset(mnBtnGuideSlots, 0, sizeof mnBtnGuideSlots);
    for (BtnGuideSlot& s : mnBtnGuideSlots) s.button = MN_BTNGUIDE_NO_BUTTON;
    std::memset(mnBtnGuideEntries, 0, sizeof mnBtnGuideEntries);
    for (BtnGuideEntry& e : mnBtnGuideEntries) e.button = MN_BTNGUIDE_NO_BUTTON;
    mnBtnGuideLayoutReset();
}
