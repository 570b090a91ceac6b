// The language screens' dialog: one window with a title, up to eight text
// lines and up to ten items, pushed to the 2D menu window when it changes.
#pragma once
#include <cstdint>

#include "ui/dialog.h"

enum : int { DB_LANG_DLG_LINES = 8, DB_LANG_DLG_ITEMS = 10 };
enum : uint8_t { DB_LANG_ITEM_GREY = 1 };  // item flag: drawn grey, cannot be chosen

struct DbLangDlgItem {
    MnDlgEntry text;
    uint8_t colour[4];  // R, G, B, A
    uint8_t flags;
};
struct DbLangDialog {
    MnDialog* window;
    MnDlgEntry title;
    MnDlgEntry lines[DB_LANG_DLG_LINES];
    float lineScale[DB_LANG_DLG_LINES];
    DbLangDlgItem items[DB_LANG_DLG_ITEMS];
    int itemCount;
    int cursor;
    uint8_t textDirty, cursorDirty, itemsDirty;
};
extern DbLangDialog dbLangDialog;

// Makes the window (1) or reports that it could not be made (0); an open
// dialog keeps its window.
int dbLangDlgCreate();
void dbLangDlgFree();
int dbLangDlgOpen();
int dbLangDlgClose();
int dbLangDlgStatus();  // the window's status (MN_DLG_*), -1 with no window
void dbLangDlgSetTitle(const char* text);
void dbLangDlgSetLine(int n, const char* text);
void dbLangDlgSetLineText(int n, uint32_t textId);
void dbLangDlgSetItemText(int n, uint32_t textId);
void dbLangDlgSetItem(int n, const char* text);
void dbLangDlgGrey(int n, int grey);
void dbLangDlgSetCursor(int n);
void dbLangDlgSetScale(int n, float scale);
// Once a frame: hands what changed to the window, then steps it.
void dbLangDlgUpdate();
