/*
 * Draws a simple text panel: a title, a subtitle, rows with an optional value beside each, and a
 * footer. mmPanelOpen must come first, because the title object doubles as the open flag and the
 * setters do nothing without it. The other text objects are made the first time they are set and
 * afterwards only updated, until mmPanelClose destroys them.
 */
#include "matchui/menus/panel.h"

#include <cstring>

#include "ui/text.h"

namespace {
// The bold menu font stays loaded from the start-up on.
constexpr int kTitleFont = 25, kRowFont = 25;
constexpr float kTitleScale[2] = {1.5f, 1.5f};
// Row n stands at -130 + 20n, so row 5 is at -30 and a row 14 would land on the footer's 150.
constexpr float kLeft = -200.0f, kTitleY = -180.0f, kFirstRowY = -130.0f, kRowStep = 20.0f, kFooterY = 150.0f;
constexpr float kValueX = kLeft + 230.0f, kSubtitleY = -153.0f;
constexpr float kDepth = 1200.0f;
constexpr uint8_t kNormal[4] = {230, 230, 240, 255}, kHighlight[4] = {255, 210, 60, 255}, kGreyed[4] = {120, 120, 130, 255};
constexpr int kTextBytes = 96;

Text2D* gTitle;
Text2D* gFooter;
Text2D* gRows[MM_PANEL_ROWS];
Text2D* gValues[MM_PANEL_ROWS];
Text2D* gSubtitle;
char gRowText[MM_PANEL_ROWS][kTextBytes];
char gValueText[MM_PANEL_ROWS][kTextBytes];
char gSubtitleText[kTextBytes];

// Takes null as empty and cuts at 95 characters. strncpy writes no terminator when the source
// fills the count, hence the explicit one.
void keep(char* to, const char* s) {
    std::strncpy(to, s ? s : "", kTextBytes - 1);
    to[kTextBytes - 1] = 0;
}

Text2D* make(int font, float x, float y, const char* s) {
    const float at[3] = {x, y, kDepth};
    Text2D* t = sprTextCreateAt(font, at, s);
    sprTextSetZ(t, kDepth);
    return t;
}
}  // namespace

// Closes first, so that rows of an earlier panel do not stay on screen under the new title.
void mmPanelOpen(const char* title) {
    mmPanelClose();
    gTitle = make(kTitleFont, kLeft, kTitleY, title ? title : "");
    sprTextSetScale(gTitle, kTitleScale);
}

void mmPanelSetTitle(const char* title) {
    if (gTitle) sprTextSetString(gTitle, title ? title : "");
}

void mmPanelSetRow(int row, const char* text, int highlighted) {
    if (row < 0 || row >= MM_PANEL_ROWS || !gTitle) return;
    const char* s = text ? text : "";
    std::strncpy(gRowText[row], s, kTextBytes - 1);
    gRowText[row][kTextBytes - 1] = 0;
    if (!gRows[row]) gRows[row] = make(kRowFont, kLeft + 16.0f, kFirstRowY + kRowStep * float(row), gRowText[row]);
    else sprTextSetString(gRows[row], gRowText[row]);
    // MM_PANEL_GREYED is tested before the general nonzero test, which would otherwise show a
    // greyed row as highlighted.
    sprTextSetColour(gRows[row], highlighted == MM_PANEL_GREYED ? kGreyed : highlighted ? kHighlight : kNormal);
}

// Works without mmPanelSetRow having been called for the row; both use the same height, so label
// and value line up.
void mmPanelSetRowValue(int row, const char* text, int highlighted) {
    if (row < 0 || row >= MM_PANEL_ROWS || !gTitle) return;
    keep(gValueText[row], text);
    if (!gValues[row]) gValues[row] = make(kRowFont, kValueX, kFirstRowY + kRowStep * float(row), gValueText[row]);
    else sprTextSetString(gValues[row], gValueText[row]);
    sprTextSetColour(gValues[row], highlighted == MM_PANEL_GREYED ? kGreyed : highlighted ? kHighlight : kNormal);
}

void mmPanelSetSubtitle(const char* text) {
    if (!gTitle) return;
    keep(gSubtitleText, text);
    if (!gSubtitle) gSubtitle = make(kRowFont, kLeft, kSubtitleY, gSubtitleText);
    else sprTextSetString(gSubtitle, gSubtitleText);
}

void mmPanelSetFooter(const char* text) {
    if (!gTitle) return;
    if (!gFooter) gFooter = make(kRowFont, kLeft, kFooterY, text ? text : "");
    else sprTextSetString(gFooter, text ? text : "");
}

// Also runs on a closed panel, since mmPanelOpen calls it each time. Clearing the pointers makes
// the next setter create new objects instead of using destroyed ones.
void mmPanelClose() {
    sprTextDestroy(gTitle);
    sprTextDestroy(gFooter);
    sprTextDestroy(gSubtitle);
    gTitle = gFooter = gSubtitle = nullptr;
    gSubtitleText[0] = 0;
    for (int i = 0; i < MM_PANEL_ROWS; i++) {
        sprTextDestroy(gRows[i]);
        sprTextDestroy(gValues[i]);
        gRows[i] = gValues[i] = nullptr;
        gRowText[i][0] = gValueText[i][0] = 0;
    }
}

int mmPanelIsOpen() { return gTitle ? 1 : 0; }
// Gives the stored, possibly shortened text; a row out of range, never set or closed reads as an
// empty string, not null.
const char* mmPanelRowText(int row) { return row >= 0 && row < MM_PANEL_ROWS ? gRowText[row] : ""; }
const char* mmPanelRowValueText(int row) { return row >= 0 && row < MM_PANEL_ROWS ? gValueText[row] : ""; }
const char* mmPanelSubtitleText() { return gSubtitleText; }

// Destroys nothing, so it fits only when the text objects are already gone; live ones would stay
// with no pointer left to free them.
void mmPanelForget() {
    gTitle = gFooter = gSubtitle = nullptr;
    gSubtitleText[0] = 0;
    for (int i = 0; i < MM_PANEL_ROWS; i++) {
        gRows[i] = gValues[i] = nullptr;
        gRowText[i][0] = gValueText[i][0] = 0;
    }
}
