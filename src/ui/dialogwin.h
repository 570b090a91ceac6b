// The record of one menu dialog window, shared by the window's routines.
#pragma once
#include <cstdint>

#include "ui/content.h"
#include "ui/cursor.h"
#include "ui/dialog.h"
#include "ui/menuplate.h"
#include "ui/winframe.h"

struct MnDlgRow {
    MnContent label;
    MnPlate plate;
    float growth;  // 0..2, grows while the row is selected
};
struct MnDlgPage {
    MnContent titles[MN_DLG_TITLES];
    MnContent lines[MN_DLG_LINES];
    MnDlgRow rows[MN_DLG_OPTIONS];
    uint8_t titleCount, lineCount, optionCount, hasScroll;
    MnCursor* cursor;
    float gapTitle, gapBody, gapBottom;
};

struct MnDialog {
    uint8_t state;  // 0 idle, 1-2 opening, 3 open, 4 page flip, 5-6 closing, 7 closed
    uint8_t relayout;
    uint8_t optionsDirty;
    uint8_t keepHelp;
    uint8_t helpHidden;
    uint8_t decorations;
    uint8_t instant;
    uint8_t font;
    int8_t shownPage;
    int8_t option;
    MnWindowFrame frame;
    Widget2D* textLayer;
    Widget2D* lineLayer;
    Widget2D* iconBox;
    MnDlgPage pages[2];
};

// The last element index of a section.
inline int mnDlgLastIndex(int section) {
    return section == MN_DLG_SECTION_TITLE ? MN_DLG_TITLES - 1
           : section == MN_DLG_SECTION_LINE ? MN_DLG_LINES - 1
                                             : MN_DLG_OPTIONS - 1;
}
// An element of a page by section and index (clamped); null for a bad section.
MnContent* mnDlgElement(MnDlgPage* page, int section, int index);
