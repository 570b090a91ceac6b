// Records of the button-guide bar that the per-slot routines work on, and the
// 2D text object measure they use. Held here until the bar itself is built.
#pragma once
#include <cstdint>

enum : uint32_t { MN_BTNGUIDE_SLOTS = 6, MN_BTNGUIDE_ENTRIES = 7, MN_BTNGUIDE_NO_BUTTON = 22 };

// A laid-out 2D text: its place and measured size on the 2D screen.
struct SprTextObject {
    float x, y, width, height;
};

struct BtnGuideSlot {
    uint32_t button;        // 22: none
    const char* label;      // null, or labelBuf
    char labelBuf[128];     // up to 127 characters and the terminator
    SprTextObject* labelText;
};

struct BtnGuideEntry {
    uint32_t button;  // 22: none
    char label[128];
};

extern BtnGuideSlot mnBtnGuideSlots[MN_BTNGUIDE_SLOTS];
extern BtnGuideEntry mnBtnGuideEntries[MN_BTNGUIDE_ENTRIES];

// Copies a text object's x, y, width and height into out when both are given.
void sprTextGetRect(const SprTextObject* text, float out[4]);
