// A plain text panel the pre-match screens draw their rows on until their
// own layouts are drawn: a title, up to sixteen rows, the row under the
// cursor highlighted.
#pragma once
#include <cstdint>

constexpr int MM_PANEL_ROWS = 16;
void mmPanelOpen(const char* title);
void mmPanelSetTitle(const char* title);
constexpr int MM_PANEL_GREYED = 2;  // a row that cannot be changed
void mmPanelSetRow(int row, const char* text, int highlighted);
void mmPanelSetFooter(const char* text);
// A second column beside a row (the row's value), and a line under the title.
void mmPanelSetRowValue(int row, const char* text, int highlighted);
void mmPanelSetSubtitle(const char* text);
void mmPanelClose();
int mmPanelIsOpen();
const char* mmPanelRowText(int row);  // tests: "" for an empty row
const char* mmPanelRowValueText(int row);
const char* mmPanelSubtitleText();
void mmPanelForget();                  // tests: the pools it drew from were reset
