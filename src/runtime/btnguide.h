// Per-slot work of the button-guide bar: label text, icon and label placing,
// and the slot of a button.
#pragma once
#include <cstdint>

struct BtnGuideRect {
    float x, y, width, height;
};
struct BtnGuideLayout {
    BtnGuideRect icon;
    BtnGuideRect label;
};
static_assert(sizeof(BtnGuideLayout) == 32);

// Where each slot's icon and label stand; record 6 takes the place after slot 5.
extern BtnGuideLayout mnBtnGuideLayout[7];

// An icon's cell in the guide's icon texture (texture 20002).
struct BtnGuideIconCell {
    int16_t u, v, width, height;
};
enum : int { MN_BTNGUIDE_ICON_KINDS = 11, MN_BTNGUIDE_NO_ICON = 11 };
extern const BtnGuideIconCell mnBtnGuideIconCells[MN_BTNGUIDE_ICON_KINDS];

void mnBtnGuideSetLabel(int slot, const char* text);
void mnBtnGuidePlaceIcon(BtnGuideRect* out, int iconKind, int slot);
void mnBtnGuidePlaceLabel(int slot, BtnGuideRect* out);
int32_t mnBtnGuideFindSlot(uint32_t button);

// Puts the layout table back to its start contents.
void mnBtnGuideLayoutReset();
