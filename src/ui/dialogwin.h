// The record of one menu dialog window, shared by the window's routines.
#pragma once
#include <cstdint>

#include "ui/dialog.h"

struct MnDialog {
    uint8_t used;
    uint8_t state;  // 0 idle, 1 opening, 3 open, 6 closing, 7 closed
    int8_t option;
    MnDlgContent page;
    uint8_t colour[3][MN_DLG_OPTIONS][4];  // by section, then element
};

// The last element index of a section: a window has two title slots.
inline int mnDlgLastIndex(int section) { return section == MN_DLG_SECTION_TITLE ? 1 : MN_DLG_OPTIONS - 1; }
