// Menu dialog windows: a frame with a title, eight body lines and ten option
// rows, filled from a content record, opened, stepped every frame and closed.
#pragma once
#include <cstdint>

#include "ui/content.h"

enum : int { MN_DLG_TITLES = 2, MN_DLG_LINES = 8, MN_DLG_OPTIONS = 10 };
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

// A page of formatted elements: titles and body lines as four-word content
// entries (labels or pictures), then the option rows and the layout words.
struct MnDlgContentFmt {
    MnContentEntry titles[MN_DLG_TITLES];
    MnContentEntry lines[MN_DLG_LINES];
    MnDlgEntry options[MN_DLG_OPTIONS];
    float gapTitle, gapBody, gapBottom;
};

struct MnDialog;
struct EmblemList;
struct SprRect;
MnDialog* mnDlgCreate(int font);  // font 23 or 33; null when no window can be made
MnDialog* mnDlgCreateDefault();   // font 23
void mnDlgFree(MnDialog* dialog);
void mnDlgLoadPage(MnDialog* dialog, const MnDlgContent* content);
int mnDlgOpen(MnDialog* dialog);
int mnDlgOpenPage(MnDialog* dialog, const MnDlgContent* content);  // loads and opens without animation
int mnDlgClose(MnDialog* dialog);
void mnDlgUpdate(MnDialog* dialog);
int mnDlgGetStatus(const MnDialog* dialog);  // -1 for null
void mnDlgSetOption(MnDialog* dialog, int row);
void mnDlgSetDepth(MnDialog* dialog, float z);
void mnDlgSetDrawLayer(MnDialog* dialog, int layer);
void mnDlgSetInstant(MnDialog* dialog, int on);  // only while idle, open or closed
void mnDlgSetKeepHelp(MnDialog* dialog, int on);
void mnDlgFrameShow(MnDialog* dialog, int visible);    // the frame and what it holds
void mnDlgFrameBgShow(MnDialog* dialog, int visible);  // the darkening backdrop
int mnDlgIsShown(const MnDialog* dialog);
int mnDlgLiveCount();  // windows made and not freed
void mnDlgReset();  // forgets every window (tests, after the widgets went)
void mnDlgLoadPageFmt(MnDialog* dialog, const MnDlgContentFmt* content);
int mnDlgOpenPageFmt(MnDialog* dialog, const MnDlgContentFmt* content);
// Moves the frame to (x, y), keeping its size, and lays the page out again at once.
void mnDlgMoveTo(MnDialog* dialog, const float position[2]);
void mnDlgSetStyle(MnDialog* dialog, int style);
void mnDlgSetFrameParamA(MnDialog* dialog, int origin);  // where the opening grows from
void mnDlgSetFrameParamB(MnDialog* dialog, int align);   // how the content sits in the frame
void mnDlgSetRect(MnDialog* dialog, const SprRect* rect);
void mnDlgSetPos(MnDialog* dialog, const SprRect* originRect);  // lays the frame out at once
// Page 1 is the shown page, 0 the back page; indices are clamped.
void mnDlgSetTitle(MnDialog* dialog, int page, int n, const char* text);
void mnDlgSetLine(MnDialog* dialog, int page, int n, const char* text);
void mnDlgSetOptionText(MnDialog* dialog, int page, int n, const char* text);
void mnDlgSetText(MnDialog* dialog, int section, int n, const char* text);      // shown page
void mnDlgSetTextBack(MnDialog* dialog, int section, int n, const char* text);  // back page
void mnDlgSetTextEntry(MnDialog* dialog, int section, int n, const MnDlgEntry* entry);
void mnDlgSetTextEntryBack(MnDialog* dialog, int section, int n, const MnDlgEntry* entry);
// Back-page element offset and body-line style; both lay the page out again.
void mnDlgSetOffset(MnDialog* dialog, int section, int n, const float offset[2]);
void mnDlgSetLineStyle(MnDialog* dialog, int n, uint8_t style);
void mnDlgShowLine(MnDialog* dialog, int page, int n, int visible);
// A team's emblem or an icon cell on a back-page body line that is a picture; 1 when bound.
int mnDlgSetLineEmblem(MnDialog* dialog, int n, EmblemList* list, uint32_t team);
int mnDlgSetLineIcon(MnDialog* dialog, int n, int icon);
// Screen position of a title, line or option row (page 1 shown, 0 back); 0 when none.
int mnDlgGetElementPos(const MnDialog* dialog, int section, int page, int n, float out[2]);
SprRect* mnDlgGetShownRect(const MnDialog* dialog, SprRect* out);
// Colours one title, body line or option row of the shown page (R, G, B, A).
void mnDlgSetColourShown(MnDialog* dialog, int section, int index, const uint8_t* rgba);
