// Menu dialog windows: a frame with a title, eight body lines and ten option
// rows, filled from a content record, opened, stepped every frame and closed.
#pragma once
#include <cstdint>

enum : int { MN_DLG_LINES = 8, MN_DLG_OPTIONS = 10 };
// Entry kinds of a content record.
enum : uint32_t { MN_DLG_EMPTY = 0, MN_DLG_STRING = 1, MN_DLG_TEXT_ID = 2 };
// What mnDlgGetStatus reports.
enum : int { MN_DLG_IDLE = 0, MN_DLG_OPENING = 1, MN_DLG_OPEN = 2, MN_DLG_CLOSING = 3, MN_DLG_CLOSED = 4 };
// Sections of a window's elements.
enum : int { MN_DLG_SECTION_TITLE = 0, MN_DLG_SECTION_LINE = 1, MN_DLG_SECTION_OPTION = 2 };

struct MnDlgEntry {
    uint32_t kind;  // MN_DLG_STRING, MN_DLG_TEXT_ID, else empty
    const char* string;
    uint32_t textId;
};
struct MnDlgContent {
    MnDlgEntry title;
    MnDlgEntry lines[MN_DLG_LINES];
    MnDlgEntry options[MN_DLG_OPTIONS];
    float gapTitle, gapBody, gapBottom;
};

struct MnDialog;
MnDialog* mnDlgCreateDefault();  // null when no window can be made
void mnDlgFree(MnDialog* dialog);
void mnDlgLoadPage(MnDialog* dialog, const MnDlgContent* content);
int mnDlgOpen(MnDialog* dialog);
int mnDlgClose(MnDialog* dialog);
void mnDlgUpdate(MnDialog* dialog);
int mnDlgGetStatus(const MnDialog* dialog);  // -1 for null
void mnDlgSetOption(MnDialog* dialog, int row);
// Colours one title, body line or option row of the shown page (R, G, B, A).
void mnDlgSetColourShown(MnDialog* dialog, int section, int index, const uint8_t* rgba);

// What the least bodies hold, for the tests.
const MnDlgContent* mnDlgInterimPage(const MnDialog* dialog);
int mnDlgInterimOption(const MnDialog* dialog);
const uint8_t* mnDlgInterimColour(const MnDialog* dialog, int section, int index);
int mnDlgInterimLiveCount();
void mnDlgInterimReset();
