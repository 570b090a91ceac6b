/*
 * Works out where the icons and labels of the button bar stand by chaining them from left to
 * right. Placing an icon sets its label's position in mnBtnGuideLayout, and placing that label
 * sets the next record's icon position from the measured text width. So slots must be placed in
 * rising order, icon before label, starting from the reset table.
 */
#include "runtime/btnguide.h"

#include <cstring>

#include "ui/btnguide.h"
#include "ui/text.h"

namespace {
// First icon 16 in from the bar's left, 8 down; later icons follow their labels.
constexpr BtnGuideLayout kLayoutStart[7] = {
    {{16.0f, 8.0f, 15.0f, 15.0f}, {}}, {{0.0f, 0.0f, 15.0f, 15.0f}, {}}, {{0.0f, 0.0f, 28.0f, 15.0f}, {}},
    {{0.0f, 0.0f, 15.0f, 15.0f}, {}},  {{0.0f, 0.0f, 15.0f, 15.0f}, {}}, {{0.0f, 0.0f, 28.0f, 15.0f}, {}},
    {{}, {}},
};
constexpr float kIconToLabel = 7.0f;   // gap from an icon's right edge to its label
constexpr float kLabelToIcon = 15.0f;  // gap from a label's right edge to the next icon
constexpr float kLabelRaise = 1.0f;    // labels sit one unit above the icon row
constexpr float kLabelHeight = 16.0f;

int slotOrZero(int slot) { return slot < 0 || slot >= static_cast<int>(MN_BTNGUIDE_SLOTS) ? 0 : slot; }
}  // namespace

BtnGuideLayout mnBtnGuideLayout[7] = {kLayoutStart[0], kLayoutStart[1], kLayoutStart[2], kLayoutStart[3],
                                      kLayoutStart[4], kLayoutStart[5], kLayoutStart[6]};

const BtnGuideIconCell mnBtnGuideIconCells[MN_BTNGUIDE_ICON_KINDS] = {
    {46, 1, 14, 15}, {31, 1, 14, 15}, {1, 1, 14, 15},  {16, 1, 14, 15}, {1, 17, 20, 15}, {25, 17, 23, 15},
    {1, 33, 20, 15}, {25, 33, 23, 15}, {30, 49, 28, 15}, {1, 49, 28, 15}, {1, 49, 28, 15},
};

void mnBtnGuideLayoutReset() { std::memcpy(mnBtnGuideLayout, kLayoutStart, sizeof mnBtnGuideLayout); }

void mnBtnGuideSetLabel(int slot, const char* text) {
    if (slot < 0 || slot >= static_cast<int>(MN_BTNGUIDE_SLOTS)) return;
    BtnGuideSlot& s = mnBtnGuideSlots[slot];
    // Null text takes the same path as text that is too long: the slot loses its label, and
    // mnBtnGuideFindSlot then sees it as free.
    size_t n = text ? strnlen(text, sizeof s.labelBuf) : sizeof s.labelBuf;
    if (n >= sizeof s.labelBuf) {
        s.label = nullptr;
        return;
    }
    std::memcpy(s.labelBuf, text, n + 1);
    s.label = s.labelBuf;
}

void mnBtnGuidePlaceIcon(BtnGuideRect* out, int iconKind, int slot) {
    BtnGuideLayout& r = mnBtnGuideLayout[slotOrZero(slot)];
    BtnGuideRect icon = r.icon;
    float labelX;
    if (iconKind >= 0 && iconKind < MN_BTNGUIDE_ICON_KINDS) {
        const BtnGuideIconCell& cell = mnBtnGuideIconCells[iconKind];
        icon.width = cell.width;
        icon.height = cell.height;
        labelX = r.icon.x + cell.width + kIconToLabel;
    } else {  // no icon
        icon.width = 0.0f;
        icon.height = 0.0f;
        labelX = r.icon.x + kIconToLabel;
    }
    // For slot 0 after a reset with an icon 14 wide, the label lands at x 16 + 14 + 7 = 37 and y 8
    // - 1 = 7.
    r.label.x = labelX;
    r.label.y = r.icon.y - kLabelRaise;
    if (out) *out = icon;
}

void mnBtnGuidePlaceLabel(int slot, BtnGuideRect* out) {
    slot = slotOrZero(slot);
    BtnGuideLayout& r = mnBtnGuideLayout[slot];
    float text[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    sprTextGetRect(mnBtnGuideSlots[slot].labelText, text);
    if (out) {
        *out = r.label;
        out->width = text[2];
        out->height = kLabelHeight;
    }
    // The last slot writes into the record kept after it. A label at x 37 with text 50 wide puts
    // the next icon at 37 + 50 + 15 = 102.
    BtnGuideLayout& next = mnBtnGuideLayout[slot + 1];
    next.icon.x = r.label.x + text[2] + kLabelToIcon;
    next.icon.y = r.label.y + kLabelRaise;
}

int32_t mnBtnGuideFindSlot(uint32_t button) {
    for (int i = 0; i < static_cast<int>(MN_BTNGUIDE_ENTRIES); i++)
        if (mnBtnGuideEntries[i].button == button) return i;
    int32_t n = 0;
    while (n < static_cast<int32_t>(MN_BTNGUIDE_SLOTS) && mnBtnGuideSlots[n].label) n++;
    // When all slots have labels this returns MN_BTNGUIDE_SLOTS, which mnBtnGuideSetLabel ignores
    // but the placing functions turn into slot 0.
    return n;
}
