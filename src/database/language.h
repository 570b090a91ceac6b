// Language selection: the list, the cursor and the archive switch.
#pragma once
#include <cstdint>

enum : uint32_t { DB_LANG_ENTRIES = 5 };
extern int dbLangKind;             // 1 first start, 2 text, 3 commentary, 0 idle
extern uint8_t dbLangInstalled[9]; // by language number
extern int dbLangCursor;

int dbLangChosen();
int dbLangCursorOf(int language);
// Moves the cursor one step (dir -1 up, +1 down) over installed languages;
// with none installed it stays put.
void dbLangMove(int dir);
void dbLangOpen(int kind);
int dbLangSelect();
int dbLangConfirm();
int dbLangCancel();
