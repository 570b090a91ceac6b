// Records of the button-guide bar that the per-slot routines work on. Held
// here until the bar itself is built.
#pragma once
#include <cstdint>

enum : uint32_t { MN_BTNGUIDE_SLOTS = 6, MN_BTNGUIDE_ENTRIES = 7, MN_BTNGUIDE_NO_BUTTON = 22 };

struct Text2D;

struct BtnGuideSlot {
    uint32_t button;        // 22: none
    const char* label;      // null, or labelBuf
    char labelBuf[128];     // up to 127 characters and the terminator
    Text2D* labelText;
};

struct BtnGuideEntry {
    uint32_t button;  // 22: none
    char label[128];
};

extern BtnGuideSlot mnBtnGuideSlots[MN_BTNGUIDE_SLOTS];
extern BtnGuideEntry mnBtnGuideEntries[MN_BTNGUIDE_ENTRIES];

